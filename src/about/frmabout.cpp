#include "about/frmabout.h"

namespace puckrush {

frmAbout::frmAbout(Form1& main) : main_(main) {}

} // namespace puckrush
