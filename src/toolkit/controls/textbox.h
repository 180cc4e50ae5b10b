// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-line text box with its key filter and length limit.
#include <QKeySequence>
#include <QLineEdit>
#include <QString>

#include <functional>

namespace puckrush::toolkit {

// A one-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
  public:
    // Gets the character code of a key or of each character the user inserts;
    // setting it to 0 drops that character. Select All (Ctrl+A) inserts
    // nothing and is never offered to it.
    using KeyPress = std::function<void(int& keyAscii)>;

    explicit TextBox(QWidget* parent = nullptr);
    void setKeyPress(KeyPress handler) { keyPress_ = std::move(handler); }
    // Limits what the user can type or paste; never cuts text already in the box.
    // 0 means no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    // Inserts text at the cursor as if typed: through the key filter and the limit.
    void insertAsTyped(const QString& text);
    // Text set by code: neither filtered nor limited. Text that reaches the box
    // any other way (assistive technology, a call through QLineEdit) is input,
    // and what it adds goes through the key filter and the limit.
    void setText(const QString& text);
  signals:
    // The text changed, typed or set by code.
    void change();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    QString filtered(const QString& text) const;
    bool drops(const QKeySequence& keys) const;
    int room() const;
    void pasteFiltered();
    void textChangedTo(const QString& text);
    QString admitted(const QString& before, const QString& after) const;

    KeyPress keyPress_;
    int maxLength_ = 0;
    QString lastText_;
    bool settingByCode_ = false;
    bool edited_ = false; // the change under way is the user's own edit
};

} // namespace puckrush::toolkit
