// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/csv.h"

#include "files/regularfile.h"

#include <QStringList>

#include <algorithm>

namespace puckrush::records {
namespace {

// Lines gathered before each write to the file.
constexpr qsizetype chunkBytes = 64 * 1024;

// The column names in the order line() writes its fields, ended by CRLF like every record; adding
// or moving a column means changing both together.
const QByteArray header = QByteArrayLiteral("started,ended,nickname,pick,opponent,skill,"
                                            "paddle_free,games,player,computer,result\r\n");

// A spreadsheet runs a cell that starts with one of these as a formula; such a
// cell goes out behind a quote mark, which the spreadsheet shows as text. Only
// the text columns come here: the game writes no negative number.
QString defused(const QString& text) {
    // Besides the usual formula starts, a leading tab or carriage return is also defused; for
    // example "=SUM(A1)" goes out as "'=SUM(A1)".
    static const QString formula = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formula.contains(text.front()))
        return u'\'' + text;
    return text;
}

// The text is defused first and quoted after, so the added quote mark sits inside the quotes; for
// example a"b becomes "a""b", and a text starting with "\r" becomes "'\r…" wrapped in quotes.
QString field(const QString& cell) {
    static const QString special = QStringLiteral(",\"\r\n");
    const QString text = defused(cell);
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString word(Outcome outcome) {
    const std::string_view w = outcomeWord(outcome);
    // The outcome words are plain ASCII, so reading them as Latin-1 keeps them unchanged.
    return QString::fromLatin1(w.data(), static_cast<qsizetype>(w.size()));
}

QByteArray line(const Match& m) {
    // Only the five text columns pass through field(); the numbers and the result word cannot hold
    // a comma, quote or line break.
    const QStringList fields{field(m.started),
                             field(m.ended),
                             field(m.nickname),
                             field(m.pick),
                             field(m.opponent),
                             QString::number(m.skill),
                             QString::number(m.paddleFree ? 1 : 0),
                             QString::number(m.games),
                             QString::number(m.player),
                             QString::number(m.computer),
                             word(m.result)};
    return (fields.join(u',') + QStringLiteral("\r\n")).toUtf8();
}

MatchSource sourceOf(std::span<const Match> matches) {
    // The span refers to the caller's matches, so the source may be called only while they live; a
    // span is always read in full, so it reports true.
    return [matches](const std::function<void(const Match&)>& take) {
        std::for_each(matches.begin(), matches.end(), take);
        return true;
    };
}

} // namespace

QByteArray toCsv(std::span<const Match> matches) {
    QByteArray text = header;
    for (const Match& m : matches)
        text += line(m);
    return text;
}

Exported exportCsv(const QString& path, const MatchSource& matches) {
    files::Replacement file(path, files::Owners::Me);
    if (!file.good())
        return {std::nullopt, file.why()};
    // The chunk starts with the header, so the header goes out with the first write, even when the
    // source hands over no match.
    QByteArray chunk = header;
    const auto write = [&] {
        file.write(chunk);
        chunk.clear();
    };
    std::size_t count = 0;
    // Once the file has failed, later matches are skipped but the source still runs to its end;
    // `count` counts only the lines added to a chunk.
    const bool read = matches([&](const Match& m) {
        if (!file.good())
            return;
        chunk += line(m);
        ++count;
        if (chunk.size() >= chunkBytes)
            write();
    });
    // Flushes what is left below the 64 KiB threshold before the read result is checked.
    write();
    if (!read)
        return {std::nullopt, QStringLiteral("the records could not be read")};
    if (!file.commit())
        return {std::nullopt, file.why()};
    return {count, {}};
}

bool exportCsv(const QString& path, std::span<const Match> matches) {
    // Keeps only success or failure; the reason in `why` is dropped.
    return exportCsv(path, sourceOf(matches)).written.has_value();
}

} // namespace puckrush::records
