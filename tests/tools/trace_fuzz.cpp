// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded fuzzing of the trace tool's input: malformed and adversarial JSON made
// from the golden inputs, and replay files (--replay) cut and bent, or no
// regular file at all (a FIFO, a device, a folder, links, a file past the
// limit), each case run through the real binary with a time limit. The contract holds for every
// case: exit 0 with one well-formed line per tick, or exit 2 with one printable line on stderr and
// nothing on stdout; never a crash, never a hang.
//
//   trace_fuzz PATH-TO-puckrush-trace GOLDEN-DIR [CASES [SEED]]
#include "replay/file.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Past this limit the child is killed and the case counts as a hang and as a broken contract.
constexpr auto caseTimeLimit = std::chrono::seconds(20);
// Valid inputs run at most this many ticks, so a slow case is a hang.
constexpr double longestRun = 300;

// Numbers and strings that broke, or could break, a JSON reader or the range
// checks behind it.
const std::vector<std::string> adversarial{
    "1e400",
    "-1e309",
    "1.8e308",
    "-1.8e308",
    "4.9e-324",
    "1e-400",
    "-0",
    "-0.0",
    "0.5",
    "2.5",
    "1e2",
    "3.0",
    "18446744073709551615",
    "18446744073709551616",
    "-9223372036854775808",
    "-9223372036854775809",
    "9223372036854775807",
    "9007199254740993",
    "9.000000000000001e15",
    "9e15",
    "1e12",
    "10000000",
    "10000001",
    "2147483648",
    "-2147483649",
    "1000000000",
    "1000000001",
    "3.40282347e+38",
    "-3.40282347e+38",
    "3.4028235e38",
    "3.4028236e38",
    "1e-45",
    "NaN",
    "Infinity",
    "-Infinity",
    "0x10",
    "01",
    "+1",
    ".5",
    "1.",
    "true",
    "false",
    "null",
    "[]",
    "{}",
    "[1]",
    "[1, 2]",
    "[1, 2, 3]",
    "[1, 2, 3, 4]",
    "[[1, 2, 3]]",
    "[[0, 0, 0]]",
    "[[1e400, 0, 0]]",
    "[[1.5, 0, 0]]",
    "[[-1, 0, 0]]",
    "\"\"",
    "\"3\"",
    "\"\\n\"",
    "\"\\u0000\"",
    "\"\\u001b[2J\\u001b]0;title\\u0007\"",
    "\"\\ud800\"",
    "\"\\udc00\\ud800\"",
    "\"\\u00e9\\u4e2d\"",
    "\"a\\\\b\\\"c\"",
};

// Member names for repeated members and odd fields: names the tool's input uses, plus an empty
// name, control characters, a six-byte name with a NUL after "ticks" (built with an explicit
// length, which a plain literal would cut at the NUL) and a non-ASCII one.
const std::vector<std::string> keys{
    "vars",     "shapes",  "skill", "free",  "games",    "score",
    "ticks",    "moves",   "puckx", "pucky", "puckvx",   "puckvy",
    "p1x",      "p1y",     "p2x",   "hit1",  "goal",     "puck",
    "paddle1",  "paddle2", "",      "\n",    "\x1b[31m", std::string("ticks\0", 6),
    "\xc3\xa9",
};

// Raw bytes no valid input holds: control characters, a broken UTF-8 sequence.
const std::vector<std::string> rawBytes{std::string(1, '\0'),
                                        "\n",
                                        "\r",
                                        "\x1b",
                                        "\x7f",
                                        "\xff",
                                        "\xc3",
                                        "\xed\xa0\x80",
                                        "\"",
                                        "\\",
                                        "{",
                                        "}",
                                        "[",
                                        "]",
                                        ",",
                                        ":",
                                        " ",
                                        "\t",
                                        "\xef\xbb\xbf"};

// Builds one input per call from the seed documents; the same seed and the same seed documents in
// the same order give the same inputs.
class Generator {
  public:
    Generator(std::uint64_t seed, std::vector<std::string> seeds)
        : random_(seed), seeds_(std::move(seeds)) {}

