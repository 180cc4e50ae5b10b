// SPDX-License-Identifier: GPL-3.0-or-later
// The play loop at rest. A tick that changes nothing lets the loop stop
// waking, and nothing is lost by it: each scenario of the engine's golden
// traces (tests/tools/golden), run through the loop on a clock moved one
// period at a time, gives at every period the state, score, cues and beeps
// of its trace, and, run on for longer, those of a model ticked every period
// without rest, while the loop sleeps through the periods in which nothing moves.
#include "mainwindow/playloop.h"
#include "mainwindow/tableview.h"
#include "match/playmodel.h"
#include "toolkit/clock/tickdriver.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using namespace puckrush;
using json = nlohmann::json;

namespace {

constexpr std::int64_t periodNs = toolkit::TickDriver::periodNs;

// What one period left: the engine's state, the score and what was heard.
struct Period {
    engine::Vars vars;
    engine::Shapes shapes;
    match::Score score;
    std::vector<std::string> cues;
    int beeps = 0;
    friend bool operator==(const Period&, const Period&) = default;
};

struct Move {
    long long tick;
    float x, y;
};

// A golden scenario's input, applied to a model as the trace tool applies it.
struct Scenario {
    json input;
    std::vector<Move> moves;

    void applyTo(match::PlayModel& play) const {
        engine::Engine& e = play.engine();
        const auto var = [&](const char* key, float& into) {
            if (input.contains("vars") && input["vars"].contains(key))
                into = input["vars"][key].get<float>();
        };
        for (auto [key, into] :
             {std::pair{"puckx", &e.vars.puckx}, {"pucky", &e.vars.pucky},
              {"puckvx", &e.vars.puckvx}, {"puckvy", &e.vars.puckvy}, {"p1x", &e.vars.p1x},
              {"p1y", &e.vars.p1y}, {"p1oldx", &e.vars.p1oldx}, {"p1oldy", &e.vars.p1oldy},
              {"p2x", &e.vars.p2x}, {"p2y", &e.vars.p2y}, {"p2oldx", &e.vars.p2oldx},
              {"p2oldy", &e.vars.p2oldy}})
            var(key, *into);
        for (auto [key, into] : {std::pair{"hit1", &e.vars.hit1}, {"hit2", &e.vars.hit2},
                                 {"goal", &e.vars.goal}})
            if (input.contains("vars") && input["vars"].contains(key))
                *into = input["vars"][key].get<bool>();
        for (auto [key, into] : {std::pair{"puck", &e.shapes.puck},
                                 {"paddle1", &e.shapes.paddle1}, {"paddle2", &e.shapes.paddle2}})
            if (input.contains("shapes") && input["shapes"].contains(key))
                *into = {input["shapes"][key][0].get<float>(), input["shapes"][key][1].get<float>()};
        play.setSkill(input.value("skill", 50));
        play.setPaddleFree(input.value("free", 0) == 1);
        play.setGames(input.value("games", 3));
        if (input.contains("score")) {
            play.setScore(engine::Side::Player, input["score"][0].get<int>());
            play.setScore(engine::Side::Computer, input["score"][1].get<int>());
        }
    }
};

Scenario readScenario(const QString& path) {
    std::ifstream file(path.toStdString());
    Scenario s{json::parse(file), {}};
    for (const json& m : s.input.value("moves", json::array()))
        s.moves.push_back({m[0].get<long long>(), m[1].get<float>(), m[2].get<float>()});
    return s;
}

std::vector<json> readTrace(const QString& path) {
    std::ifstream file(path.toStdString());
    std::vector<json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(json::parse(line));
    return lines;
}

Period fromTrace(const json& line) {
    Period p;
    const json& v = line["vars"];
    p.vars = {v["puckx"], v["pucky"], v["puckvx"], v["puckvy"], v["p1x"], v["p1y"],
              v["p1oldx"], v["p1oldy"], v["p2x"], v["p2y"], v["p2oldx"], v["p2oldy"],
              v["hit1"], v["hit2"], v["goal"]};
    const json& s = line["shapes"];
    p.shapes = {{s["puck"][0], s["puck"][1]},
                {s["paddle1"][0], s["paddle1"][1]},
                {s["paddle2"][0], s["paddle2"][1]}};
    p.score = {line["score"][0], line["score"][1]};
    p.cues = line["cues"].get<std::vector<std::string>>();
    p.beeps = line["beeps"];
    return p;
}

// A model and what it made heard since the last look.
struct Heard {
    std::vector<std::string> cues;
    int beeps = 0;
    explicit Heard(match::PlayModel& play) {
        QObject::connect(&play, &match::PlayModel::cue,
                         [this](std::string_view path) { cues.emplace_back(path); });
        QObject::connect(&play, &match::PlayModel::rebound, [this] { ++beeps; });
    }
    Period take(const match::PlayModel& play) {
        Period p{play.engine().vars, play.engine().shapes, play.scoreNow(), cues, beeps};
        cues.clear();
        beeps = 0;
        return p;
    }
};

} // namespace

