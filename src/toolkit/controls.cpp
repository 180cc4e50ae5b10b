// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls.h"

#include "toolkit/accessible.h"
#include "toolkit/twips.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QSvgRenderer>

#include <algorithm>
#include <utility>

namespace puckrush::toolkit {
namespace {

// Where an entry goes in a list kept in letter order, ignoring case.
template <class List> int sortedPlace(const List& list, int count, const QString& entry) {
    // Linear scan. An entry that equals others ignoring case goes after them. Example: "apple",
    // "Pear" and "banana" gives place 1.
    int place = 0;
    while (place < count && QString::compare(list(place), entry, Qt::CaseInsensitive) <= 0)
        ++place;
    return place;
}

// Mouse positions are handed on in twips, the unit the mouseMove signals carry.
QPointF twipsAt(const QMouseEvent& event) {
    return {toTwips(event.position().x()), toTwips(event.position().y())};
}

// A frame one design pixel wide inside `box`: `light` on the top and left
// edges, `dark` on the bottom and right.
void drawFrame(QPainter& painter, const QRect& box, const QColor& light, const QColor& dark) {
    // QRect's right() and bottom() are inclusive, hence the + 1. The dark strips are painted last,
    // so the top-right and bottom-left corners take the dark colour.
    const int edge = linePixels(1);
    painter.fillRect(box.left(), box.top(), box.width(), edge, light);
    painter.fillRect(box.left(), box.top(), edge, box.height(), light);
    painter.fillRect(box.left(), box.bottom() + 1 - edge, box.width(), edge, dark);
    painter.fillRect(box.right() + 1 - edge, box.top(), edge, box.height(), dark);
}

// The character code a key gives to KeyPress, or nullopt for keys that give
// none (arrows, Delete, function keys).
std::optional<int> keyAscii(const QKeyEvent& event) {
    // These three keys give fixed codes whatever the modifiers.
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
    // Ctrl with a letter and without Alt gives its control code from 1 to 26. Example: Ctrl+C
    // gives 3.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    const QString text = event.text();
    // Otherwise only the first character counts. Control characters below 32 and DEL (127) give no
    // code, and anything else gives its UTF-16 unit.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return std::nullopt;
    return text.at(0).unicode();
}

} // namespace

// Reading the flag also clears it, so only the release that follows a double-click is skipped. A
// release with another button, or off the control, is no click either.
bool ClickOnRelease::isClick(const QWidget& control, const QMouseEvent& release) {
    const bool second = std::exchange(secondPress_, false);
    return !second && release.button() == Qt::LeftButton &&
           control.rect().contains(release.position().toPoint());
}

// ---- CheckBox

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    describeControl(*this);
    // Its back colour is the ground around the box, not a button face.
    setBackgroundRole(QPalette::Window);
    // clicked comes only from the user; setValue emits click itself.
    connect(this, &QCheckBox::clicked, this, &CheckBox::click);
}

// Any nonzero value checks the box. Example: setValue(2) on an unchecked box checks it and emits
// click once; setValue(5) on a checked box does nothing.
void CheckBox::setValue(int value) {
    const bool checked = value != 0;
    if (checked == isChecked())
        return;
    setChecked(checked);
    emit click();
}

// ---- HScrollBar

HScrollBar::HScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    describeControl(*this);
    // A bar of its own, not a view's: it takes the focus and answers the arrow
    // keys, Page Up and Down, Home and End.
    setFocusPolicy(Qt::StrongFocus);
    // valueChanged fires for the user's moves and for values set by code alike, so change follows
    // both.
    connect(this, &QScrollBar::valueChanged, this, &HScrollBar::change);
}

void HScrollBar::keyPressEvent(QKeyEvent* event) {
    // Left and Up step down, Right and Down step up; Page Up and Down step by
    // the large change; Home and End go to the ends.
    const auto action = [key = event->key()]() -> std::optional<SliderAction> {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return SliderSingleStepSub;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return SliderPageStepSub;
        case Qt::Key_PageDown:
            return SliderPageStepAdd;
        case Qt::Key_Home:
            return SliderToMinimum;
        case Qt::Key_End:
            return SliderToMaximum;
        default:
            return std::nullopt;
        }
    }();
    // A listed key with any modifier other than the keypad's (Shift+Right, say) goes to
    // QScrollBar's own handling.
    if (!action || (event->modifiers() & ~Qt::KeypadModifier)) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    // triggerAction moves the bar by its single or page step and emits valueChanged, and so
    // change.
    triggerAction(*action);
    event->accept();
}

