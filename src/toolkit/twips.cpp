// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/twips.h"

#include "toolkit/fonts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace puckrush::toolkit {
namespace {

// These widget properties hold the unrounded twip values last given. Later reads and zoom changes
// start from them rather than from the rounded pixels.
constexpr const char* leftProperty = "puckrushLeftTwips";
constexpr const char* topProperty = "puckrushTopTwips";
constexpr const char* widthProperty = "puckrushWidthTwips";
constexpr const char* heightProperty = "puckrushHeightTwips";

// The kept unrounded value, if the widget still stands where it put it.
double kept(const QWidget& widget, const char* property, int pixels) {
    // The stored value counts only while it still rounds to the widget's current pixel coordinate;
    // otherwise the pixels are converted back. At zoom 1, a stored left of 100 twips rounds to 7
    // px (100/15 ≈ 6.67). If x() is 7 the result is 100; if the widget was moved to x() 20 the
    // result is 300.
    const QVariant value = widget.property(property);
    if (value.isValid() && toPixels(value.toDouble()) == pixels)
        return value.toDouble();
    return toTwips(pixels);
}

// The twips are stored before the move, so a left() or top() read right afterwards returns them
// exactly.
void moveTwips(QWidget& widget, double left, double top) {
    widget.setProperty(leftProperty, left);
    widget.setProperty(topProperty, top);
    widget.move(toPixels(left), toPixels(top));
}

} // namespace

int toPixels(double twips) {
    return toPixelsAt(twips, zoom());
}

// lround rounds half away from zero: at zoom 1, 22 twips is 1.47 px and becomes 1, while 23 twips
// is 1.53 px and becomes 2.
int toPixelsAt(double twips, double zoom) {
    return static_cast<int>(std::lround(twips * zoom / designTwipsPerPixel));
}

double toPixelsF(double twips) {
    return twips * zoom() / designTwipsPerPixel;
}

// The zoom divides here, so it must be nonzero.
double toTwips(double pixels) {
    return pixels * designTwipsPerPixel / zoom();
}

// Never below 1 px: a 1 px design line at zoom 0.4 gives 0.4, which rounds to 0 and is raised to
// 1.
int linePixels(int designPixels) {
    return std::max(1, static_cast<int>(std::lround(designPixels * zoom())));
}

double fontPoints(double designPoints) {
    return designPoints * zoom();
}

// Position comes first, then size; each call stores its own pair of twip properties.
void placeTwips(QWidget& widget, double left, double top, double width, double height) {
    moveTwips(widget, left, top);
    resizeTwips(widget, width, height);
}

void resizeTwips(QWidget& widget, double width, double height) {
    widget.setProperty(widthProperty, width);
    widget.setProperty(heightProperty, height);
    widget.resize(toPixels(width), toPixels(height));
}

// Pixels are re-derived from the stored twips under the current zoom. A widget never placed
// through these helpers has no properties and is left untouched. Height and top are read without
// their own check because the helpers here always set them together with width and left.
void followZoom(QWidget& widget) {
    const QVariant width = widget.property(widthProperty);
    if (width.isValid())
        widget.resize(toPixels(width.toDouble()),
                      toPixels(widget.property(heightProperty).toDouble()));
    const QVariant left = widget.property(leftProperty);
    if (left.isValid())
        widget.move(toPixels(left.toDouble()), toPixels(widget.property(topProperty).toDouble()));
}

// The values are converted from the window's own scale to twips first, so the stored properties
// hold twips whatever the scale.
void moveTo(QWidget& widget, double left, double top, Scale scale) {
    moveTwips(widget, left * scale.twipsPerUnitX, top * scale.twipsPerUnitY);
}

// The other coordinate is read back through top(), so it keeps its unrounded value while that
// value still matches the widget.
void setLeft(QWidget& widget, double left, Scale scale) {
    moveTwips(widget, left * scale.twipsPerUnitX, top(widget));
}

void setTop(QWidget& widget, double top, Scale scale) {
    moveTwips(widget, left(widget), top * scale.twipsPerUnitY);
}

// The result is divided by the window's scale: 1134 twips in centimetres (566.929 twips each)
// comes back as about 2.
double left(const QWidget& widget, Scale scale) {
    return kept(widget, leftProperty, widget.x()) / scale.twipsPerUnitX;
}

double top(const QWidget& widget, Scale scale) {
    return kept(widget, topProperty, widget.y()) / scale.twipsPerUnitY;
}

// Width and height are returned in twips only, with no scale applied.
double widthTwips(const QWidget& widget) {
    return kept(widget, widthProperty, widget.width());
}
double heightTwips(const QWidget& widget) {
    return kept(widget, heightProperty, widget.height());
}

void setBackColor(QWidget& widget, std::uint32_t bgr) {
    QPalette palette = widget.palette();
    const QColor colour = fromBgr(bgr);
    palette.setColor(QPalette::Window, colour);
    // A field's back colour is its inside and a button's its face; a window,
    // label or check box colours only its own background, so the controls on
    // it keep their own fields and faces.
    const bool field = qobject_cast<QLineEdit*>(&widget) ||
                       qobject_cast<QAbstractItemView*>(&widget) ||
                       qobject_cast<QComboBox*>(&widget);
    // QCheckBox derives from QAbstractButton, so it is excluded explicitly. A combo box is treated
    // as both a field and a face.
    const bool face =
        (qobject_cast<QAbstractButton*>(&widget) && !qobject_cast<QCheckBox*>(&widget)) ||
        qobject_cast<QComboBox*>(&widget);
    if (field)
        palette.setColor(QPalette::Base, colour);
    if (face)
        palette.setColor(QPalette::Button, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    // The BGR value is stored so that backColor returns it exactly rather than the palette's
    // colour.
    widget.setProperty("puckrushBackColor", static_cast<qulonglong>(bgr));
}

std::uint32_t backColor(const QWidget& widget) {
    const QVariant value = widget.property("puckrushBackColor");
    if (value.isValid())
        return static_cast<std::uint32_t>(value.toULongLong());
    // Without a stored value, the palette's window colour is packed as BGR with red in the low
    // byte: RGB(0x12, 0x34, 0x56) gives 0x563412.
    const QColor c = widget.palette().color(QPalette::Window);
    return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The foreground colour is set on three text roles but is not stored as a property.
void setForeColor(QWidget& widget, std::uint32_t bgr) {
    QPalette palette = widget.palette();
    const QColor colour = fromBgr(bgr);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}

void setFont(QWidget& widget, const QString& family, double pointSize, bool bold, bool italic) {
    widget.setFont(vbFont(family, pointSize, bold, italic));
}

// Rescales from zoom `from` to the current zoom: 12 pt at from 1.5 and zoom 2 becomes 16 pt.
// Pixel-sized fonts are rounded and kept at 1 px or more. A font with neither size set is left
// alone, and `from` must be nonzero.
void followZoom(QFont& font, double from) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() / from * zoom());
    else if (font.pixelSize() > 0)
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(font.pixelSize() / from * zoom()))));
}

} // namespace puckrush::toolkit
