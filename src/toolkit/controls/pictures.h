// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Images and picture boxes: pictures drawn from SVG resources.
#include "toolkit/controls/clicks.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QSvgRenderer;

namespace puckrush::toolkit {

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
    // A pressable image takes the keyboard focus (Tab, and the arrow keys of
    // an ImageGrid) and shows it with a dotted frame; Space or Enter on it, or
    // assistive technology's "press" action, raise Click as a mouse click does.
    void setPressable(bool pressable);
    bool isPressable() const { return pressable_; }
    // Click, as the keys and assistive technology press it: only a pressable
    // image that is shown and enabled.
    void press();
  signals:
    void click();
    void mouseMove(double x, double y); // twips inside the image

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    static bool isPressKey(const QKeyEvent& event);
    void fitToPicture();
    QSizeF pictureSize() const;

    ClickOnRelease clicks_;
    QString resource_;
    std::unique_ptr<QSvgRenderer> renderer_;
    bool stretch_ = false;
    bool mirrored_ = false;
    bool border_ = false;
    bool pressable_ = false;
};

// Arrow keys over rows of pressable images: Left and Right move the focus
// along a row, Up and Down to the image of the other row nearest in the
// order, each stopping at the ends. Installed as an event filter on each
// image; the rows are in reading order.
class ImageGrid : public QObject {
  public:
    ImageGrid(QObject* parent, std::vector<std::vector<Image*>> rows);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<std::vector<Image*>> rows_;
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

    // Pixels per twip by which the pointer is told in twips; a box that draws
    // at a scale of its own gives that scale, so the pointer meets the drawing.
    virtual double pixelsPerTwip() const;
    // What never moves on top of the picture, drawn into the cached background.
    virtual void drawStill(QPainter& painter);
    // Copies the cached background into `region` (widget coordinates).
    void paintBackground(QPainter& painter, const QRegion& region);
    // Drops the cached background; the next paint renders it again.
    void dropBackground() { background_ = QPixmap(); }
    // The cached background, rendered anew when the size, pixel ratio or
    // colour changed.
    const QPixmap& background();

  private:
    ClickOnRelease clicks_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QPixmap background_; // back colour, picture and stills at the current size and pixel ratio
    QColor backgroundColour_;
};

} // namespace puckrush::toolkit