// ---- ComboBox

ComboBox::ComboBox(ComboStyle style, QWidget* parent) : QComboBox(parent) {
    describeControl(*this);
    // NoInsert keeps Enter from adding the typed text as a new entry, and without a completer
    // typing never fills in an entry's name.
    if (style == ComboStyle::DropDownCombo) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        // Qt would choose the entry whose name was typed once the field is left
        // or Enter pressed; here typing chooses nothing.
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    }
    // activated comes only from a choice the user makes; setText emits click itself.
    connect(this, &QComboBox::activated, this, &ComboBox::click);
}

void ComboBox::addEntry(const QString& entry) {
    // QComboBox makes the first entry added to an empty list current. The index and edit text from
    // before are kept, so the code below can undo that.
    const int before = currentIndex();
    const QString edit = isEditable() ? currentText() : QString();
    const int place =
        sorted_ ? sortedPlace([this](int i) { return itemText(i); }, count(), entry) : count();
    insertItem(place, entry);
    // Filling the list never chooses an entry.
    if (before < 0) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(edit);
    }
}

void ComboBox::addEntries(const QStringList& entries) {
    for (const QString& entry : entries)
        addEntry(entry);
}

QString ComboBox::text() const {
    return currentText();
}

void ComboBox::setText(const QString& text) {
    // First an exact, case-sensitive match; then MatchFixedString alone, which ignores case.
    // Example: "pobbin" finds "Pobbin" on the second try.
    int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0)
        index = findText(text, Qt::MatchFixedString);
    // No match: an editable box shows the text as typed; a list keeps its choice. Neither emits
    // click.
    if (index < 0) {
        if (isEditable())
            setEditText(text);
        return;
    }
    // Already chosen: only the spelling in an editable field is put back to the entry's, with no
    // click.
    if (index == currentIndex()) {
        if (isEditable() && currentText() != text)
            setEditText(itemText(index));
        return;
    }
    // setCurrentIndex does not emit activated, so click is emitted here.
    setCurrentIndex(index);
    emit click();
}

void ComboBox::paintEvent(QPaintEvent* event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // A closed drop-down list is a flat field in its back colour with a sunken
    // edge and the arrow button, not a shaded push button.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The lines sit on the last pixel row and column. Dark on top and left with light on the
    // bottom and right makes the edge look sunken.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    QStyleOption arrow = option;
    arrow.rect =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
    // The label is drawn after the arrow, over the flat ground.
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        // The dotted focus box sits inside the edit field's area, clear of the sunken edge.
        painter.drawRect(
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                .adjusted(0, 1, -1, -2));
    }
}

// ---- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    describeControl(*this);
    // Qt reports a user's edit (typing, the context menu, undo) just before the
    // change it makes.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, &TextBox::textChangedTo);
}

void TextBox::setText(const QString& text) {
    // Saving the outer value lets a nested call, such as the correction from textChangedTo, leave
    // settingByCode_ as it found it.
    const bool outer = std::exchange(settingByCode_, true);
    QLineEdit::setText(text);
    settingByCode_ = outer;
}

void TextBox::textChangedTo(const QString& text) {
    // The flag is cleared on every change, so it never carries over to the next one.
    const bool edited = std::exchange(edited_, false);
    if (!edited && !settingByCode_) {
        // Set from outside: what it adds is input. The corrected text runs
        // Change; the uncorrected one never does.
        if (const QString allowed = admitted(lastText_, text); allowed != text) {
            setText(allowed);
            return;
        }
    }
    // Change fires only when the text differs from the last text it reported.
    if (text == lastText_)
        return;
    lastText_ = text;
    emit change();
}

