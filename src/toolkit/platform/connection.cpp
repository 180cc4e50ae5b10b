// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/platform/connection.h"

#include <QByteArray>
#include <QtGlobal>

namespace puckrush::toolkit {

namespace {
constexpr const char* noSharedMemory = "QT_XCB_NO_MITSHM";
// Records whether this code set the variable, so that only a value it set itself is removed later.
bool setHere = false;
} // namespace

void chooseFrameUpload() {
    if (qEnvironmentVariableIsSet(noSharedMemory))
        return;
    // qputenv reports failure as false, which leaves setHere false.
    setHere = qputenv(noSharedMemory, QByteArrayLiteral("1"));
}

void frameUploadChosen() {
    if (setHere)
        qunsetenv(noSharedMemory);
    // Cleared, so a second call does nothing.
    setHere = false;
}

} // namespace puckrush::toolkit
