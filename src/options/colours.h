// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour choices of the options panel, in each list's order. An item's
// text is compared exactly; a typed text that names no row changes nothing.
// The items are the stored, language-neutral names; the combos show them
// translated in the main window's context.
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace puckrush::colours {

// The three colour lists of the options panel.
enum class ColourList { Background, Paddle, Puck };

struct Choice {
    std::string_view item;
    std::uint32_t colour; // 0x00BBGGRR
};

struct Background {
    std::string_view item;
    std::uint32_t back; // the window and the controls painted in its colour
    std::uint32_t text; // the eight labels among them
};

// Combo3, the player's paddle; listed in this order, not sorted.
inline constexpr std::array<Choice, 7> paddle{
    {{QT_TRANSLATE_NOOP("puckrush::Form1", "Red"), 0x000000FF},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Orange"), 0x0080C0FF},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Yellow"), 0x0000FFFF},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Grey"), 0x00C0C0C0},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Black"), 0x000C0C0C}, // a near-black
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Blue"), 0x00FF0000},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Green"), 0x0000FF00}}};

// Combo4, the puck; sorted.
inline constexpr std::array<Choice, 8> puck{
    {{QT_TRANSLATE_NOOP("puckrush::Form1", "Black"), 0x00000000},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Blue"), 0x00FF0000},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Green"), 0x0000FF00},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Grey"), 0x00C0C0C0},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Orange"), 0x000080FF}, // deeper than the paddle's
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Red"), 0x000000FF},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "White"), 0x00FFFFFF},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Yellow"), 0x0000FFFF}}};

// Combo1, the background; sorted.
inline constexpr std::array<Background, 7> background{
    {{QT_TRANSLATE_NOOP("puckrush::Form1", "Black"), 0x00000000, 0x00FFFFFF},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Blue"), 0x00FF0000, 0x00FFFFFF},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Green"), 0x0000FF00, 0x00000000},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Light Yellow"), 0x0080FFFF, 0x00000000},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Red"), 0x000000FF, 0x00000000},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "White"), 0x00FFFFFF, 0x00000000},
     {QT_TRANSLATE_NOOP("puckrush::Form1", "Yellow"), 0x0000FFFF, 0x00000000}}};

inline constexpr std::string_view designPaddle = "Red";
inline constexpr std::string_view designPuck = "Grey";
inline constexpr std::string_view designBackground = "Light Yellow";

// The row whose item equals `item`, letter case counting.
template <class Row, std::size_t N>
constexpr std::optional<Row> find(const std::array<Row, N>& table, std::string_view item) {
    for (const Row& row : table)
        if (row.item == item)
            return row;
    return std::nullopt;
}

} // namespace puckrush::colours
