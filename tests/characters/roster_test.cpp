// The cast table and the four roster operations over real portrait sets.
#include "characters/roster.h"
#include "toolkit/controls.h"

#include <QSet>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace puckrush;
using namespace puckrush::characters;

namespace {

// Results within one twip of the expected value pass, to allow for pixel rounding. A difference of
// exactly 1 fails.
bool near(double actual, double expected) {
    return std::abs(actual - expected) < 1;
}

// Counts cast members whose portrait in the role is shown, so a single shown portrait gives 1.
int shownCount(const PortraitSet& set, Role role) {
    return static_cast<int>(std::count_if(
        cast.begin(), cast.end(), [&](const CastMember& m) { return set.isShown(m.who, role); }));
}

// Any entry that is no player character, or a repeat, fails at once. The size check then requires
// every player character to appear, so true needs exactly playerCount distinct players.
template <std::size_t N> bool isPermutationOfPlayers(const std::array<Character, N>& order) {
    QSet<int> seen;
    for (Character c : order)
        if (!isPlayerCharacter(c) || seen.contains(int(c)))
            return false;
        else
            seen.insert(int(c));
    return seen.size() == int(playerCount);
}

} // namespace

// Each private slot is a separate Qt Test case with its own widgets and sets.
class RosterTest : public QObject {
    Q_OBJECT

  private slots:
    // Row i must carry the i-th name of this list in exactly this spelling and order, which is
    // also the case-insensitive letter order.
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
        // Lookups match entries exactly and case-sensitively, and captions such as "Wilfo's
        // Grandpa" are no entries.
        QVERIFY(!findEntry("Wilfo's Grandpa"));
        QVERIFY(!findEntry("pobbin"));
        QCOMPARE(*findEntry("Pobbin"), Character::Pobbin);
    }

    // Both player orders must be permutations of the player characters. The opponent pass order
    // must name castSize distinct characters.
    void ordersAndNamesAreComplete() {
        QVERIFY(isPermutationOfPlayers(pickOrder));
        QVERIFY(isPermutationOfPlayers(playerPassOrder));
        QSet<int> opponents;
        for (Character c : opponentPassOrder)
            opponents.insert(int(c));
        // A repeated character in the opponent order would leave the set smaller than castSize.
        QCOMPARE(opponents.size(), int(castSize));

        // 43 distinct control names on the main window.
        QSet<QString> names;
        // Name and index are joined without a separator, so Tobbo with index 5 gives "Tobbo5" and
        // an index of -1 gives "Tobbo-1".
        for (const CastMember& m : cast)
            for (Role role : {Role::Player, Role::Opponent})
                if (const Portrait* p = portraitSpec(m.who, role))
                    names.insert(QString::fromUtf8(p->control.name.data(), p->control.name.size()) +
                                 QString::number(p->control.index));
        QCOMPARE(names.size(), 43);
    }

    // A new set shows nothing, and whoPlays is empty for the player role. Fennick's opponent box
    // is 390 by 450 twips at (120, 10080).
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
        // A control name that belongs to no portrait gives null, while Tobbo(5) is the very image
        // that image() returns.
        QCOMPARE(set.find(ControlName{"Baby", 5}), nullptr); // a login name, not a portrait
        QCOMPARE(set.find(ControlName{"Tobbo", 5}), &set.image(Character::Tobbo, Role::Player));
    }

    // Exactly five portraits differ in tooltip between the main and result windows. Death's player
    // tooltip is empty on main and "Death" on result.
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

    // A later showPlayer hides the earlier player and leaves the opponent as it was. Wilfo's
    // player portrait is at (1560, 6480) and his opponent portrait at (1560, 6960).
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
        // Shown directly, outside the roster, so that showOpponent has several to clear.
        set.image(Character::Pig, Role::Opponent).show();
        showOpponent(set, Character::Yebb);
        QCOMPARE(shownCount(set, Role::Opponent), 1);
        QCOMPARE(shownCount(set, Role::Player), 1);
    }

    // mirrorSides copies what the main window shows onto the result window. It hides MrVantry,
    // which the result window starts with, and places Pobbin at (120, 960) and (3240, 960).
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

    // With only an opponent shown on main, the result window gets no player and Fennick as its
    // sole opponent.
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
        // Yebb, not Fennick, is the one carried over.
        QVERIFY(result.isShown(Character::Yebb, Role::Opponent));
    }

    // The first rival pair is Marbo and Halvane, and isPresent holds whichever of them is player.
    // Replacing Marbo by Satan ends the pair, and Halvane's selection cue becomes the Satan cue.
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
        // This is the cue for selecting Halvane while the current player is shown.
        QCOMPARE(selectionCue(set, Character::Halvane), cues::marboVsHalvane);
        showPlayer(set, Character::Satan);
        QVERIFY(!isPresent(set, marboHalvane));
        QCOMPARE(selectionCue(set, Character::Halvane), cues::satanVsHalvane);
        QCOMPARE(startCue(set), cues::Cue{}); // Satan and Halvane are silent at Start
    }
};

// QTEST_MAIN supplies main, and the moc include is needed for the Q_OBJECT class defined in this
// file.
QTEST_MAIN(RosterTest)
#include "roster_test.moc"
