// SPDX-License-Identifier: GPL-3.0-or-later
// The settings and data folders for each way HOME and the XDG variables may
// be set: an absolute XDG value wins, a relative one is ignored, and without
// an absolute HOME there is no folder at all (never one at the root of the
// file system) and one line says which of the two are off.
#include "files/basedirs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace files = puckrush::files;

namespace {

// Sets (or, with nullopt, unsets) a variable for one test, and puts it back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::optional<QByteArray>& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            old_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<QByteArray> old_;
};

using Value = std::optional<QByteArray>;
const Value unset;

// The rows name their folders under "@", which each run puts in a temporary
// folder of its own.
Value placed(const Value& value, const QByteArray& root) {
    return value ? Value(QByteArray(*value).replace('@', root)) : value;
}

} // namespace

Q_DECLARE_METATYPE(Value)

class BaseDirsTest : public QObject {
    Q_OBJECT

  private slots:
    void folders_data() {
        QTest::addColumn<Value>("home");
        QTest::addColumn<Value>("config");
        QTest::addColumn<Value>("data");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("notice");
        const Value home = QByteArray("@/player");
        QTest::newRow("HOME alone") << home << unset << unset << "@/player/.config"
                                    << "@/player/.local/share"
                                    << "";
        QTest::newRow("absolute XDG values") << home << Value("@/c/") << Value("@/d") << "@/c"
                                             << "@/d"
                                             << "";
        QTest::newRow("relative XDG values are ignored")
            << home << Value("config") << Value("./data") << "@/player/.config"
            << "@/player/.local/share"
            << "";
        QTest::newRow("empty XDG values are ignored")
            << home << Value("") << Value("") << "@/player/.config"
            << "@/player/.local/share"
            << "";
        QTest::newRow("no HOME")
            << unset << unset << unset << ""
            << ""
            << "Puckrush: settings and records are off for this run: HOME is not set to an "
               "absolute path, nor is XDG_CONFIG_HOME or XDG_DATA_HOME";
        QTest::newRow("empty HOME and relative XDG values")
            << Value("") << Value("c") << Value("d") << ""
            << ""
            << "Puckrush: settings and records are off for this run: HOME is not set to an "
               "absolute path, nor is XDG_CONFIG_HOME or XDG_DATA_HOME";
        QTest::newRow("relative HOME") << Value("player") << unset << unset << ""
                                       << ""
                                       << "Puckrush: settings and records are off for this "
                                          "run: HOME is not set to an absolute path, nor is "
                                          "XDG_CONFIG_HOME or XDG_DATA_HOME";
        QTest::newRow("no HOME, an absolute data folder")
            << unset << unset << Value("@/d") << ""
            << "@/d"
            << "Puckrush: settings are off for this run: HOME is not set to an absolute path, "
               "nor is XDG_CONFIG_HOME";
        QTest::newRow("no HOME, an absolute settings folder")
            << unset << Value("@/c") << unset << "@/c"
            << ""
            << "Puckrush: records are off for this run: HOME is not set to an absolute path, "
               "nor is XDG_DATA_HOME";
    }
    void folders() {
        QFETCH(Value, home);
        QFETCH(Value, config);
        QFETCH(Value, data);
        QFETCH(QString, configHome);
        QFETCH(QString, dataHome);
        const QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QByteArray root = QFile::encodeName(scratch.path());
        const ScopedVariable h("HOME", placed(home, root));
        const ScopedVariable c("XDG_CONFIG_HOME", placed(config, root));
        const ScopedVariable d("XDG_DATA_HOME", placed(data, root));
        QCOMPARE(files::configHome(), configHome.replace(u'@', scratch.path()));
        QCOMPARE(files::dataHome(), dataHome.replace(u'@', scratch.path()));
        QTEST(files::missingHomeNotice(), "notice");
    }
};

QTEST_GUILESS_MAIN(BaseDirsTest)
#include "basedirs_test.moc"
