// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/pending.h"

#include "files/regularfile.h"
#include "replay/codec.h"
#include "toolkit/units/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace puckrush::records {
namespace {

using toolkit::qstr;

// The format's name and version, the file's first key.
const QString formatKey = QStringLiteral("puckrush-pending");
// jobsFromBytes accepts only a file whose format key holds exactly this number.
constexpr int formatVersion = 1;
// A few thousand matches, or a few hundred with their replays, at most:
// anything larger is not ours.
constexpr qint64 largest = 16 * 1024 * 1024;

// The keys and the result word here must match what matchFrom reads back; every field but the
// replay is written every time.
QJsonObject matchObject(const Match& m) {
    QJsonObject o = {{QStringLiteral("started"), m.started},
                     {QStringLiteral("ended"), m.ended},
                     {QStringLiteral("nickname"), m.nickname},
                     {QStringLiteral("pick"), m.pick},
                     {QStringLiteral("opponent"), m.opponent},
                     {QStringLiteral("skill"), m.skill},
                     {QStringLiteral("paddle_free"), m.paddleFree},
                     {QStringLiteral("games"), m.games},
                     {QStringLiteral("player"), m.player},
                     {QStringLiteral("computer"), m.computer},
                     {QStringLiteral("result"), qstr(outcomeWord(m.result))}};
    // The replay, packed, in base 64.
    if (m.replay) {
        const std::string packed = replay::pack(*m.replay);
        o.insert(QStringLiteral("replay"),
                 QString::fromLatin1(
                     QByteArray(packed.data(), static_cast<qsizetype>(packed.size())).toBase64()));
    }
    return o;
}

// A replay kept with a match; none when there is none or it cannot be read,
// as the match is kept all the same.
std::shared_ptr<const replay::Recording> replayFrom(const QJsonObject& o) {
    const QJsonValue v = o.value(QStringLiteral("replay"));
    // A match with no replay, or with a non-string value there, gets none.
    if (!v.isString())
        return nullptr;
    const QByteArray packed = QByteArray::fromBase64(v.toString().toLatin1());
    auto read = replay::unpack(
        std::string_view(packed.constData(), static_cast<std::size_t>(packed.size())));
    // A replay that fails to unpack costs only the replay, not the match.
    if (!read) {
        qWarning("Puckrush: a replay kept with a match could not be read; the match is kept");
        return nullptr;
    }
    return std::make_shared<const replay::Recording>(std::move(*read));
}

std::optional<QString> text(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

// JSON numbers are doubles, so a count is accepted only when it is whole, at least zero and fits
// an int; for example 3.5, -1 and 1e10 all give none.
std::optional<int> count(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The range checks run before the cast back to int, so the cast only sees values an int can
    // hold.
    if (d < 0 || d > std::numeric_limits<int>::max() || d != static_cast<int>(d))
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<Match> matchFrom(const QJsonObject& o) {
    const auto started = text(o, "started"), ended = text(o, "ended"),
               nickname = text(o, "nickname"), pick = text(o, "pick"),
               opponent = text(o, "opponent"), result = text(o, "result");
    const auto skill = count(o, "skill"), games = count(o, "games"), player = count(o, "player"),
               computer = count(o, "computer");
    const QJsonValue paddleFree = o.value(QStringLiteral("paddle_free"));
    // A single missing or wrongly typed field rejects the whole match; paddle_free must be a JSON
    // bool, not a number.
    if (!started || !ended || !nickname || !pick || !opponent || !result || !skill || !games ||
        !player || !computer || !paddleFree.isBool())
        return std::nullopt;
    // A result word other than the three outcome words rejects the match.
    const auto outcome = outcomeFromWord(result->toStdString());
    if (!outcome)
        return std::nullopt;
    return Match{.started = *started,
                 .ended = *ended,
                 .nickname = *nickname,
                 .pick = *pick,
                 .opponent = *opponent,
                 .skill = *skill,
                 .paddleFree = paddleFree.toBool(),
                 .games = *games,
                 .player = *player,
                 .computer = *computer,
                 .result = *outcome,
                 .replay = replayFrom(o)};
}

// Renames the unreadable file aside, as the records file's own damage is;
// never over anything.
QString setAside(const QString& path, const QString& why) {
    const QString aside = files::damagedName(path);
    // The message names the new name when the rename worked, or says the file was left where it
    // was.
    if (QFile::rename(path, aside))
        return QStringLiteral(
                   "the matches kept in %1 could not be read (%2); the file is kept as %3")
            .arg(path, why, aside);
    return QStringLiteral("the matches kept in %1 could not be read (%2), and the file stays")
        .arg(path, why);
}

} // namespace

QString describeJob(const Job& job) {
    // A Forget is named by its nickname alone.
    if (const auto* forget = std::get_if<Forget>(&job))
        return QStringLiteral("forgetting %1's matches").arg(forget->nickname);
    const Match& m = std::get<Match>(job);
    // The first arg fills %1 and %2, the next two fill %3 and %4, and the last fills %5 and %6;
    // for example "N against O, 3-1, won, ended T".
    return QStringLiteral("%1 against %2, %3-%4, %5, ended %6")
        .arg(m.nickname, m.opponent)
        .arg(m.player)
        .arg(m.computer)
        .arg(qstr(outcomeWord(m.result)), m.ended);
}

QString pendingPath(const QString& recordsPath) {
    // Uses the directory of the path as given, without following a link to its target.
    return QFileInfo(recordsPath).dir().filePath(QStringLiteral("records-pending.json"));
}

QByteArray pendingBytes(const std::vector<Job>& jobs) {
    QJsonArray list;
    for (const Job& job : jobs) {
        if (const auto* forget = std::get_if<Forget>(&job))
            list.append(QJsonObject{{QStringLiteral("forget"), forget->nickname}});
        else
            list.append(QJsonObject{{QStringLiteral("match"), matchObject(std::get<Match>(job))}});
    }
    // One top object maps the format key to the version and "jobs" to a list; each job is an
    // object with a single key, "forget" or "match", and the jobs keep their order.
    return QJsonDocument(QJsonObject{{formatKey, formatVersion}, {QStringLiteral("jobs"), list}})
        .toJson(QJsonDocument::Indented);
}

std::optional<std::vector<Job>> jobsFromBytes(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A parse error or a document whose top is not an object means the bytes are not ours.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();
    if (top.value(formatKey) != QJsonValue(formatVersion) ||
        !top.value(QStringLiteral("jobs")).isArray())
        return std::nullopt;
    std::vector<Job> jobs;
    for (const QJsonValue& entry : top.value(QStringLiteral("jobs")).toArray()) {
        const QJsonObject o = entry.toObject();
        // Each entry must have exactly one key; an entry that is not an object becomes an empty
        // object and is rejected here.
        if (o.size() != 1)
            return std::nullopt;
        // A "forget" string is tried first, then a "match" object; anything else rejects the whole
        // file, not just that entry, and readPending then sets it aside.
        if (const QJsonValue forget = o.value(QStringLiteral("forget")); forget.isString()) {
            jobs.emplace_back(Forget{forget.toString()});
        } else if (const auto m = matchFrom(o.value(QStringLiteral("match")).toObject())) {
            jobs.emplace_back(*m);
        } else {
            return std::nullopt;
        }
    }
    return jobs;
}

Taken readPending(const QString& path) {
    // Nothing beyond `largest` is read; a larger file comes back as TooLarge.
    const files::Contents contents = files::read(path, largest);
    switch (contents.status) {
    case files::Contents::Status::Nothing:
        // No file means no jobs and no trouble to report.
        return {};
    case files::Contents::Status::NotRegular:
        // Left in place, not renamed: only a regular file is set aside.
        return {.jobs = {},
                .trouble = QStringLiteral("%1 is %2, not a regular file, and is left as it is")
                               .arg(path, files::describe(path)),
                .bytes = {}};
    case files::Contents::Status::TooLarge:
        return {.jobs = {}, .trouble = setAside(path, QStringLiteral("too large")), .bytes = {}};
    case files::Contents::Status::Failed:
        // A failed read is reported but not renamed, since the file may well be readable next
        // time.
        return {.jobs = {},
                .trouble = QStringLiteral("the matches kept in %1 could not be read (%2)")
                               .arg(path, contents.why),
                .bytes = {}};
    case files::Contents::Status::Read:
        break;
    }
    if (auto jobs = jobsFromBytes(contents.bytes))
        return {.jobs = std::move(*jobs), .trouble = {}, .bytes = contents.bytes};
    return {.jobs = {},
            .trouble = setAside(path, QStringLiteral("not a file of kept matches")),
            .bytes = {}};
}

QString keepPending(const QString& path, const std::vector<Job>& jobs) {
    std::vector<Job> all;
    // What another copy of the game left is kept too, before ours; a file
    // that is not ours to read is set aside rather than written over.
    if (const files::Contents before = files::read(path, largest);
        before.status == files::Contents::Status::Read) {
        if (auto kept = jobsFromBytes(before.bytes))
            all = std::move(*kept);
        else
            qWarning("Puckrush: %s",
                     qPrintable(setAside(path, QStringLiteral("not a file of kept matches"))));
    }
    // Jobs already kept come first and the new ones after, so the work is done in the order it
    // arrived.
    all.insert(all.end(), jobs.begin(), jobs.end());
    // Per the header, an empty string means the whole file was replaced.
    return files::replace(path, pendingBytes(all));
}

bool dropPending(const QString& path, const QByteArray& taken) {
    // Another copy of the game may have added to it since: then it stays,
    // and what was written from it is found there next time and not written twice.
    const files::Contents now = files::read(path, largest);
    // A file already gone counts as dropped.
    if (now.status == files::Contents::Status::Nothing)
        return true;
    // The file is removed only when it was read and is byte for byte what was taken; a change, a
    // read failure or a failed remove leaves it in place and reports false.
    return now.status == files::Contents::Status::Read && now.bytes == taken && QFile::remove(path);
}

} // namespace puckrush::records
