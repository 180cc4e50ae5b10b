// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game says to a screen reader of its own accord: a goal, the end
// of a match, a pause. The announcer is a notification in the accessibility
// tree, drawn as nothing; each announcement becomes its name and it shows
// anew, so AT-SPI sends the name's change and the showing of a notification,
// which screen readers speak whatever has the focus.
#include <QString>
#include <QWidget>

namespace puckrush::toolkit {

class Announcer : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
  signals:
    // After each announcement, with its words.
    void announced(const QString& text);
};

} // namespace puckrush::toolkit
