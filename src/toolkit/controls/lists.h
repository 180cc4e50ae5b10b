// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Combo boxes and list boxes.
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace puckrush::toolkit {

enum class ComboStyle { DropDownList, DropDownCombo };

// A drop-down list (no typing) or a drop-down combo with a text field.
class ComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ComboBox(ComboStyle style, QWidget* parent = nullptr);
    // Entries added after this go to their place in letter order, ignoring case.
    void setSorted(bool sorted) { sorted_ = sorted; }
    void addEntry(const QString& entry);
    void addEntries(const QStringList& entries);
    QString text() const;
    // To an entry: selects it, and runs click() if the selection changed. To
    // anything else: the list keeps its choice; the combo's field shows the text.
    void setText(const QString& text);
  signals:
    // The user chose an entry from the list, or setText() changed the selection.
    void click();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool sorted_ = false;
};

// A single-choice list box. Once an entry is chosen, one always is: no click
// or key takes the choice away without making another.
class ListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit ListBox(QWidget* parent = nullptr);
    void setSorted(bool sorted) { sorted_ = sorted; }
    void addEntry(const QString& entry);
    void addEntries(const QStringList& entries);
    // The text of the chosen entry, "" when none.
    QString text() const;
    // The row of the chosen entry, -1 when none.
    int chosenRow() const;
    // Chooses the entry with this text and runs click() if the choice
    // changed; a text that is no entry changes nothing.
    void setText(const QString& text);
  signals:
    // Another entry was chosen, by the user or by setText(); text() reads it.
    void click();

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    QListWidgetItem* chosen_ = nullptr;
    bool sorted_ = false;
};

} // namespace puckrush::toolkit
