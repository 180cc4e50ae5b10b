// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One nickname's matches written as CSV on a thread of its own, through a
// read-only connection of its own to the records file, so that the window
// that asked goes on meanwhile. The file is written all or nothing
// (exportCsv); it holds the matches the records file held when the export
// began, whatever is written or forgotten meanwhile. Dropping the export
// before it ends stops it and leaves no file behind.
#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <thread>

namespace puckrush::records {

class CsvExport : public QObject {
    Q_OBJECT
  public:
    // Run on the export's thread after each match read, with the count so
    // far (tests hold the export there).
    using RowRead = std::function<void(std::size_t read, const CsvExport& running)>;

    // Starts at once: `nickname`'s matches in the records file `store`,
    // written to `target`.
    CsvExport(const QString& store, const QString& nickname, const QString& target,
              RowRead rowRead = {}, QObject* parent = nullptr);
    // Stops an export still running and waits for its thread.
    ~CsvExport() override;
    CsvExport(const CsvExport&) = delete;
    CsvExport& operator=(const CsvExport&) = delete;

    const QString& target() const { return target_; }
    bool running() const { return !ended_; }
    // Being stopped: the export is dropped (any thread may ask).
    bool stopping() const { return stop_.load(std::memory_order_relaxed); }
    // Once ended: the number of matches written, or none when nothing was.
    std::optional<std::size_t> written() const { return written_; }
    // Once ended with nothing written: why.
    const QString& why() const { return why_; }

  signals:
    // The export has ended (on the thread that made it).
    void ended();

  private:
    void run(const QString& store, const QString& nickname, const RowRead& rowRead);

    QString target_;
    std::atomic<bool> stop_{false};
    std::optional<std::size_t> written_;
    QString why_;
    bool ended_ = false;
    std::thread thread_;
};

} // namespace puckrush::records
