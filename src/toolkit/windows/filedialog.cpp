// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/filedialog.h"

#include "toolkit/units/twips.h"
#include "toolkit/windows/modalloops.h"
#include "toolkit/windows/placement.h"

#include <QFileDialog>

namespace puckrush::toolkit {
namespace {

// Qt's own file dialog at the design size: 624 × 408 pixels.
constexpr double designWidth = 9360;
constexpr double designHeight = 6120;

} // namespace

QString askSaveFileName(QWidget& parent, const QString& title, const QString& suggested,
                        const QString& filter) {
    QFileDialog dialog(&parent, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    fitFileDialog(dialog, parent);
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void fitFileDialog(QFileDialog& dialog, const QWidget& over) {
    const QRect room = placement::room(over);
    const QMargins frame = placement::frameOf(dialog);
    const QSize size = QSize(toPixels(designWidth), toPixels(designHeight))
                           .boundedTo(room.size().shrunkBy(frame))
                           .expandedTo(dialog.minimumSizeHint());
    dialog.resize(size);
    QRect outer(QPoint(), size.grownBy(frame));
    outer.moveCenter(placement::outerRect(over).center());
    dialog.move(placement::keptIn(outer, room).topLeft());
}

} // namespace puckrush::toolkit
