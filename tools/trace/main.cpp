// SPDX-License-Identifier: GPL-3.0-or-later
// puckrush-trace: runs the table engine without a window, for regression tests
// and for studying the game. See the README for the input and output formats.
#include "trace.h"

#include <fcntl.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view usage =
    "usage: puckrush-trace [--help] [--version] [--replay FILE.puckrush] < INPUT.json";

// An argument as it appears in a message: quoted, every byte that is not
// printable ASCII written as \xHH, and at most maxEcho characters of that
// ("..." marks a cut), so the message stays one short printable line.
std::string quoted(std::string_view argument) {
    std::string shown;
    std::size_t at = 0;
    for (; at < argument.size(); ++at) {
        const auto c = static_cast<unsigned char>(argument[at]);
        char one[5] = {char(c), 0};
        if (c == '\\' || c == '\'')
            std::snprintf(one, sizeof one, "\\%c", c);
        else if (c < 0x20 || c >= 0x7f)
            std::snprintf(one, sizeof one, "\\x%02x", c);
        if (shown.size() + std::strlen(one) > puckrush::trace::maxEcho)
            break;
        shown += one;
    }
    return '\'' + shown + '\'' + (at < argument.size() ? "..." : "");
}

// Writes an answer to standard output: 0, or 1 with one line on standard
// error when it cannot be written whole (a full disk, a closed output).
int answer(std::string_view text) {
    std::cout << text;
    if (!std::cout.flush()) {
        std::cerr << "puckrush-trace: cannot write to standard output\n";
        return 1;
    }
    return 0;
}

// The only arguments are --help and --version; each answers and ends the run.
int answerArgument(int argc, char* argv[]) {
    const std::string_view argument = argv[1];
    if (argc == 2 && (argument == "--help" || argument == "-h"))
        return answer(std::string(usage) +
                      "\n"
                      "Runs the Puckrush table engine without a window: reads one JSON object\n"
                      "on standard input and prints one line of JSON for each tick.\n"
                      "See puckrush-trace(1) for the fields.\n\n"
                      "  -h, --help      Show this help and exit.\n"
                      "  -v, --version   Show the version and exit.\n"
                      "  --replay FILE   Print the ticks of the match kept in a replay file\n"
                      "                  (.puckrush) instead, as the game played them.\n");
    if (argc == 2 && (argument == "--version" || argument == "-v"))
        return answer("puckrush-trace " PUCKRUSH_VERSION "\n");
    if (argument == "--replay") {
        if (argc == 3)
            return puckrush::trace::runReplay(argv[2], std::cout, std::cerr);
        std::cerr << "puckrush-trace: --replay takes one file; " << usage << '\n';
        return 2;
    }
    const std::string_view unexpected = argc == 2 ? argument : std::string_view(argv[2]);
    std::cerr << "puckrush-trace: unexpected argument " << quoted(unexpected) << "; " << usage
              << '\n';
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // A reader that leaves early is a failed write, told and ended with 1,
    // not a death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc > 1)
        return answerArgument(argc, argv);
    if (fcntl(0, F_GETFD) == -1) {
        std::cerr << "puckrush-trace: standard input is closed\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    return puckrush::trace::run(std::cin, std::cout, std::cerr);
}
