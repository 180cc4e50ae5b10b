// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the keyboard on what the player can see. A control of a window's client
// area that lies wholly outside its visible part (the options panel below a
// shrunk window) takes no focus, by Tab, by the arrow keys or by assistive
// technology; when the window shrinks over the focused control, the focus moves
// on to the next control in sight. Controls in sight keep their own focus policy.
#include <QObject>

class QWidget;

namespace puckrush::toolkit {

class FocusInSight : public QObject {
    Q_OBJECT
  public:
    // Watches `client` and its controls; a child of `client`.
    explicit FocusInSight(QWidget& client);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool inSight(const QWidget& control) const;
    void refresh();
    void moveFocusIntoSight();

    QWidget& client_;
};

} // namespace puckrush::toolkit
