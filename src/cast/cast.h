// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cast: 27 characters, every one a possible opponent, 16 of them also the
// player's avatar. One table holds everything the game knows about a
// character: the Combo2 entry and the caption it writes, the skill preset and
// the cues, and the image control that stands for it in each role. Plain
// values only: the records and the play model use it without any window.
#include "sound/cues.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace puckrush::characters {

// In Combo2's sorted order; the value is the row of the cast table.
enum class Character : std::uint8_t {
    Alien,
    BigSunnyMo,
    Cow,
    Death,
    Fennick,
    Freak,
    Grandpa,
    Grumbolt,
    GrumboltAsZorgan,
    Halvane,
    Jassik,
    Kitty,
    Liora,
    Marbo,
    MrFlimp,
    MrTuddle,
    MrVantry,
    Nubb,
    Orvo,
    Pig,
    Pobbin,
    Ruvik,
    Satan,
    Tobbo,
    UncleRusko,
    Wilfo,
    Yebb,
};
inline constexpr std::size_t castSize = 27;
inline constexpr std::size_t playerCount = 16;

enum class Role { Player, Opponent };

// A control's name on its window, and its index in a family (control array).
struct ControlName {
    std::string_view name;
    int index = -1; // -1: a single image, no family
    friend constexpr bool operator==(const ControlName&, const ControlName&) = default;
};

// Left and top, in whatever unit the context names.
struct Place {
    double left = 0;
    double top = 0;
    friend constexpr bool operator==(const Place&, const Place&) = default;
};

struct Portrait {
    ControlName control;
    double width;             // twips
    double height;            // twips
    bool stretched;           // scales its picture to the box
    std::string_view tooltip; // on the main window; empty: none
    Place store;              // twips: its hidden place in the main window's store
};

struct PlayerSide {
    ControlName pick;               // the image the player clicks on frmLogin
    std::string_view pickTooltip;   // of the pick image
    Place grid;                     // login units: the pick image's grid place
    Portrait portrait;              // shown in the player row
    std::string_view resultTooltip; // of the player portrait on Win and loose
    cues::Cue pickCue;              // empty: a silent pick
};

struct CastMember {
    Character who;
    std::string_view entry;   // Combo2's item, compared exactly
    std::string_view caption; // written into Computer
    int skill;                // cpu preset, 0..100
    cues::Cue cue;            // selection cue; empty: none (rival pairs may replace it)
    Portrait opponent;
    std::string_view picture; // ":/pictures/<key>.svg", both roles
    std::optional<PlayerSide> player;
};

namespace detail {
constexpr Portrait portrait(ControlName c, double w, double h, bool stretched, std::string_view tip,
                            double storeLeft, double storeTop) {
    return {c, w, h, stretched, tip, {storeLeft, storeTop}};
}
constexpr double playerStoreTop = 9480;    // twips
constexpr double opponentStoreTop = 10080; // twips
constexpr double loginRow1 = 921.699;      // login units
constexpr double loginRow2 = 1276.199;
} // namespace detail

