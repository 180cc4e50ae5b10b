// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Matches as CSV (RFC 4180): a header line, one record a match, CRLF line
// ends; a field holding a comma, a double quote or a line break is quoted and
// its quotes doubled. UTF-8 without a byte order mark.
#include "records/match.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

namespace puckrush::records {

// Hands every match to `take`, in order; false when they could not all be read.
using MatchSource = std::function<bool(const std::function<void(const Match&)>& take)>;

QByteArray toCsv(std::span<const Match> matches);

struct Exported {
    std::optional<std::size_t> written; // the matches written; none on failure
    QString why;                        // what went wrong, on failure
};

// Writes the CSV to `path` atomically (all or nothing), a few lines at a
// time as the source hands them over. The path is one the player chose, so
// only a regular file of theirs is replaced (through a link too) or a new
// one made in a folder of theirs; anything else is left as it is.
Exported exportCsv(const QString& path, const MatchSource& matches);
bool exportCsv(const QString& path, std::span<const Match> matches);

} // namespace puckrush::records