    // Each try starts again from a seed document and applies one to three mutations in a row, each
    // on the previous result; inputs that would run too long are dropped and drawn again.
    std::string next() {
        for (;;) {
            std::string text = pick(seeds_);
            const int mutations = 1 + int(below(3));
            for (int i = 0; i < mutations; ++i) {
                // A mutation that throws leaves the text as it was before it, and the remaining
                // mutations still run.
                try {
                    text = mutate(text);
                } catch (const json::exception&) {
                    // a structural change that does not fit this document
                }
            }
            if (short_enough(text))
                return text;
        }
    }

  private:
    // A value in [0, n); n == 0 gives 0 rather than a division by zero.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }
    // `from` must not be empty: an empty vector would be indexed at 0.
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[below(from.size())];
    }

    std::string mutate(const std::string& text) {
        // Ten equal choices; 6 and 7 both lead to setExtreme and 8 and 9 to setField, so each of
        // those runs two times in ten.
        switch (below(10)) {
        case 0: // cut short
            // Keeps between 0 and all characters, so the text may become empty or stay whole.
            return text.substr(0, below(text.size() + 1));
        case 1: { // drop a stretch
            const std::size_t at = below(text.size() + 1);
            // Removes 1 to 8 characters from `at`, stopping at the end: "abcdef" with at 2 and a
            // draw of 1 becomes "abef"; with at equal to the size nothing goes.
            return text.substr(0, at) + text.substr(std::min(text.size(), at + 1 + below(8)));
        }
        case 2: // a raw byte somewhere
            return insert(text, pick(rawBytes));
        case 3: // an adversarial value somewhere
            return insert(text, pick(adversarial));
        case 4: // a number in the text becomes an adversarial value
            return replaceNumber(text);
        case 5: // a repeated member
            return repeatMember(text);
        case 6:
        case 7: // an extreme state the tool accepts
            return setExtreme(text);
        default: // a field of the document set to something odd
            return setField(text);
        }
    }

    // A float variable, shape or move coordinate set to an edge of the float
    // range: the tool runs, and its output must stay well formed.
    std::string setExtreme(const std::string& text) {
        // Parsing and dumping deeper text would recurse in the JSON library, so it is returned
        // unchanged.
        if (deep(text))
            return text;
        static const std::vector<double> edges{
            3.40282347e+38, -3.40282347e+38, 1e38, -1e38, 1e-45, -0.0, 1e7, -1e7, 16777217, 0.1};
        static const std::vector<std::string> floats{"puckx", "pucky", "puckvx", "puckvy",
                                                     "p1x",   "p1y",   "p1oldx", "p1oldy",
                                                     "p2x",   "p2y",   "p2oldx", "p2oldy"};
        // With exceptions off a parse failure yields a discarded value, which is no object, so
        // text that does not parse comes back unchanged.
        json doc = json::parse(text, nullptr, false);
        if (!doc.is_object())
            return text;
        const double edge = pick(edges);
        switch (below(3)) {
        case 0:
            doc["vars"][pick(floats)] = edge;
            break;
        case 1:
            doc["shapes"][pick(std::vector<std::string>{"puck", "paddle1", "paddle2"})] = {
                edge, pick(edges)};
            break;
        default:
            // Adds a move [tick, x, y] with a tick from 1 to 20; a missing "moves" becomes an
            // array, while one of another type throws and the mutation is dropped in next().
            doc["moves"].push_back({1 + below(20), edge, pick(edges)});
            break;
        }
        // A document without a count gets 1 to 60 ticks so it ends quickly; an existing count is
        // left for short_enough to judge.
        if (!doc.contains("ticks"))
            doc["ticks"] = 1 + below(60);
        return doc.dump();
    }

    // Whether the text nests deeper than a structural change may go: the
    // fuzzer's own JSON writer recurses.
    static bool deep(const std::string& text) {
        // Counts brackets outside strings only; a backslash in a string skips the next character,
        // so an escaped quote does not end the string.
        int depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                // Deeper than 100 open brackets at any point counts as deep, even if they close
                // later.
                if (++depth > 100)
                    return true;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return false;
    }

    std::string insert(const std::string& text, const std::string& what) {
        // Any position from the start to just past the end.
        const std::size_t at = below(text.size() + 1);
        return text.substr(0, at) + what + text.substr(at);
    }

    std::string replaceNumber(const std::string& text) {
        std::vector<std::pair<std::size_t, std::size_t>> numbers;
        for (std::size_t i = 0; i < text.size();) {
            // A text scan, not a JSON one: a run that starts with a digit or '-' and goes on over
            // number characters counts as one number, so digits inside strings count too; in
            // {"ticks": 12} it finds "12".
            if (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') {
                std::size_t end = i + 1;
                while (end < text.size() && std::string_view("0123456789.eE+-").find(text[end]) !=
                                                std::string_view::npos)
                    ++end;
                numbers.emplace_back(i, end - i);
                i = end;
            } else {
                ++i;
            }
        }
        // With no number to replace, the value is inserted instead.
        if (numbers.empty())
            return insert(text, pick(adversarial));
        const auto [at, length] = pick(numbers);
        return text.substr(0, at) + pick(adversarial) + text.substr(at + length);
    }

    std::string repeatMember(const std::string& text) {
        // The first '{' at or after a random offset; none there leaves the text as it is.
        const std::size_t open = text.find('{', below(text.size() + 1));
        if (open == std::string::npos)
            return text;
        const std::string member = "\"" + pick(keys) + "\": " + pick(adversarial) + ", ";
        // The member goes in twice right after the brace, giving a duplicate key; in "{}" the
        // trailing ", " leaves "{..., }", which does not parse.
        return text.substr(0, open + 1) + member + member + text.substr(open + 1);
    }

    // A structural change on a document that parses; on one that does not,
    // a plain text change.
    std::string setField(const std::string& text) {
        if (deep(text))
            return insert(text, pick(adversarial));
        json doc = json::parse(text, nullptr, false);
        if (!doc.is_object())
            return insert(text, pick(adversarial));
        json value = valueOf(pick(adversarial));
        std::string nested;
        switch (below(5)) {
        case 0: { // deep nesting
            // Half the time 1 to 50 levels, otherwise 1 to 100,000; the nesting is only written as
            // text after dumping, through the placeholder string, because dumping real nesting
            // that deep would recurse.
            const std::uint64_t depth = 1 + below(below(2) ? 50 : 100'000);
            nested = std::string(depth, '[') + std::string(depth, ']');
            value = "@nested@";
            break;
        }
        case 1: // many moves, in no order
            value = json::array();
            // Up to 2999 moves with ticks from 1 to 400 in random order, x below 4000 and y below
            // 6000.
            for (std::uint64_t i = 0, n = below(3000); i < n; ++i)
                value.push_back({1 + below(400), double(below(4000)), double(below(6000))});
            doc["moves"] = value;
            return doc.dump();
        default:
            break;
        }
        const std::string key = pick(keys);
        // Half the time, when "vars" is an object, the field goes inside it rather than at the
        // top.
        if (below(2) && doc.contains("vars") && doc["vars"].is_object())
            doc["vars"][key] = value;
        else
            doc[key] = value;
        std::string result = doc.dump();
        if (!nested.empty())
            result.replace(result.find("\"@nested@\""), 10, nested);
        return result;
    }

    static json valueOf(const std::string& text) {
        json v = json::parse(text, nullptr, false);
        // Values that are no JSON, such as NaN, Infinity or 0x10, go in as JSON strings holding
        // that text.
        return v.is_discarded() ? json(text) : v;
    }

    // A case the tool accepts must end soon: a long run is legitimate, and
    // not what this test looks for.
    static bool short_enough(const std::string& text) {
        const json doc = json::parse(text, nullptr, false);
        // Without a numeric tick count the input cannot run long, so it is kept.
        if (!doc.is_object() || !doc.contains("ticks") || !doc["ticks"].is_number())
            return true;
        const double ticks = doc["ticks"].get<double>();
        // Counts above 300 up to 10,000,000 are drawn again; larger ones are kept, and the
        // adversarial list holds 10000000 and 10000001 on either side of that line.
        return ticks <= longestRun || ticks > 10'000'000;
    }

    std::mt19937_64 random_;
    std::vector<std::string> seeds_;
};