// clang-format off
inline constexpr std::array<CastMember, castSize> cast{{
    {Character::Alien, "Alien", "Alien", 80, {},
     detail::portrait({"Alien", 0}, 480, 480, false, "Visitor", 6240, detail::opponentStoreTop),
     ":/pictures/alien.svg",
     PlayerSide{{"Alien", 0}, "Visitor", {3267.531, detail::loginRow2},
                detail::portrait({"Alien", 1}, 480, 480, false, "Visitor", 6240, detail::playerStoreTop),
                "Visitor", {}}},
    {Character::BigSunnyMo, "Big Sunny Mo", "Big Sunny Mo", 20, cues::sunnyMo,
     detail::portrait({"SunnyMo"}, 390, 480, false, "Big Sunny Mo", 9120, detail::opponentStoreTop),
     ":/pictures/big-sunny-mo.svg", std::nullopt},
    {Character::Cow, "Cow", "Cow", 10, cues::cow,
     detail::portrait({"Cow", 1}, 480, 480, false, "Cow", 8160, detail::opponentStoreTop),
     ":/pictures/cow.svg", std::nullopt},
    {Character::Death, "Death", "Death", 100, cues::death,
     detail::portrait({"death", 0}, 480, 480, false, "Death", 960, detail::opponentStoreTop),
     ":/pictures/death.svg",
     PlayerSide{{"death", 1}, "Death", {225.347, detail::loginRow2},
                detail::portrait({"death", 1}, 480, 480, false, {}, 960, detail::playerStoreTop),
                "Death", cues::death}},
    {Character::Fennick, "Fennick", "Fennick", 20, cues::fennick,
     detail::portrait({"fennick", 0}, 390, 450, false, "Fennick", 120, detail::opponentStoreTop),
     ":/pictures/fennick.svg", std::nullopt},
    {Character::Freak, "Freak", "Freak", 20, {},
     detail::portrait({"freak", 2}, 480, 480, false, "freak", 6720, detail::opponentStoreTop),
     ":/pictures/freak.svg",
     PlayerSide{{"freak", 2}, "Freak", {2028.123, detail::loginRow2},
                detail::portrait({"freak", 0}, 480, 480, false, "freak", 6720, detail::playerStoreTop),
                "freak", {}}},
    {Character::Grandpa, "Grandpa", "Wilfo's Grandpa", 20, cues::grandpa,
     detail::portrait({"Grandpa"}, 480, 450, false, "Wilfo's Grandpa", 4200, detail::opponentStoreTop),
     ":/pictures/grandpa.svg", std::nullopt},
    {Character::Grumbolt, "Grumbolt", "Grumbolt", 50, cues::beefcake,
     detail::portrait({"Grumbolt", 1}, 480, 480, false, "Grumbolt", 12840, detail::opponentStoreTop),
     ":/pictures/grumbolt.svg",
     PlayerSide{{"Grumbolt", 1}, "Grumbolt", {1690.103, detail::loginRow1},
                detail::portrait({"Grumbolt", 0}, 480, 480, false, "Grumbolt", 0, detail::playerStoreTop),
                "Grumbolt", cues::beefcakePick}},
    {Character::GrumboltAsZorgan, "Grumbolt as Zorgan", "Grumbolt as Zorgan", 75, {},
     detail::portrait({"GZorgan", 3}, 480, 480, false, "Grumbolt as Zorgan", 5760, detail::opponentStoreTop),
     ":/pictures/grumbolt-zorgan.svg",
     PlayerSide{{"GZorgan", 3}, "Grumbolt as Zorgan", {1577.429, detail::loginRow2},
                detail::portrait({"GZorgan", 0}, 480, 480, false, "Grumbolt as Zorgan", 5760, detail::playerStoreTop),
                "Grumbolt as Zorgan", cues::gZorgan}},
    {Character::Halvane, "Halvane", "Halvane", 100, cues::halvane,
     detail::portrait({"Halvane"}, 465, 480, true, "Halvane", 7200, detail::opponentStoreTop),
     ":/pictures/halvane.svg",
     PlayerSide{{"Halvane2"}, "Halvane", {2478.817, detail::loginRow2},
                detail::portrait({"Halvane2"}, 465, 480, true, "Halvane", 7200, detail::playerStoreTop),
                "Halvane", cues::halvanePick}},
    {Character::Jassik, "Jassik", "Jassik", 50, cues::jassik,
     detail::portrait({"Jassik", 0}, 480, 480, false, "Jassik", 2640, detail::opponentStoreTop),
     ":/pictures/jassik.svg",
     PlayerSide{{"Jassik", 3}, "Jassik", {1239.409, detail::loginRow1},
                detail::portrait({"Jassik", 3}, 480, 480, false, {}, 2640, detail::playerStoreTop),
                "Jassik", cues::jassikPick}},
    {Character::Kitty, "Kitty", "Kitty", 10, cues::kitty,
     detail::portrait({"Cat", 7}, 480, 480, false, "Kitty", 7680, detail::opponentStoreTop),
     ":/pictures/kitty.svg", std::nullopt},
    {Character::Liora, "Liora", "Liora", 15, cues::liora,
     detail::portrait({"Liora", 0}, 480, 480, false, "Liora", 3240, detail::opponentStoreTop),
     ":/pictures/liora.svg",
     PlayerSide{{"Liora", 6}, "Liora", {2591.49, detail::loginRow1},
                detail::portrait({"Liora", 6}, 480, 480, false, {}, 3240, detail::playerStoreTop),
                "Liora", {}}},
    {Character::Marbo, "Marbo", "Marbo", 55, cues::marbo,
     detail::portrait({"Marbo"}, 420, 480, false, "Marbo", 10200, detail::opponentStoreTop),
     ":/pictures/marbo.svg",
     PlayerSide{{"Marbo2"}, "Marbo", {2929.511, detail::loginRow2},
                detail::portrait({"Marbo2"}, 420, 480, false, "Marbo", 7680, detail::playerStoreTop),
                "Marbo", cues::marbo}},
    {Character::MrFlimp, "Mr Flimp", "Mr Flimp", 25, cues::mrFlimp,
     detail::portrait({"Mrflimp", 11}, 480, 480, false, "Mr Flimp", 5160, detail::opponentStoreTop),
     ":/pictures/mr-flimp.svg",
     PlayerSide{{"Mrflimp", 11}, "Mr Flimp", {3267.531, detail::loginRow1},
                detail::portrait({"Mrflimp", 0}, 480, 480, false, "Mr Flimp", 5160, detail::playerStoreTop),
                "Mr Flimp", cues::mrFlimp}},
    {Character::MrTuddle, "Mr Tuddle", "Mr Tuddle", 45, cues::mrTuddle,
     detail::portrait({"MrTuddle", 0}, 465, 465, true, "Mr Tuddle", 12360, detail::opponentStoreTop),
     ":/pictures/mr-tuddle.svg",
     PlayerSide{{"MrTuddle", 0}, "Mr Tuddle", {2929.511, detail::loginRow1},
                detail::portrait({"MrTuddle", 1}, 465, 465, true, "Mr Tuddle", 4200, detail::playerStoreTop),
                "Mr Tuddle", cues::mrTuddle}},
    {Character::MrVantry, "Mr Vantry", "Mr Vantry", 55, cues::mrVantry,
     detail::portrait({"mrvantry", 0}, 480, 465, false, {}, 11760, detail::opponentStoreTop),
     ":/pictures/mr-vantry.svg", std::nullopt},
    {Character::Nubb, "Nubb", "Nubb", 20, cues::nubb,
     detail::portrait({"Nubb", 1}, 390, 480, false, "Nubb", 4800, detail::opponentStoreTop),
     ":/pictures/nubb.svg", std::nullopt},
    {Character::Orvo, "Orvo", "Orvo", 60, cues::orvo,
     detail::portrait({"Orvo"}, 480, 480, false, "Orvo", 9600, detail::opponentStoreTop),
     ":/pictures/orvo.svg", std::nullopt},
    {Character::Pig, "Pig", "Pig", 10, {},
     detail::portrait({"Pig", 8}, 480, 480, false, "Pig", 8640, detail::opponentStoreTop),
     ":/pictures/pig.svg", std::nullopt},
    {Character::Pobbin, "Pobbin", "Pobbin", 50, cues::pobbin,
     detail::portrait({"Pobbin", 4}, 480, 480, false, "Pobbin", 480, detail::opponentStoreTop),
     ":/pictures/pobbin.svg",
     PlayerSide{{"Pobbin", 4}, "Pobbin", {338.02, detail::loginRow1},
                detail::portrait({"Pobbin", 0}, 480, 480, false, "Pobbin", 480, detail::playerStoreTop),
                "Pobbin", cues::pobbinPick}},
    {Character::Ruvik, "Ruvik", "Ruvik", 90, cues::ruvik,
     detail::portrait({"Ruvik", 0}, 480, 480, false, "Ruvik", 3720, detail::opponentStoreTop),
     ":/pictures/ruvik.svg",
     PlayerSide{{"Ruvik", 4}, "Ruvik", {1126.735, detail::loginRow2},
                detail::portrait({"Ruvik", 4}, 480, 480, false, {}, 3720, detail::playerStoreTop),
                "Ruvik", cues::ruvik}},
    {Character::Satan, "Satan", "Satan", 100, cues::satan,
     detail::portrait({"Satan", 1}, 480, 480, false, "Satan", 2040, detail::opponentStoreTop),
     ":/pictures/satan.svg",
     PlayerSide{{"Satan", 0}, "Satan", {676.041, detail::loginRow2},
                detail::portrait({"Satan", 0}, 480, 480, false, {}, 2040, detail::playerStoreTop),
                "Satan", cues::satan}},
    {Character::Tobbo, "Tobbo", "Tobbo", 5, cues::tobbo,
     detail::portrait({"Tobbo", 0}, 480, 480, false, "Tobbo", 1440, detail::opponentStoreTop),
     ":/pictures/tobbo.svg",
     PlayerSide{{"Baby", 5}, "Tobbo", {2140.797, detail::loginRow1},
                detail::portrait({"Tobbo", 5}, 480, 480, false, "Tobbo", 1440, detail::playerStoreTop),
                "Tobbo", cues::tobbo}},
    {Character::UncleRusko, "Uncle Rusko", "Uncle Rusko", 60, cues::rusko,
     detail::portrait({"Rusko", 1}, 420, 480, false, "Uncle Rusko", 10680, detail::opponentStoreTop),
     ":/pictures/uncle-rusko.svg", std::nullopt},
    {Character::Wilfo, "Wilfo", "Wilfo", 40, cues::wilfo,
     detail::portrait({"Wilfo", 2}, 480, 480, false, "Wilfo", 13320, detail::opponentStoreTop),
     ":/pictures/wilfo.svg",
     PlayerSide{{"Wilfo", 2}, "Wilfo", {788.715, detail::loginRow1},
                detail::portrait({"Wilfo", 0}, 480, 480, false, "Wilfo", 4680, detail::playerStoreTop),
                "Wilfo", cues::wilfo}},
    {Character::Yebb, "Yebb", "Yebb", 35, cues::yebb,
     detail::portrait({"yebb"}, 480, 480, false, "Yebb", 11160, detail::opponentStoreTop),
     ":/pictures/yebb.svg", std::nullopt},
}};
// clang-format on

