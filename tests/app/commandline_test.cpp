// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's command line hands to the run: the size and mute options
// for good command lines, the exit status for the rest. What is printed, and
// where, is checked on the real binary by command_line.sh.
#include "app/commandline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace puckrush::app {
namespace {

std::variant<LaunchOptions, ExitNow> parse(const std::vector<std::string>& arguments) {
    QStringList list{QStringLiteral("puckrush")};
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return parseCommandLine(list);
}

struct GoodLine {
    std::vector<std::string> arguments;
    std::optional<int> size;
    bool mute;
};

TEST(CommandLine, GoodLinesGiveTheRunItsOptions) {
    const std::vector<GoodLine> lines{
        {{}, std::nullopt, false},
        {{"--mute"}, std::nullopt, true},
        {{"--size", "100"}, 100, false},
        {{"--size=300"}, 300, false},
        {{"--size", "150%"}, 150, false},
        {{"--size", " 250 "}, 250, false},
        {{"--mute", "--size", "200"}, 200, true},
        {{"--size", "100", "--size", "200"}, 200, false},
    };
    for (const GoodLine& line : lines) {
        const auto parsed = parse(line.arguments);
        const auto* options = std::get_if<LaunchOptions>(&parsed);
        ASSERT_NE(options, nullptr) << testing::PrintToString(line.arguments);
        EXPECT_EQ(options->sizePercent, line.size) << testing::PrintToString(line.arguments);
        EXPECT_EQ(options->mute, line.mute) << testing::PrintToString(line.arguments);
    }
}

TEST(CommandLine, EverySizeOfferedIsAccepted) {
    for (int percent : sizePercents) {
        const auto parsed = parse({"--size", std::to_string(percent)});
        ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed)) << percent;
        EXPECT_EQ(std::get<LaunchOptions>(parsed).sizePercent, percent);
    }
}

TEST(CommandLine, BadLinesEndTheRunWithStatusTwo) {
    const std::vector<std::vector<std::string>> lines{
        {"--bogus"},         {"-q"},
        {"stray"},           {"--size"},
        {"--size", "99"},    {"--size", "350"},
        {"--size", "1.5e2"}, {"--size", "0x96"},
        {"--size", "1%5%0"}, {"--size", "%150"},
        {"--mute=1"},        {"--mute", "now"},
    };
    for (const auto& line : lines) {
        const auto parsed = parse(line);
        const auto* exitNow = std::get_if<ExitNow>(&parsed);
        ASSERT_NE(exitNow, nullptr) << testing::PrintToString(line);
        EXPECT_EQ(exitNow->status, 2) << testing::PrintToString(line);
    }
}

} // namespace
} // namespace puckrush::app
