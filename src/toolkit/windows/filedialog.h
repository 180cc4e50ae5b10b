// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialog a window asks a file name with. The desktop's own dialog,
// where Qt uses one, keeps the desktop's size. Qt's own dialog is drawn at
// the game's size (its fonts and measures follow the zoom), so it is made as
// large as at the design size times the zoom, within the screen, and opens
// over the window that asks, wholly on that window's screen, title bar
// included.
#include <QString>

class QFileDialog;
class QWidget;

namespace puckrush::toolkit {

// The name of a file to write, asked over `parent`; empty if the player cancels.
// The program's quit keys (those of an action with QAction::QuitRole) work
// in the dialog too: it closes, empty, and the action is triggered after.
QString askSaveFileName(QWidget& parent, const QString& title, const QString& suggested,
                        const QString& filter);

// The folder a file dialog starts in: the documents folder where there is
// one, else home; never the working folder.
QString startFolder();

// The name of an existing file to read, asked over `parent` from `folder`;
// empty if the player cancels. The quit keys work as above.
QString askOpenFileName(QWidget& parent, const QString& title, const QString& folder,
                        const QString& filter);

// Sizes and places Qt's own dialog over `over`, as askSaveFileName does
// before the dialog opens.
void fitFileDialog(QFileDialog& dialog, const QWidget& over);

} // namespace puckrush::toolkit
