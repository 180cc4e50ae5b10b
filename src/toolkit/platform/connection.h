// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window system's connection sends frames, chosen around the making
// of the application object.
//
// On X11 the frames go through the connection's socket, not through shared
// memory. A frame of the table is a few small squares; with shared memory Qt
// waits for the X server to be done with a square it sent before painting
// over it, a round trip each frame that wakes both the game and its X reader
// thread. Through the socket the squares cost a few kilobytes and no answer.
// Whoever sets QT_XCB_NO_MITSHM either way keeps their choice.
namespace puckrush::toolkit {

// Before the application object exists (its X connection reads the choice
// once, as it opens).
void chooseFrameUpload();
// Once it exists: the environment is as it was, so that the programs the game
// starts inherit nothing.
void frameUploadChosen();

} // namespace puckrush::toolkit
