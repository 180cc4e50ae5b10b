// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Invariants of a window's layout, read back from its controls, for window
// tests: a fault list rather than a copy of the window's design tables.
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"
#include "toolkit/units/twips.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QRectF>
#include <QStringList>

#include <cmath>

namespace puckrush::testing {

// A control's box in twips, as the window reads it back.
inline QRectF boxOf(const QWidget& w) {
    return {toolkit::left(w), toolkit::top(w), toolkit::widthTwips(w), toolkit::heightTwips(w)};
}

// Whole design pixels (15 twips), within the twip a centimetre place may miss by.
inline bool onPixelGrid(double twips) {
    return std::abs(twips - 15 * std::round(twips / 15)) < 1;
}

// Controls that share at most an edge of one design pixel do not overlap.
inline bool overlaps(const QRectF& a, const QRectF& b) {
    const QRectF common = a.intersected(b);
    return common.width() > 15 + 1 && common.height() > 15 + 1;
}

// A label with no caption and a shape are frames: what lies wholly inside one
// (within the twip a centimetre place may miss by) is framed, not hidden.
inline bool frames(const QWidget& outer, const QRectF& outerBox, const QRectF& inner) {
    const auto* label = qobject_cast<const QLabel*>(&outer);
    const bool frame = (label && label->text().isEmpty()) || qobject_cast<const toolkit::Shape*>(&outer);
    return frame && outerBox.adjusted(-1, -1, 1, 1).contains(inner);
}

// How far apart two colours lie in RGB.
inline double distance(const QColor& a, const QColor& b) {
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// What is wrong with the layout of the controls shown on `form` now: each lies
// at whole design pixels, inside the client area (those `parked` may lie
// wholly beyond it, out of sight), covers no sibling (lines, frames and the pairs in `covers` aside), and each
// caption fits its label and stands apart from its back colour in one of the
// bundled fonts. Empty when nothing is.
inline QStringList layoutFaults(const toolkit::Form& form, const QList<QStringList>& covers = {},
                                const QStringList& parked = {}) {
    const QWidget& client = *form.client();
    const QRectF area(0, 0, toolkit::widthTwips(client), toolkit::heightTwips(client));
    QStringList faults;
    QList<const QWidget*> shown;
    for (const QObject* child : client.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w)
            continue;
        const QString name = w->objectName();
        const QRectF box = boxOf(*w);
        if (!onPixelGrid(box.left()) || !onPixelGrid(box.top()) || !onPixelGrid(box.width()) ||
            !onPixelGrid(box.height()))
            faults << name + ": not at whole design pixels";
        if (!w->isVisibleTo(&form))
            continue;
        if (const auto* line = qobject_cast<const toolkit::Line*>(w)) {
            // Lines may run off the right edge; they start inside and are straight.
            if (!area.contains(QPointF(line->x1(), line->y1())))
                faults << name + ": starts outside the window";
            if (line->x1() != line->x2() && line->y1() != line->y2())
                faults << name + ": slanted";
            continue;
        }
        if (!area.adjusted(-1, -1, 1, 1).contains(box)) {
            if (!parked.contains(name) || area.intersects(box))
                faults << name + ": outside the window";
            continue;
        }
        shown << w;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            const QString family = QFontInfo(label->font()).family();
            if (family != "Comic Neue" && family != "Liberation Sans")
                faults << name + ": drawn in " + family;
            if (QFontMetricsF(label->font()).horizontalAdvance(label->text()) >
                toolkit::toPixelsF(box.width()))
                faults << name + ": caption wider than the label";
            const QColor text = label->palette().color(QPalette::WindowText);
            if (distance(text, toolkit::fromBgr(toolkit::backColor(*label))) < 100)
                faults << name + ": caption in its back colour";
        }
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRectF a = boxOf(*shown[i]), b = boxOf(*shown[j]);
            const QStringList pair{shown[i]->objectName(), shown[j]->objectName()};
            if (overlaps(a, b) && !frames(*shown[i], a, b) && !frames(*shown[j], b, a) &&
                !covers.contains(pair) && !covers.contains(QStringList{pair[1], pair[0]}))
                faults << shown[i]->objectName() + " and " + shown[j]->objectName() + " overlap";
        }
    return faults;
}

} // namespace puckrush::testing
