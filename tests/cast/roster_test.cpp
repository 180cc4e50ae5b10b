// SPDX-License-Identifier: GPL-3.0-or-later
// The cast table and the four roster operations over real portrait sets.
#include "cast/roster.h"
#include "toolkit/controls/accessible.h"
#include "toolkit/controls/controls.h"
#include "toolkit/units/text.h"

#include <QAccessible>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

using namespace puckrush;
using namespace puckrush::characters;
namespace tk = puckrush::toolkit;

namespace {

// Twip values pass through pixel rounding, so results within one twip are accepted. For example,
// 389.4 matches 390 (0.6 apart), but 388.9 and a value exactly 1 away do not.
bool near(double actual, double expected) {
    return std::abs(actual - expected) < 1;
}

// Asks the set about every cast member in the given role and counts those it reports as shown. A
// count of 1 is how the tests check that a role shows a single portrait.
int shownCount(const PortraitSet& set, Role role) {
    return static_cast<int>(std::count_if(
        cast.begin(), cast.end(), [&](const CastMember& m) { return set.isShown(m.who, role); }));
}

// Stops at the first entry that is no player character or repeats an earlier one. After that, the
// size check demands that every player character appeared. An array longer than playerCount must
// repeat or stray, and a shorter one falls short of the size, so true needs N equal to
// playerCount.
template <std::size_t N> bool isPermutationOfPlayers(const std::array<Character, N>& order) {
    QSet<int> seen;
    for (Character c : order)
        if (!isPlayerCharacter(c) || seen.contains(int(c)))
            return false;
        else
            seen.insert(int(c));
    // Reached only when every entry was a distinct player character.
    return seen.size() == int(playerCount);
}

// A control's name as the window knows it: `Name(index)`, or `Name` alone.
QString controlName(const ControlName& control) {
    // A string_view need not end in a null byte, so its length is passed along with its data.
    const QString name = QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
    // A negative index marks a control without an index. {"Tobbo", 5} gives "Tobbo(5)", while an
    // index of -1 gives "Tobbo".
    return control.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(control.index);
}

// The picture file a character's name calls for: its words in lower case,
// joined by '-', without "as" ("Grumbolt as Zorgan": grumbolt-zorgan).
QString pictureFor(std::string_view entry) {
    // SkipEmptyParts drops the empty pieces that doubled spaces would leave.
    QStringList words = QString::fromUtf8(entry.data(), qsizetype(entry.size()))
                            .toLower()
                            .split(' ', Qt::SkipEmptyParts);
    // Only whole words equal to "as" are removed; the letters "as" inside a longer word stay.
    words.removeAll(QStringLiteral("as"));
    // "Big Sunny Mo", for example, gives ":/pictures/big-sunny-mo.svg".
    return QStringLiteral(":/pictures/%1.svg").arg(words.join('-'));
}

// The size a picture has at the design size, in twips.
QSizeF pictureTwips(const QString& resource) {
    // defaultSize is the SVG's own size in pixels, and scaling it by designTwipsPerPixel gives
    // twips comparable with the table's widths and heights.
    return QSizeF(QSvgRenderer(resource).defaultSize()) * tk::designTwipsPerPixel;
}

using puckrush::toolkit::qstr;

} // namespace

// Qt Test runs each private slot as a separate case. Every slot builds its own parent widget and
// portrait sets, so no state carries over from one slot to the next.
class RosterTest : public QObject {
    Q_OBJECT

