#include "results/loose.h"

namespace puckrush {

loose::loose(Form1& main) : main_(main) {}

} // namespace puckrush
