#pragma once
#include "toolkit/form.h"

namespace puckrush {

class Form1;

class frmAbout : public toolkit::Form {
    Q_OBJECT
public:
    explicit frmAbout(Form1& main);

private:
    Form1& main_;
};

} // namespace puckrush