  private slots:
    // Row i of the table must describe Character(i), and each entry must sort strictly after the
    // one before it, ignoring case. That also rules out two entries that differ only in case.
    void rowsFollowCombo2sSortedOrderAndNamesAreUnique() {
        QSet<QString> captions;
        for (std::size_t i = 0; i < castSize; ++i) {
            const CastMember& m = cast[i];
            // The entry is turned into a QByteArray so that it can be joined with the text of each
            // QVERIFY2 message.
            const QByteArray where = QByteArray(m.entry.data(), qsizetype(m.entry.size()));
            QVERIFY2(m.who == Character(i), where + ": row and Character differ");
            // Combo2 sorts its entries, so a row is the entry's place in the list.
            if (i > 0)
                QVERIFY2(QString::compare(qstr(cast[i - 1].entry), qstr(m.entry),
                                          Qt::CaseInsensitive) < 0,
                         where + ": out of letter order");
            // Captions are gathered into a set, so any duplicate caption shrinks the count checked
            // after the loop.
            captions.insert(qstr(m.caption));
        }
        // The set is as large as the table only when no two captions are equal.
        QCOMPARE(captions.size(), qsizetype(castSize));
        // Only members with a player part count toward playerCount.
        QCOMPARE(std::count_if(cast.begin(), cast.end(),
                               [](const CastMember& m) { return m.player.has_value(); }),
                 long(playerCount));
        // Grandpa is the only caption that is no entry of the list.
        for (const CastMember& m : cast)
            QCOMPARE(m.caption == m.entry, m.who != Character::Grandpa);
        // findEntry matches list entries exactly, including case. Grandpa's caption is no entry,
        // so it finds nothing, and "pobbin" fails where "Pobbin" succeeds.
        QVERIFY(!findEntry("Wilfo's Grandpa"));
        QVERIFY(!findEntry("pobbin"));
        QCOMPARE(*findEntry("Pobbin"), Character::Pobbin);
    }

    // Each picture must follow the naming rule of pictureFor, load as a valid SVG, and belong to
    // one character only.
    void everyCharacterHasAPictureOfItsOwnNamedAfterIt() {
        QSet<QString> pictures;
        for (const CastMember& m : cast) {
            const QString picture = qstr(m.picture);
            QCOMPARE(picture, pictureFor(m.entry));
            // isValid is false for a resource that is missing or cannot be parsed.
            QVERIFY2(QSvgRenderer(picture).isValid(), qPrintable(picture));
            pictures.insert(picture);
        }
        // Equal sizes mean no two characters share a picture.
        QCOMPARE(pictures.size(), qsizetype(castSize));
    }