// The shared head and tail are found first, and only the middle is treated as added. Example:
// "abc" to "abXYc" gives head 2, tail 1 and added "XY". With a maxLength_ of 4 it is cut to 1
// character, giving "abXc".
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

// Room counts the selection as free, since input replaces it. Example: limit 10 with 8 characters,
// 3 of them selected, gives 5. With no limit it is INT_MAX.
int TextBox::room() const {
    if (maxLength_ <= 0)
        return std::numeric_limits<int>::max();
    return maxLength_ - static_cast<int>(text().size() - selectedText().size());
}

// The key handler can change each character's code, or set it to 0 to drop it.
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

// A read-only box takes nothing. The text is filtered first and then cut to the room.
void TextBox::insertAsTyped(const QString& text) {
    if (isReadOnly())
        return;
    QString accepted = filtered(text);
    // Room can be negative when the text is already past the limit; clamping it to 0 inserts
    // nothing.
    accepted.truncate(std::max(0, room()));
    if (!accepted.isEmpty())
        insert(accepted);
}

void TextBox::pasteFiltered() {
    insertAsTyped(QGuiApplication::clipboard()->text());
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // The key handler sees the code before Qt does. Setting it to 0 swallows the key.
    if (const auto code = keyAscii(*event); code && keyPress_) {
        int key = *code;
        keyPress_(key);
        if (key == 0) {
            event->accept();
            return;
        }
        // A code changed to a printable character is inserted in place of the key. A code left as
        // it was, or changed to a control code, goes on to Qt's handling of the original key.
        if (key != *code && key >= 32) {
            insertAsTyped(QString(QChar(key)));
            event->accept();
            return;
        }
    }
    // Pasting by key goes through the same filter and limit as typing.
    if (event->matches(QKeySequence::Paste)) {
        pasteFiltered();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // A printable key without Ctrl that would go past maxLength_ is swallowed. Edits the user
    // makes skip the correction in textChangedTo, so the limit is kept here.
    if (!typed.isEmpty() && typed.at(0).unicode() >= 32 &&
        !(event->modifiers() & Qt::ControlModifier) && room() < typed.size()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A sequence's first combination is checked the way keyPressEvent would see it. Keys with no
// character code, such as Delete, are never dropped. Example: Ctrl+V gives code 22, which goes to
// the handler.
bool TextBox::drops(const QKeySequence& keys) const {
    if (keys.isEmpty() || !keyPress_)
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
    // The menu deletes itself once closed, because popup does not wait for it.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt writes each entry's key combination after a tab; a combination the
    // key filter drops does nothing here, so the entry does not offer it.
    for (QAction* action : menu->actions()) {
        // Example: "Paste\tCtrl+V", where the handler drops code 22, is shown as "Paste".
        const qsizetype tab = action->text().indexOf(u'\t');
        if (tab >= 0 && drops(QKeySequence(action->text().mid(tab + 1), QKeySequence::NativeText)))
            action->setText(action->text().left(tab));
    }
    // Qt names the action only from 6.5 on; before that it is known by its text.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        // A prefix match, because the entry's text may still end with a tab and its key
        // combination.
        if (action->objectName() != QLatin1String("edit-paste") &&
            !action->text().startsWith(pasteText))
            continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        // Qt's own paste is disconnected first, so only the filtered paste runs.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, &TextBox::pasteFiltered);
    }
    menu->popup(event->globalPos());
}

void TextBox::dropEvent(QDropEvent* event) {
    // Text dragged within the box, or a drop without text, uses Qt's handling.
    if (event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event); // moving text inside the box adds nothing
        return;
    }
    // Deselecting first keeps the dropped text from replacing a selection. It goes in at the drop
    // point.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertAsTyped(event->mimeData()->text());
    event->acceptProposedAction();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A middle click inserts the primary selection, filtered, where the platform has one.
    // Elsewhere the release is Qt's.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        deselect();
        insertAsTyped(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    // An event that only carries preedit text passes unchanged; only committed text is filtered.
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString accepted = filtered(event->commitString());
    accepted.truncate(std::max(0, room()));
    // The new event keeps the preedit text, its attributes and the replacement range, with only
    // the commit string changed.
    QInputMethodEvent filteredEvent(event->preeditString(), event->attributes());
    filteredEvent.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filteredEvent);
}

// ---- Label

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
    // Plain text: markup in a caption is shown as typed, not read as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(caption);
    describeControl(*this);
}

