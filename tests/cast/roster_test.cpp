// SPDX-License-Identifier: GPL-3.0-or-later
// The cast table and the four roster operations over real portrait sets.
#include "cast/roster.h"
#include "toolkit/controls.h"
#include "toolkit/text.h"

#include <QSet>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

using namespace puckrush;
using namespace puckrush::characters;

namespace {

bool near(double actual, double expected) {
    return std::abs(actual - expected) < 1;
}

int shownCount(const PortraitSet& set, Role role) {
    return static_cast<int>(std::count_if(
        cast.begin(), cast.end(), [&](const CastMember& m) { return set.isShown(m.who, role); }));
}

template <std::size_t N> bool isPermutationOfPlayers(const std::array<Character, N>& order) {
    QSet<int> seen;
    for (Character c : order)
        if (!isPlayerCharacter(c) || seen.contains(int(c)))
            return false;
        else
            seen.insert(int(c));
    return seen.size() == int(playerCount);
}

// The main window's portrait store: name, place and size in twips, stretched,
// tooltip ("": none).
struct StoreEntry {
    const char* name;
    double left, top, width, height;
    bool stretched;
    const char* tooltip;
};
// clang-format off
constexpr std::array<StoreEntry, 43> store{{
    {"Grumbolt(0)", 0, 9480, 480, 480, false, "Grumbolt"},
    {"Pobbin(0)", 480, 9480, 480, 480, false, "Pobbin"},
    {"death(1)", 960, 9480, 480, 480, false, ""},
    {"Tobbo(5)", 1440, 9480, 480, 480, false, "Tobbo"},
    {"Satan(0)", 2040, 9480, 480, 480, false, ""},
    {"Jassik(3)", 2640, 9480, 480, 480, false, ""},
    {"Liora(6)", 3240, 9480, 480, 480, false, ""},
    {"Ruvik(4)", 3720, 9480, 480, 480, false, ""},
    {"MrTuddle(1)", 4200, 9480, 465, 465, true, "Mr Tuddle"},
    {"Wilfo(0)", 4680, 9480, 480, 480, false, "Wilfo"},
    {"Mrflimp(0)", 5160, 9480, 480, 480, false, "Mr Flimp"},
    {"GZorgan(0)", 5760, 9480, 480, 480, false, "Grumbolt as Zorgan"},
    {"Alien(1)", 6240, 9480, 480, 480, false, "Visitor"},
    {"freak(0)", 6720, 9480, 480, 480, false, "freak"},
    {"Halvane2", 7200, 9480, 465, 480, true, "Halvane"},
    {"Marbo2", 7680, 9480, 420, 480, false, "Marbo"},
    {"fennick(0)", 120, 10080, 390, 450, false, "Fennick"},
    {"Pobbin(4)", 480, 10080, 480, 480, false, "Pobbin"},
    {"death(0)", 960, 10080, 480, 480, false, "Death"},
    {"Tobbo(0)", 1440, 10080, 480, 480, false, "Tobbo"},
    {"Satan(1)", 2040, 10080, 480, 480, false, "Satan"},
    {"Jassik(0)", 2640, 10080, 480, 480, false, "Jassik"},
    {"Liora(0)", 3240, 10080, 480, 480, false, "Liora"},
    {"Ruvik(0)", 3720, 10080, 480, 480, false, "Ruvik"},
    {"Grandpa", 4200, 10080, 480, 450, false, "Wilfo's Grandpa"},
    {"Nubb(1)", 4800, 10080, 390, 480, false, "Nubb"},
    {"Mrflimp(11)", 5160, 10080, 480, 480, false, "Mr Flimp"},
    {"GZorgan(3)", 5760, 10080, 480, 480, false, "Grumbolt as Zorgan"},
    {"Alien(0)", 6240, 10080, 480, 480, false, "Visitor"},
    {"freak(2)", 6720, 10080, 480, 480, false, "freak"},
    {"Halvane", 7200, 10080, 465, 480, true, "Halvane"},
    {"Cat(7)", 7680, 10080, 480, 480, false, "Kitty"},
    {"Cow(1)", 8160, 10080, 480, 480, false, "Cow"},
    {"Pig(8)", 8640, 10080, 480, 480, false, "Pig"},
    {"SunnyMo", 9120, 10080, 390, 480, false, "Big Sunny Mo"},
    {"Orvo", 9600, 10080, 480, 480, false, "Orvo"},
    {"Marbo", 10200, 10080, 420, 480, false, "Marbo"},
    {"Rusko(1)", 10680, 10080, 420, 480, false, "Uncle Rusko"},
    {"yebb", 11160, 10080, 480, 480, false, "Yebb"},
    {"mrvantry(0)", 11760, 10080, 480, 465, false, ""},
    {"MrTuddle(0)", 12360, 10080, 465, 465, true, "Mr Tuddle"},
    {"Grumbolt(1)", 12840, 10080, 480, 480, false, "Grumbolt"},
    {"Wilfo(2)", 13320, 10080, 480, 480, false, "Wilfo"},
}};

// What choosing an opponent applies: the Combo2 entry, the caption of
// Computer, the skill preset and the selection cue ("": none).
struct Opponent {
    const char* entry;
    const char* caption;
    int skill;
    const char* cue;
    const char* portrait;
};
constexpr std::array<Opponent, 27> opponents{{
    {"Alien", "Alien", 80, "", "Alien(0)"},
    {"Big Sunny Mo", "Big Sunny Mo", 20, "sounds\\Sunnymo.wav", "SunnyMo"},
    {"Cow", "Cow", 10, "sounds\\cow.wav", "Cow(1)"},
    {"Death", "Death", 100, "sounds\\Death.wav", "death(0)"},
    {"Fennick", "Fennick", 20, "sounds\\fennick.wav", "fennick(0)"},
    {"Freak", "Freak", 20, "", "freak(2)"},
    {"Grandpa", "Wilfo's Grandpa", 20, "sounds\\grandpa.wav", "Grandpa"},
    {"Grumbolt", "Grumbolt", 50, "sounds\\Beefcake.wav", "Grumbolt(1)"},
    {"Grumbolt as Zorgan", "Grumbolt as Zorgan", 75, "", "GZorgan(3)"},
    {"Halvane", "Halvane", 100, "sounds\\halvane.wav", "Halvane"},
    {"Jassik", "Jassik", 50, "sounds\\jassik.wav", "Jassik(0)"},
    {"Kitty", "Kitty", 10, "sounds\\kitty.wav", "Cat(7)"},
    {"Liora", "Liora", 15, "sounds\\Liora.wav", "Liora(0)"},
    {"Marbo", "Marbo", 55, "sounds\\Marbo.wav", "Marbo"},
    {"Mr Flimp", "Mr Flimp", 25, "sounds\\Mr Flimp.wav", "Mrflimp(11)"},
    {"Mr Tuddle", "Mr Tuddle", 45, "sounds\\Mr Tuddle.wav", "MrTuddle(0)"},
    {"Mr Vantry", "Mr Vantry", 55, "sounds\\Mr Vantry.wav", "mrvantry(0)"},
    {"Nubb", "Nubb", 20, "sounds\\Nubb.wav", "Nubb(1)"},
    {"Orvo", "Orvo", 60, "sounds\\Orvo.wav", "Orvo"},
    {"Pig", "Pig", 10, "", "Pig(8)"},
    {"Pobbin", "Pobbin", 50, "sounds\\pobbin.wav", "Pobbin(4)"},
    {"Ruvik", "Ruvik", 90, "sounds\\Ruvik.wav", "Ruvik(0)"},
    {"Satan", "Satan", 100, "sounds\\Satan.wav", "Satan(1)"},
    {"Tobbo", "Tobbo", 5, "sounds\\Tobbo.wav", "Tobbo(0)"},
    {"Uncle Rusko", "Uncle Rusko", 60, "sounds\\Rusko.wav", "Rusko(1)"},
    {"Wilfo", "Wilfo", 40, "sounds\\wilfo.wav", "Wilfo(2)"},
    {"Yebb", "Yebb", 35, "sounds\\Yebb.wav", "yebb"},
}};
// clang-format on

using puckrush::toolkit::qstr;

} // namespace

