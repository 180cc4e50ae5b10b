// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/store.h"

#include "app/commandline.h"
#include "files/basedirs.h"
#include "files/regularfile.h"
#include "login/nickname.h"
#include "toolkit/units/text.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <string>

namespace puckrush::settings {
namespace {

// A settings file is a few hundred bytes; anything much larger is not ours.
constexpr qint64 largestFile = 64 * 1024;
// A damaged file larger than this is not copied aside, so never written over.
constexpr qint64 largestKeptAside = 16 * 1024 * 1024;

using toolkit::qstr;

// Accepts only the plain decimal form of a listed value. "03" and "+3" both parse to 3 but differ
// from QString::number(3), so both are refused.
template <std::size_t N>
bool oneOf(const std::array<int, N>& values, const QString& text, int& out) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || text != QString::number(value) || std::ranges::find(values, value) == values.end())
        return false;
    // `out` is written only on success, so a refused value leaves the default already in the
    // choices.
    out = value;
    return true;
}

// Looks the text up in one colour table by its exact item text. Any text the table lacks is
// refused.
template <class Row, std::size_t N>
bool colour(const std::array<Row, N>& table, const QString& text, std::string_view& out) {
    const auto row = colours::find(table, text.toStdString());
    if (!row)
        return false;
    out = row->item; // the table's own text, which outlives every Choices
    return true;
}

// With `player` set, only player characters pass. Without it, any entry of the cast passes, which
// is what the opponent key needs.
bool castEntry(const QString& text, bool player, std::optional<characters::Character>& out) {
    const auto who = characters::findEntry(text.toStdString());
    if (!who || (player && !characters::isPlayerCharacter(*who)))
        return false;
    out = who;
    return true;
}

// One key of the file: its name, how its text is read into the choices, and
// how the choices give its text (nullopt: the key is left out).
struct Key {
    // Matched against the file's key names exactly and case for case by findKey.
    const char* name;
    bool (*read)(const QString& text, Choices& choices);
    std::optional<QString> (*text)(const Choices& choices);
};

// The table's order is the order iniText writes the lines in.
const std::array<Key, 10> keys{{
    {"size",
     [](const QString& t, Choices& c) { return oneOf(app::sizePercents, t, c.sizePercent); },
     [](const Choices& c) -> std::optional<QString> { return QString::number(c.sizePercent); }},
    {"soundCues",
     [](const QString& t, Choices& c) {
         // Only lowercase "true" or "false" is accepted, so "True" or "1" counts as bad.
         if (t != QLatin1String("true") && t != QLatin1String("false"))
             return false;
         c.soundCues = t == QLatin1String("true");
         return true;
     },
     [](const Choices& c) -> std::optional<QString> {
         return c.soundCues ? QStringLiteral("true") : QStringLiteral("false");
     }},
    {"nickname",
     [](const QString& t, Choices& c) {
         if (!isGoodNickname(t))
             return false;
         c.nickname = t;
         return true;
     },
     [](const Choices& c) -> std::optional<QString> {
         // Left out while empty, so a file written before any accepted login has no nickname key,
         // and reading it keeps the empty default.
         if (c.nickname.isEmpty())
             return std::nullopt;
         return c.nickname;
     }},
    {"pick", [](const QString& t, Choices& c) { return castEntry(t, true, c.pick); },
     [](const Choices& c) -> std::optional<QString> {
         if (!c.pick)
             return std::nullopt;
         // The cast entry written here is the same text that castEntry looks up when the file is
         // read back.
         return qstr(characters::member(*c.pick).entry);
     }},
    {"opponent",
     [](const QString& t, Choices& c) {
         std::optional<characters::Character> who;
         // A failed lookup returns before `c.opponent` is touched, so the default opponent stays.
         if (!castEntry(t, false, who))
             return false;
         c.opponent = *who;
         return true;
     },
     [](const Choices& c) -> std::optional<QString> {
         return qstr(characters::member(c.opponent).entry);
     }},
    {"games", [](const QString& t, Choices& c) { return oneOf(matchLengths, t, c.games); },
     [](const Choices& c) -> std::optional<QString> { return QString::number(c.games); }},
    {"background",
     [](const QString& t, Choices& c) { return colour(colours::background, t, c.background); },
     [](const Choices& c) -> std::optional<QString> { return qstr(c.background); }},
    {"paddle", [](const QString& t, Choices& c) { return colour(colours::paddle, t, c.paddle); },
     [](const Choices& c) -> std::optional<QString> { return qstr(c.paddle); }},
    {"puck", [](const QString& t, Choices& c) { return colour(colours::puck, t, c.puck); },
     [](const Choices& c) -> std::optional<QString> { return qstr(c.puck); }},
    {"replaysKept",
     [](const QString& t, Choices& c) {
         bool ok = false;
         const int value = t.toInt(&ok);
         // Besides the plain decimal form, the value must lie in 0 to mostReplaysKept. "-1" and
         // "100001" are refused.
         if (!ok || t != QString::number(value) || value < 0 || value > mostReplaysKept)
             return false;
         c.replaysKept = value;
         return true;
     },
     // Written only once it differs from the default.
     [](const Choices& c) -> std::optional<QString> {
         // With the default of 500, a player who never changes it gets no replaysKept line.
         // Reading such a file gives 500 anyway.
         if (c.replaysKept == Choices{}.replaysKept)
             return std::nullopt;
         return QString::number(c.replaysKept);
     }},
}};

// A null result marks an unknown key, which read lists as bad.
const Key* findKey(const QString& name) {
    for (const Key& key : keys)
        if (name == QLatin1String(key.name))
            return &key;
    return nullptr;
}

