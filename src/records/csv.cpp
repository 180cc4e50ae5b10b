// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/csv.h"

#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace puckrush::records {
namespace {

QString field(const QString& text) {
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString word(Outcome outcome) {
    const std::string_view w = outcomeWord(outcome);
    return QString::fromLatin1(w.data(), static_cast<qsizetype>(w.size()));
}

} // namespace

QByteArray toCsv(std::span<const Match> matches) {
    QString text = QStringLiteral("started,ended,nickname,pick,opponent,skill,paddle_free,games,"
                                  "player,computer,result\r\n");
    for (const Match& m : matches) {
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
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

bool exportCsv(const QString& path, std::span<const Match> matches) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toCsv(matches);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace puckrush::records