class RosterTest : public QObject {
    Q_OBJECT

  private slots:
    void tableFollowsTheListAndTheRoles() {
        const char* sorted[] = {"Alien",       "Big Sunny Mo", "Cow",
                                "Death",       "Fennick",      "Freak",
                                "Grandpa",     "Grumbolt",     "Grumbolt as Zorgan",
                                "Halvane",     "Jassik",       "Kitty",
                                "Liora",       "Marbo",        "Mr Flimp",
                                "Mr Tuddle",   "Mr Vantry",    "Nubb",
                                "Orvo",        "Pig",          "Pobbin",
                                "Ruvik",       "Satan",        "Tobbo",
                                "Uncle Rusko", "Wilfo",        "Yebb"};
        for (std::size_t i = 0; i < castSize; ++i)
            QCOMPARE(QString::fromUtf8(cast[i].entry.data(), cast[i].entry.size()),
                     QString(sorted[i]));
        QCOMPARE(std::count_if(cast.begin(), cast.end(),
                               [](const CastMember& m) { return m.player.has_value(); }),
                 long(playerCount));
        // Grandpa is the only caption that is no entry of the list.
        for (const CastMember& m : cast)
            QCOMPARE(m.caption == m.entry, m.who != Character::Grandpa);
        QVERIFY(!findEntry("Wilfo's Grandpa"));
        QVERIFY(!findEntry("pobbin"));
        QCOMPARE(*findEntry("Pobbin"), Character::Pobbin);
    }

