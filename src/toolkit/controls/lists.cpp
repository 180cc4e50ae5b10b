// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/lists.h"

#include "toolkit/controls/accessible.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace puckrush::toolkit {
namespace {

// Where an entry goes in a list kept in letter order, ignoring case.
template <class List> int sortedPlace(const List& list, int count, const QString& entry) {
    int place = 0;
    while (place < count && QString::compare(list(place), entry, Qt::CaseInsensitive) <= 0)
        ++place;
    return place;
}

} // namespace

ComboBox::ComboBox(ComboStyle style, QWidget* parent) : QComboBox(parent) {
    describeControl(*this);
    if (style == ComboStyle::DropDownCombo) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        // Qt would choose the entry whose name was typed once the field is left
        // or Enter pressed; here typing chooses nothing.
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    }
    connect(this, &QComboBox::activated, this, &ComboBox::click);
}

void ComboBox::addEntry(const QString& entry) {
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
    int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0)
        index = findText(text, Qt::MatchFixedString);
    if (index < 0) {
        if (isEditable())
            setEditText(text);
        return;
    }
    if (index == currentIndex()) {
        if (isEditable() && currentText() != text)
            setEditText(itemText(index));
        return;
    }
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
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                .adjusted(0, 1, -1, -2));
    }
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    describeControl(*this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Click follows the selection, not the current row: Qt moves the current
    // row on a mouse press before it marks the entry selected.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = selectedItems();
        QListWidgetItem* now = selected.isEmpty() ? nullptr : selected.first();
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

int ListBox::chosenRow() const {
    return chosen_ ? row(chosen_) : -1;
}

void ListBox::setText(const QString& text) {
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
    const bool clears =
        !index.isValid() ||
        (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) ||
        ((flags & QItemSelectionModel::Clear) && !(flags & QItemSelectionModel::Select));
    return clears ? QItemSelectionModel::NoUpdate : flags;
}

} // namespace puckrush::toolkit
