// SPDX-License-Identifier: GPL-3.0-or-later
// The frame upload chosen around the application object: shared memory off
// while the X connection opens, unless the user chose either way, and the
// environment given back afterwards, so no program the game starts inherits it.
#include "toolkit/platform/connection.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class ConnectionTest : public QObject {
    Q_OBJECT
  private slots:
    void choiceAroundTheApplication_data() {
        QTest::addColumn<std::optional<QByteArray>>("user");
        QTest::addColumn<QByteArray>("whileOpening");
        QTest::newRow("not set") << std::optional<QByteArray>() << QByteArray("1");
        QTest::newRow("the user's 0") << std::optional<QByteArray>("0") << QByteArray("0");
        QTest::newRow("the user's 1") << std::optional<QByteArray>("1") << QByteArray("1");
    }
    void choiceAroundTheApplication() {
        QFETCH(std::optional<QByteArray>, user);
        QFETCH(QByteArray, whileOpening);
        const char* name = "QT_XCB_NO_MITSHM";
        if (user)
            qputenv(name, *user);
        else
            qunsetenv(name);
        puckrush::toolkit::chooseFrameUpload();
        QCOMPARE(qgetenv(name), whileOpening);
        puckrush::toolkit::frameUploadChosen();
        QCOMPARE(qEnvironmentVariableIsSet(name), user.has_value());
        if (user)
            QCOMPARE(qgetenv(name), *user);
        qunsetenv(name);
    }
};

QTEST_GUILESS_MAIN(ConnectionTest)
#include "connection_test.moc"
