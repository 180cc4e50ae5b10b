// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/textbox.h"

#include "toolkit/controls/accessible.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace puckrush::toolkit {
namespace {

// The character code a key gives to KeyPress, or nullopt for keys that give
// none (arrows, Delete, function keys).
std::optional<int> keyAscii(const QKeyEvent& event) {
    // Backspace, Return, Enter and Escape give their control codes whatever modifiers are held.
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const auto mods = event.modifiers();
    // Ctrl+letter gives the letter's control code, for example Ctrl+C gives 3 (Key_C − Key_A + 1).
    // Ctrl with Alt falls through to the event's text instead.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    const QString text = event.text();
    // A key whose text is empty, a control character below 32 or DEL (127) gives no code.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return std::nullopt;
    return text.at(0).unicode();
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    describeControl(*this);
    // Qt reports a user's edit (typing, the context menu, undo) just before the
    // change it makes.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    // This is connected after textEdited, so edited_ is already set when textChangedTo runs for a
    // user's edit.
    connect(this, &QLineEdit::textChanged, this, &TextBox::textChangedTo);
}

void TextBox::setText(const QString& text) {
    // The outer value is kept and restored rather than cleared, so the nested setText from
    // textChangedTo leaves the flag as the outer caller had it.
    const bool outer = std::exchange(settingByCode_, true);
    QLineEdit::setText(text);
    settingByCode_ = outer;
}

void TextBox::textChangedTo(const QString& text) {
    // edited_ is consumed on every change, so it marks only the change it preceded.
    const bool edited = std::exchange(edited_, false);
    if (!edited && !settingByCode_) {
        // Set from outside: what it adds is input. The corrected text runs
        // Change; the uncorrected one never does.
        if (const QString allowed = admitted(lastText_, text); allowed != text) {
            setText(allowed);
            return;
        }
    }
    // An unchanged text emits nothing.
    if (text == lastText_)
        return;
    lastText_ = text;
    emit change();
}

// Finds the longest common prefix and then the longest common suffix that does not overlap it; the
// middle of `after` is what was added. Example: "abc" → "abXYc" gives head 2, tail 1 and added
// "XY". With a limit of 4, the added text is cut to 4−2−1 = 1 character, giving "abXc". Text
// outside the middle is never cut.
QString TextBox::admitted(const QString& before, const QString& after) const {
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    QString added = filtered(after.mid(head, after.size() - head - tail));
    if (maxLength_ > 0)
        added.truncate(std::max<qsizetype>(0, maxLength_ - head - tail));
    return after.left(head) + added + after.right(tail);
}

// Counts the selection as free space because typing replaces it. For example, a limit of 10 with 8
// characters, 3 of them selected, leaves room 5. The result can be negative when the text is over
// the limit, so callers clamp it at 0.
int TextBox::room() const {
    if (maxLength_ <= 0)
        return std::numeric_limits<int>::max();
    return maxLength_ - static_cast<int>(text().size() - selectedText().size());
}

// Passes each UTF-16 unit to the handler in turn. A code set to 0 is dropped, and any other code
// replaces the character.
QString TextBox::filtered(const QString& text) const {
    if (!keyPress_)
        return text;
    QString kept;
    for (const QChar c : text) {
        int code = c.unicode();
        keyPress_(code);
        if (code != 0)
            kept.append(QChar(code));
    }
    return kept;
}

// Filtering runs before the limit, so dropped characters use no room. insert() replaces any
// selection.
void TextBox::insertAsTyped(const QString& text) {
    if (isReadOnly())
        return;
    QString accepted = filtered(text);
    accepted.truncate(std::max(0, room()));
    if (!accepted.isEmpty())
        insert(accepted);
}

void TextBox::pasteFiltered() {
    insertAsTyped(QGuiApplication::clipboard()->text());
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Selecting all inserts nothing, so the key filter has no say in it.
    if (event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The handler sees the key first. A code set to 0 swallows the key. A code changed to a
    // printable value inserts that character in place of the key. Any other result falls through
    // to Qt's handling of the original key.
    if (const auto code = keyAscii(*event); code && keyPress_) {
        int key = *code;
        keyPress_(key);
        if (key == 0) {
            event->accept();
            return;
        }
        if (key != *code && key >= 32) {
            insertAsTyped(QString(QChar(key)));
            event->accept();
            return;
        }
    }
    // This check runs after the handler, so a handler that zeroes Ctrl+V (22) blocks paste.
    // Otherwise the clipboard goes through the filter and the limit.
    if (event->matches(QKeySequence::Paste)) {
        pasteFiltered();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // A printable key without Ctrl is swallowed when it would not fit. For example, with a full
    // box and no selection, room 0 is less than 1.
    if (!typed.isEmpty() && typed.at(0).unicode() >= 32 &&
        !(event->modifiers() & Qt::ControlModifier) && room() < typed.size()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Mirrors the first step of keyPressEvent for a shortcut: only the first combination is turned
// into a synthetic key press and offered to the handler. The result is true when the handler
// zeroes it.
bool TextBox::drops(const QKeySequence& keys) const {
    if (keys.isEmpty() || !keyPress_ ||
        QKeySequence::keyBindings(QKeySequence::SelectAll).contains(keys))
        return false;
    const QKeyCombination combination = keys[0];
    const QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    const auto code = keyAscii(press);
    if (!code)
        return false;
    int key = *code;
    keyPress_(key);
    return key == 0;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu is shown with popup(), which does not wait, so it deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt writes each entry's key combination after a tab; a combination the
    // key filter drops does nothing here, so the entry does not offer it.
    for (QAction* action : menu->actions()) {
        const qsizetype tab = action->text().indexOf(u'\t');
        if (tab >= 0 && drops(QKeySequence(action->text().mid(tab + 1), QKeySequence::NativeText)))
            action->setText(action->text().left(tab));
    }
    // Qt names the action only from 6.5 on; before that it is known by its text,
    // in Qt's own translation (held apart, so the game's .ts files leave it to Qt's).
    static constexpr char qtPaste[] = "&Paste";
    const QString pasteText = QLineEdit::tr(qtPaste);
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste") &&
            !action->text().startsWith(pasteText))
            continue;
        // The paste entry is found by object name or by translated text. All its triggered
        // connections, Qt's own paste included, are replaced by the filtered paste.
        action->setObjectName(QStringLiteral("edit-paste"));
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, &TextBox::pasteFiltered);
    }
    menu->popup(event->globalPos());
}

void TextBox::dropEvent(QDropEvent* event) {
    if (event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event); // moving text inside the box adds nothing
        return;
    }
    // The selection is cleared first so the dropped text is inserted at the drop point instead of
    // replacing the selection.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertAsTyped(event->mimeData()->text());
    event->acceptProposedAction();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A middle click pastes the primary selection, where the platform has one, through the filter
    // and the limit. The selection is cleared first so the pasted text does not replace it.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        deselect();
        insertAsTyped(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    // Events carrying only preedit text are passed on unchanged.
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString accepted = filtered(event->commitString());
    accepted.truncate(std::max(0, room()));
    // The rebuilt event keeps the preedit, attributes and replacement range, and carries only the
    // filtered and limited commit string.
    QInputMethodEvent filteredEvent(event->preeditString(), event->attributes());
    filteredEvent.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filteredEvent);
}

} // namespace puckrush::toolkit
