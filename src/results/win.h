#pragma once
#include "toolkit/form.h"

namespace puckrush {

class Form1;

class Win : public toolkit::Form {
    Q_OBJECT
public:
    explicit Win(Form1& main);

private:
    Form1& main_;
};

} // namespace puckrush