    void opponentsApplyTheirCaptionSkillCueAndPortrait() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        for (std::size_t i = 0; i < castSize; ++i) {
            const Opponent& o = opponents[i];
            const CastMember& m = cast[i];
            QCOMPARE(qstr(m.entry), QString(o.entry));
            QCOMPARE(qstr(m.caption), QString(o.caption));
            QCOMPARE(m.skill, o.skill);
            QCOMPARE(qstr(m.cue), QString(o.cue));
            QCOMPARE(set.image(m.who, Role::Opponent).objectName(), QString(o.portrait));
        }
    }

    void storeImagesStandAsDesigned() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        for (const StoreEntry& e : store) {
            const auto* image = parent.findChild<toolkit::Image*>(QString(e.name));
            const QByteArray where = QByteArray(e.name) + ": ";
            QVERIFY2(image, where + "missing");
            QVERIFY2(near(toolkit::left(*image), e.left) && near(toolkit::top(*image), e.top),
                     where + "place");
            QVERIFY2(near(toolkit::widthTwips(*image), e.width) &&
                         near(toolkit::heightTwips(*image), e.height),
                     where + "size");
            QVERIFY2(image->stretch() == e.stretched, where + "stretched");
            QVERIFY2(image->toolTip() == QString(e.tooltip), where + "tooltip");
            QVERIFY2(image->isHidden(), where + "hidden");
        }
        QCOMPARE(parent.findChildren<toolkit::Image*>().size(), qsizetype(store.size()));
    }

    void ordersAndNamesAreComplete() {
        QVERIFY(isPermutationOfPlayers(pickOrder));
        QVERIFY(isPermutationOfPlayers(playerPassOrder));
        QSet<int> opponents;
        for (Character c : opponentPassOrder)
            opponents.insert(int(c));
        QCOMPARE(opponents.size(), int(castSize));

        // 43 distinct control names on the main window.
        QSet<QString> names;
        for (const CastMember& m : cast)
            for (Role role : {Role::Player, Role::Opponent})
                if (const Portrait* p = portraitSpec(m.who, role))
                    names.insert(QString::fromUtf8(p->control.name.data(), p->control.name.size()) +
                                 QString::number(p->control.index));
        QCOMPARE(names.size(), 43);
    }

    void portraitSetBuildsHiddenImagesFromTheTable() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        QCOMPARE(shownCount(set, Role::Player), 0);
        QCOMPARE(shownCount(set, Role::Opponent), 0);
        QVERIFY(!whoPlays(set, Role::Player));
        QVERIFY(!set.find(Character::Cow, Role::Player));

        const toolkit::Image& fennick = set.image(Character::Fennick, Role::Opponent);
        QVERIFY(near(toolkit::widthTwips(fennick), 390));
        QVERIFY(near(toolkit::heightTwips(fennick), 450));
        QVERIFY(near(toolkit::left(fennick), 120));
        QVERIFY(near(toolkit::top(fennick), 10080));
        QVERIFY(set.image(Character::Halvane, Role::Player).stretch());
        QCOMPARE(set.find(ControlName{"Baby", 5}), nullptr); // a login name, not a portrait
        QCOMPARE(set.find(ControlName{"Tobbo", 5}), &set.image(Character::Tobbo, Role::Player));
    }

    void tooltipsDifferOnlyForFivePlayerPortraits() {
        QWidget parent;
        PortraitSet main(parent, PortraitWindow::Main);
        PortraitSet result(parent, PortraitWindow::Result);
        int differing = 0;
        for (const CastMember& m : cast)
            for (Role role : {Role::Player, Role::Opponent})
                if (main.find(m.who, role) &&
                    main.image(m.who, role).toolTip() != result.image(m.who, role).toolTip())
                    ++differing;
        QCOMPARE(differing, 5);
        QCOMPARE(main.image(Character::Death, Role::Player).toolTip(), QString());
        QCOMPARE(result.image(Character::Death, Role::Player).toolTip(), QString("Death"));
        QCOMPARE(main.image(Character::MrVantry, Role::Opponent).toolTip(), QString());
    }

    void showingOneRoleHidesTheRestOfItAndLeavesTheOther() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        showOpponent(set, Character::Wilfo);
        showPlayer(set, Character::Pobbin);
        showPlayer(set, Character::Wilfo);
        QCOMPARE(shownCount(set, Role::Player), 1);
        QVERIFY(!set.isShown(Character::Pobbin, Role::Player));
        QCOMPARE(*whoPlays(set, Role::Player), Character::Wilfo);
        QCOMPARE(*whoPlays(set, Role::Opponent), Character::Wilfo);
        const toolkit::Image& player = set.image(Character::Wilfo, Role::Player);
        QVERIFY(near(toolkit::left(player), 1560) && near(toolkit::top(player), 6480));
        const toolkit::Image& opponent = set.image(Character::Wilfo, Role::Opponent);
        QVERIFY(near(toolkit::left(opponent), 1560) && near(toolkit::top(opponent), 6960));

        // Whatever was shown before, one opponent remains.
        set.image(Character::Cow, Role::Opponent).show();
        set.image(Character::Pig, Role::Opponent).show();
        showOpponent(set, Character::Yebb);
        QCOMPARE(shownCount(set, Role::Opponent), 1);
        QCOMPARE(shownCount(set, Role::Player), 1);
    }

    void mirrorPutsBothSidesOnTheResultWindow() {
        QWidget mainParent, resultParent;
        PortraitSet main(mainParent, PortraitWindow::Main);
        PortraitSet result(resultParent, PortraitWindow::Result);
        result.image(Character::MrVantry, Role::Opponent).show(); // shown at design there
        showPlayer(main, Character::Pobbin);
        showOpponent(main, Character::Pobbin);
        mirrorSides(main, result);
        const toolkit::Image& left = result.image(Character::Pobbin, Role::Player);
        const toolkit::Image& right = result.image(Character::Pobbin, Role::Opponent);
        QVERIFY(!left.isHidden() && !right.isHidden());
        QVERIFY(near(toolkit::left(left), 120) && near(toolkit::top(left), 960));
        QVERIFY(near(toolkit::left(right), 3240) && near(toolkit::top(right), 960));
        QCOMPARE(shownCount(result, Role::Opponent), 1);

        mirrorSides(main, result); // a second activation gives the same picture
        QCOMPARE(*whoPlays(result, Role::Player), Character::Pobbin);
        QCOMPARE(*whoPlays(result, Role::Opponent), Character::Pobbin);
    }

    void mirrorLeavesARoleWithNothingShown() {
        QWidget mainParent, resultParent;
        PortraitSet main(mainParent, PortraitWindow::Main);
        PortraitSet result(resultParent, PortraitWindow::Result);
        result.image(Character::MrVantry, Role::Opponent).show();
        showOpponent(main, Character::Fennick);
        mirrorSides(main, result);
        QVERIFY(!whoPlays(result, Role::Player));
        QCOMPARE(*whoPlays(result, Role::Opponent), Character::Fennick);
        QVERIFY(result.image(Character::MrVantry, Role::Opponent).isHidden());
        // Two shown on the main window: the later one of the pass order stays.
        main.image(Character::Yebb, Role::Opponent).show();
        mirrorSides(main, result);
        QCOMPARE(shownCount(result, Role::Opponent), 1);
        QVERIFY(result.isShown(Character::Yebb, Role::Opponent));
    }

    void rivalPairsInBothArrangements() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        const RivalPair& marboHalvane = rivalPairs[0];
        showPlayer(set, Character::Halvane);
        showOpponent(set, Character::Marbo);
        QVERIFY(isPresent(set, marboHalvane));
        QCOMPARE(startCue(set), cues::marboVsHalvane);
        showPlayer(set, Character::Marbo);
        showOpponent(set, Character::Halvane);
        QVERIFY(isPresent(set, marboHalvane));
        QCOMPARE(selectionCue(set, Character::Halvane), cues::marboVsHalvane);
        showPlayer(set, Character::Satan);
        QVERIFY(!isPresent(set, marboHalvane));
        QCOMPARE(selectionCue(set, Character::Halvane), cues::satanVsHalvane);
        QCOMPARE(startCue(set), cues::Cue{}); // Satan and Halvane are silent at Start
    }
};

QTEST_MAIN(RosterTest)
#include "roster_test.moc"
