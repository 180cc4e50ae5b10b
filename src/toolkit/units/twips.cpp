// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/units/twips.h"

#include "toolkit/units/fonts.h"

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
#include <iterator>

namespace puckrush::toolkit {
namespace {

double zoomNow = 1;

constexpr const char* leftProperty = "puckrushLeftTwips";
constexpr const char* topProperty = "puckrushTopTwips";
constexpr const char* widthProperty = "puckrushWidthTwips";
constexpr const char* heightProperty = "puckrushHeightTwips";

// The kept unrounded value, if the widget still stands where it put it.
double kept(const QWidget& widget, const char* property, int pixels) {
    const QVariant value = widget.property(property);
    if (value.isValid() && toPixels(value.toDouble()) == pixels)
        return value.toDouble();
    return toTwips(pixels);
}

void moveTwips(QWidget& widget, double left, double top) {
    widget.setProperty(leftProperty, left);
    widget.setProperty(topProperty, top);
    widget.move(toPixels(left), toPixels(top));
}

} // namespace

double zoom() {
    return zoomNow;
}

void storeZoom(double factor) {
    zoomNow = factor;
}

int toPixels(double twips) {
    return toPixelsAt(twips, zoom());
}

int toPixelsAt(double twips, double zoom) {
    return static_cast<int>(std::lround(twips * zoom / designTwipsPerPixel));
}

double toPixelsF(double twips) {
    return twips * zoom() / designTwipsPerPixel;
}

double toTwips(double pixels) {
    return pixels * designTwipsPerPixel / zoom();
}

int linePixels(int designPixels) {
    return std::max(1, static_cast<int>(std::lround(designPixels * zoom())));
}

double fontPoints(double designPoints) {
    return designPoints * zoom();
}

void placeTwips(QWidget& widget, double left, double top, double width, double height) {
    moveTwips(widget, left, top);
    resizeTwips(widget, width, height);
}

void resizeTwips(QWidget& widget, double width, double height) {
    widget.setProperty(widthProperty, width);
    widget.setProperty(heightProperty, height);
    widget.resize(toPixels(width), toPixels(height));
}

void followZoom(QWidget& widget) {
    const QVariant width = widget.property(widthProperty);
    if (width.isValid())
        widget.resize(toPixels(width.toDouble()),
                      toPixels(widget.property(heightProperty).toDouble()));
    const QVariant left = widget.property(leftProperty);
    if (left.isValid())
        widget.move(toPixels(left.toDouble()), toPixels(widget.property(topProperty).toDouble()));
}

void moveTo(QWidget& widget, double left, double top, Scale scale) {
    moveTwips(widget, left * scale.twipsPerUnitX, top * scale.twipsPerUnitY);
}

void setLeft(QWidget& widget, double left, Scale scale) {
    moveTwips(widget, left * scale.twipsPerUnitX, top(widget));
}

void setTop(QWidget& widget, double top, Scale scale) {
    moveTwips(widget, left(widget), top * scale.twipsPerUnitY);
}

double left(const QWidget& widget, Scale scale) {
    return kept(widget, leftProperty, widget.x()) / scale.twipsPerUnitX;
}

double top(const QWidget& widget, Scale scale) {
    return kept(widget, topProperty, widget.y()) / scale.twipsPerUnitY;
}

double widthTwips(const QWidget& widget) {
    return kept(widget, widthProperty, widget.width());
}
double heightTwips(const QWidget& widget) {
    return kept(widget, heightProperty, widget.height());
}

namespace {

// The palette with every role of every group set, so a widget given it
// takes nothing from its parent or the system.
QPalette whole(QPalette p) {
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            // Set through another brush: Qt marks a role as set only when
            // its brush changes.
            const QBrush keep = p.brush(g, r);
            p.setBrush(g, r, keep == QBrush(Qt::black) ? QBrush(Qt::white) : QBrush(Qt::black));
            p.setBrush(g, r, keep);
        }
    return p;
}

// A drop-down list is a window of its own, which the combo box gives only
// the colours set on the box itself: its list is given the box's colours whole.
void colourDropDown(QWidget& widget) {
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        combo->view()->setPalette(whole(combo->palette()));
}

} // namespace