// Quoted, so blanks at either end survive; QSettings reads it back unquoted.
QByteArray quoted(const QString& text) {
    // A backslash goes before each quote and backslash. A"b becomes "A\"b", and " Ann " keeps both
    // of its blanks.
    QByteArray out = "\"";
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += '\\';
        out += QString(c).toUtf8();
    }
    return out + '"';
}

} // namespace

// Every character must be below 128, must differ from the code 8, and must pass nicknameKeyPasses.
// The length must also be within nicknameLength.
bool isGoodNickname(const QString& nickname) {
    if (nickname.size() > nicknameLength || nicknameRefused(nickname))
        return false;
    return std::ranges::all_of(nickname, [](QChar c) {
        return c.unicode() != 8 && c.unicode() < 128 && nicknameKeyPasses(c.unicode());
    });
}

// An empty result leaves the keeper with saving off for the whole run.
QString configPath() {
    const QString folder = files::configHome();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/puckrush/puckrush.conf");
}

Reading read(const QString& path) {
    Reading reading;
    using Status = files::Contents::Status;
    const files::Contents contents = files::read(path, largestFile);
    // Any status but Nothing means something stands at the path, even when it cannot be read.
    reading.found = contents.status != Status::Nothing;
    switch (contents.status) {
    case Status::Nothing:
        return reading;
    // Only this case sets foreign. A file that is too large or cannot be read is still a regular
    // file, so it may be copied aside and replaced.
    case Status::NotRegular:
        reading.foreign = true;
        reading.bad << QStringLiteral("it is %1, not a regular file").arg(files::describe(path));
        return reading;
    case Status::TooLarge:
        reading.bad << QStringLiteral("it is far too large for a settings file");
        return reading;
    case Status::Failed:
        reading.bad << QStringLiteral("it cannot be read (%1)").arg(contents.why);
        return reading;
    case Status::Read:
        break;
    }
    const QByteArray& bytes = contents.bytes;
    // Invalid UTF-8 decodes with replacement characters, so encoding it again gives other bytes
    // and the round trip fails. NUL bytes are refused outright.
    if (bytes.contains('\0') || QString::fromUtf8(bytes).toUtf8() != bytes) {
        reading.bad << QStringLiteral("it is not text");
        return reading;
    }

    // QSettings passes over lines that are neither a group nor a key quietly;
    // here they mark a damaged file.
    const auto lines = bytes.split('\n');
    // A line passes when it is blank, a comment, a bracketed group, or holds an '='. Anything else
    // makes the file bad even if QSettings accepts it.
    const bool allIni = std::ranges::all_of(lines, [](const QByteArray& line) {
        const QByteArray t = line.trimmed();
        return t.isEmpty() || t.startsWith(';') || t.startsWith('#') ||
               (t.startsWith('[') && t.endsWith(']')) || t.contains('=');
    });
    // QSettings parses the very bytes checked above, from a private copy: the
    // path itself could change meanwhile, and QSettings keeps parsed files in a
    // cache that a rewrite of the same size in the same millisecond slips past.
    QTemporaryFile copy;
    // If the private copy cannot be made, QSettings reads the path itself.
    const bool copied = copy.open() && copy.write(bytes) == bytes.size() && copy.flush();
    QSettings ini(copied ? copy.fileName() : path, QSettings::IniFormat);
    // Even a file not in INI form is still searched for good keys, so its usable values survive.
    if (!allIni || ini.status() != QSettings::NoError)
        reading.bad << QStringLiteral("it is not in INI form");
    // Keys outside [General] come with a group prefix, such as "x/size". findKey does not match
    // them, so they are reported as unknown.
    for (const QString& name : ini.allKeys()) {
        const Key* key = findKey(name);
        if (!key) {
            reading.bad << QStringLiteral("unknown key %1").arg(name);
            continue;
        }
        const QVariant value = ini.value(name);
        // QSettings turns an unquoted value with commas into a list. Such a value is not a string,
        // so it is reported as bad.
        if (value.typeId() != QMetaType::QString || !key->read(value.toString(), reading.choices))
            reading.bad << QStringLiteral("bad %1").arg(name);
    }
    return reading;
}

// The result is always a [General] header followed by one quoted line for each key whose text is
// not nullopt.
QByteArray iniText(const Choices& choices) {
    QByteArray text = "[General]\n";
    for (const Key& key : keys)
        if (const auto value = key.text(choices))
            text += QByteArray(key.name) + '=' + quoted(*value) + '\n';
    return text;
}

// A failed mkpath returns before any file is touched. Otherwise files::replace decides the
// outcome.
QString write(const QString& path, const Choices& choices) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make the folder %1").arg(folder);
    return files::replace(path, iniText(choices));
}

// An empty return counts as success, so the keeper stops treating the file as damaged even when it
// has vanished.
QString keepAside(const QString& path) {
    if (files::kindOf(path) == files::Kind::Nothing)
        return {}; // gone meanwhile: nothing to keep
    // Tries puckrush.conf.bad, then .bad.2 up to .bad.99, and copies to the first name where
    // nothing stands.
    for (int n = 1; n < 100; ++n) {
        const QString aside =
            path + (n == 1 ? QStringLiteral(".bad") : QStringLiteral(".bad.%1").arg(n));
        if (files::kindOf(aside) == files::Kind::Nothing)
            return files::copy(path, aside, largestKeptAside);
    }
    return QStringLiteral("no free name to keep it aside");
}

} // namespace puckrush::settings