// `code` holds the exit status, the signal number when Signalled, or -1 when fork failed.
struct Outcome {
    enum class End { Exited, Signalled, TimedOut } end;
    int code = 0;
    std::string out, err;
};

std::string slurp(const fs::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the child ends within `limit`: its pidfd turns readable when it
// does. Without a pidfd the wait is left to the test's own time limit.
bool endsWithin(pid_t child, std::chrono::milliseconds limit) {
    // Through syscall(): Debian 12's <sys/pidfd.h> declares pidfd_open for C only.
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    // Without a pidfd no limit is kept here, and the waitpid in runTool blocks until the child
    // ends.
    if (ended < 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd watch{ended, POLLIN, 0};
    int ready = 0;
    do {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Each try waits only for the time left, never below 0; a signal that interrupts poll
        // leads to another try with the time recomputed.
        ready = poll(&watch, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    } while (ready < 0 && errno == EINTR);
    close(ended);
    // 0 means the time ran out; a poll error other than EINTR also returns false, so the child is
    // then killed as a hang.
    return ready > 0;
}

// The tool on `input` as its standard input, or, given `replay`, on that
// file by --replay with an empty standard input.
Outcome runTool(const std::string& tool, const std::string& input, const fs::path& scratch,
                const std::string& replay = {}) {
    // The same three files serve every case; the child truncates out and err, and in is rewritten
    // before each fork.
    const fs::path in = scratch / "in", out = scratch / "out", err = scratch / "err";
    // For --replay the input file is written empty, so standard input is at its end at once.
    std::ofstream(in, std::ios::binary) << (replay.empty() ? input : std::string());
    const pid_t child = fork();
    if (child == 0) {
        const int i = open(in.c_str(), O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Status 127 when redirecting fails, which then shows up as a broken contract with "exit
        // status 127".
        if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
            _exit(127);
        if (replay.empty())
            execl(tool.c_str(), tool.c_str(), static_cast<char*>(nullptr));
        else
            execl(tool.c_str(), tool.c_str(), "--replay", replay.c_str(),
                  static_cast<char*>(nullptr));
        // Only reached when execl fails.
        _exit(127);
    }
    Outcome result{Outcome::End::Exited, 0, {}, {}};
    // Fork failure reports as Exited with code -1, which contractBroken counts as a wrong exit
    // status.
    if (child < 0) {
        result.code = -1;
        return result;
    }
    int status = 0;
    if (!endsWithin(child, caseTimeLimit)) {
        kill(child, SIGKILL);
        // Reaps the killed child; on a timeout out and err stay unread.
        waitpid(child, &status, 0);
        result.end = Outcome::End::TimedOut;
        return result;
    }
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        result.end = Outcome::End::Signalled;
        result.code = WTERMSIG(status);
    } else {
        result.code = WEXITSTATUS(status);
    }
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

// Empty when the tool kept its contract, else what went wrong.
std::string contractBroken(const Outcome& o) {
    if (o.end == Outcome::End::TimedOut)
        return "no answer within the time limit";
    if (o.end == Outcome::End::Signalled)
        return "killed by signal " + std::to_string(o.code);
    // A refusal must leave stdout empty and put exactly one line on stderr, starting with the
    // tool's prefix, with only printable ASCII before its final line break.
    if (o.code == 2) {
        if (!o.out.empty())
            return "refused, yet wrote to stdout";
        if (o.err.empty() || o.err.back() != '\n' || !o.err.starts_with("puckrush-trace: "))
            return "refused without one line on stderr";
        for (std::size_t i = 0; i + 1 < o.err.size(); ++i)
            if (o.err[i] < 0x20 || o.err[i] > 0x7e)
                return "stderr holds a byte that is no printable character";
        return {};
    }
    if (o.code != 0)
        return "exit status " + std::to_string(o.code);
    if (!o.err.empty())
        return "accepted, yet wrote to stderr";
    std::istringstream lines(o.out);
    // Ticks must be numbered 1, 2, 3 and on, one line each, with no gap or repeat.
    long long tick = 0;
    for (std::string line; std::getline(lines, line);) {
        const json l = json::parse(line, nullptr, false);
        if (l.is_discarded() || !l.is_object())
            return "an output line is no JSON object";
        // Each line needs exactly 7 members, 15 vars, 3 shapes and 2 scores, an array of cues and
        // an integer count of beeps.
        if (!l.contains("tick") || l["tick"] != ++tick || l.size() != 7 || l["vars"].size() != 15 ||
            l["shapes"].size() != 3 || l["score"].size() != 2 || !l["cues"].is_array() ||
            !l["beeps"].is_number_integer())
            return "an output line lacks its fields";
    }
    // An empty stdout with exit 0 passes: a run of no ticks writes no line.
    if (!o.out.empty() && o.out.back() != '\n')
        return "the output does not end with a line break";
    return {};
}

std::string printable(const std::string& text) {
    // Cut to 400 bytes plus "...", then written as one JSON string with ASCII escapes and invalid
    // UTF-8 replaced, so each report stays on one printable line.
    const std::string shown = text.size() > 400 ? text.substr(0, 400) + "..." : text;
    return json(shown).dump(-1, ' ', true, json::error_handler_t::replace);
}

// Replay files: valid ones, then cut, bent and spliced, then what is no
// regular file. Each is a path to hand to --replay.
class ReplayFiles {
  public:
    // Eight valid recordings: 50 to 299 ticks, paddle samples from tick 1 on steps of 1 to 4
    // ticks, x below 3400, y from 2880 to 5879, and one change at the middle tick.
    ReplayFiles(std::uint64_t seed, const fs::path& folder) : random_(seed), folder_(folder) {
        for (int n = 0; n < 8; ++n) {
            puckrush::replay::Recording r;
            r.ticks = 50 + static_cast<std::int64_t>(random_() % 250);
            for (std::int64_t t = 1; t <= r.ticks;
                 t += 1 + static_cast<std::int64_t>(random_() % 4))
                r.paddle.push_back({t,
                                    {static_cast<float>(random_() % 3400),
                                     static_cast<float>(2880 + random_() % 3000)}});
            r.changes = {{r.ticks / 2, {static_cast<int>(random_() % 101), n % 2 == 0, 3}}};
            valid_.push_back(
                puckrush::replay::fileText({1, "Ada", "Cow", "2026-01-01T00:00:00Z"}, r));
        }
    }

    std::string next(long i) {
        // Names cycle through case0 to case7; whatever is there, be it a file, folder, FIFO or
        // link, is removed first so one kind does not turn into the next.
        const fs::path file = folder_ / ("case" + std::to_string(i % 8) + ".puckrush");
        std::error_code ignored;
        fs::remove_all(file, ignored);
        std::string text = valid_[random_() % valid_.size()];
        // i % 10 picks the kind, so each run of ten cases covers every kind once.
        switch (i % 10) {
        case 0:
            break; // valid
        case 1:
            // Keeps 0 to size - 1 bytes, so the file is always shorter than valid.
            text.resize(random_() % text.size());
            break;
        case 2:
        case 3:
            // The bound is drawn again on each pass, so a small, varying number of bytes at random
            // places get random values.
            for (int k = 0; k < 1 + static_cast<int>(random_() % 4); ++k)
                text[random_() % text.size()] = static_cast<char>(random_());
            break;
        case 4:
            // Splices a whole valid file into another at a random place.
            text.insert(random_() % text.size(), valid_[random_() % valid_.size()]);
            break;
        case 5:
            // When no FIFO can be made, the valid text is written as a plain file below.
            if (mkfifo(file.c_str(), 0644) == 0)
                return file;
            break;
        case 6:
            // A device node can only be made as root; otherwise a folder takes its place.
            if (mknod(file.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0)
                return file; // root only
            fs::create_directory(file);
            return file;
        case 7: {
            const fs::path fifo = folder_ / "fifo";
            fs::remove(fifo, ignored);
            mkfifo(fifo.c_str(), 0644);
            // The link leads either to a FIFO that no one writes to or to a path that does not
            // exist.
            fs::create_symlink(random_() % 2 ? fifo : folder_ / "nowhere", file);
            return file;
        }
        case 8:
            std::ofstream(file, std::ios::binary) << text;
            // Grows the file past the limit by 1 to 100 bytes; the added bytes are zeros.
            fs::resize_file(file, puckrush::replay::maxFileBytes + 1 + random_() % 100);
            return file;
        case 9:
            // This path is never created.
            return (folder_ / "missing.puckrush").string();
        }
        // Kinds 0 to 4, and kind 5 when mkfifo failed, end here as regular files.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

  private:
    std::mt19937_64 random_;
    fs::path folder_;
    std::vector<std::string> valid_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: trace_fuzz PATH-TO-puckrush-trace GOLDEN-DIR [CASES [SEED]]\n";
        return 2;
    }
    const std::string tool = argv[1];
    // A count that atol cannot read gives 0 JSON cases; the replay cases still run.
    const long cases = argc > 3 ? std::atol(argv[3]) : 200;
    // Without a seed on the command line every run draws the same cases.
    const std::uint64_t seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 20261213;

    // Built-in seeds keep the generator's list non-empty even when the folder holds no .json file.
    std::vector<std::string> seeds{"{}", R"({"ticks": 0})",
                                   R"({"score": [8, 8], "games": 9, "free": 1, "ticks": 2})"};
    for (const auto& entry : fs::directory_iterator(argv[2]))
        if (entry.path().extension() == ".json")
            seeds.push_back(slurp(entry.path()));

    std::string folder = (fs::temp_directory_path() / "trace_fuzz.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer of `folder`.
    const char* made = mkdtemp(folder.data());
    if (!made) {
        std::perror("trace_fuzz: mkdtemp");
        return 1;
    }
    const fs::path scratch(made);

    Generator generate(seed, seeds);
    long accepted = 0, refused = 0, broken = 0, crashes = 0, hangs = 0, slowestCase = 0;
    std::chrono::steady_clock::duration slowest{};
    // What broke the contract, counted; empty when the run kept it.
    const auto judge = [&](const Outcome& o) {
        // Crashes and hangs are counted apart, and also in `broken`, since contractBroken reports
        // both.
        crashes += o.end == Outcome::End::Signalled ? 1 : 0;
        hangs += o.end == Outcome::End::TimedOut ? 1 : 0;
        std::string fault = contractBroken(o);
        broken += fault.empty() ? 0 : 1;
        return fault;
    };
    for (long i = 0; i < cases; ++i) {
        const std::string input = generate.next();
        const auto start = std::chrono::steady_clock::now();
        const Outcome o = runTool(tool, input, scratch);
        const auto took = std::chrono::steady_clock::now() - start;
        // Only JSON cases are timed; replay cases do not count toward the slowest.
        if (took > slowest) {
            slowest = took;
            slowestCase = i;
        }
        const std::string fault = judge(o);
        if (!fault.empty()) {
            std::cout << "case " << i << ": " << fault << "\n  input: " << printable(input)
                      << "\n  stderr: " << printable(o.err) << '\n';
        } else if (o.code == 0) {
            ++accepted;
        } else {
            ++refused;
        }
    }
    // Replay files through --replay: half as many cases again.
    ReplayFiles files(seed, scratch);
    // At least 50 cases, so each of the ten replay kinds runs at least five times.
    const long replayCases = std::max(cases / 2, 50L);
    long replaysRead = 0;
    for (long i = 0; i < replayCases; ++i) {
        const std::string path = files.next(i);
        const Outcome o = runTool(tool, {}, scratch, path);
        const std::string fault = judge(o);
        if (!fault.empty()) {
            std::cout << "replay case " << i << ": " << fault << "\n  stderr: " << printable(o.err)
                      << '\n';
        } else if (o.code == 0) {
            ++replaysRead;
        }
    }
    std::cout << replayCases << " replay files: " << replaysRead << " traced\n";
    // Valid files come only from kind 0 and a failed mkfifo, so if none of them was traced with
    // exit 0 the run fails, even when every refusal kept the contract.
    if (replaysRead == 0) {
        std::cout << "no valid replay file was traced\n";
        ++broken;
    }
    // The scratch folder, with its FIFOs, links and case files, goes only here, after both loops.
    fs::remove_all(scratch);
    std::cout << cases << " cases (seed " << seed << "): " << accepted << " accepted, " << refused
              << " refused, " << broken << " broke the contract (" << crashes << " crashes, "
              << hangs << " hangs); the slowest, case " << slowestCase << ", took "
              << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms\n";
    // 1 for any broken contract; 2 is kept for a wrong command line.
    return broken == 0 ? 0 : 1;
}
