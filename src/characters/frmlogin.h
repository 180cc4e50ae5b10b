/*
 * A toolkit Form whose only state is a reference to a Form1, bound once at construction.
 */
#pragma once
#include "toolkit/form.h"

namespace puckrush {

class Form1;

class frmLogin : public toolkit::Form {
    Q_OBJECT
public:
    explicit frmLogin(Form1& main);

private:
    Form1& main_;
};

} // namespace puckrush