    // Each member's skill must lie in 0 to 100, both ends included. Its cue must be empty or one
    // of cues::all, and its opponent image must carry the table's control name and picture.
    void opponentsHaveASkillACueAndTheirOwnPortrait() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        for (const CastMember& m : cast) {
            const QByteArray where = QByteArray(m.entry.data(), qsizetype(m.entry.size()));
            QVERIFY2(m.skill >= 0 && m.skill <= 100, where + ": skill");
            // A selection cue is one of the game's cue files (tests/assets checks the files).
            QVERIFY2(m.cue.empty() ||
                         std::find(cues::all.begin(), cues::all.end(), m.cue) != cues::all.end(),
                     where + ": cue");
            // Every member has an opponent part, so image() is called for each one without first
            // checking find().
            const toolkit::Image& image = set.image(m.who, Role::Opponent);
            QCOMPARE(image.objectName(), controlName(m.opponent.control));
            QCOMPARE(image.picture(), qstr(m.picture));
        }
    }

    // Every portrait must start hidden, at its store place and with its table box and stretch
    // flag. An unstretched box must match its picture's size, and a character's two roles must
    // share one size.
    void portraitsStandHiddenInTheStoreAtTheirPicturesSize() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        QSet<QString> names;
        for (const CastMember& m : cast) {
            for (Role role : {Role::Player, Role::Opponent}) {
                // A null spec means the character has no portrait in this role, and the role is
                // skipped.
                const Portrait* spec = portraitSpec(m.who, role);
                if (!spec)
                    continue;
                const toolkit::Image& image = set.image(m.who, role);
                const QString name = controlName(spec->control);
                const QByteArray where = name.toUtf8() + ": ";
                QCOMPARE(image.objectName(), name);
                names.insert(name);
                QVERIFY2(image.isHidden(), where + "shown");
                QVERIFY2(near(toolkit::left(image), spec->store.left) &&
                             near(toolkit::top(image), spec->store.top),
                         where + "not at its store place");
                QVERIFY2(near(toolkit::widthTwips(image), spec->width) &&
                             near(toolkit::heightTwips(image), spec->height),
                         where + "box");
                // The stretch flag set on the image must match the table's flag.
                QCOMPARE(image.stretch(), spec->stretched);
                // Unless stretched, the box is the picture's own size.
                if (!spec->stretched)
                    QVERIFY2(near(spec->width, pictureTwips(image.picture()).width()) &&
                                 near(spec->height, pictureTwips(image.picture()).height()),
                             where + "box is not the picture's size");
                // Both roles show a character at one size.
                if (m.player)
                    QVERIFY2(m.player->portrait.width == m.opponent.width &&
                                 m.player->portrait.height == m.opponent.height,
                             where + "roles differ in size");
            }
        }
        // One image per portrait, each under a name of its own.
        QCOMPARE(names.size(), parent.findChildren<toolkit::Image*>().size());
        // This is one opponent image per member plus one player image per player, for example 27 +
        // 16 = 43 if there are 16 players.
        QCOMPARE(names.size(), qsizetype(castSize + playerCount));
    }

    // Only the pick order is checked here.
    void ordersAndNamesAreComplete() { QVERIFY(isPermutationOfPlayers(pickOrder)); }

    // A freshly built set shows nothing in either role, and Cow has no player portrait. Fennick's
    // opponent image is 390 by 450 twips at (120, 10080).
    void portraitSetBuildsHiddenImagesFromTheTable() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        QCOMPARE(shownCount(set, Role::Player), 0);
        QCOMPARE(shownCount(set, Role::Opponent), 0);
        // shownCharacter gives an empty optional when no portrait of the role is shown.
        QVERIFY(!shownCharacter(set, Role::Player));
        QVERIFY(!set.find(Character::Cow, Role::Player));

        const toolkit::Image& fennick = set.image(Character::Fennick, Role::Opponent);
        QVERIFY(near(toolkit::widthTwips(fennick), 390));
        QVERIFY(near(toolkit::heightTwips(fennick), 450));
        QVERIFY(near(toolkit::left(fennick), 120));
        QVERIFY(near(toolkit::top(fennick), 10080));
        QVERIFY(set.image(Character::Halvane, Role::Player).stretch());
        QCOMPARE(set.find(ControlName{"Baby", 5}), nullptr); // a login name, not a portrait
        // Looking up by control name and looking up by character must reach the very same image
        // object.
        QCOMPARE(set.find(ControlName{"Tobbo", 5}), &set.image(Character::Tobbo, Role::Player));
    }

    // Main and result sets are built side by side on one parent. Exactly five portraits have
    // different tooltips between the two windows.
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

    // A screen reader names every portrait as the score box names its
    // character, whatever its tooltip says ("Visitor", "freak") or its
    // picture's title ("Grandpa"); hidden, it is out of the tree.
    void portraitsAreNamedByTheCastAndHiddenOnesAreOutOfTheTree() {
        QWidget parent;
        // This is set on the parent before the portraits exist, and the tree checks below depend
        // on it.
        tk::leaveHiddenOut(parent);
        PortraitSet set(parent, PortraitWindow::Main);
        for (const CastMember& m : cast)
            for (Role role : {Role::Player, Role::Opponent})
                if (const tk::Image* image = set.find(m.who, role))
                    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<tk::Image*>(image))
                                 ->text(QAccessible::Name),
                             tk::qstr(m.caption));
        QCOMPARE(set.image(Character::Grandpa, Role::Opponent).accessibleName(),
                 QStringLiteral("Wilfo's Grandpa"));
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&parent);
        // All portraits start hidden, so the parent has no accessible children yet.
        QCOMPARE(tree->childCount(), 0);
        set.show(Character::Alien, Role::Opponent, {}, tk::twipsScale);
        // Showing one opponent adds exactly one child, named by that character's caption.
        QCOMPARE(tree->childCount(), 1);
        QCOMPARE(tree->child(0)->text(QAccessible::Name), QStringLiteral("Alien"));
        // indexOfChild must give back the index the child was fetched with.
        QCOMPARE(tree->indexOfChild(tree->child(0)), 0);
    }

    // Showing Pobbin and then Wilfo as player leaves only Wilfo, while the opponent side keeps
    // Wilfo. The player portrait sits at (1560, 6480), and the opponent 480 twips lower at (1560,
    // 6960).
    void showingOneRoleHidesTheRestOfItAndLeavesTheOther() {
        QWidget parent;
        PortraitSet set(parent, PortraitWindow::Main);
        showOpponent(set, Character::Wilfo);
        showPlayer(set, Character::Pobbin);
        showPlayer(set, Character::Wilfo);
        QCOMPARE(shownCount(set, Role::Player), 1);
        QVERIFY(!set.isShown(Character::Pobbin, Role::Player));
        QCOMPARE(*shownCharacter(set, Role::Player), Character::Wilfo);
        QCOMPARE(*shownCharacter(set, Role::Opponent), Character::Wilfo);
        const toolkit::Image& player = set.image(Character::Wilfo, Role::Player);
        QVERIFY(near(toolkit::left(player), 1560) && near(toolkit::top(player), 6480));
        const toolkit::Image& opponent = set.image(Character::Wilfo, Role::Opponent);
        QVERIFY(near(toolkit::left(opponent), 1560) && near(toolkit::top(opponent), 6960));

        // Whatever was shown before, one opponent remains.
        set.image(Character::Cow, Role::Opponent).show();
        // Cow and Pig are shown directly on their images, bypassing the roster, so that
        // showOpponent has extra portraits to clear.
        set.image(Character::Pig, Role::Opponent).show();
        showOpponent(set, Character::Yebb);
        QCOMPARE(shownCount(set, Role::Opponent), 1);
        // Clearing opponents must not touch the player shown earlier.
        QCOMPARE(shownCount(set, Role::Player), 1);
    }

    // On the result window, MrVantry starts shown. showSides puts Pobbin on the left at (120, 960)
    // and on the right at (3240, 960), and hides MrVantry, leaving one opponent.
    void bothSidesShowOnTheResultWindow() {
        QWidget resultParent;
        PortraitSet result(resultParent, PortraitWindow::Result);
        result.image(Character::MrVantry, Role::Opponent).show(); // shown at design there
        showSides(result, Character::Pobbin, Character::Pobbin);
        const toolkit::Image& left = result.image(Character::Pobbin, Role::Player);
        const toolkit::Image& right = result.image(Character::Pobbin, Role::Opponent);
        QVERIFY(!left.isHidden() && !right.isHidden());
        QVERIFY(near(toolkit::left(left), 120) && near(toolkit::top(left), 960));
        QVERIFY(near(toolkit::left(right), 3240) && near(toolkit::top(right), 960));
        QCOMPARE(shownCount(result, Role::Opponent), 1);

        // Calling it again with the same sides must leave the same two portraits shown.
        showSides(result, Character::Pobbin, Character::Pobbin); // a second activation
        QCOMPARE(*shownCharacter(result, Role::Player), Character::Pobbin);
        QCOMPARE(*shownCharacter(result, Role::Opponent), Character::Pobbin);
    }

    // std::nullopt for the player leaves the player role untouched, here with nothing shown.
    // Naming Fennick as opponent still hides MrVantry.
    void aSideThatIsNoneIsLeftAsItIs() {
        QWidget resultParent;
        PortraitSet result(resultParent, PortraitWindow::Result);
        result.image(Character::MrVantry, Role::Opponent).show();
        showSides(result, std::nullopt, Character::Fennick);
        QVERIFY(!shownCharacter(result, Role::Player));
        QCOMPARE(*shownCharacter(result, Role::Opponent), Character::Fennick);
        QVERIFY(result.image(Character::MrVantry, Role::Opponent).isHidden());
    }

    // Each case gives the cue expected at selection and at Start for a player and opponent. A pair
    // must give the same cues in either order.
    void rivalPairsInBothArrangements() {
        struct Case {
            std::optional<Character> player;
            Character opponent;
            cues::Cue selection;
            cues::Cue start;
        };
        const Case cases[] = {
            {Character::Halvane, Character::Marbo, cues::marboVsHalvane, cues::marboVsHalvane},
            {Character::Marbo, Character::Halvane, cues::marboVsHalvane, cues::marboVsHalvane},
            // Satan and Halvane have a cue of their own, silent at Start.
            {Character::Satan, Character::Halvane, cues::satanVsHalvane, {}},
            {Character::Halvane, Character::Satan, cues::satanVsHalvane, {}},
            // No pair: the opponent's own cue, and a silent Start.
            {Character::Wilfo, Character::Halvane, member(Character::Halvane).cue, {}},
            {std::nullopt, Character::Marbo, member(Character::Marbo).cue, {}},
            {Character::Marbo, Character::Marbo, member(Character::Marbo).cue, {}},
        };
        // Each case is checked with both selectionCue and startCue.
        for (const Case& c : cases) {
            QCOMPARE(selectionCue(c.player, c.opponent), c.selection);
            QCOMPARE(startCue(c.player, c.opponent), c.start);
        }
    }
};

// QTEST_MAIN supplies main and the application object, and the moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(RosterTest)
#include "roster_test.moc"