void Label::setText(const QString& caption) {
    QLabel::setText(caption);
    renameControl(*this);
}

void Label::setBorder(bool single) {
    setFrameShape(single ? QFrame::Box : QFrame::NoFrame);
    // The frame stays one design pixel wide; followZoom sets it again after the zoom changes.
    setLineWidth(linePixels(1));
}

void Label::followZoom() {
    setLineWidth(linePixels(1));
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    // Marks the double-click, so the release that follows it does not emit a second click.
    clicks_.doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.isClick(*this, *event))
        emit click();
    QLabel::mouseReleaseEvent(event);
}

// ---- CommandButton

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    describeControl(*this);
    // With mouse tracking, moves arrive without a button held, and so mouseMove does too.
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, &CommandButton::click);
}

void CommandButton::setBackColor(std::uint32_t bgr) {
    back_ = bgr;
    update();
}

void CommandButton::paintEvent(QPaintEvent* event) {
    // With no back colour set, the platform style paints the button.
    if (!back_) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), fromBgr(*back_));
    // A checked button is drawn pressed as well.
    const bool down = isDown() || isChecked();
    // The bevel: light on the top and left edges, dark on the others (swapped
    // while pressed), one design pixel wide at every size.
    const int edge = linePixels(1);
    drawFrame(painter, rect(), down ? QColor(Qt::darkGray) : QColor(Qt::white),
              down ? QColor(Qt::white) : QColor(Qt::black));
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(Qt::gray));
    painter.setFont(font());
    // While pressed, the caption moves one edge down and right, with the bevel.
    const QRect textBox = down ? rect().translated(edge, edge) : rect();
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        // The focus box sits three edges in from every side; the extra edge on the right and
        // bottom allows for drawRect's outline reaching one pixel past the rectangle.
        const int inset = 3 * edge;
        painter.setPen(QPen(Qt::black, edge, Qt::DotLine));
        painter.drawRect(rect().adjusted(inset, inset, -inset - edge, -inset - edge));
    }
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses the button that has the focus, as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // This emits the click signal itself, not QAbstractButton's click, so Enter neither
        // animates the button nor toggles it.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::mouseMoveEvent(QMouseEvent* event) {
    // Qt keeps sending moves outside the button while a button is held; only those inside are
    // handed on.
    if (rect().contains(event->position().toPoint())) {
        const QPointF at = twipsAt(*event);
        emit mouseMove(at.x(), at.y());
    }
    QPushButton::mouseMoveEvent(event);
}

// ---- ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    describeControl(*this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Click follows the selection, not the current row: Qt moves the current
    // row on a mouse press before it marks the entry selected.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = selectedItems();
        QListWidgetItem* now = selected.isEmpty() ? nullptr : selected.first();
        // Click fires only when the selection moves to another entry. Losing the selection sets
        // chosen_ to none without a click.
        if (now == chosen_)
            return;
        chosen_ = now;
        if (now)
            emit click();
    });
}

void ListBox::addEntry(const QString& entry) {
    const int place =
        sorted_ ? sortedPlace([this](int i) { return item(i)->text(); }, count(), entry) : count();
    // The blocker holds back the list's signals during the insert, so filling the list never
    // raises click.
    const QSignalBlocker quiet(this);
    insertItem(place, entry);
}

void ListBox::addEntries(const QStringList& entries) {
    for (const QString& entry : entries)
        addEntry(entry);
}

QString ListBox::text() const {
    return chosen_ ? chosen_->text() : QString();
}

