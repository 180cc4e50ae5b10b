// SPDX-License-Identifier: GPL-3.0-or-later
// The replay without a window: a match captured from the engine plays again
// tick for tick, and its packed form reads back whole or not at all.
#include "engine/recording_host.h"
#include "replay/codec.h"
#include "replay/rerun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace puckrush;
using namespace puckrush::replay;

namespace {

// What one tick left behind.
struct TickSeen {
    engine::Vars vars;
    engine::Shapes shapes;
    std::array<int, 2> score{};
    std::vector<std::string> cues;
    int beeps = 0;
    bool ended = false;
    friend bool operator==(const TickSeen&, const TickSeen&) = default;
};

struct Played {
    Recording recording;
    std::vector<TickSeen> ticks;
};

// A match on a bare engine, fed seeded random input the way the game feeds
// it: the paddle placed between ticks, the skill and Paddle Free switched now
// and then, a pause here and there; ends with its result or after `most` ticks.
Played playRandom(unsigned seed, int most) {
    std::mt19937 random(seed);
    auto chance = [&](int in) {
        return std::uniform_int_distribution<int>(0, in - 1)(random) == 0;
    };
    engine::RecordingHost host;
    host.games = std::array{1, 3, 5}[seed % 3];
    host.skillValue = std::uniform_int_distribution<int>(0, 100)(random);
    engine::Engine eng(host);
    eng.serve();
    Capture capture;
    capture.begin({eng.vars, eng.shapes, {0, 0}, {host.skillValue, host.free, host.games}});
    Played played;
    double x = 1700, y = 5000;
    for (int n = 0; n < most && host.results.empty(); ++n) {
        if (chance(3)) {
            x += std::uniform_real_distribution<double>(-300, 300)(random);
            y += std::uniform_real_distribution<double>(-300, 300)(random);
            // Pixels of a table drawn at 175 %: the places are no whole twips.
            eng.movePlayerPaddle(static_cast<float>(std::round(x / 8.571) * 8.571),
                                 static_cast<float>(std::round(y / 8.571) * 8.571));
        }
        if (chance(200))
            host.skillValue = std::uniform_int_distribution<int>(0, 100)(random);
        if (chance(300))
            host.free = !host.free;
        if (chance(250))
            capture.paused();
        capture.beforeTick(eng.shapes.paddle1, {host.skillValue, host.free, host.games});
        host.cues.clear();
        host.beeps = 0;
        eng.tick();
        played.ticks.push_back(
            {eng.vars, eng.shapes, host.scores, host.cues, host.beeps, !host.results.empty()});
    }
    played.recording = capture.finish({host.scores[0], host.scores[1]});
    return played;
}

std::vector<TickSeen> rerun(const Recording& recording) {
    Rerun again(recording);
    std::vector<TickSeen> ticks;
    while (!again.done()) {
        again.step();
        ticks.push_back({again.engine().vars,
                         again.engine().shapes,
                         {again.score().player, again.score().computer},
                         again.cues(),
                         again.beeps(),
                         again.result().has_value()});
    }
    return ticks;
}

} // namespace

TEST(Replay, PlaysTheSameMatchAgainTickForTick) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const Played played = playRandom(seed, 4000);
        ASSERT_EQ(rerun(played.recording), played.ticks) << "seed " << seed;
        // Each place is noted only where it changed.
        EXPECT_LT(played.recording.paddle.size(), played.ticks.size());
    }
}

TEST(Replay, ThePackedFormReadsBackWhole) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const Recording r = playRandom(seed, 4000).recording;
        std::string why;
        const auto back = unpack(pack(r), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, r) << "seed " << seed;
    }
}

