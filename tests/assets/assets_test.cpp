// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the files the game ships: every cue path names a recording in the
// sounds folder, every recording and built-in sound is plain 16-bit mono PCM
// that the platform player takes, and every picture loads at its box size.
#include "sound/cues.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSize>
#include <QString>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sounds folder, taken from the PUCKRUSH_SOUNDS_DIR macro.
const fs::path soundsDir{PUCKRUSH_SOUNDS_DIR};

// What the test reads from a WAV file: the format chunk and the sample data.
struct WavInfo {
    // The format code from the fmt chunk: 1 is PCM; the rows below also use 3 for float samples
    // and 0xFFFE for the extensible header.
    int formatTag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    // The data chunk's declared size in bytes, pad byte not included.
    std::uint32_t dataBytes = 0;
    int peak = 0; // largest absolute 16-bit sample; 0 unless 16-bit PCM

    // Length is data bytes over bytes per frame over the rate; for example, 4 bytes of mono 16-bit
    // audio at 22050 Hz is 4 / 2 / 22050 = 2/22050 s. It is 0.0 when the format gives no frame
    // size or rate.
    double seconds() const {
        const int frameBytes = channels * bitsPerSample / 8;
        return frameBytes > 0 && sampleRate > 0
                   ? static_cast<double>(dataBytes) / frameBytes / sampleRate
                   : 0.0;
    }
};

