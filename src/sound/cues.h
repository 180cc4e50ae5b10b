// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every cue the game plays, as the path it names: the folder `sounds`, a
// backslash, the file name. Four files are written in two letter cases at
// different call sites; the lookup ignores case, so each pair names one file.
#include <array>
#include <string_view>

#include "engine/cues.h"

namespace puckrush::cues {

using Cue = std::string_view;

// Match flow and options
inline constexpr Cue beat = "sounds\\beat.wav";
inline constexpr Cue goAway = "sounds\\Goaway.wav";
inline constexpr Cue marboVsHalvane = "sounds\\Marbo vs Halvane.wav";
inline constexpr Cue noOneHas = "sounds\\Noonehas.wav";
// Portrait clicks on the main window
inline constexpr Cue barfed = "sounds\\Barfed.wav";
inline constexpr Cue pobbin = "sounds\\pobbin.wav";
inline constexpr Cue pobbinPick = "sounds\\Pobbin.wav";
inline constexpr Cue beefcake = "sounds\\Beefcake.wav";
inline constexpr Cue beefcakePick = "sounds\\beefcake.wav";
// The table
inline constexpr Cue dodge = engine::cues::dodge;
inline constexpr Cue woowee = engine::cues::woowee;
inline constexpr Cue amIDead = engine::cues::amIDead;
// Login dialog
inline constexpr Cue names = "sounds\\Names.wav";
inline constexpr Cue getReady = "sounds\\Get Ready to Rumble.wav";
// Characters
inline constexpr Cue wilfo = "sounds\\wilfo.wav";
inline constexpr Cue mrTuddle = "sounds\\Mr Tuddle.wav";
inline constexpr Cue jassik = "sounds\\jassik.wav";
inline constexpr Cue jassikPick = "sounds\\Jassik.wav";
inline constexpr Cue halvanePick = "sounds\\Halvane.wav";
inline constexpr Cue halvane = "sounds\\halvane.wav";
inline constexpr Cue satanVsHalvane = "sounds\\Satan vs Halvane.wav";
inline constexpr Cue satan = "sounds\\Satan.wav";
inline constexpr Cue marbo = "sounds\\Marbo.wav";
inline constexpr Cue gZorgan = "sounds\\GZorgan.wav";
inline constexpr Cue ruvik = "sounds\\Ruvik.wav";
inline constexpr Cue tobbo = "sounds\\Tobbo.wav";
inline constexpr Cue death = "sounds\\Death.wav";
inline constexpr Cue mrFlimp = "sounds\\Mr Flimp.wav";
inline constexpr Cue liora = "sounds\\Liora.wav";
inline constexpr Cue cow = "sounds\\cow.wav";
inline constexpr Cue kitty = "sounds\\kitty.wav";
inline constexpr Cue grandpa = "sounds\\grandpa.wav";
inline constexpr Cue fennick = "sounds\\fennick.wav";
inline constexpr Cue nubb = "sounds\\Nubb.wav";
inline constexpr Cue sunnyMo = "sounds\\Sunnymo.wav";
inline constexpr Cue orvo = "sounds\\Orvo.wav";
inline constexpr Cue rusko = "sounds\\Rusko.wav";
inline constexpr Cue mrVantry = "sounds\\Mr Vantry.wav";
inline constexpr Cue yebb = "sounds\\Yebb.wav";
// Result windows
inline constexpr Cue applause = "sounds\\Applause.wav";
inline constexpr Cue boo = "sounds\\boo.wav";
inline constexpr Cue killedPobbin = "sounds\\killed Pobbin.wav";
// About box
inline constexpr Cue ifart = "sounds\\ifart.wav";
inline constexpr Cue slave = "sounds\\slave.wav";
inline constexpr Cue baz = "sounds\\baz.wav";
inline constexpr Cue unfair = "sounds\\unfair.wav";

// Every path the game can name, both spellings of the four pairs included.
inline constexpr std::array all{beat,        goAway,   marboVsHalvane,
                                noOneHas,    barfed,   pobbin,
                                pobbinPick,  beefcake, beefcakePick,
                                dodge,       woowee,   amIDead,
                                names,       getReady, wilfo,
                                mrTuddle,    jassik,   jassikPick,
                                halvanePick, halvane,  satanVsHalvane,
                                satan,       marbo,    gZorgan,
                                ruvik,       tobbo,    death,
                                mrFlimp,     liora,    cow,
                                kitty,       grandpa,  fennick,
                                nubb,        sunnyMo,  orvo,
                                rusko,       mrVantry, yebb,
                                applause,    boo,      killedPobbin,
                                ifart,       slave,    baz,
                                unfair};

} // namespace puckrush::cues
