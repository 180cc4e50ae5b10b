// SPDX-License-Identifier: GPL-3.0-or-later
// puckrush-trace: runs the table engine without a window, for regression tests
// and for studying the game. See the README for the input and output formats.
#include "trace.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view usage = "usage: puckrush-trace [--help] [--version] < INPUT.json";

// The only arguments are --help and --version; each answers and ends the run.
int answerArgument(int argc, char* argv[]) {
    const std::string_view argument = argv[1];
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        std::cout << usage << "\n"
                  << "Runs the Puckrush table engine without a window: reads one JSON object\n"
                     "on standard input and prints one line of JSON for each tick.\n"
                     "See puckrush-trace(1) for the fields.\n\n"
                     "  -h, --help     Show this help and exit.\n"
                     "  -v, --version  Show the version and exit.\n";
        return 0;
    }
    if (argc == 2 && (argument == "--version" || argument == "-v")) {
        std::cout << "puckrush-trace " << PUCKRUSH_VERSION << '\n';
        return 0;
    }
    const std::string_view unexpected = argc == 2 ? argument : std::string_view(argv[2]);
    std::cerr << "puckrush-trace: unexpected argument '" << unexpected << "'; " << usage << '\n';
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1)
        return answerArgument(argc, argv);
    std::ios::sync_with_stdio(false);
    return puckrush::trace::run(std::cin, std::cout, std::cerr);
}