constexpr const CastMember& member(Character who) {
    return cast[static_cast<std::size_t>(who)];
}
constexpr bool isPlayerCharacter(Character who) {
    return member(who).player.has_value();
}

// The portrait of a role; nullptr for the player portrait of an opponent-only character.
constexpr const Portrait* portraitSpec(Character who, Role role) {
    const CastMember& m = member(who);
    if (role == Role::Opponent)
        return &m.opponent;
    return m.player ? &m.player->portrait : nullptr;
}

// The entry of Combo2 equal to `entry`, letter case counting.
constexpr std::optional<Character> findEntry(std::string_view entry) {
    for (const CastMember& m : cast)
        if (m.entry == entry)
            return m.who;
    return std::nullopt;
}

// The character whose caption is `caption`, letter case counting.
constexpr std::optional<Character> findCaption(std::string_view caption) {
    for (const CastMember& m : cast)
        if (m.caption == caption)
            return m.who;
    return std::nullopt;
}

// The 16 player characters in the order of the login dialog's grid, row by row.
inline constexpr std::array<Character, playerCount> pickOrder{
    Character::Pobbin, Character::Wilfo,   Character::Jassik,   Character::Grumbolt,
    Character::Tobbo,  Character::Liora,   Character::MrTuddle, Character::MrFlimp,
    Character::Death,  Character::Satan,   Character::Ruvik,    Character::GrumboltAsZorgan,
    Character::Freak,  Character::Halvane, Character::Marbo,    Character::Alien};

// Two characters whose meeting has a cue of its own, in either arrangement.
struct RivalPair {
    Character first;
    Character second;
    cues::Cue cue;
    bool playedAtStart; // Start plays it too
};
inline constexpr std::array rivalPairs{
    RivalPair{Character::Marbo, Character::Halvane, cues::marboVsHalvane, true},
    RivalPair{Character::Satan, Character::Halvane, cues::satanVsHalvane, false}};

// Places of the shown portraits.
inline constexpr Place mainPlayerRow{2.752, 11.43};       // centimetres, the main window's scale
inline constexpr Place mainOpponentRow{2.752, 12.277};    // centimetres
inline constexpr Place resultPlayerPlace{120, 960};       // twips, on Win and loose
inline constexpr Place resultOpponentPlace{3240, 960};    // twips
inline constexpr Place selectionSquare{338.02, 1985.198}; // login units, on frmLogin

// The cue of choosing `opponent` while `player` is the player's character: a
// rival pair's cue wins over the character's own; empty when it plays none.
cues::Cue selectionCue(std::optional<Character> player, Character opponent);
// The cue Start plays for this meeting: a rival pair's played at start, or empty.
cues::Cue startCue(std::optional<Character> player, Character opponent);

} // namespace puckrush::characters
