// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files the game writes are only ever regular files. Whatever else stands
// under one of their names (a device, a FIFO, a socket, a folder, a link that
// leads nowhere or in a loop) is never opened for writing, never renamed over
// and never waited on: it is left exactly as it is. A link is followed only
// when it leads to a regular file of the user running the game, so a settings
// file kept elsewhere and linked into place is read and replaced where it
// really lives, while a game run as root never writes through a link (of the
// file or of a folder above it) into someone else's file or folder.
//
// Every function here opens without blocking (O_NONBLOCK) and checks what it
// opened on the descriptor itself (fstat), so a name swapped between the
// check and the open still never reaches anything but a regular file.
#include <QByteArray>
#include <QString>

#include <optional>

namespace puckrush::files {

// What stands at a path, links followed.
enum class Kind {
    Nothing, // no entry at all, not even a link
    Regular, // a regular file, or a link (or chain of links) to one of the user's
    Other,   // anything else, which the game never touches
};

Kind kindOf(const QString& path);

// Which file stands at a path, links followed: the same device and inode
// mean the same file, whatever was renamed or linked meanwhile.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
};
// None when nothing (or a link that leads nowhere) stands there.
std::optional<Identity> identityOf(const QString& path);

// The name a damaged file of the game's is kept under beside `path`:
// `<name>-damaged-<UTC date>-<time>.<suffix>`, with `-1`, `-2` … after the
// time when that is taken; nothing stands there yet.
QString damagedName(const QString& path);

// "a FIFO", "a link that leads nowhere", ...: for the one line on stderr.
QString describe(const QString& path);

struct Contents {
    enum class Status { Nothing, Read, NotRegular, TooLarge, Failed };
    Status status = Status::Nothing;
    QByteArray bytes; // when Read
    QString why;      // when Failed
};

// The whole of a regular file of at most `limit` bytes.
Contents read(const QString& path, qint64 limit);

// Whose files a write may replace, or beside whose files it may make one.
enum class Owners {
    Anyone, // whoever owns the file or its folder (the game's own files)
    Me,     // only the user running the game: a path the player chose
};

// A regular file written all or nothing, a piece at a time: the new contents
// go to a fresh file beside the target, which commit() flushes and renames
// over it. A link is followed only to a regular file, and the replaced file
// keeps its permissions. With Owners::Me the target must be a regular file
// of the user running the game, or a new name in a folder of theirs (or in a
// sticky folder such as /tmp, where nobody else may rename over it). What
// went wrong is in why(); dropping it before commit() leaves nothing behind.
class Replacement {
  public:
    explicit Replacement(const QString& path, Owners owners = Owners::Anyone);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Open, and nothing has failed yet.
    bool good() const { return fd_ >= 0 && why_.isEmpty(); }
    const QString& why() const { return why_; }
    bool write(const QByteArray& bytes);
    // Puts the new file in place; false, with why(), if it could not.
    bool commit();

  private:
    void abandon(const QString& reason);

    QByteArray target_;
    bool linked_ = false; // reached through a link
    QByteArray temporary_;
    Owners owners_;
    int fd_ = -1;
    QString why_;
};

// Replaces the regular file at `path` (or makes it where nothing stands) with
// `bytes`, atomically: a new file beside it is written, flushed to disk and
// renamed over the old one, whose permissions it takes. Through a link the
// file it leads to is replaced and the link stays. Returns what went wrong,
// or an empty string; nothing but the new file's own temporary name is ever
// written.
QString replace(const QString& path, const QByteArray& bytes);

// Copies the regular file at `from`, of at most `limit` bytes, to a new file
// `to` where nothing stands yet. Returns what went wrong, or an empty string.
QString copy(const QString& from, const QString& to, qint64 limit);

} // namespace puckrush::files
