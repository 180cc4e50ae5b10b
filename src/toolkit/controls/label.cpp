// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/label.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/units/twips.h"

#include <QMouseEvent>

namespace puckrush::toolkit {

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
    // The text format is set before the first setText(), so the caption is never read as rich
    // text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(caption);
    describeControl(*this);
}

// This hides QLabel::setText() and does not override it, so a call made through a QLabel pointer
// or reference skips renameControl().
void Label::setText(const QString& caption) {
    QLabel::setText(caption);
    renameControl(*this);
}

void Label::setBorder(bool single) {
    setFrameShape(single ? QFrame::Box : QFrame::NoFrame);
    // The width is given in design pixels through linePixels(); followZoom() sets it again after
    // the zoom changes.
    setLineWidth(linePixels(1));
}

void Label::followZoom() {
    setLineWidth(linePixels(1));
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    // Tells clicks_ that a double click happened; the release after it is judged by
    // clicks_.isClick() in mouseReleaseEvent().
    clicks_.doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    // click() is emitted before QLabel handles the release.
    if (clicks_.isClick(*this, *event))
        emit click();
    QLabel::mouseReleaseEvent(event);
}

} // namespace puckrush::toolkit
