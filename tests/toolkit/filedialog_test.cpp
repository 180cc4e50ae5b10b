// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own file dialog asked from a window at every size, on a 1920×1080
// screen with window frames: as large as at the design size times the zoom
// where the screen has room, wholly on the screen, over the window that asks,
// and legible (the "Look in" list its full width, eight rows of files or more).
#include "toolkit/windows/filedialog.h"
#include "toolkit/windows/form.h"
#include "toolkit/windows/placement.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/zoom.h"

#include "support/screens.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tk = puckrush::toolkit;

namespace {

// What the open dialog looked like.
struct Seen {
    QRect frame;
    QSize size;
    int lookInWidth = 0;
    int lookInWanted = 0;
    int rows = 0;
};

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { tk::setZoom(1); }

    void qtsOwnDialogAtEverySize_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPoint>("asker"); // the asking window's centre
        for (const double zoom : {1.0, 2.5, 3.0}) {
            const QByteArray size = QByteArray::number(zoom * 100) + "%";
            QTest::newRow(size + " mid-screen") << zoom << QPoint(960, 540);
            QTest::newRow(size + " bottom right") << zoom << QPoint(1800, 1000);
        }
    }
    void qtsOwnDialogAtEverySize() {
        QFETCH(double, zoom);
        QFETCH(QPoint, asker);
        tk::setZoom(zoom);
        tk::Form form;
        form.resize(200, 150);
        form.move(asker - QPoint(100, 75));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        Seen seen;
        QTimer::singleShot(0, this, [&seen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (QTest::qWaitForWindowExposed(dialog)) {
                const auto* lookIn = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
                const auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
                seen = {dialog->frameGeometry(), dialog->size(),
                        lookIn ? lookIn->width() : 0, lookIn ? lookIn->sizeHint().width() : 1,
                        files ? files->viewport()->height() / files->fontMetrics().height() : 0};
            }
            dialog->reject();
        });
        const QString name = tk::askSaveFileName(form, QStringLiteral("Export records"),
                                                 QDir::temp().filePath(QStringLiteral("a.csv")),
                                                 QStringLiteral("CSV files (*.csv)"));
        QVERIFY(name.isEmpty()); // cancelled
        QVERIFY2(seen.frame.isValid(), "no file dialog opened");

        QVERIFY2(seen.lookInWidth >= seen.lookInWanted,
                 qPrintable(QStringLiteral("Look in %1 px wide, wants %2")
                                .arg(seen.lookInWidth)
                                .arg(seen.lookInWanted)));
        QVERIFY2(seen.rows >= 8, qPrintable(QStringLiteral("%1 rows of files").arg(seen.rows)));
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(room.contains(seen.frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                          .arg(seen.frame.x())
                                                          .arg(seen.frame.y())
                                                          .arg(seen.frame.width())
                                                          .arg(seen.frame.height())));
        // The design size times the zoom, as far as the screen has room.
        const QMargins frame = tk::placement::frameOf(form);
        const QSize wanted = QSize(qRound(624 * zoom), qRound(408 * zoom))
                                 .boundedTo(room.size().shrunkBy(frame));
        QCOMPARE(seen.size, wanted);
        // Over the asking window, unless kept on the screen.
        QVERIFY(seen.frame.contains(asker) || seen.frame.right() == room.right() ||
                seen.frame.bottom() == room.bottom());
    }
};

int main(int argc, char* argv[]) {
    QTemporaryDir dir;
    if (!puckrush::testing::useScreens(dir, {{"only", QRect(0, 0, 1920, 1080)}}))
        return 1;
    // Qt's file dialog keeps its state in the user's settings: here, in the
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    FileDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "filedialog_test.moc"