// Five minutes of play (19,200 ticks) with the paddle moved at every tick,
// following the puck as a player would, on the pixels of a table drawn at
// `pixelsPerTwip`; packed as the records keep it.
std::size_t fiveMinutesPacked(double pixelsPerTwip) {
    engine::RecordingHost host;
    host.games = 9;
    engine::Engine eng(host);
    eng.serve();
    Capture capture;
    capture.begin({eng.vars, eng.shapes, {0, 0}, {50, false, 9}});
    std::mt19937 random(11);
    double x = 1700, y = 5000;
    for (int n = 0; n < 5 * 60 * 64; ++n) {
        if (n % 1280 == 0 || !host.results.empty()) { // a fresh match every 20 s
            host.results.clear();
            host.scores = {0, 0};
            eng.serve();
        }
        const double toX = eng.vars.puckx + 120 + std::normal_distribution<double>(0, 80)(random);
        const double toY = std::max<double>(eng.vars.pucky + 400, 3200);
        x += std::clamp(toX - x, -180.0, 180.0);
        y += std::clamp(toY - y, -180.0, 180.0);
        eng.movePlayerPaddle(static_cast<float>(std::round(x * pixelsPerTwip) / pixelsPerTwip),
                             static_cast<float>(std::round(y * pixelsPerTwip) / pixelsPerTwip));
        capture.beforeTick(eng.shapes.paddle1, {50, false, 9});
        eng.tick();
    }
    const Recording r = capture.finish({0, 0});
    EXPECT_GT(r.paddle.size(), 15'000u);
    const std::string packed = pack(r);
    EXPECT_EQ(unpack(packed), r);
    return packed.size();
}

TEST(Replay, FiveMinutesOfPlayPackIntoFiftyKilobytes) {
    // At 100 % a pixel is 15 twips; at 175 % a pixel is no whole number of twips.
    for (const double k : {1.0 / 15, 0.175 / 1.5, 2.0 / 15}) {
        const std::size_t bytes = fiveMinutesPacked(k);
        std::printf("five minutes at %.4f pixels a twip: %zu bytes packed\n", k, bytes);
        EXPECT_LE(bytes, 50u * 1024);
    }
}

TEST(Replay, PlacesPastTheRankedOnesStillReadBack) {
    Recording r;
    for (std::int64_t t = 1; t <= 20'000; ++t)
        r.paddle.push_back({t, {static_cast<float>(t) * 0.37f, static_cast<float>(t % 977)}});
    r.ticks = 20'000;
    r.changes = {{5, {0, true, 9}}, {70, {100, false, 1}}};
    r.pauses = {0, 5, 20'000};
    const auto back = decode(encode(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
}

TEST(Replay, DamagedBytesAreRefusedNeverMisread) {
    const Recording r = playRandom(7, 1500).recording;
    const std::string bytes = encode(r);
    // A cut anywhere is refused: in the start, and all along the lists.
    for (std::size_t n = 0; n < bytes.size(); n += n < 120 ? 1 : 17)
        EXPECT_FALSE(decode(std::string_view(bytes).substr(0, n))) << "cut at " << n;
    EXPECT_FALSE(decode(bytes + '\0'));
    // A changed byte either is refused or reads as a recording that packs
    // back to the very same bytes.
    std::mt19937 random(3);
    for (int i = 0; i < 600; ++i) {
        std::string bad = bytes;
        bad[random() % bad.size()] = static_cast<char>(random());
        if (const auto read = decode(bad)) {
            EXPECT_EQ(encode(*read), bad);
        }
    }
    const std::string packed = pack(r);
    for (std::size_t n = 0; n < packed.size(); n += 7)
        EXPECT_FALSE(unpack(std::string_view(packed).substr(0, n)));
    EXPECT_FALSE(unpack(packed + "x"));
}

TEST(Replay, RefusesWhatNoMatchCouldHold) {
    Recording r;
    r.ticks = 10;
    const auto refused = [](const Recording& bad) {
        std::string why;
        return !decode(encode(bad), &why) && !why.empty();
    };
    Recording late = r;
    late.paddle = {{11, {1, 2}}};
    EXPECT_TRUE(refused(late));
    Recording twice = r;
    twice.changes = {{3, {}}, {3, {}}};
    EXPECT_TRUE(refused(twice));
    Recording skill = r;
    skill.start.settings.skill = 101;
    EXPECT_TRUE(refused(skill));
    Recording games = r;
    games.changes = {{2, {50, false, 4}}};
    EXPECT_TRUE(refused(games));
    Recording infinite = r;
    infinite.start.vars.puckvx = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(refused(infinite));
    Recording long_ = r;
    long_.ticks = maxTicks + 1;
    EXPECT_TRUE(refused(long_));
    // A bomb: a little zlib that inflates past the limit.
    EXPECT_FALSE(inflate(deflate(std::string(1 << 20, '\0')), 1 << 19));
    EXPECT_TRUE(inflate(deflate(std::string(1 << 19, '\0')), 1 << 19));
}
