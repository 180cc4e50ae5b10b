// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of every match: an SQLite file, `records.sqlite` in the game's
// data folder, one row of the table `matches` a match.
//
// The file is shared: two copies of the game may record at once (write-ahead
// logging, and a busy timeout while the other holds the write lock). Every
// match goes in with one transaction, so killing the game loses at most the
// match in play. Trouble never stops the game:
//  - a file SQLite calls damaged is renamed aside, with the date in its name,
//    and a new one started (keptAside() names it);
//  - a file or folder that cannot be written (read-only, disk full) turns
//    recording off for the run.
// Each case is told once on stderr.
//
// The schema carries its version in `PRAGMA user_version`; older files are
// brought forward when opened, files from a newer game are used as they are.
#include "records/match.h"

#include <QString>
#include <QStringList>

#include <vector>

class QSqlDatabase;
class QSqlError;

namespace puckrush::records {

inline constexpr int schemaVersion = 2;

class Store {
  public:
    // Opens the file at `path`, making its folder and the file when needed.
    explicit Store(const QString& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // `$XDG_DATA_HOME/puckrush/records.sqlite` (~/.local/share/... by default).
    static QString defaultPath();

    const QString& path() const { return path_; }
    // New matches can be written.
    bool recording() const { return recording_; }
    // The file a damaged store was renamed to at opening; empty when none was.
    const QString& keptAside() const { return keptAside_; }

    // Writes one match in one transaction; false (with a line on stderr) when
    // it could not be stored.
    bool add(const Match& match);
    // One nickname's matches, oldest first.
    std::vector<Match> matchesOf(const QString& nickname) const;
    // Every recorded nickname, sorted.
    QStringList nicknames() const;
    // Deletes one nickname's matches; false when that failed.
    bool forget(const QString& nickname);

  private:
    enum class Opened { Ok, Damaged, Unwritable };
    Opened open();
    QSqlError prepareSchema(QSqlDatabase& db);
    void close();
    bool keepAside();
    void turnOff(const QString& why);
    QSqlDatabase database() const;
    bool isOpen() const;

    QString path_;
    QString connection_;
    QString keptAside_;
    bool recording_ = false;
    bool offTold_ = false;
};

} // namespace puckrush::records