namespace {

// The design's colours of one role: in an active or inactive window, and
// disabled (as 0xAARRGGBB).
struct RoleColours {
    QPalette::ColorRole role;
    QRgb enabled;
    QRgb disabled;
};

// Light faces and fields, black text, grey disabled text and a blue
// selection: the colours the controls were designed in, fixed here because
// the style's own palette is the desktop's (a dark GTK theme makes it dark).
constexpr RoleColours designColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};
static_assert(std::size(designColours) == QPalette::NColorRoles);

} // namespace

QPalette designPalette() {
    static const QPalette palette = [] {
        QPalette p;
        for (const RoleColours& colours : designColours) {
            const QColor enabled = QColor::fromRgba(colours.enabled);
            p.setColor(QPalette::Active, colours.role, enabled);
            p.setColor(QPalette::Inactive, colours.role, enabled);
            p.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
        }
        return whole(p);
    }();
    return palette;
}

namespace {

constexpr const char* backProperty = "puckrushBackColor";
constexpr const char* foreProperty = "puckrushForeColor";

// The colours set on the widget itself, over `palette`. A field's back colour
// is its inside and a button's its face; a window, label or check box colours
// only its own background, so the controls on it keep their own fields and faces.
void setOwnColours(QPalette& palette, const QWidget& widget) {
    if (const QVariant back = widget.property(backProperty); back.isValid()) {
        const QColor colour = fromBgr(static_cast<std::uint32_t>(back.toULongLong()));
        palette.setColor(QPalette::Window, colour);
        const bool field = qobject_cast<const QLineEdit*>(&widget) ||
                           qobject_cast<const QAbstractItemView*>(&widget) ||
                           qobject_cast<const QComboBox*>(&widget);
        const bool face = (qobject_cast<const QAbstractButton*>(&widget) &&
                           !qobject_cast<const QCheckBox*>(&widget)) ||
                          qobject_cast<const QComboBox*>(&widget);
        if (field)
            palette.setColor(QPalette::Base, colour);
        if (face)
            palette.setColor(QPalette::Button, colour);
    }
    if (const QVariant fore = widget.property(foreProperty); fore.isValid()) {
        const QColor colour = fromBgr(static_cast<std::uint32_t>(fore.toULongLong()));
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        palette.setColor(QPalette::ButtonText, colour);
    }
}

// Gives the widget and every control inside it their palettes whole, each its
// parent's with its own colours over it. Qt would let a theme's palette for a
// kind of control (check boxes, lists, …) win over the parent's.
void giveColours(QWidget& widget, const QPalette& parent) {
    QPalette palette = parent;
    setOwnColours(palette, widget);
    palette = whole(palette);
    widget.setPalette(palette);
    colourDropDown(widget);
    for (QObject* child : widget.children())
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
            giveColours(*control, palette);
}

void coloursChanged(QWidget& widget) {
    const QWidget* parent = widget.isWindow() ? nullptr : widget.parentWidget();
    giveColours(widget, parent ? parent->palette() : designPalette());
}

} // namespace

void giveDesignColours(QWidget& client) {
    giveColours(client, designPalette());
}

void setBackColor(QWidget& widget, std::uint32_t bgr) {
    widget.setProperty(backProperty, static_cast<qulonglong>(bgr));
    coloursChanged(widget);
    widget.setAutoFillBackground(true);
}

std::uint32_t backColor(const QWidget& widget) {
    const QVariant value = widget.property(backProperty);
    if (value.isValid())
        return static_cast<std::uint32_t>(value.toULongLong());
    const QColor c = widget.palette().color(QPalette::Window);
    return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void setForeColor(QWidget& widget, std::uint32_t bgr) {
    widget.setProperty(foreProperty, static_cast<qulonglong>(bgr));
    coloursChanged(widget);
}

void setFont(QWidget& widget, const QString& family, double pointSize, bool bold, bool italic) {
    widget.setFont(vbFont(family, pointSize, bold, italic));
}

void followZoom(QFont& font, double from) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() / from * zoom());
    else if (font.pixelSize() > 0)
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(font.pixelSize() / from * zoom()))));
}

} // namespace puckrush::toolkit
