/*
 * Stores the Form1 reference given at construction; that Form1 must outlive this form.
 */
#include "characters/frmlogin.h"

namespace puckrush {

frmLogin::frmLogin(Form1& main) : main_(main) {}

} // namespace puckrush
