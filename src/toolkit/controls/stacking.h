// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The overlap order of a window's controls.
class QWidget;

namespace puckrush::toolkit {

// Raises the controls with a window of their own (buttons, lists, boxes, bars,
// picture boxes) above images, labels, shapes and lines among the children of
// `parent`, keeping each group's own order.
void raiseWindowedControls(QWidget& parent);

} // namespace puckrush::toolkit