class PlayLoopTest : public QObject {
    Q_OBJECT

  private slots:
    void restingChangesNothing_data() {
        QTest::addColumn<QString>("name");
        const QDir golden(QStringLiteral(PUCKRUSH_GOLDEN_DIR));
        for (const QString& file : golden.entryList({QStringLiteral("*.json")}, QDir::Files))
            QTest::newRow(qPrintable(file)) << golden.filePath(file);
    }
    void restingChangesNothing() {
        QFETCH(QString, name);
        const Scenario scenario = readScenario(name);
        const std::vector<json> trace = readTrace(name + QStringLiteral("l"));
        QVERIFY(!trace.empty());

        // The loop's run, on a clock moved by hand.
        std::int64_t now = 5'000'000'000;
        match::PlayModel play;
        TableView table(play.engine());
        PlayLoop loop(play, table, [&now] { return now; }, PlayLoop::Wake::Manual);
        scenario.applyTo(play);
        Heard heard(play);
        // The same, ticked every period.
        match::PlayModel plain;
        scenario.applyTo(plain);
        Heard plainHeard(plain);

        const long long periods = std::max<long long>(256, scenario.input.value("ticks", 0));
        int rested = 0;
        for (long long n = 1; n <= periods; ++n) {
            for (const Move& m : scenario.moves)
                if (m.tick == n) {
                    play.engine().movePlayerPaddle(m.x, m.y);
                    loop.paddleMoved();
                    plain.engine().movePlayerPaddle(m.x, m.y);
                }
            // Past the trace, the paddle comes back now and then: the loop wakes.
            if (n % 100 == 0) {
                play.engine().movePlayerPaddle(1500, 4500);
                loop.paddleMoved();
                plain.engine().movePlayerPaddle(1500, 4500);
            }
            now += periodNs;
            const int ran = loop.ticks.pump();
            rested += ran == 0 ? 1 : 0;
            QVERIFY2(ran <= 1, qPrintable(QStringLiteral("period %1").arg(n)));
            plain.tick();
            const Period got = heard.take(play);
            const QString where = QStringLiteral("period %1").arg(n);
            QVERIFY2(got == plainHeard.take(plain), qPrintable(where + " differs from ticking on"));
            if (n <= static_cast<long long>(trace.size()))
                QVERIFY2(got == fromTrace(trace[std::size_t(n - 1)]),
                         qPrintable(where + " differs from the trace"));
        }
        // The idle table before a match comes to rest and sleeps most of the run.
        if (name.endsWith(QStringLiteral("idle.json")))
            QVERIFY2(rested > periods / 2, qPrintable(QString::number(rested)));
    }

    // At rest the driver plans no wake-up and no frame is asked for; the
    // model's next change or a move of the paddle wakes it.
    void atRestNothingWakes() {
        std::int64_t now = 5'000'000'000;
        match::PlayModel play;
        TableView table(play.engine());
        PlayLoop loop(play, table, [&now] { return now; }, PlayLoop::Wake::Manual);
        for (int n = 0; n < 64 && !loop.resting(); ++n) {
            now += periodNs;
            loop.ticks.pump();
            loop.frames.pump();
        }
        QVERIFY(loop.resting());
        now += periodNs;
        loop.frames.pump();
        QVERIFY(!loop.ticks.ownWakeNs());
        QVERIFY(!loop.frames.pending());
        QCOMPARE(loop.ticks.pump(), 0);

        play.setSkill(90);
        QVERIFY(!loop.resting());
        QVERIFY(loop.ticks.ownWakeNs());
        for (int n = 0; n < 64 && !loop.resting(); ++n) {
            now += periodNs;
            loop.ticks.pump();
        }
        QVERIFY(loop.resting());
        loop.paddleMoved();
        QVERIFY(!loop.resting());
        now += periodNs;
        QCOMPARE(loop.ticks.pump(), 1);
    }
};

QTEST_MAIN(PlayLoopTest)
#include "playloop_test.moc"
