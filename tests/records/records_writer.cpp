// SPDX-License-Identifier: GPL-3.0-or-later
// A second copy of the game's recording, for the store tests: opens the store
// at PATH, adds COUNT matches of NICKNAME, then prints whether it records, how
// many matches went in and how many of NICKNAME's it can read.
//
//   records_writer PATH NICKNAME COUNT
#include "records/store.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: records_writer PATH NICKNAME COUNT\n");
        return 2;
    }
    const QString nickname = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    int added = 0;
    std::size_t read = 0;
    bool recording = false;
    {
        puckrush::records::Store store(QString::fromLocal8Bit(argv[1]));
        recording = store.recording();
        for (int i = 0; i < count; ++i) {
            const puckrush::records::Match match{.started = QStringLiteral("2026-01-01T10:00:00Z"),
                                                 .ended = QStringLiteral("2026-01-01T10:01:00Z"),
                                                 .nickname = nickname,
                                                 .pick = QStringLiteral("Pobbin"),
                                                 .opponent = QStringLiteral("Tobbo"),
                                                 .skill = 5,
                                                 .games = 3,
                                                 .player = 3,
                                                 .computer = i % 3,
                                                 .result = puckrush::records::Outcome::Won};
            added += store.add(match);
        }
        read = store.matchesOf(nickname).size();
    }
    std::printf("recording %d added %d read %zu\n", recording ? 1 : 0, added, read);
    return 0;
}
