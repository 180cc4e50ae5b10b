// SPDX-License-Identifier: GPL-3.0-or-later
// The controls' event rules: what code and the user do, and which handlers run.
#include "toolkit/controls/accessible.h"
#include "toolkit/controls/controlarray.h"
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"
#include "toolkit/units/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace tk = puckrush::toolkit;

namespace {

// The nickname rule: letters, blank and backspace pass, everything else drops.
void lettersOnly(int& key) {
    // Setting `key` to 0 is how the filter drops a key, and only ASCII letters pass as letters.
    // For "Ab 1c!" the codes for '1' and '!' become 0 while 'A', 'b', blank and 'c' keep their
    // values, which leaves "Ab c".
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    if (!letter && key != 8 && key != 32)
        key = 0;
}

// Lets control codes through (so Ctrl+V pastes) but keeps only letters of text.
void lettersAndControlKeys(int& key) {
    // Codes under 32 pass untouched, so Ctrl+V reaches the box as a paste and is not dropped. The
    // letters of the pasted text then go through lettersOnly one by one, so pasting "x1y-z" gives
    // "xyz".
    if (key >= 32)
        lettersOnly(key);
}

} // namespace

// QTEST_MAIN runs each private slot as its own test. Every slot builds its controls on the stack,
// so they are gone before the next slot starts. The clipboard is the one thing tests share, and
// each test that pastes sets it first.
class ControlsTest : public QObject {
    Q_OBJECT
  private slots:
    // The click count goes 0, 1, 1, 2. A setValue to the value the box already holds runs nothing,
    // so the first setValue(0) proves that a new box starts at 0.
    void checkBoxRunsClickOnlyWhenItsValueChanges() {
        tk::CheckBox box;
        QSignalSpy clicks(&box, &tk::CheckBox::click);
        box.setValue(0);
        QCOMPARE(clicks.count(), 0);
        box.setValue(1);
        QCOMPARE(clicks.count(), 1);
        box.setValue(1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(box.value(), 1);
        box.setValue(0);
        QCOMPARE(clicks.count(), 2);
        // The box gets a size and is shown so the simulated click lands inside it. The centre of
        // 17 by 17 pixels is (8, 8).
        box.resize(17, 17);
        box.show();
        // A user's click turns the value from 0 to 1 and runs Click just as code does, which makes
        // the third click.
        QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
        QCOMPARE(box.value(), 1);
        QCOMPARE(clicks.count(), 3);
    }

    void scrollBarRunsChangeForCodeAndUser() {
        tk::HScrollBar bar;
        bar.setRange(0, 100);
        bar.setSmallChange(5);
        bar.setLargeChange(20);
        // The value is set before the spy exists, so this first setting is not counted.
        bar.setValue(50);
        QSignalSpy changes(&bar, &tk::HScrollBar::change);
        bar.setValue(70);
        QCOMPARE(changes.count(), 1);
        bar.setValue(70);
        QCOMPARE(changes.count(), 1);
        // 250 lies above the range and is held to 100. That differs from 70, so it still counts as
        // a change.
        bar.setValue(250); // clamped to the maximum, still a change
        QCOMPARE(bar.value(), 100);
        QCOMPARE(changes.count(), 2);
        // One step down takes off the small change: 100 − 5 gives 95.
        bar.triggerAction(QAbstractSlider::SliderSingleStepSub); // the user clicks the left arrow
        QCOMPARE(bar.value(), 95);
        QCOMPARE(changes.count(), 3);
    }

    // Sorting ignores case here, since "cow" falls between "Alien" and "Grumbolt". A shorter
    // prefix comes first: "Grumbolt" before "Grumbolt as Zorgan". That leaves "Pobbin" at index 4.
    void dropDownListSelectsEntriesByText() {
        tk::ComboBox list(tk::ComboStyle::DropDownList);
        list.setSorted(true);
        list.addEntries({"Pobbin", "Alien", "cow", "Grumbolt as Zorgan", "Grumbolt"});
        QCOMPARE(list.itemText(0), QStringLiteral("Alien"));
        QCOMPARE(list.itemText(1), QStringLiteral("cow"));
        QCOMPARE(list.itemText(2), QStringLiteral("Grumbolt"));
        QCOMPARE(list.itemText(3), QStringLiteral("Grumbolt as Zorgan"));
        QCOMPARE(list.text(), QString()); // filling chooses nothing
        // The spy starts after the entries are filled, so only choices made later are counted.
        QSignalSpy clicks(&list, &tk::ComboBox::click);

        list.setText("Pobbin");
        QCOMPARE(list.text(), QStringLiteral("Pobbin"));
        QCOMPARE(clicks.count(), 1);
        list.setText("Pobbin");
        QCOMPARE(clicks.count(), 1);
        // No entry has that name, so the choice stays "Pobbin" and Click does not run.
        list.setText("Nobody"); // no entry: no error, the choice stays
        QCOMPARE(list.text(), QStringLiteral("Pobbin"));
        QCOMPARE(clicks.count(), 1);
        // An empty name matches no entry either, so the same rule holds.
        list.setText("");
        QCOMPARE(list.text(), QStringLiteral("Pobbin"));
        QCOMPARE(clicks.count(), 1);

        list.show();
        // Key Up moves from index 4 to index 3. A choice made by key runs Click like one made by
        // code.
        QTest::keyClick(&list, Qt::Key_Up); // the user picks the entry above
        QCOMPARE(list.text(), QStringLiteral("Grumbolt as Zorgan"));
        QCOMPARE(clicks.count(), 2);
    }

    void dropDownComboTypingRunsNothing() {
        tk::ComboBox combo(tk::ComboStyle::DropDownCombo);
        combo.addEntries({"Red", "Orange", "Yellow"}); // not sorted
        QCOMPARE(combo.itemText(0), QStringLiteral("Red"));
        combo.setText("Yellow");
        QSignalSpy clicks(&combo, &tk::ComboBox::click);
        combo.show();
        // Selecting all first lets the typed "Ora" replace "Yellow" instead of being added to it.
        combo.lineEdit()->selectAll();
        QTest::keyClicks(combo.lineEdit(), "Ora");
        QCOMPARE(combo.text(), QStringLiteral("Ora"));
        QCOMPARE(clicks.count(), 0);
        // The field can show text that is no entry. The list's choice stays at index 2, "Yellow",
        // the last entry chosen.
        combo.setText("Purple"); // no entry: shown in the field, nothing runs
        QCOMPARE(combo.text(), QStringLiteral("Purple"));
        QCOMPARE(combo.currentIndex(), 2);
        QCOMPARE(clicks.count(), 0);
        // Naming an existing entry chooses it and runs Click once.
        combo.setText("Red");
        QCOMPARE(combo.text(), QStringLiteral("Red"));
        QCOMPARE(clicks.count(), 1);
    }

    // A typed entry name is no choice: neither Enter, Tab nor leaving the field
    // applies it; choosing from the list by key still does.
    void dropDownComboLeavingTheFieldRunsNothing() {
        // Combo and text box share the form's client area, so Tab can move the focus from one to
        // the other.
        tk::Form window;
        tk::ComboBox combo(tk::ComboStyle::DropDownCombo, window.client());
        combo.addEntries({"Blue", "Light Yellow", "Red"});
        combo.setText("Light Yellow");
        tk::TextBox other(window.client());
        other.move(0, 40);
        QSignalSpy clicks(&combo, &tk::ComboBox::click);
        window.show();
        // The window is activated before any focus is set. Without that, hasFocus on the text box
        // could not report the focus that Tab moves there.
        tk::activate(window);
        combo.setFocus();
        combo.lineEdit()->selectAll();
        QTest::keyClicks(combo.lineEdit(), "Red");
        // "Red" is an entry's name, yet pressing Return on it still runs nothing.
        QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
        QTest::keyClick(combo.lineEdit(), Qt::Key_Tab);
        QVERIFY(other.hasFocus());
        combo.setFocus();
        combo.lineEdit()->selectAll();
        QTest::keyClicks(combo.lineEdit(), "Blue");
        // Focus taken away by code applies the typed text no more than Tab did.
        other.setFocus();
        QCOMPARE(clicks.count(), 0);

        combo.setFocus();
        // Key Down in the field chooses the entry below the current one from the list, and that
        // alone runs Click.
        QTest::keyClick(combo.lineEdit(), Qt::Key_Down);
        QCOMPARE(clicks.count(), 1);
    }

    // The change count steps 1, 1, 2, 3. Identical text set again by code runs nothing, while a
    // typed key and clearing the box each do.
    void textBoxChangeRunsForEveryNewText() {
        tk::TextBox box;
        QSignalSpy changes(&box, &tk::TextBox::change);
        box.setText("Zed");
        QCOMPARE(changes.count(), 1);
        box.setText("Zed");
        QCOMPARE(changes.count(), 1);
        box.show();
        box.setFocus();
        // The cursor moves to the end without selecting, so the 'a' is appended to give "Zeda"
        // rather than replacing the text.
        box.end(false);
        QTest::keyClick(&box, Qt::Key_A);
        QCOMPARE(box.text(), QStringLiteral("Zeda"));
        QCOMPARE(changes.count(), 2);
        // Clearing to empty is a new text too, so Change runs a third time.
        box.setText("");
        QCOMPARE(changes.count(), 3);
    }

    void keyPressFilterDropsKeysButNotTextSetByCode() {
        tk::TextBox box;
        box.setKeyPress(lettersOnly);
        box.show();
        QTest::keyClicks(&box, "Ab 1c!");
        QCOMPARE(box.text(), QStringLiteral("Ab c"));
        // Backspace arrives as code 8, which the filter lets through, so the trailing 'c' is
        // erased.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("Ab "));
        // Ctrl+V gives code 22, which the nickname rule drops: nothing is pasted.
        QGuiApplication::clipboard()->setText("Zz");
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), QStringLiteral("Ab "));
        // Text set by code skips the key filter, so the digits and the hyphen stay.
        box.setText("R2-D2");
        QCOMPARE(box.text(), QStringLiteral("R2-D2"));
    }

    // Four routes put text in: Ctrl+V, Shift+Insert, the context menu's Paste and a drop. Each
    // must filter "x1y-z" down to letters.
    void everyWayOfPastingGoesThroughTheFilter() {
        tk::TextBox box;
        box.setKeyPress(lettersAndControlKeys);
        box.show();
        QGuiApplication::clipboard()->setText("x1y-z");

        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), QStringLiteral("xyz"));
        // The second paste goes in at the cursor, which is at the end, so "xyz" appears twice.
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(box.text(), QStringLiteral("xyzxyz"));

        box.clear();
        // The context menu event is sent straight to the box, and the menu it opens is then found
        // as the active popup.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The test finds QLineEdit's standard paste action by its object name, so it does not
        // depend on the translated menu text.
        auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger();
        // The menu is closed so no popup stays open for the tests that follow.
        menu->close();
        QCOMPARE(box.text(), QStringLiteral("xyz"));

        box.clear();
        QMimeData dragged;
        dragged.setText("a+b c9");
        // The drag enter comes first so the box accepts the drag before the drop. The filter then
        // removes '+' and '9' from "a+b c9", giving "ab c".
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &drop);
        QCOMPARE(box.text(), QStringLiteral("ab c"));
    }

    // Text put in through the accessibility interface (a screen reader, AT-SPI's
    // EditableText) is input like any other: filtered and limited.
    void accessibleTextGoesThroughTheFilterAndTheLimit() {
        tk::TextBox box;
        box.setKeyPress(lettersOnly);
        // A limit of 6 together with the letter filter shows both rules working on each
        // accessibility edit.
        box.setMaxLength(6);
        box.show();
        QSignalSpy changes(&box, &tk::TextBox::change);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(access && access->editableTextInterface());

        // "R2-D2 x" keeps R, D, the blank and x, which gives the four characters "RD x".
        access->setText(QAccessible::Value, QStringLiteral("R2-D2 x"));
        QCOMPARE(box.text(), QStringLiteral("RD x"));
        // The filter leaves "zyyyy", but only 2 of those fit beside the 4 characters already
        // there. So "zy" goes in at position 2.
        access->editableTextInterface()->insertText(2, QStringLiteral("9z!yyyy"));
        QCOMPARE(box.text(), QStringLiteral("RDzy x"));
        // Replacing all 6 characters with "abc#defghij" filters it to "abcdefghij" and then cuts
        // that to 6, giving "abcdef".
        access->editableTextInterface()->replaceText(0, 6, QStringLiteral("abc#defghij"));
        QCOMPARE(box.text(), QStringLiteral("abcdef"));
        // Deleting 3 characters from position 0 leaves "def". That is the fourth edit and the
        // fourth Change.
        access->editableTextInterface()->deleteText(0, 3);
        QCOMPARE(box.text(), QStringLiteral("def"));
        QCOMPARE(changes.count(), 4); // one Change each, never the unfiltered text

        // Code may set 17 characters past the limit of 6. A further insert through accessibility
        // is then refused whole, so "Q" goes nowhere.
        box.setText("R2-D2 and friends"); // code is neither filtered nor limited
        access->editableTextInterface()->insertText(0, QStringLiteral("Q"));
        QCOMPARE(box.text(), QStringLiteral("R2-D2 and friends"));
    }

    // The context menu shows no key combination that the key filter drops.
    void contextMenuShowsOnlyKeysThatWork() {
        tk::TextBox box;
        box.setKeyPress(lettersOnly);
        box.setText("Zed");
        box.show();
        QGuiApplication::clipboard()->setText("x1y");
        box.selectAll();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // Separators are left out so that only real entries are checked for a shown key
        // combination, which follows a tab in the text.
        QStringList entries;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action->text();
        menu->close();
        // This guard keeps the loop below from passing on an empty or shortened menu.
        QVERIFY(entries.size() >= 5);
        // Select All inserts nothing: the filter lets its key through.
        for (const QString& entry : entries)
            QVERIFY2(entry.contains(u'\t') == entry.startsWith(QLineEdit::tr("Select All")),
                     qPrintable(entry));

        // Without a filter, the Paste entry shows its key combination after a tab.
        tk::TextBox free; // no filter: the keys work and are shown
        free.show();
        QApplication::sendEvent(&free, &menuEvent);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const auto shown = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(shown && shown->text().contains(u'\t'));
        menu->close();
    }

    void maxLengthLimitsInputButNeverCutsText() {
        tk::TextBox box;
        box.setText("abcdefghij");
        // A shorter limit set later leaves the 10 characters already there untouched.
        box.setMaxLength(5);
        QCOMPARE(box.text(), QStringLiteral("abcdefghij"));
        box.show();
        box.end(false);
        // The box already holds 10 characters, more than 5, so the typed 'k' is refused.
        QTest::keyClick(&box, Qt::Key_K);
        QCOMPARE(box.text(), QStringLiteral("abcdefghij"));
        // Deleting still works past the limit and brings the text down to 9 characters.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("abcdefghi"));

        box.setText("ab");
        box.end(false);
        // Typing stops at the limit: "ab" plus "cdefgh" keeps only "cde", which gives "abcde".
        QTest::keyClicks(&box, "cdefgh");
        QCOMPARE(box.text(), QStringLiteral("abcde"));
        // With the cursor after 'a', Backspace leaves "bcde", which has room for 1 more character.
        // Ctrl+V then puts in only "X" of "XYZ", giving "Xbcde".
        box.setCursorPosition(1);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText("XYZ");
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), QStringLiteral("Xbcde"));
        box.setText("a much longer name set by code");
        // The 30 characters set by code stay, though the limit is 5.
        QCOMPARE(box.text().size(), 30);
    }

    void labelShowsMarkupAsText() {
        tk::Label label("<b>Bold</b>");
        // As plain text, the tags show on screen as written and do not make the text bold.
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QSignalSpy clicks(&label, &tk::Label::click);
        label.resize(100, 20);
        label.show();
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks.count(), 1);
    }

    // A double-click is one Click: its second press belongs to the double-click.
    void doubleClickRaisesOneClick() {
        QWidget window;
        tk::Label label(QStringLiteral("Options"), &window);
        tk::Image image(&window);
        tk::PictureBox table(&window);
        label.setGeometry(0, 0, 40, 40);
        image.setGeometry(50, 0, 40, 40);
        table.setGeometry(100, 0, 40, 40);
        window.show();
        QSignalSpy labelClicks(&label, &tk::Label::click);
        QSignalSpy imageClicks(&image, &tk::Image::click);
        QSignalSpy tableClicks(&table, &tk::PictureBox::click);
        // What a double-click delivers: press, release, double-click, release.
        for (QWidget* w : std::initializer_list<QWidget*>{&label, &image, &table}) {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
        }
        // Each control counts one Click for its two presses, because the double-click's press is
        // not counted again.
        QCOMPARE(labelClicks.count(), 1);
        QCOMPARE(imageClicks.count(), 1);
        QCOMPARE(tableClicks.count(), 1);
        // A plain click after the double-click counts again, so the double-click left nothing
        // behind that swallows clicks.
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(labelClicks.count(), 2);
    }

    void listBoxSelectsByTextAndReportsUserChoice() {
        tk::ListBox list;
        list.setSorted(true);
        // Sorted, the strings run "1", "3", "5", "7", "9". Their one-digit length makes text order
        // match number order.
        list.addEntries({"9", "1", "5", "3", "7"});
        QCOMPARE(list.item(0)->text(), QStringLiteral("1"));
        QCOMPARE(list.text(), QString());
        QSignalSpy clicks(&list, &tk::ListBox::click);
        list.setText("3");
        QCOMPARE(list.text(), QStringLiteral("3"));
        QCOMPARE(clicks.count(), 1);
        list.setText("3");
        // Setting "3" again and asking for the missing "4" both leave the choice and the count as
        // they were.
        list.setText("4");
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(list.text(), QStringLiteral("3"));
        list.resize(40, 120);
        list.show();
        // The handler of a mouse click already reads the entry clicked.
        QStringList seen;
        connect(&list, &tk::ListBox::click, &list, [&] { seen << list.text(); });
        // Row 3 of the sorted list is "7".
        const QRect seven = list.visualItemRect(list.item(3));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, seven.center());
        QCOMPARE(list.text(), QStringLiteral("7"));
        QCOMPARE(clicks.count(), 2);
        // The handler already reads "7", so the selection has changed before Click runs.
        QCOMPARE(seen, QStringList{QStringLiteral("7")});
    }

    // The list's Click reads the entry just chosen, by mouse or key, and no
    // input leaves a single-choice list without a choice.
    void listBoxClickSeesTheChoiceAndTheChoiceStays() {
        tk::ListBox list;
        list.addEntries({"1", "3", "5", "7", "9"});
        list.setText("3");
        QStringList seen;
        connect(&list, &tk::ListBox::click, &list, [&] { seen << list.text(); });
        list.resize(40, 120);
        list.show();
        list.setFocus();
        const auto at = [&list](int row) { return list.visualItemRect(list.item(row)).center(); };

        // The entries were added in order, so row 3 is "7".
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(3));
        QCOMPARE(seen, QStringList{"7"});
        // Key Down moves from "7" to "9", and the handler again sees the new choice.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(seen, (QStringList{"7", "9"}));

        // Ctrl+click on the chosen row, Ctrl+Space and a click below the last entry could each
        // clear the choice in a list that allows several. Here none runs Click, and "9" stays as
        // the only selection.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, at(4));
        QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          QPoint(20, 115)); // below the entries
        QCOMPARE(list.text(), QStringLiteral("9"));
        QCOMPARE(list.selectedItems().size(), 1);
        QCOMPARE(seen, (QStringList{"7", "9"}));

        // Ctrl+click on another row moves the single choice to "1" and runs Click, so the
        // selection stays at one.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, at(0));
        QCOMPARE(seen, (QStringList{"7", "9", "1"}));
        QCOMPARE(list.selectedItems().size(), 1);
    }

    void imageSizesItselfToItsPictureUnlessStretched() {
        QTemporaryDir dir;
        const QString file = dir.filePath("portrait.svg");
        QFile svg(file);
        QVERIFY(svg.open(QIODevice::WriteOnly));
        // The SVG states a size of 32 by 28 pixels, which the unstretched image must take.
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='32' height='28'>"
                  "<rect width='32' height='28' fill='red'/></svg>");
        svg.close();

        QWidget window;
        tk::Image picture(&window);
        // 465 twips are 31 pixels at 15 twips a pixel. The unstretched image drops that size for
        // its picture's 32 by 28.
        tk::placeTwips(picture, 0, 0, 465, 465);
        picture.setPicture(file);
        QCOMPARE(picture.size(), QSize(32, 28));
        tk::Image stretched(&window);
        stretched.setStretch(true);
        // 465 by 480 twips are 31 by 32 pixels. A stretched image keeps that box and scales its
        // picture to fill it.
        tk::placeTwips(stretched, 0, 0, 465, 480);
        stretched.setPicture(file);
        QCOMPARE(stretched.size(), QSize(31, 32));
        const QImage drawn = stretched.grab().toImage();
        // A red bottom-right pixel shows that the stretched picture reaches the box's far corner.
        QCOMPARE(drawn.pixelColor(drawn.width() - 1, drawn.height() - 1), QColor(Qt::red));
    }

    void imageRaisesMouseEventsOnlyWhileEnabled() {
        QWidget window;
        tk::Image image(&window);
        image.resize(32, 32);
        window.show();
        QSignalSpy clicks(&image, &tk::Image::click);
        QSignalSpy moves(&image, &tk::Image::mouseMove);
        QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseMove(&image, QPoint(10, 20));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!moves.isEmpty());
        // Mouse positions are reported in twips: pixel (10, 20) becomes (150, 300) at 15 twips a
        // pixel.
        QCOMPARE(moves.last().at(0).toDouble(), 150.0);
        QCOMPARE(moves.last().at(1).toDouble(), 300.0);
        // Once the image is disabled, neither a click nor a move reaches its handlers.
        image.setEnabled(false);
        moves.clear();
        QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseMove(&image, QPoint(12, 12));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(moves.count(), 0);
    }

    void controlArrayHandsTheIndexToOneHandler() {
        QWidget window;
        // The indexes used below, 0, 4 and 13, leave gaps that the array must allow.
        tk::CommandButton first(&window), fourth(&window), thirteenth(&window);
        tk::ControlArray<tk::CommandButton> family;
        family.add(0, first);
        family.add(4, fourth);
        std::vector<int> clicked;
        family.onClick([&clicked](int index) { clicked.push_back(index); });
        // The handler was set before this button joined, yet it also receives index 13.
        family.add(13, thirteenth); // added later, wired all the same
        thirteenth.click();
        first.click();
        fourth.click();
        QCOMPARE(clicked, (std::vector<int>{13, 0, 4}));
        // Calling the array with an index gives back the very control added under it. The missing
        // index 1 reports as absent.
        QCOMPARE(&family(4), &fourth);
        QVERIFY(!family.contains(1));
    }

    void enterPressesTheDefaultButtonWhileItIsShown() {
        tk::Form form;
        tk::TextBox box(form.client());
        tk::CommandButton ok("OK", form.client());
        form.setDefaultButton(&ok);
        QSignalSpy clicks(&ok, &tk::CommandButton::click);
        int keysSeen = 0;
        // The counter shows whether Return reached the text box's key filter or went only to the
        // default button.
        box.setKeyPress([&keysSeen](int&) { ++keysSeen; });
        form.show();
        tk::activate(form);
        box.setFocus();
        // Return presses the default button while the focus is in the text box, and the box's key
        // filter never sees the key.
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(keysSeen, 0);
        // A hidden default button ignores Return. Once shown again but disabled it ignores Enter,
        // so the count stays at 1.
        ok.hide();
        QTest::keyClick(&box, Qt::Key_Return);
        ok.show();
        ok.setEnabled(false);
        QTest::keyClick(&box, Qt::Key_Enter);
        QCOMPARE(clicks.count(), 1);
    }

    void windowedControlsStandInFrontOfPictures() {
        QWidget parent;
        tk::CommandButton button(&parent);
        tk::Label label(QString(), &parent);
        tk::Shape shape(tk::ShapeKind::Rectangle, &parent);
        tk::ListBox list(&parent);
        // The children are made as button, label, shape, list. Afterwards label and shape come
        // first and button and list last, and the later controls in that order stand in front.
        tk::raiseWindowedControls(parent);
        const auto order = parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(order.indexOf(&label), 0);
        QCOMPARE(order.indexOf(&shape), 1);
        QCOMPARE(order.indexOf(&button), 2);
        QCOMPARE(order.indexOf(&list), 3);
    }

    // With no default button on the form, the focused button takes both Return and Enter.
    void enterPressesTheFocusedButtonWithoutADefault() {
        tk::Form window;
        tk::CommandButton button(QStringLiteral("Close"), window.client());
        QSignalSpy clicks(&button, &tk::CommandButton::click);
        window.show();
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Return);
        QTest::keyClick(&button, Qt::Key_Enter);
        QCOMPARE(clicks.count(), 2);
        // Return held with Shift presses nothing.
        QTest::keyClick(&button, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(clicks.count(), 2);
    }

    // A bare check box and a closed drop-down list are drawn in their back colour.
    void checkBoxAndDropDownListPaintTheirBackColour() {
        tk::Form window;
        // Colours are given in BGR order and compared with the QColor that fromBgr makes of them.
        window.setBackColor(0x0080FFFF);
        tk::CheckBox check(window.client());
        check.setGeometry(0, 0, 17, 17);
        tk::setBackColor(check, 0x0000FFFF);
        tk::ComboBox list(tk::ComboStyle::DropDownList, window.client());
        list.setGeometry(0, 30, 121, 23);
        list.addEntries({"Alien", "Pobbin"});
        list.setText("Pobbin");
        tk::setBackColor(list, 0x0080C0FF);
        window.show();

        const auto pixel = [](QWidget& w, QPoint at) { return w.grab().toImage().pixelColor(at); };
        // The box's right-hand corners are compared with its own back colour and not the window's.
        QCOMPARE(pixel(check, QPoint(16, 0)), tk::fromBgr(0x0000FFFF));
        QCOMPARE(pixel(check, QPoint(16, 16)), tk::fromBgr(0x0000FFFF));
        // Recolouring after the box is shown changes its painted pixels too.
        tk::setBackColor(check, 0x00FF0000); // as the background colour list recolours it
        QCOMPARE(pixel(check, QPoint(16, 16)), tk::fromBgr(0x00FF0000));

        // Points near the top, the bottom and the left edge of the closed 121 by 23 list all show
        // its back colour.
        for (const QPoint at : {QPoint(60, 3), QPoint(60, 19), QPoint(3, 11)})
            QCOMPARE(pixel(list, at), tk::fromBgr(0x0080C0FF));
    }

    // Assistive technology sees each control's role, its caption (or design
    // name, or what its picture shows) as its name and its tooltip as its
    // description, kept current.
    void controlsTellTheirRoleNameAndTooltip() {
        QTemporaryDir dir;
        const QString file = dir.filePath("cow.svg");
        QFile svg(file);
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                  "<title>Cow</title><rect width='4' height='4'/></svg>");
        svg.close();

        tk::Form window;
        tk::Label caption(QStringLiteral("Options"), window.client());
        tk::Label empty(window.client());
        empty.setObjectName("cheese");
        tk::CommandButton button(QStringLiteral("Start"), window.client());
        button.setObjectName("startme");
        button.setToolTip("Starts the Game");
        tk::CheckBox check(window.client());
        check.setObjectName("Sound");
        tk::ComboBox list(tk::ComboStyle::DropDownList, window.client());
        list.setObjectName("Combo2");
        list.addEntries({"Alien", "Pobbin"});
        list.setText("Pobbin");
        list.setToolTip("Select Your opponent");
        tk::ComboBox combo(tk::ComboStyle::DropDownCombo, window.client());
        combo.setObjectName("Combo1");
        tk::ListBox games(window.client());
        games.setObjectName("List1");
        games.setToolTip("Select a No. of Games you would like to play");
        tk::HScrollBar bar(window.client());
        bar.setObjectName("cpu");
        tk::Label barLabel(QStringLiteral("CPU skill"), window.client());
        tk::nameAfter(bar, barLabel);
        tk::TextBox field(window.client());
        field.setObjectName("txtUserName");
        tk::Label fieldLabel(QStringLiteral("Nick Name:"), window.client());
        tk::nameAfter(field, fieldLabel);
        tk::TextBox version(window.client());
        version.setObjectName("Text1");
        version.setText("Version 4");
        version.setReadOnly(true);
        tk::Image portrait(window.client());
        portrait.setObjectName("Cow(1)");
        portrait.setPicture(file);
        tk::PictureBox table(window.client());
        table.setObjectName("Picture1");
        tk::Shape puck(tk::ShapeKind::Circle, &table);
        puck.setObjectName("puck");
        tk::Line line(window.client());
        line.setObjectName("Line4");

        struct Expected {
            QWidget* control;
            QAccessible::Role role;
            const char* name;
        };
        // Each entry pairs a control with its expected role and name. Design names do not turn up
        // as names here: "cheese", "Sound" and "Combo1" all yield an empty name. The drop-down
        // list and the list box take their tooltips. The field takes its label's caption without
        // the colon. The read-only box takes its text.
        const Expected expected[] = {
            {&caption, QAccessible::StaticText, "Options"},
            {&empty, QAccessible::StaticText, ""},
            {&button, QAccessible::Button, "Start"},
            {&check, QAccessible::CheckBox, ""},
            {&list, QAccessible::ComboBox, "Select Your opponent"},
            {&combo, QAccessible::ComboBox, ""},
            {&games, QAccessible::List, "Select a No. of Games you would like to play"},
            {&bar, QAccessible::ScrollBar, "CPU skill"},
            {&field, QAccessible::EditableText, "Nick Name"},
            {&version, QAccessible::EditableText, "Version 4"},
            {&portrait, QAccessible::Graphic, "Cow"},
            {&table, QAccessible::Canvas, ""},
            {&puck, QAccessible::Graphic, ""},
            {&line, QAccessible::Separator, ""},
        };
        // When a control has no tooltip, its description must be empty too, since it is compared
        // with toolTip().
        for (const Expected& e : expected) {
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(e.control);
            QVERIFY(access);
            QCOMPARE(access->role(), e.role);
            QCOMPARE(access->text(QAccessible::Name), QString::fromLatin1(e.name));
            QCOMPARE(access->text(QAccessible::Description), e.control->toolTip());
        }
        // The drop-down list gives its chosen entry as its value and as the text of its text
        // interface.
        QCOMPARE(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Value),
                 QStringLiteral("Pobbin"));
        QAccessibleTextInterface* choice =
            QAccessible::queryAccessibleInterface(&list)->textInterface();
        QVERIFY(choice);
        QCOMPARE(choice->text(0, choice->characterCount()), QStringLiteral("Pobbin"));

        // A caption set after creation becomes the name at once, and clearing it leaves an empty
        // name again.
        empty.setText("Ann");
        QCOMPARE(QAccessible::queryAccessibleInterface(&empty)->text(QAccessible::Name),
                 QStringLiteral("Ann"));
        empty.setText({});
        QCOMPARE(QAccessible::queryAccessibleInterface(&empty)->text(QAccessible::Name), QString());
        // A label's caption follows to the control it names; a tooltip names
        // what has no caption and no label.
        barLabel.setText(QStringLiteral("Skill"));
        // The scroll bar's name follows the changed caption of the label it was named after.
        QCOMPARE(QAccessible::queryAccessibleInterface(&bar)->text(QAccessible::Name),
                 QStringLiteral("Skill"));
        empty.setToolTip("Your name is displayed here");
        QCOMPARE(QAccessible::queryAccessibleInterface(&empty)->text(QAccessible::Name),
                 QStringLiteral("Your name is displayed here"));
        // The list box has neither caption nor label, so a new tooltip changes both its
        // description and its name.
        games.setToolTip("How many goals win");
        QCOMPARE(QAccessible::queryAccessibleInterface(&games)->text(QAccessible::Description),
                 QStringLiteral("How many goals win"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&games)->text(QAccessible::Name),
                 QStringLiteral("How many goals win"));

        // A name the program gives goes before the tooltip, however the two
        // are set and changed; a tool bar keeps its name.
        tk::CommandButton sign(QString(), window.client());
        // A name set by the program holds whether the tooltip comes before or after it. The loop
        // below checks this for the button and for the tool bar.
        tk::nameControl(sign, QStringLiteral("Step"));
        sign.setToolTip("One tick on");
        QWidget row(window.client());
        tk::makeToolBar(row, QStringLiteral("Replay"));
        for (const auto& [control, name] :
             {std::pair<QWidget*, QString>{&sign, QStringLiteral("Step")},
              std::pair<QWidget*, QString>{&row, QStringLiteral("Replay")}}) {
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
            QCOMPARE(access->text(QAccessible::Name), name);
            // A new tooltip changes only the description, while the name given by the program
            // stays.
            control->setToolTip("Something else");
            QCOMPARE(access->text(QAccessible::Name), name);
            QCOMPARE(access->text(QAccessible::Description), QStringLiteral("Something else"));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(&row)->role(), QAccessible::ToolBar);
        // Naming the control again replaces the earlier name.
        tk::nameControl(sign, QStringLiteral("Pause"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&sign)->text(QAccessible::Name),
                 QStringLiteral("Pause"));
    }

    void backColourStaysWithItsControl() {
        // A window's colour is its own background; its fields and buttons keep
        // their faces, while a field's or button's own colour is its inside.
        tk::Form window;
        tk::TextBox box(window.client());
        tk::CommandButton button(QString(), window.client());
        tk::CheckBox check(window.client());
        // The default field and button colours are recorded before the window is coloured, so the
        // comparison after shows them unchanged.
        const QColor field = box.palette().color(QPalette::Base);
        const QColor face = button.palette().color(QPalette::Button);
        window.setBackColor(0x00FFC0C0);
        QCOMPARE(window.client()->palette().color(QPalette::Window), tk::fromBgr(0x00FFC0C0));
        QCOMPARE(box.palette().color(QPalette::Base), field);
        QCOMPARE(button.palette().color(QPalette::Button), face);

        tk::setBackColor(check, 0x0000FFFF);
        QCOMPARE(check.palette().color(QPalette::Window), tk::fromBgr(0x0000FFFF));
        // A check box's own colour goes to its Window role only, not to Base.
        QVERIFY(check.palette().color(QPalette::Base) != tk::fromBgr(0x0000FFFF));
        // A text box's colour goes to Base, the inside where its text is drawn.
        tk::setBackColor(box, 0x0080C0FF);
        QCOMPARE(box.palette().color(QPalette::Base), tk::fromBgr(0x0080C0FF));
    }
};

// QTEST_MAIN makes a full QApplication, which the shown widgets, the clipboard and the popup menus
// need.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
