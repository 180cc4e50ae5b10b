// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Records window shows, asked of SQLite: each figure is a short
// query that fetches a bounded number of rows, whatever the number of
// matches in the file.
//
// The counts come from two summary tables that triggers keep in step with
// `matches` inside the writing transaction: `tallies` (matches by nickname,
// opponent, Paddle Free and result) and `runs` (each nickname's current and
// longest winning run). The best score of each opponent and the last matches
// come from `matches` itself through its indexes. The figures are those of
// statistics.h for the same matches.
//
// A hand edit that deletes or changes a row leaves the nickname's run to be
// worked out again: the window reads it from `matches` (one aggregate) until
// the next match of that nickname is written, which stores it again.
#include "records/match.h"
#include "records/statistics.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QSqlDatabase;

namespace puckrush::records {

// The statements that bring a version 2 file to version 3: the summary
// tables, their triggers and the index of best scores, filled from the
// matches already there.
std::span<const char* const> summarySchema();

struct Summary {
    Totals totals;
    Ladder ladder;
    std::vector<Bar> recent; // the last matches, oldest first
    friend bool operator==(const Summary&, const Summary&) = default;
};

// One nickname's figures; empty figures when the file cannot be read.
Summary summaryOf(const QSqlDatabase& db, const QString& nickname, std::size_t recentCount);

// Every nickname with matches, sorted.
QStringList nicknamesIn(const QSqlDatabase& db);

// The most kept replays the Records window lists for one nickname.
inline constexpr std::size_t replayListCount = 100;

// A match whose replay is kept, as the Records window lists it.
struct KeptReplay {
    std::int64_t id = 0; // the match's row
    QString ended{};     // ISO 8601, UTC
    QString opponent{};  // the caption, as the records keep it
    int player = 0;
    int computer = 0;
    Outcome result = Outcome::Stopped;
    bool paddleFree = false;
    friend bool operator==(const KeptReplay&, const KeptReplay&) = default;
};

// One nickname's matches with a kept replay, the newest first, at most
// `count`. The replays are few (their budget), so this walks them, never
// the matches: its cost does not grow with the file.
std::vector<KeptReplay> keptReplaysIn(const QSqlDatabase& db, const QString& nickname,
                                      std::size_t count);

// Hands one nickname's matches to `take`, oldest first, one at a time as
// SQLite steps through them; false when the file could not be read, or when
// `stop` (asked before each row) ended it early. One statement: the rows are
// those the file held when it began, whatever is written meanwhile.
bool forEachMatch(const QSqlDatabase& db, const QString& nickname,
                  const std::function<void(const Match&)>& take,
                  const std::function<bool()>& stop = {});

// Rows fetched from SQLite by the functions above since the program started;
// tests read it to check that a figure costs the same for any size of file.
std::size_t rowsFetched();

} // namespace puckrush::records