void ListBox::setText(const QString& text) {
    // Matching ignores case, and the first match is taken. In single selection, setCurrentItem
    // selects it, so itemSelectionChanged follows and emits click; no match, or the entry already
    // chosen, changes nothing.
    const auto found = findItems(text, Qt::MatchFixedString);
    if (found.isEmpty() || found.first() == chosen_)
        return;
    setCurrentItem(found.first());
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    // Ctrl+click and Ctrl+Space on the choice, or a click below the entries,
    // would leave the list without one: they do nothing.
    const auto flags = QListWidget::selectionCommand(index, event);
    // Example: Ctrl+click on the chosen entry gives Toggle, and the command becomes NoUpdate.
    const bool clears =
        !index.isValid() ||
        (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) ||
        ((flags & QItemSelectionModel::Clear) && !(flags & QItemSelectionModel::Select));
    return clears ? QItemSelectionModel::NoUpdate : flags;
}

// ---- Image

Image::Image(QWidget* parent) : QWidget(parent) {
    describeControl(*this);
    setMouseTracking(true);
}

Image::~Image() = default;

void Image::setPicture(const QString& resource) {
    resource_ = resource;
    // An unreadable picture is still kept, so nothing is painted for it, and fitToPicture leaves
    // the size alone.
    renderer_ = std::make_unique<QSvgRenderer>(resource);
    if (!renderer_->isValid())
        qWarning("Puckrush: no picture %s", qPrintable(resource));
    // The resource is recorded for the name assistive technology reads.
    setShows(*this, resource);
    fitToPicture();
    update();
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    fitToPicture();
    update();
}

void Image::setMirrored(bool mirrored) {
    mirrored_ = mirrored;
    update();
}

void Image::setBorder(bool single) {
    border_ = single;
    update();
}

void Image::fitToPicture() {
    if (!stretch_ && renderer_ && renderer_->isValid())
        resize(pictureSize().toSize());
}

QSizeF Image::pictureSize() const {
    // The picture's own size is in design pixels.
    return QSizeF(renderer_->defaultSize()) * zoom();
}

void Image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (renderer_ && renderer_->isValid()) {
        painter.save();
        // Translating by the width and then scaling x by -1 maps x to width - x, a mirror about
        // the vertical axis.
        if (mirrored_) {
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        // Unstretched, the picture is drawn at its own size from the top left, whatever the
        // widget's size.
        const QRectF target = stretch_ ? QRectF(rect()) : QRectF(QPointF(0, 0), pictureSize());
        renderer_->render(&painter, target);
        painter.restore();
    }
    // The border is drawn after restore, so it is never mirrored and lies over the picture.
    if (border_)
        drawFrame(painter, rect(), Qt::black, Qt::black);
}

void Image::mouseDoubleClickEvent(QMouseEvent* event) {
    clicks_.doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.isClick(*this, *event))
        emit click();
}

void Image::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = twipsAt(*event);
    emit mouseMove(at.x(), at.y());
}

// ---- PictureBox

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    describeControl(*this);
    setMouseTracking(true);
    // The cached background is opaque and covers the whole box: nothing is
    // filled underneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QString& resource) {
    renderer_ = std::make_unique<QSvgRenderer>(resource);
    if (!renderer_->isValid())
        qWarning("Puckrush: no picture %s", qPrintable(resource));
    setShows(*this, resource);
    dropBackground();
    update();
}

void PictureBox::drawStill(QPainter&) {}

const QPixmap& PictureBox::background() {
    // The cache is rebuilt when the device size, the pixel ratio or the background colour changes.
    // Example: 200 by 100 at ratio 2 gives a pixmap of 400 by 200.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QColor colour = palette().color(backgroundRole());
    if (background_.size() == pixels && background_.devicePixelRatio() == ratio &&
        backgroundColour_ == colour)
        return background_;
    background_ = QPixmap(pixels);
    // With the ratio set, painting on the pixmap is in logical pixels, so rect() covers all of it.
    background_.setDevicePixelRatio(ratio);
    background_.fill(colour);
    backgroundColour_ = colour;
    QPainter onto(&background_);
    // The picture is stretched over the whole box, and drawStill paints over it.
    if (renderer_ && renderer_->isValid())
        renderer_->render(&onto, QRectF(rect()));
    drawStill(onto);
    return background_;
}

