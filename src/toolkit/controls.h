// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls the windows are built from: thin layers over Qt widgets that
// raise the game's events by the game's rules. A value set by code that changes
// the control runs its handler at once, inside the setter (check box Click,
// scroll bar Change, list and combo Click, text box Change); a setter that
// changes nothing runs nothing. Handlers are ordinary Qt signals.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QSvgRenderer;

namespace puckrush::toolkit {

// Turns presses and releases into Click: a release of the left button inside
// the control that pressed it. The second press of a double-click belongs to
// the double-click, which raises no Click of its own.
class ClickOnRelease {
  public:
    void doubleClicked() { secondPress_ = true; }
    bool isClick(const QWidget& control, const QMouseEvent& release);

  private:
    bool secondPress_ = false;
};

// A check box; the game's show no text, only a bare box on a back colour.
class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit CheckBox(QWidget* parent = nullptr);
    int value() const { return isChecked() ? 1 : 0; }
    // Runs click() when the value changes.
    void setValue(int value);
  signals:
    void click();
};

class HScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    explicit HScrollBar(QWidget* parent = nullptr);
    void setSmallChange(int step) { setSingleStep(step); }
    void setLargeChange(int step) { setPageStep(step); }
  signals:
    // Every change of the value, by the user or by setValue().
    void change();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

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

// A one-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
  public:
    // Gets the character code of a key or of each character the user inserts;
    // setting it to 0 drops that character.
    using KeyPress = std::function<void(int& keyAscii)>;

    explicit TextBox(QWidget* parent = nullptr);
    void setKeyPress(KeyPress handler) { keyPress_ = std::move(handler); }
    // Limits what the user can type or paste; never cuts text already in the box.
    // 0 means no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const { return maxLength_; }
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

// Plain text only, so a player's nickname is never read as markup.
class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);
    explicit Label(QWidget* parent) : Label(QString(), parent) {}
    // Sets the caption, which is also the label's name to assistive technology.
    void setText(const QString& caption);
    void setBorder(bool single);
    void followZoom();
  signals:
    void click();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ClickOnRelease clicks_;
};

// A command button painted in its back colour (a "graphical" button).
class CommandButton : public QPushButton {
    Q_OBJECT
  public:
    explicit CommandButton(const QString& caption = {}, QWidget* parent = nullptr);
    explicit CommandButton(QWidget* parent) : CommandButton(QString(), parent) {}
    void setBackColor(std::uint32_t bgr);
  signals:
    void click();
    void mouseMove(double x, double y); // twips, over the button

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    std::optional<std::uint32_t> back_;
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

// A picture from an SVG resource: at its own size (box = picture size) or
// stretched to the box. Drawn at paint time, so it is crisp at any pixel ratio.
class Image : public QWidget {
    Q_OBJECT
  public:
    explicit Image(QWidget* parent = nullptr);
    ~Image() override;
    // Shows the picture; unless stretched, the box takes the picture's size.
    void setPicture(const QString& resource);
    QString picture() const { return resource_; }
    void setStretch(bool stretch);
    bool stretch() const { return stretch_; }
    void setMirrored(bool mirrored);
    void setBorder(bool single);
    // Takes the picture's own size at the zoom, unless stretched.
    void followZoom() { fitToPicture(); }
  signals:
    void click();
    void mouseMove(double x, double y); // twips inside the image

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void fitToPicture();
    QSizeF pictureSize() const;

    ClickOnRelease clicks_;
    QString resource_;
    std::unique_ptr<QSvgRenderer> renderer_;
    bool stretch_ = false;
    bool mirrored_ = false;
    bool border_ = false;
};

// A picture box: a back colour, an optional stretched background picture, and
// children placed in twips from its top-left corner. The back colour, the
// picture and whatever a derived box draws in drawStill() are rendered into one
// opaque picture per size, pixel ratio and colour; a repaint copies only the
// part it needs.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;
    void setPicture(const QString& resource);
  signals:
    void click();
    // While enabled; also outside the box while a mouse button is held.
    void mouseMove(double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // What never moves on top of the picture, drawn into the cached background.
    virtual void drawStill(QPainter& painter);
    // Copies the cached background into `region` (widget coordinates).
    void paintBackground(QPainter& painter, const QRegion& region);
    // Drops the cached background; the next paint renders it again.
    void dropBackground() { background_ = QPixmap(); }

  private:
    const QPixmap& background();

    ClickOnRelease clicks_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QPixmap background_; // back colour, picture and stills at the current size and pixel ratio
    QColor backgroundColour_;
};

enum class ShapeKind { Rectangle, Square, Oval, Circle };

// A shape drawn in its box. Shapes and lines never take the mouse.
class Shape : public QWidget {
    Q_OBJECT
  public:
    explicit Shape(ShapeKind kind, QWidget* parent = nullptr);
    void setKind(ShapeKind kind);
    ShapeKind kind() const { return kind_; }
    // No fill colour means the inside is transparent.
    void setFillColor(std::optional<std::uint32_t> bgr);
    std::optional<std::uint32_t> fillColor() const { return fill_; }
    void setBorderColor(std::uint32_t bgr);
    void setBorderWidth(int pixels);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ShapeKind kind_;
    std::optional<std::uint32_t> fill_;
    std::uint32_t border_ = 0x000000;
    int borderWidth_ = 1;
};

// A straight line between two points in twips of its parent.
class Line : public QWidget {
    Q_OBJECT
  public:
    explicit Line(QWidget* parent = nullptr);
    void setPoints(double x1, double y1, double x2, double y2);
    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    void setBorderColor(std::uint32_t bgr);
    // In design pixels, as every line width: drawn at the zoom.
    void setBorderWidth(int pixels);
    void followZoom() { fit(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fit();

    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    std::uint32_t color_ = 0x000000;
    int width_ = 1;
};

// Raises the controls with a window of their own (buttons, lists, boxes, bars,
// picture boxes) above images, labels, shapes and lines among the children of
// `parent`, keeping each group's own order.
void raiseWindowedControls(QWidget& parent);

} // namespace puckrush::toolkit
