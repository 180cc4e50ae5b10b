// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The horizontal scroll bar.
#include <QScrollBar>

namespace puckrush::toolkit {

class HScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    explicit HScrollBar(QWidget* parent = nullptr);
    void setSmallChange(int step) { setSingleStep(step); }
    void setLargeChange(int step) { setPageStep(step); }
  signals:
    // Every change of the value, by the user or by setValue().
    void change();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace puckrush::toolkit
