// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own options taken out of the command line as QApplication takes them,
// and the display the game chooses from the command line, its environment
// and which displays can be opened.
#include "toolkit/platform/display.h"

#include <QTest>

using namespace puckrush::app;

class DisplayTest : public QObject {
    Q_OBJECT
  private slots:
    // Rows pair a command line with what withoutQtOptions must keep; the program name is prepended
    // to both, so it must survive as the first entry.
    void qtOptionsAreTakenOutAsQtTakesThem_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("kept");
        const auto row = [](const char* name, QStringList arguments, QStringList kept) {
            QTest::newRow(name) << (QStringList{"puckrush"} + arguments)
                                << (QStringList{"puckrush"} + kept);
        };
        // "-platform xcb" and "-style Fusion" take their values with them, while the game's own
        // "--size 200" stays.
        row("values", {"-platform", "xcb", "--size", "200", "-style", "Fusion"}, {"--size", "200"});
        // Qt's options are also recognised with two dashes, and a value with a blank in it goes as
        // one argument.
        row("two dashes", {"--platformtheme", "gtk3", "--qwindowtitle", "A b"}, {});
        // Flags take no value, so the "--mute" after "-reverse" is kept.
        row("flags", {"-reverse", "--mute", "-widgetcount"}, {"--mute"});
        row("joined style", {"-style=Fusion", "-stylesheet=a.qss"}, {});
        // Qt takes "=" only after -style, -stylesheet and -qmljsdebugger.
        row("joined platform", {"-platform=xcb"}, {"-platform=xcb"});
        // A value option at the end with nothing after it is not taken out, so both words stay.
        row("value missing", {"--mute", "-platform"}, {"--mute", "-platform"});
        // The word after a value option is its value even when it looks like an option, so
        // "--help" leaves with -qwindowtitle.
        row("a value that looks like an option", {"-qwindowtitle", "--help"}, {});
        // Options and words that are not Qt's pass through untouched, for the game's own parser to
        // judge.
        row("the game's own", {"--help", "-v", "stray"}, {"--help", "-v", "stray"});
        // Only whole option names match: "-plat" and "-styles" are not -platform or -style, and
        // "xcb" stays with them.
        row("a prefix is not the option", {"-plat", "xcb", "-styles"}, {"-plat", "xcb", "-styles"});
    }
    void qtOptionsAreTakenOutAsQtTakesThem() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, kept);
        // withoutQtOptions takes and returns the whole argument list, program name included.
        QCOMPARE(withoutQtOptions(arguments), kept);
    }

    // Columns: the command line, the platform variable, the X display, the Wayland display, which
    // kinds the probe lets open, the platform the game passes on (empty when it passes none) and
    // the expected one-line fault.
    void theDisplayIsChosen_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platformVariable");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("opens");  // "x", "wayland", "both" or ""
        QTest::addColumn<QString>("handed"); // the -platform the game adds
        QTest::addColumn<QString>("fault");
        const QStringList none;
        // X when it is there, also inside a Wayland session.
        QTest::newRow("X") << none << ""
                           << ":0"
                           << ""
                           << "x"
                           << "xcb"
                           << "";
        // With both open, X is still the one handed over.
        QTest::newRow("X beside Wayland") << none << ""
                                          << ":0"
                                          << "wayland-0"
                                          << "both"
                                          << "xcb"
                                          << "";
        // With no X display named, Wayland is tried and handed over.
        QTest::newRow("Wayland alone") << none << ""
                                       << ""
                                       << "wayland-1"
                                       << "wayland"
                                       << "wayland"
                                       << "";
        // The player's choice stands, and is opened as chosen.
        QTest::newRow("variable") << none << "wayland"
                                  << ":0"
                                  << "wayland-0"
                                  << "both"
                                  << ""
                                  << "";
        // A -platform argument outranks the variable: only Wayland opens here, and still there is
        // no fault, so the argument's choice is the one that gets probed.
        QTest::newRow("argument over variable") << QStringList{"-platform", "wayland"} << "xcb"
                                                << ":0"
                                                << "wayland-0"
                                                << "wayland"
                                                << ""
                                                << "";
        // Offscreen needs no display, so nothing set and nothing opening is no fault.
        QTest::newRow("offscreen without any") << none << "offscreen"
                                               << ""
                                               << ""
                                               << ""
                                               << ""
                                               << "";
        // In the list "wayland;xcb" Wayland fails, with no Wayland display named, but X opens, so
        // there is no fault.
        QTest::newRow("a fallback opens") << none << "wayland;xcb"
                                          << ":0"
                                          << ""
                                          << "x"
                                          << ""
                                          << "";
        // -display names the X server even though the display variable is empty, and xcb is handed
        // over.
        QTest::newRow("-display names the server") << QStringList{"-display", ":7"} << ""
                                                   << ""
                                                   << ""
                                                   << "x"
                                                   << "xcb"
                                                   << "";
        // No display: one line says which.
        QTest::newRow("nothing set")
            << none << ""
            << ""
            << ""
            << "both"
            << ""
            << "cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        // The X server does not open and no Wayland display is named, so the fault names ":9".
        QTest::newRow("X server gone") << none << ""
                                       << ":9"
                                       << ""
                                       << "wayland"
                                       << ""
                                       << "cannot open display \":9\"";
        // The X server does not open, so the game falls back to the Wayland display and hands over
        // wayland.
        QTest::newRow("X server gone, Wayland there") << none << ""
                                                      << ":9"
                                                      << "wayland-0"
                                                      << "wayland"
                                                      << "wayland"
                                                      << "";
        // X is asked for by the variable but no X display is named, so an open Wayland display is
        // not used instead.
        QTest::newRow("X asked, none named") << none << "xcb"
                                             << ""
                                             << "wayland-0"
                                             << "both"
                                             << ""
                                             << "cannot open display: DISPLAY is not set";
        // Wayland is asked for and does not open; the open X display is not taken in its place.
        QTest::newRow("Wayland asked, gone") << none << "wayland"
                                             << ":0"
                                             << "wayland-3"
                                             << "x"
                                             << ""
                                             << "cannot open display \"wayland-3\"";
        // Neither entry of the list opens; the fault names "wayland-0" although no Wayland display
        // is set, so that is the name tried when none is given.
        QTest::newRow("no fallback opens") << none << "wayland;xcb"
                                           << ":1"
                                           << ""
                                           << ""
                                           << ""
                                           << "cannot open display \"wayland-0\"";
    }
    // A platform Qt has no plugin for is refused in one line, as Qt would
    // abort; a fallback that has one will do, and a folder of plugins of the
    // player's own is Qt's to look in.
    void aPlatformWithoutAPluginIsRefused_data() {
        // Columns: the command line, the platform variable and the expected fault, empty for none.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platformVariable");
        QTest::addColumn<QString>("fault");
        // The refusal lists the platforms in the Surroundings, here offscreen and xcb.
        const QString none = "no such platform \"nonexistent\"; the platforms are offscreen, xcb";
        QTest::newRow("argument") << QStringList{"-platform", "nonexistent"} << "" << none;
        QTest::newRow("variable") << QStringList{} << "nonexistent" << none;
        // Options after ":" are not part of the platform's name.
        QTest::newRow("with options")
            << QStringList{"-platform", "nonexistent:size=9"} << "" << none;
        // Names are matched regardless of case, so "Offscreen" is not refused.
        QTest::newRow("another case") << QStringList{"-platform", "Offscreen"} << ""
                                      << "";
        // One entry of the list having a plugin is enough.
        QTest::newRow("a fallback") << QStringList{} << "nonexistent;offscreen"
                                    << "";
        // Once the player names a plugin folder of their own, no platform is refused.
        QTest::newRow("the player's own plugins")
            << QStringList{"-platformpluginpath", "/opt/mine", "-platform", "nonexistent"} << ""
            << "";
    }
    void aPlatformWithoutAPluginIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platformVariable);
        QFETCH(QString, fault);
        // An X display ":0", no Wayland display, a runtime folder and two known platforms.
        const Surroundings surroundings{
            platformVariable, ":0", "", "/run/user/1000", {"offscreen", "xcb"}};
        // Every display opens, so a fault here can only come from the plugin check.
        const auto opens = [](DisplayKind, const QString&) { return true; };
        const DisplayChoice choice =
            chooseDisplay(QStringList{"puckrush"} + arguments, surroundings, opens);
        QCOMPARE(choice.fault.value_or(QString()), fault);
    }
    // The plugins are found where Qt finds them.
    void thePluginsAreFound() {
        // Surroundings::now() reads the real environment; the offscreen plugin must be among the
        // platforms found, and the message lists what was found.
        const QStringList platforms = Surroundings::now().platforms;
        QVERIFY2(platforms.contains("offscreen"), qPrintable(platforms.join(' ')));
    }

    void theDisplayIsChosen() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platformVariable);
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, opens);
        QFETCH(QString, handed);
        QFETCH(QString, fault);
        QStringList asked;
        // Records every address chooseDisplay tries and answers from the opens column for that
        // kind.
        const auto probe = [&](DisplayKind kind, const QString& address) {
            asked << address;
            return kind == DisplayKind::X ? (opens == "x" || opens == "both")
                                          : (opens == "wayland" || opens == "both");
        };
        const DisplayChoice choice =
            chooseDisplay(QStringList{"puckrush"} + arguments,
                          {platformVariable, display, waylandDisplay, "/run/user/1000", {}}, probe);
        QCOMPARE(choice.platform, handed);
        QCOMPARE(choice.fault.value_or(QString()), fault);
        // A Wayland display is looked for in the runtime folder; an X display by its name.
        for (const QString& address : asked)
            QVERIFY2(address.startsWith(QLatin1Char(':')) || address.startsWith("/run/user/1000/"),
                     qPrintable(address));
    }
};

QTEST_GUILESS_MAIN(DisplayTest)
#include "display_test.moc"
