// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Matches as CSV (RFC 4180): a header line, one record a match, CRLF line
// ends; a field holding a comma, a double quote or a line break is quoted and
// its quotes doubled. UTF-8 without a byte order mark.
#include "records/match.h"

#include <QByteArray>
#include <QString>

#include <span>

namespace puckrush::records {

QByteArray toCsv(std::span<const Match> matches);

// Writes the CSV to `path` atomically (all or nothing); false on failure.
bool exportCsv(const QString& path, std::span<const Match> matches);

} // namespace puckrush::records
