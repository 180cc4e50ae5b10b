// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a window's texts fit their controls, measured in the controls' own
// fonts at the size they are drawn: labels and command buttons (which wrap
// words), check boxes, every entry of a combo box, the menu bar's titles (one
// row, none pushed into the overflow button), a table's column headings and a
// chart's title and legend (drawn whole). A label's text must also lie clear
// of the pictures stacked over it (the result windows' decorations over their
// headline). A fault list names each text that does not fit.
#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>

#include <functional>

namespace puckrush::testing {

// Why `text` does not fit the box `room` drawn in `font`, or nothing when it
// does. Wrapped text may take several lines, but no word may stick out.
inline QString overflowIn(const QFont& font, const QRectF& room, const QString& text, bool wraps) {
    const QFontMetricsF metrics(font);
    const QString shown = QString(text).remove(QLatin1Char('&'));
    if (wraps) {
        const QRectF needed = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, shown);
        if (needed.width() > room.width() + 0.5)
            return QStringLiteral("a word %1 px wide in %2").arg(needed.width()).arg(room.width());
        if (needed.height() > room.height() + 0.5)
            return QStringLiteral("wrapped text %1 px high in %2").arg(needed.height()).arg(room.height());
        return {};
    }
    const double width = metrics.horizontalAdvance(shown);
    if (width > room.width() + 0.5)
        return QStringLiteral("%1 px wide in %2").arg(width).arg(room.width());
    if (metrics.height() > room.height() + 0.5)
        return QStringLiteral("%1 px high in %2").arg(metrics.height()).arg(room.height());
    return {};
}

// The shown pictures stacked over `label` (raised later among its siblings)
// that lie over the part of it its text is drawn in. Lines and frames drawn
// around a text are no pictures.
inline QString coveredText(const QLabel& label, const QWidget& window) {
    const QWidget* parent = label.parentWidget();
    if (!parent)
        return {};
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRectF drawn = QFontMetricsF(label.font())
                             .boundingRect(QRectF(label.contentsRect()), flags,
                                           QString(label.text()).remove(QLatin1Char('&')))
                             .translated(label.pos());
    QStringList over;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(&label) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
        const bool picture = sibling && (sibling->inherits("puckrush::toolkit::Image") ||
                                         sibling->inherits("puckrush::toolkit::PictureBox"));
        if (picture && !sibling->isWindow() && sibling->isVisibleTo(&window) &&
            QRectF(sibling->geometry()).intersects(drawn))
            over << sibling->objectName();
    }
    if (over.isEmpty())
        return {};
    return QStringLiteral("drawn at %1 px to %2 px, under %3")
        .arg(drawn.left())
        .arg(drawn.right())
        .arg(over.join(QStringLiteral(", ")));
}

// Every text of the window's controls that does not fit.
inline QStringList textsThatDoNotFit(const QWidget& window) {
    QStringList faults;
    const auto check = [&faults](const QObject& where, const QString& text, const QString& why) {
        if (!why.isEmpty())
            faults << QStringLiteral("%1 \"%2\": %3").arg(where.objectName(), text, why);
    };
    for (const QWidget* w : window.findChildren<const QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->pixmap().isNull() && !label->text().trimmed().isEmpty()) {
                check(*w, label->text(),
                      overflowIn(w->font(), w->contentsRect(), label->text(), label->wordWrap()));
                if (label->isVisibleTo(&window))
                    check(*w, label->text(), coveredText(*label, window));
            }
        } else if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
            const int mark = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                             w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            if (!box->text().isEmpty())
                check(*w, box->text(),
                      overflowIn(w->font(), w->contentsRect().adjusted(mark, 0, 0, 0), box->text(), false));
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            if (!button->text().isEmpty())
                check(*w, button->text(), overflowIn(w->font(), w->rect(), button->text(), true));
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                check(*w, combo->itemText(i), overflowIn(w->font(), field, combo->itemText(i), false));
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            // Too narrow a bar moves its last titles into an overflow button.
            for (QAction* menu : bar->actions()) {
                const QRect place = bar->actionGeometry(menu);
                if (place.isEmpty() || !bar->rect().contains(place))
                    faults << QStringLiteral("menu bar \"%1\": not in the bar's row").arg(menu->text());
            }
        } else if (const auto* table = qobject_cast<const QTableWidget*>(w)) {
            const QHeaderView* header = table->horizontalHeader();
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString heading = table->horizontalHeaderItem(c)->text();
                check(*w, heading,
                      overflowIn(header->font(), QRectF(0, 0, header->sectionSize(c) - margins, header->height()),
                                 heading, false));
            }
        } else if (const auto* view = qobject_cast<const QChartView*>(w)) {
            // A chart that lacks the room draws its title and legend shortened.
            const QChart* chart = view->chart();
            QStringList drawn;
            const std::function<void(const QGraphicsItem&)> collect = [&](const QGraphicsItem& item) {
                if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(&item))
                    drawn << text->toPlainText();
                else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(&item))
                    drawn << simple->text();
                for (const QGraphicsItem* child : item.childItems())
                    collect(*child);
            };
            collect(*chart);
            QStringList wanted{chart->title()};
            for (const QLegendMarker* marker : chart->legend()->markers())
                wanted << marker->label();
            for (const QString& text : wanted)
                if (!drawn.contains(text))
                    faults << QStringLiteral("%1 \"%2\": drawn shortened, as one of \"%3\"")
                                  .arg(w->objectName(), text, drawn.join(QStringLiteral("\", \"")));
        }
    }
    return faults;
}

} // namespace puckrush::testing
