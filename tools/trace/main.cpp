// puckrush-trace: runs the table engine without a window, for regression tests
// and for studying the game. See the README for the input and output formats.
#include "trace.h"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    return puckrush::trace::run(std::cin, std::cout, std::cerr);
}
