// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/abruptend.h"
#include "app/commandline.h"
#include "app/quitsignals.h"
#include "files/basedirs.h"
#include "language/language.h"
#include "mainwindow/form1.h"
#include "size/size.h"
#include "sound/sound.h"
#include "toolkit/platform/connection.h"
#include "toolkit/platform/destroyedwindows.h"
#include "toolkit/platform/display.h"
#include "toolkit/platform/heads.h"
#include "toolkit/units/fonts.h"
#include "toolkit/windows/form.h"
#include "toolkit/windows/placement.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QStringList>

#include <cstdio>
#include <variant>
#include <vector>

namespace {

int run(QApplication& app, const puckrush::app::LaunchOptions& options) {
    QApplication::setApplicationName(QStringLiteral("puckrush"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.puckrush"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    puckrush::toolkit::registerBundledFonts();
    // The player's language, before any window is built; English as written
    // under C, POSIX or an English locale.
    const puckrush::language::Translators translators(puckrush::language::systemLanguage(),
                                                      puckrush::language::folder());
    // The windows are built at the size asked for; the parse has checked it.
    if (options.sizePercent)
        puckrush::size::apply(*options.sizePercent);

    // Unloading the main window deletes it; the run ends with it.
    auto* main = new puckrush::Form1;
    // Without a home folder there are no settings or records this run.
    if (const QString notice = puckrush::files::missingHomeNotice(); !notice.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(notice));
    if (const QString records = puckrush::records::Store::defaultPath(); !records.isEmpty())
        main->recorder.open(records);
    QObject::connect(main, &QObject::destroyed, &app, &QCoreApplication::quit);
    // A quit signal ends the game as Exit does; so does the main window
    // destroyed by another program. Another window of the game destroyed so
    // is closed as the window manager closes it.
    const QPointer<puckrush::Form1> window(main);
    const puckrush::app::QuitSignals quitSignals([window] {
        if (window)
            window->quitAsByExit();
    });
    const puckrush::app::DestroyedWindows destroyedWindows([window](quintptr id) {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->internalWinId() != id)
                continue;
            if (shown == window)
                window->quitAsByExit();
            else if (auto* form = qobject_cast<puckrush::toolkit::Form*>(shown))
                form->unload();
        }
    });
    // The display gone ends the process at once, from inside the loop: the
    // match in play is still recorded as stopped, as a quit signal records it.
    const puckrush::app::AbruptEnd abruptEnd([window] {
        if (window)
            window->keepMatchAtAbruptEnd();
    });
    main->load();
    // An asked size too large for this screen is lowered to the largest that fits.
    if (options.sizePercent)
        puckrush::size::applyFitting(
            *options.sizePercent, [main](int percent) { return main->sizeFits(percent); },
            "the asked");
    // The remembered choices, as if chosen now; --mute switches the cues off for this run.
    main->remember(options);
    main->show();
    // Activate at once, as the start-up object is: the activation picks the opponent.
    puckrush::toolkit::activate(*main);
    // A replay named on the command line (or by a file manager) is watched at once.
    if (options.replayFile)
        main->openReplayFile(*options.replayFile);
    // A quit signal taken while the window came up may have ended the game
    // already, before the loop that its end would stop.
    if (!window)
        return 0;
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);

    // --help, --version and a bad command line are answered before any
    // display is opened, Qt's own options set aside as Qt takes them.
    const auto early = puckrush::app::parseCommandLine(puckrush::app::withoutQtOptions(given));
    if (const auto* exitNow = std::get_if<puckrush::app::ExitNow>(&early))
        return exitNow->status;
    const auto display = puckrush::app::chooseDisplay(given, puckrush::app::Surroundings::now());
    if (display.fault) {
        std::fprintf(stderr, "puckrush: %s\n", qPrintable(*display.fault));
        return 1;
    }

    // The platform the game chose is handed to Qt as the player would, so it
    // is not passed on to programs the game starts (a browser, a mail program).
    std::vector<QByteArray> extra;
    if (!display.platform.isEmpty())
        extra = {QByteArrayLiteral("-platform"), display.platform.toLocal8Bit()};
    std::vector<char*> args{argv[0]};
    for (QByteArray& argument : extra)
        args.push_back(argument.data());
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;

    int status = 0;
    {
        puckrush::toolkit::chooseFrameUpload();
        QApplication app(count, args.data());
        puckrush::toolkit::frameUploadChosen();
        // Each window is kept on one head also where Qt sees one screen for several.
        puckrush::toolkit::placement::setHeads(puckrush::toolkit::displayHeads);
        // Qt has taken its own options (-platform, -style, -reverse…): the
        // rest are the game's.
        const auto parsed = puckrush::app::parseCommandLine(QCoreApplication::arguments());
        if (const auto* exitNow = std::get_if<puckrush::app::ExitNow>(&parsed))
            return exitNow->status;
        status = run(app, std::get<puckrush::app::LaunchOptions>(parsed));
    }
    puckrush::leaveWithoutAudioTeardown(status);
}
