// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Check boxes and command buttons.
#include <QCheckBox>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <optional>

namespace puckrush::toolkit {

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

} // namespace puckrush::toolkit
