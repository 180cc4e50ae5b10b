// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The label.
#include "toolkit/controls/clicks.h"

#include <QLabel>
#include <QString>

namespace puckrush::toolkit {

// Plain text only, so a player's nickname is never read as markup.
class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);
    explicit Label(QWidget* parent) : Label(QString(), parent) {}
    // Sets the caption, which is also the label's name to assistive technology.
    void setText(const QString& caption);
    void setBorder(bool single);
    void followZoom();
  signals:
    void click();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ClickOnRelease clicks_;
};

} // namespace puckrush::toolkit
