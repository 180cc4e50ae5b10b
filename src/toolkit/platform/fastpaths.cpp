// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/platform/fastpaths.h"

#include <QtGlobal>

namespace puckrush::toolkit {

bool x11FastPaths() {
#if PUCKRUSH_X11
    // An unset or non-numeric variable reads as 0, which keeps the paths on; any nonzero integer
    // turns them off.
    return qEnvironmentVariableIntValue("PUCKRUSH_NO_X11") == 0;
#else
    return false;
#endif
}

} // namespace puckrush::toolkit