// Reads width bytes at at as a little-endian number, folding from the last byte down; for example,
// the bytes 00 10 give 0x1000 = 4096. It checks no bounds, so callers must keep at + width within
// bytes.
std::uint32_t le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Walks the RIFF chunks of a WAVE file; nullopt unless a "fmt " and a "data"
// chunk lie wholly inside it.
std::optional<WavInfo> parseWav(const std::string& bytes) {
    // The 12-byte header is "RIFF", the overall size and "WAVE"; the overall size itself is not
    // checked.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each chunk starts with an 8-byte header: a four-letter id and a little-endian size.
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Written as a subtraction so that a huge declared size cannot overflow; body never
        // exceeds bytes.size() because at + 8 does not.
        if (size > bytes.size() - body)
            return std::nullopt;
        if (id == "fmt ") {
            // A fmt body needs at least 16 bytes; the byte rate and block align at offsets 8 and
            // 12 are skipped.
            if (size < 16)
                return std::nullopt;
            info.formatTag = static_cast<int>(le(bytes, body, 2));
            info.channels = static_cast<int>(le(bytes, body + 2, 2));
            info.sampleRate = static_cast<int>(le(bytes, body + 4, 4));
            info.bitsPerSample = static_cast<int>(le(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            // A data chunk before any fmt chunk makes the file refused.
            if (!haveFormat)
                return std::nullopt;
            info.dataBytes = static_cast<std::uint32_t>(size);
            // The peak is scanned only for 16-bit PCM, two bytes at a time, and a trailing odd
            // byte is ignored.
            if (info.formatTag == 1 && info.bitsPerSample == 16) {
                for (std::size_t i = 0; i + 1 < size; i += 2) {
                    const auto sample = static_cast<std::int16_t>(le(bytes, body + i, 2));
                    info.peak = std::max(info.peak, std::abs(static_cast<int>(sample)));
                }
            }
            // Stops at the first data chunk; any chunks after it are not read.
            return info;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    // Reached when the chunks run out before a data chunk.
    return std::nullopt;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which
// parseWav refuses.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a Qt resource path such as ":/builtin/tick.wav"; a failure to open gives an empty string.
std::string readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

// Lowers ASCII letters, passing each char as unsigned char so that bytes above 127 are not given
// to tolower as negative values.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The WAV files directly in the sounds folder, with the extension matched regardless of case,
// sorted so that failures are reported in a steady order.
std::vector<fs::path> wavFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(soundsDir))
        if (entry.is_regular_file() && lower(entry.path().extension().string()) == ".wav")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The format the platform player is given: plain PCM, 16 bits, one channel.
// Says what is wrong with it, or nothing.
QString unplayable(const std::optional<WavInfo>& wav, double maxSeconds) {
    // The rules are checked in order, and only the first one broken is reported.
    if (!wav)
        return "no RIFF/WAVE file with fmt and data chunks";
    if (wav->formatTag != 1)
        return QString("format %1, not WAVE_FORMAT_PCM").arg(wav->formatTag);
    if (wav->bitsPerSample != 16 || wav->channels != 1)
        return QString("%1 bits, %2 channels").arg(wav->bitsPerSample).arg(wav->channels);
    if (wav->sampleRate != 22050 && wav->sampleRate != 44100)
        return QString("sampled at %1 Hz").arg(wav->sampleRate);
    if (wav->dataBytes == 0)
        return "holds no samples";
    // The length must be strictly below maxSeconds.
    if (wav->seconds() >= maxSeconds)
        return QString("lasts %1 s, at most %2 s").arg(wav->seconds()).arg(maxSeconds);
    // A peak of 0 means every sample is zero.
    if (wav->peak == 0)
        return "silent";
    return {};
}

// --- The header reader itself, on hand-made headers -------------------------

std::string chunk(std::string_view id, const std::string& body) {
    // Builds a chunk: the id, the body's size as four little-endian bytes, the body, then a zero
    // pad byte when the size is odd; the pad is not counted in the size.
    std::string out(id);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(body.size() >> (8 * i) & 0xff);
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

// A 16-byte fmt body; the byte rate and block align are derived, so 22050 Hz mono 16-bit gives a
// byte rate of 44100 and a block align of 2.
std::string fmtBody(int tag, int channels, int rate, int bits) {
    std::string body;
    auto put = [&body](std::uint32_t v, int width) {
        for (int i = 0; i < width; ++i)
            body += static_cast<char>(v >> (8 * i) & 0xff);
    };
    put(tag, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    return body;
}

// Wraps "WAVE" and the given chunks in a RIFF chunk, so the overall size is computed like any
// chunk's.
std::string riff(const std::string& chunks) {
    const std::string body = "WAVE" + chunks;
    return chunk("RIFF", body);
}


// The file name in lower case, for matching cue names regardless of case.
std::string lowerName(const fs::path& file) {
    return lower(file.filename().string());
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT
  private slots:
    // --- The header reader itself, on hand-made headers

    void wavHeaderReadsFormatAndLengthAndRejectsBrokenFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Rows pair hand-made bytes with the format code the reader must report, or 0 when it must
        // refuse them, and the length it must compute.
        QTest::addColumn<int>("tag"); // 0: the reader must refuse the file
        QTest::addColumn<double>("seconds");
        const std::string samples("\x00\x10\x00\xf0", 4); // +4096, -4096
        const std::string pcm = chunk("fmt ", fmtBody(1, 1, 22050, 16));
        const auto row = [](const char* what, const std::string& bytes, int tag, double seconds) {
            QTest::newRow(what) << QByteArray::fromStdString(bytes) << tag << seconds;
        };
        // Four data bytes in 16-bit mono are two frames, 2/22050 s.
        row("plain PCM", riff(pcm + chunk("data", samples)), 1, 2.0 / 22050);
        // The three-byte LIST chunk is padded to four, so the reader must skip the pad to find the
        // fmt chunk.
        row("odd LIST chunk first", riff(chunk("LIST", "abc") + pcm + chunk("data", samples)), 1,
            2.0 / 22050);
        // At 32 bits a frame is four bytes, so the same four data bytes are one frame, 1/22050 s.
        row("float samples", riff(chunk("fmt ", fmtBody(3, 1, 22050, 32)) + chunk("data", samples)),
            3, 1.0 / 22050);
        // The extensible tag is read as it stands, but no peak is computed for it.
        row("extensible header",
            riff(chunk("fmt ", fmtBody(0xFFFE, 1, 22050, 16)) + chunk("data", samples)), 0xFFFE,
            2.0 / 22050);
        // The whole file is 12 + 24 + 12 = 48 bytes; cutting it to 46 leaves a data chunk that
        // declares 4 bytes but holds 2.
        row("data cut short", riff(pcm + chunk("data", samples)).substr(0, 46), 0, 0);
        row("no format chunk", riff(chunk("data", samples)), 0, 0);
        row("not RIFF", "RIFX" + std::string(40, '\0'), 0, 0);
    }
    void wavHeaderReadsFormatAndLengthAndRejectsBrokenFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, tag);
        QFETCH(double, seconds);
        const auto wav = parseWav(bytes.toStdString());
        // Row code 0 means the reader must refuse the file.
        QCOMPARE(wav.has_value(), tag != 0);
        if (!wav)
            return;
        QCOMPARE(wav->formatTag, tag);
        QCOMPARE(wav->seconds(), seconds);
        // The peak is 4096 from the two samples of ±4096, and only for PCM.
        QCOMPARE(wav->peak, wav->formatTag == 1 ? 4096 : 0);
    }

    // --- The sounds folder

    void everyCuePathNamesOneFileIgnoringCase() {
        // A multiset, so two files whose names differ only in case both count, and the count check
        // below then fails.
        std::multiset<std::string> names;
        for (const auto& file : wavFiles())
            names.insert(lowerName(file));
        // Each cue must be a folder and a name joined by a backslash, the folder "sounds" in any
        // case, and the name must match exactly one file.
        for (const std::string_view cue : puckrush::cues::all) {
            const QByteArray what = QByteArray::fromStdString(std::string(cue));
            const auto slash = cue.find('\\');
            QVERIFY2(slash != std::string_view::npos, what + ": no backslash separator");
            QVERIFY2(lower(cue.substr(0, slash)) == "sounds", what);
            QVERIFY2(names.count(lower(cue.substr(slash + 1))) == 1, what);
        }
    }

    void folderHoldsExactlyTheFortyTwoCues() {
        std::set<std::string> named;
        for (const std::string_view cue : puckrush::cues::all)
            named.insert(lower(cue.substr(cue.find('\\') + 1)));
        QCOMPARE(named.size(), std::size_t{42});

        std::set<std::string> present;
        for (const auto& file : wavFiles())
            present.insert(lowerName(file));
        // The file count is checked as well, because a set would merge two files whose names
        // differ only in case.
        QCOMPARE(wavFiles().size(), std::size_t{42});
        QVERIFY(present == named);
    }

    void eachCueIsShortMonoPcm() {
        for (const auto& file : wavFiles()) {
            // The file name is compared as it stands, so only a file named exactly "dodge.wav"
            // gets the shorter limit.
            const std::string name = file.filename().string();
            // The contact cue plays on every strike of the puck, so it must be over at once.
            const double longest = name == "dodge.wav" ? 0.15 : 3.0;
            const QString fault = unplayable(parseWav(readFile(file)), longest);
            QVERIFY2(fault.isEmpty(), qPrintable(QString::fromStdString(name) + ": " + fault));
        }
    }

    // --- Resources: built-in sounds and pictures

    void builtInSoundsArePlayableAndTheTickIsQuietest() {
        // The built-in sounds are read from the Qt resources, not from the sounds folder.
        const auto defaultSound = parseWav(readResource(":/builtin/default.wav"));
        const auto tick = parseWav(readResource(":/builtin/tick.wav"));
        const QString defaultFault = unplayable(defaultSound, 1.0);
        QVERIFY2(defaultFault.isEmpty(), qPrintable("default.wav: " + defaultFault));
        const QString tickFault = unplayable(tick, 0.1);
        QVERIFY2(tickFault.isEmpty(), qPrintable("tick.wav: " + tickFault));

        // Starts above any 16-bit peak, the largest being 32768.
        int quietestCue = 1 << 16;
        for (const auto& file : wavFiles()) {
            const auto wav = parseWav(readFile(file));
            // A cue that fails to parse stops the test here, before its peak is read.
            QVERIFY2(wav, file.filename().c_str());
            quietestCue = std::min(quietestCue, wav->peak);
        }
        // tick holds a value here, because the check on tickFault returns earlier when it failed
        // to parse.
        QVERIFY2(tick->peak < quietestCue, "the wall tick must stay below every cue");
    }

    void everyPictureLoadsAtItsBoxSize() {
        // Pixel sizes: a portrait's box in twips divided by 15.
        const std::map<QString, QSize> expected = {
            {"alien", {32, 32}},       {"big-sunny-mo", {26, 32}}, {"cow", {32, 32}},
            {"death", {32, 32}},       {"fennick", {26, 30}},      {"freak", {32, 32}},
            {"grandpa", {32, 30}},     {"grumbolt", {32, 32}},     {"grumbolt-zorgan", {32, 32}},
            {"halvane", {31, 32}},     {"jassik", {32, 32}},       {"kitty", {32, 32}},
            {"liora", {32, 32}},       {"marbo", {28, 32}},        {"mr-flimp", {32, 32}},
            {"mr-tuddle", {31, 31}},   {"mr-vantry", {32, 31}},    {"nubb", {26, 32}},
            {"orvo", {32, 32}},        {"pig", {32, 32}},          {"pobbin", {32, 32}},
            {"ruvik", {32, 32}},       {"satan", {32, 32}},        {"tobbo", {32, 32}},
            {"uncle-rusko", {28, 32}}, {"wilfo", {32, 32}},        {"yebb", {32, 32}},
            {"table", {233, 385}},     {"flame", {32, 32}},        {"win-1", {32, 32}},
            {"win-2", {32, 32}},       {"lose-1", {32, 32}},       {"lose-2", {32, 32}},
            {"lose-3", {32, 32}},      {"lose-4", {32, 32}},       {"me", {117, 152}},
            {"icon", {64, 64}},        {"cursor", {32, 32}},       {"extra", {32, 32}},
        };

        // The SVG files in the resource folder; chopped(4) drops ".svg" to leave the name.
        const QStringList files = QDir(":/pictures").entryList({"*.svg"}, QDir::Files);
        std::set<QString> present;
        for (const QString& file : files)
            present.insert(file.chopped(4));
        // Every known picture must be present, and the loop below then requires every present
        // picture to be known.
        for (const auto& [name, size] : expected)
            QVERIFY2(present.count(name), qPrintable("missing :/pictures/" + name + ".svg"));

        for (const QString& name : present) {
            const auto want = expected.find(name);
            QVERIFY2(want != expected.end(), qPrintable(name + ": a picture the game does not know"));
            QSvgRenderer svg(":/pictures/" + name + ".svg");
            QVERIFY2(svg.isValid(), qPrintable(name));
            // The default size comes from the drawing's own width and height.
            QCOMPARE(svg.defaultSize(), want->second);
            // The drawing scales without distortion only if its viewBox has the box's shape.
            const QRectF view = svg.viewBoxF();
            QVERIFY2(view.height() > 0, qPrintable(name));
            const double aspect = double(want->second.width()) / want->second.height();
            // The viewBox's width over its height must be within 0.005 of the box's; for example,
            // the table's box gives 233/385 ≈ 0.605.
            QVERIFY2(std::abs(view.width() / view.height() - aspect) <= 0.005, qPrintable(name));
        }
    }
};

// QTEST_MAIN rather than the GUI-less form, so a GUI application is running while the SVG renderer
// draws.
QTEST_MAIN(AssetsTest)
#include "assets_test.moc"