void PictureBox::paintBackground(QPainter& painter, const QRegion& region) {
    const QPixmap& picture = background();
    const qreal ratio = picture.devicePixelRatio();
    // Each rect of the region is in logical pixels; its source in the pixmap is scaled by the
    // ratio. Example: (10,5) by 20x10 at ratio 2 reads (20,10) by 40x20.
    for (const QRect& r : region)
        painter.drawPixmap(r, picture,
                           QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintBackground(painter, event->region());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = twipsAt(*event);
    emit mouseMove(at.x(), at.y());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    clicks_.doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.isClick(*this, *event))
        emit click();
}

// ---- Shape

Shape::Shape(ShapeKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    describeControl(*this);
    // Mouse events pass through the shape to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setKind(ShapeKind kind) {
    kind_ = kind;
    update();
}

void Shape::setFillColor(std::optional<std::uint32_t> bgr) {
    fill_ = bgr;
    update();
}

void Shape::setBorderColor(std::uint32_t bgr) {
    border_ = bgr;
    update();
}

void Shape::setBorderWidth(int pixels) {
    borderWidth_ = pixels;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only curves are antialiased, so rectangles keep sharp edges.
    painter.setRenderHint(QPainter::Antialiasing,
                          kind_ == ShapeKind::Oval || kind_ == ShapeKind::Circle);
    const int border = borderWidth_ > 0 ? linePixels(borderWidth_) : 0;
    // A pen is centred on the outline, so insetting by half its width keeps the border inside the
    // widget. Example: a border of 4 gives an inset of 2.
    const double inset = border / 2.0;
    QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (kind_ == ShapeKind::Square || kind_ == ShapeKind::Circle) {
        // A square or a circle takes the largest square centred in the box.
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    // With no border width, no outline is drawn; with no fill colour, the inside stays clear.
    painter.setPen(border > 0 ? QPen(fromBgr(border_), border) : QPen(Qt::NoPen));
    painter.setBrush(fill_ ? QBrush(fromBgr(*fill_)) : QBrush(Qt::NoBrush));
    if (kind_ == ShapeKind::Oval || kind_ == ShapeKind::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}

// ---- Line

Line::Line(QWidget* parent) : QWidget(parent) {
    describeControl(*this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setPoints(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    fit();
}

void Line::setBorderColor(std::uint32_t bgr) {
    color_ = bgr;
    update();
}

void Line::setBorderWidth(int pixels) {
    // The width is never less than 1.
    width_ = std::max(1, pixels);
    fit();
}

void Line::fit() {
    // The widget covers both ends, plus the line's width on the right and bottom for the pen.
    const int left = std::min(toPixels(x1_), toPixels(x2_));
    const int top = std::min(toPixels(y1_), toPixels(y2_));
    const int right = std::max(toPixels(x1_), toPixels(x2_));
    const int bottom = std::max(toPixels(y1_), toPixels(y2_));
    const int width = linePixels(width_);
    setGeometry(left, top, right - left + width, bottom - top + width);
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint origin = pos();
    const int width = linePixels(width_);
    const double half = width / 2.0;
    // The ends are shifted into widget coordinates and moved half a width in. Example: (0,0) to
    // (100,0) at width 2 gives a widget of 102 by 2 and a line from (1,1) to (101,1), whose square
    // caps reach from 0 to 102.
    const QPointF from = QPointF(toPixels(x1_), toPixels(y1_)) - origin + QPointF(half, half);
    const QPointF to = QPointF(toPixels(x2_), toPixels(y2_)) - origin + QPointF(half, half);
    painter.setPen(QPen(fromBgr(color_), width, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(from, to);
}

// ---- Stacking

void raiseWindowedControls(QWidget& parent) {
    // Buttons, combo boxes, fields, item views, sliders and picture boxes are stacked above the
    // other controls.
    const auto windowed = [](QObject* child) {
        return qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child) ||
               qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractItemView*>(child) ||
               qobject_cast<QAbstractSlider*>(child) || qobject_cast<PictureBox*>(child);
    };
    // The controls are gathered first because raise() reorders the parent's children while they
    // are walked. Raising them in their present order keeps their stacking among themselves.
    QList<QWidget*> raised;
    for (QObject* child : parent.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && windowed(child))
            raised.append(widget);
    for (QWidget* widget : raised)
        widget->raise();
}

} // namespace puckrush::toolkit
