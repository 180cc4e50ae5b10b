// SPDX-License-Identifier: GPL-3.0-or-later
// The replay file: written and read back whole; every other text refused with
// one reason; and the reader fuzzed: 10,000 generated files a run, from
// valid ones cut, spliced and bent, plus what is no regular file (a FIFO, a
// device, a folder, links to them and to nowhere) and files too large, none
// of which is ever opened, waited on, or read past the limit.
#include "replay/codec.h"
#include "replay/file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace puckrush;
using namespace puckrush::replay;
namespace fs = std::filesystem;

namespace {

Recording sample(unsigned seed) {
    std::mt19937 random(seed);
    Recording r;
    r.start.settings = {static_cast<int>(random() % 101), seed % 2 == 0, 5};
    r.ticks = 200 + random() % 2000;
    float x = 1680, y = 5160;
    for (std::int64_t t = 1; t <= r.ticks; t += 1 + random() % 3) {
        x += static_cast<float>(static_cast<int>(random() % 31) - 15) * 15;
        y += static_cast<float>(static_cast<int>(random() % 31) - 15) * 15;
        r.paddle.push_back({t, {x, y}});
    }
    r.changes = {{r.ticks / 2, {10, true, 5}}};
    r.pauses = {r.ticks / 3};
    r.final = {2, 5};
    return r;
}

const Header header{.engine = engineVersion,
                    .nickname = "Ada",
                    .opponent = "Wilfo's Grandpa",
                    .date = "2026-03-01T09:17:42Z"};

// A folder of the test's own, taken away at the end.
struct Folder {
    fs::path path;
    Folder() {
        std::string name = (fs::temp_directory_path() / "puckrush-replay-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string write(const std::string& name, std::string_view bytes) const {
        const fs::path file = path / name;
        // A new file each time: rewriting one in place makes some file
        // systems write it to disk at once.
        std::error_code ignored;
        fs::remove(file, ignored);
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file.string();
    }
};

} // namespace

TEST(ReplayFile, ReadsBackWhatItWrites) {
    const Folder folder;
    const Recording r = sample(1);
    const std::string text = fileText(header, r);
    EXPECT_EQ(text.find('\n'), text.size() - 1); // one line
    std::string why;
    const auto read = readFile(folder.write("match.puckrush", text), &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->header, header);
    EXPECT_EQ(read->recording, r);
    // A nickname with quotes and escapes is kept as it was.
    Header odd = header;
    odd.nickname = "A \"b\" \\ c\t";
    EXPECT_EQ(parseFile(fileText(odd, r))->header, odd);
}

TEST(ReplayFile, RefusesEverythingElseWithAReason) {
    const Recording r = sample(2);
    const std::string good = fileText(header, r);
    const std::string input = good.substr(good.find("\"input\": \"") + 10);
    const std::string packed = input.substr(0, input.find('"'));
    const auto with = [&](const std::string& fields) {
        return "{\"puckrush-replay\": 1, \"engine\": 1, " + fields + "}";
    };
    const std::string names =
        "\"nickname\": \"Ada\", \"opponent\": \"Cow\", \"date\": \"2026-01-01T00:00:00Z\"";
    const std::vector<std::string> bad{
        "",
        "[]",
        "{}",
        "null",
        good.substr(0, good.size() / 2),
        with(names),                                                                  // no input
        with(names + ", \"input\": \"" + packed + "\", \"extra\": 1"),                // unknown key
        with(names + ", \"input\": \"" + packed + "\", \"input\": \"\""),             // twice
        with(names + ", \"input\": \"" + packed.substr(1) + "\""),                    // not base 64
        with(names + ", \"input\": \"" + packed.substr(0, packed.size() - 8) + "\""), // cut
        with(names + ", \"input\": [\"" + packed + "\"]"),
        with(names + ", \"input\": {\"a\": 1}"),
        with(names + ", \"input\": 3"),
        with("\"nickname\": \"" + std::string(65, 'a') +
             "\", \"opponent\": \"Cow\", \"date\": \"x\", \"input\": \"" + packed + "\""),
        "{\"puckrush-replay\": 2, \"engine\": 1, " + names + ", \"input\": \"" + packed + "\"}",
        "{\"puckrush-replay\": 1, \"engine\": 2, " + names + ", \"input\": \"" + packed + "\"}",
        "{\"puckrush-replay\": 1, \"engine\": 1.5, " + names + ", \"input\": \"" + packed + "\"}",
        "{\"puckrush-replay\": 1, \"engine\": 99999999999999999999, " + names + ", \"input\": \"" +
            packed + "\"}",
        good + "{}",
    };
    for (const std::string& text : bad) {
        std::string why;
        EXPECT_FALSE(parseFile(text, &why)) << text.substr(0, 120);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
}

TEST(ReplayFile, OnlyARegularFileIsOpened) {
    const Folder folder;
    const std::string good = folder.write("good.puckrush", fileText(header, sample(3)));
    const fs::path fifo = folder.path / "fifo.puckrush";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path device = folder.path / "device.puckrush";
    const bool root = ::mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    fs::create_directory(folder.path / "folder.puckrush");
    fs::create_symlink(fifo, folder.path / "to-fifo.puckrush");
    fs::create_symlink(folder.path / "none", folder.path / "to-nothing.puckrush");
    fs::create_symlink(good, folder.path / "to-good.puckrush");
    // Past the limit, as a sparse file: never read.
    const std::string huge = folder.write("huge.puckrush", "");
    fs::resize_file(huge, maxFileBytes + 1);
    for (const char* name :
         {"fifo.puckrush", "device.puckrush", "folder.puckrush", "to-fifo.puckrush",
          "to-nothing.puckrush", "huge.puckrush", "missing.puckrush"}) {
        if (std::string(name) == "device.puckrush" && !root)
            continue;
        std::string why;
        EXPECT_FALSE(readFile((folder.path / name).string(), &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
    EXPECT_TRUE(readFile((folder.path / "to-good.puckrush").string()));
}

// 10,000 files made from valid ones by the ways files go wrong: cut short,
// bytes changed, a piece of another file spliced in, the input's base 64 or
// its packed bytes bent. Each is read whole or refused with a reason; one
// that reads is a replay that writes back to a file that reads the same.
TEST(ReplayFile, FuzzedFilesAreReadOrRefusedNeverMisread) {
    const Folder folder;
    std::vector<std::string> valid;
    for (unsigned seed = 1; seed <= 20; ++seed)
        valid.push_back(fileText(header, sample(seed)));
    std::mt19937 random(20261214);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    int read = 0;
    for (int n = 0; n < 10'000; ++n) {
        std::string text = valid[pick(valid.size())];
        switch (n % 6) {
        case 0: // cut short
            text.resize(pick(text.size()));
            break;
        case 1: // a few bytes changed
            for (std::size_t k = 0, count = 1 + pick(4); k < count; ++k)
                text[pick(text.size())] = static_cast<char>(random());
            break;
        case 2: { // a piece of another file spliced in
            const std::string& other = valid[pick(valid.size())];
            const std::size_t from = pick(other.size());
            text.insert(pick(text.size()), other.substr(from, pick(other.size() - from) + 1));
            break;
        }
        case 3: { // the input's base 64 bent: a letter changed
            const std::size_t at = text.find("\"input\": \"") + 10 + pick(100);
            text[at] = "AZaz09+/="[pick(9)];
            break;
        }
        case 4: { // the packed bytes bent, then deflated and put back as base 64
            const auto file = parseFile(text);
            std::string bytes = encode(file->recording);
            bytes[pick(bytes.size())] = static_cast<char>(random());
            const std::string packed = deflate(bytes);
            std::string b64;
            static constexpr char letters[] =
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
            for (std::size_t i = 0; i < packed.size(); i += 3) {
                const std::size_t m = std::min<std::size_t>(3, packed.size() - i);
                std::uint32_t v = 0;
                for (std::size_t k = 0; k < 3; ++k)
                    v = (v << 8) | (k < m ? static_cast<std::uint8_t>(packed[i + k]) : 0u);
                for (std::size_t k = 0; k < 4; ++k)
                    b64 += k <= m ? letters[(v >> (18 - 6 * k)) & 0x3f] : '=';
            }
            const std::size_t from = text.find("\"input\": \"") + 10;
            text.replace(from, text.find('"', from) - from, b64);
            break;
        }
        case 5: // bytes that are no text at all
            for (char& c : text)
                if (pick(50) == 0)
                    c = static_cast<char>(0x80 + pick(0x80));
            break;
        }
        std::string name = std::to_string(n % 50);
        name += ".puckrush";
        const std::string path = folder.write(name, text);
        std::string why;
        const auto file = readFile(path, &why);
        if (!file) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        ++read;
        const auto again = parseFile(fileText(file->header, file->recording));
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *file);
    }
    // Some bent files still hold a replay (a changed date, a spliced-in
    // blank), most do not.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 5'000);
}
