// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the record book has still to do, and the small file that keeps it
// from one run to the next.
//
// A match (or a Forget) that could not be written by the game's end, for
// whatever reason (a full disk, a file that refused it, a records file that
// had to be refused), is kept in `records-pending.json` beside the records
// file and written at the next start, before anything else. The file is
// replaced whole (files/regularfile.h); one that cannot be read as ours is
// renamed aside, never deleted, and the game goes on with one line.
#include "records/match.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <variant>
#include <vector>

namespace puckrush::records {

struct Forget {
    QString nickname;
    friend bool operator==(const Forget&, const Forget&) = default;
};
// One piece of the book's work.
using Job = std::variant<Match, Forget>;

// "… against …, 3-1, won, ended …": how a job is named on stderr.
QString describeJob(const Job& job);

// records-pending.json beside `recordsPath` (beside the link, when it is one).
QString pendingPath(const QString& recordsPath);

// The file's content, and back.
QByteArray pendingBytes(const std::vector<Job>& jobs);
std::optional<std::vector<Job>> jobsFromBytes(const QByteArray& bytes);

struct Taken {
    std::vector<Job> jobs;
    QString trouble;  // a line for stderr when the file had to be set aside
    QByteArray bytes; // the file as it was read
};
// What the file at `path` keeps; nothing when there is none. A file that is
// not ours to read (too large, not a regular file, not our format) is renamed
// aside with the date in its name and told in `trouble`.
Taken readPending(const QString& path);

// Keeps `jobs` in the file at `path`, after what it kept already (another
// copy of the game may have left some); an empty string when it is done,
// else why not.
QString keepPending(const QString& path, const std::vector<Job>& jobs);

// Once everything it kept is written, the file goes, unless it changed since
// it was read (`taken`); false when it stayed.
bool dropPending(const QString& path, const QByteArray& taken);

} // namespace puckrush::records
