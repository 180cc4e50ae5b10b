// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom: one factor by which every window is laid out, written and drawn.
// A change re-lays the open windows from the twips they were built with, so
// nothing is blown up from pixels: fonts get their design points times the
// zoom, pictures are drawn again from their vectors, and the style's own
// measures (check boxes, scroll bar arrows, frames) grow with them.
#include "toolkit/windows/zoom.h"

#include "toolkit/controls/cursors.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/lists.h"
#include "toolkit/controls/pictures.h"
#include "toolkit/controls/shapes.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/form.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>
#include <optional>

namespace puckrush::toolkit {
namespace {

// A paint device that only tells its dots per inch, for font metrics.
class DotsPerInch : public QPaintDevice {
  public:
    explicit DotsPerInch(int dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

  private:
    int dpi_;
};

// The application's style with every measure in pixels times the zoom. The
// style sizes its arrows and marks by the dots per inch of the option's font
// metrics, so those are raised by the zoom too.
class ZoomedStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int design = designMetric(metric, option, widget);
        if (design <= 0)
            return design; // none, or "ask the layout"
        return static_cast<int>(std::lround(design * zoom()));
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            QStyleOptionSlider zoomed(*slider);
            zoomDots(zoomed, widget);
            QProxyStyle::drawComplexControl(control, &zoomed, painter, widget);
        } else if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QStyleOptionComboBox zoomed(*combo);
            zoomDots(zoomed, widget);
            QProxyStyle::drawComplexControl(control, &zoomed, painter, widget);
        } else {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QStyleOptionComboBox zoomed(*combo); // the arrow button's width
            zoomDots(zoomed, widget);
            return QProxyStyle::subControlRect(control, &zoomed, part, widget);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element >= PE_IndicatorArrowDown && element <= PE_IndicatorArrowUp) {
            // An arrow needs no more than the plain option; one cut from a larger
            // kind must not claim that kind.
            QStyleOption zoomed(*option);
            zoomed.type = QStyleOption::SO_Default;
            zoomed.version = QStyleOption::Version;
            zoomDots(zoomed, widget);
            QProxyStyle::drawPrimitive(element, &zoomed, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

  private:
    // The measure at the design size. One asked while drawing, from an option
    // whose dots zoomDots raised, is asked with the widget's own dots: the
    // style beneath grows its measures by the dots, and the zoom would grow
    // them again.
    int designMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
        if (!option || !dotsZoomed(*option, widget))
            return QProxyStyle::pixelMetric(metric, option, widget);
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            QStyleOptionSlider natural(*slider);
            natural.fontMetrics = naturalMetrics(widget);
            return QProxyStyle::pixelMetric(metric, &natural, widget);
        }
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QStyleOptionComboBox natural(*combo);
            natural.fontMetrics = naturalMetrics(widget);
            return QProxyStyle::pixelMetric(metric, &natural, widget);
        }
        QStyleOption natural(*option);
        natural.type = QStyleOption::SO_Default;
        natural.version = QStyleOption::Version;
        natural.fontMetrics = naturalMetrics(widget);
        return QProxyStyle::pixelMetric(metric, &natural, widget);
    }

    static QFontMetrics naturalMetrics(const QWidget* widget) {
        return widget ? widget->fontMetrics() : QFontMetrics(QApplication::font());
    }

    // Whether the option's dots are zoomed already (an option the style hands
    // back to itself).
    static bool dotsZoomed(const QStyleOption& option, const QWidget* widget) {
        const qreal natural =
            widget ? widget->logicalDpiY() : QFontMetricsF(QApplication::font()).fontDpi();
        return std::abs(option.fontMetrics.fontDpi() - natural) > 0.5;
    }

    static void zoomDots(QStyleOption& option, const QWidget* widget) {
        if (dotsZoomed(option, widget))
            return;
        const DotsPerInch device(
            static_cast<int>(std::lround(option.fontMetrics.fontDpi() * zoom())));
        option.fontMetrics = QFontMetrics(widget ? widget->font() : QApplication::font(), &device);
    }
};

// The style is zoomed from the first change on; at the design size it
// measures exactly as the style beneath.
void zoomTheStyle() {
    static bool done = false;
    if (done || !qApp)
        return;
    done = true;
    QStyle* beneath = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new ZoomedStyle(beneath));
}

// The application's font (menus, tooltips and every control that names no
// font) at the design size, kept from before the first change.
const QFont& designApplicationFont() {
    static const QFont font = QApplication::font();
    return font;
}

void followZoomWidget(QWidget& widget, double from) {
    // Only a font that names its own size; the others follow their parent's.
    if (widget.testAttribute(Qt::WA_SetFont) &&
        (widget.font().resolveMask() & QFont::SizeResolved)) {
        QFont font = widget.font();
        followZoom(font, from);
        widget.setFont(font);
    }
    followZoom(widget);
    if (auto* label = qobject_cast<Label*>(&widget))
        label->followZoom();
    else if (auto* image = qobject_cast<Image*>(&widget))
        image->followZoom();
    else if (auto* line = qobject_cast<Line*>(&widget))
        line->followZoom();
    followZoomCursor(widget);
    // The style's measures changed under the widget.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(&widget, &styleChange);
    widget.updateGeometry();
    widget.update();
}

} // namespace

void setZoom(double factor) {
    if (factor <= 0 || factor == zoom())
        return;
    const double from = zoom();
    if (qApp) {
        designApplicationFont();
        zoomTheStyle();
    }
    storeZoom(factor);
    if (!qApp)
        return;
    QFont applicationFont = designApplicationFont();
    followZoom(applicationFont, 1);
    QApplication::setFont(applicationFont);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(top))
            form->followZoom(from);
}

void Form::followZoom(double from) {
    QList<QWidget*> widgets = findChildren<QWidget*>();
    widgets.prepend(this);
    for (QWidget* widget : widgets)
        followZoomWidget(*widget, from);
    if (QWidget* bar = menuWidget())
        bar->setFixedHeight(toPixels(menuBarHeight));
    applySize();
    if (isVisible())
        keepOnScreen();
}

} // namespace puckrush::toolkit
