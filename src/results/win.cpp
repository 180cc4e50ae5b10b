#include "results/win.h"

namespace puckrush {

Win::Win(Form1& main) : main_(main) {}

} // namespace puckrush
