// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shapes and lines, drawn in their boxes; they never take the mouse.
#include <QWidget>

#include <cstdint>
#include <optional>

namespace puckrush::toolkit {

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

} // namespace puckrush::toolkit
