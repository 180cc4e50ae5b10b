// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/csvexport.h"

#include "records/csv.h"
#include "records/store.h"

namespace puckrush::records {

CsvExport::CsvExport(const QString& store, const QString& nickname, const QString& target,
                     RowRead rowRead, QObject* parent)
    : QObject(parent), target_(target) {
    // The thread starts inside the constructor and copies `store` and `nickname`; `target_` is
    // already set, since members are initialised before this body runs.
    thread_ = std::thread(
        [this, store, nickname, rowRead = std::move(rowRead)] { run(store, nickname, rowRead); });
}

CsvExport::~CsvExport() {
    // Set before the join, so the `stopped` check inside run ends the read between rows instead of
    // letting it run to the end.
    stop_ = true;
    thread_.join();
}

void CsvExport::run(const QString& store, const QString& nickname, const RowRead& rowRead) {
    // Stays as the result when the export is stopped before exportCsv begins.
    Exported written{std::nullopt, QStringLiteral("stopped")};
    {
        // The connection is made, used and closed on this thread.
        const Store reader(store, Store::Options{.readOnly = true});
        const auto stopped = [this] { return stopping(); };
        std::size_t read = 0;
        const auto each = [&](const std::function<void(const Match&)>& take) {
            return reader.eachMatch(
                nickname,
                [&](const Match& m) {
                    take(m);
                    if (rowRead)
                        rowRead(++read, *this);
                },
                stopped);
        };
        if (!stopped())
            written = exportCsv(target_, each);
    }
    // Handed over as an event of this object: dropped with it if it goes first.
    QMetaObject::invokeMethod(
        this,
        [this, written] {
            // Set only on this object's thread, by the queued call, so its own thread reads them
            // without a lock.
            written_ = written.written;
            why_ = written.why;
            ended_ = true;
            emit ended();
        },
        Qt::QueuedConnection);
}

} // namespace puckrush::records
