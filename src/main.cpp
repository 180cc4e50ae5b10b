// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/destroyedwindows.h"
#include "app/quitsignals.h"
#include "language/language.h"
#include "mainwindow/form1.h"
#include "size/size.h"
#include "sound/sound.h"
#include "toolkit/connection.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QStringList>

#include <variant>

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
    main->recorder.open(puckrush::records::Store::defaultPath());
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
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before any window exists, so --help and
    // --version answer without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = puckrush::app::parseCommandLine(arguments);
    if (const auto* exitNow = std::get_if<puckrush::app::ExitNow>(&parsed))
        return exitNow->status;

    int status = 0;
    {
        puckrush::toolkit::chooseFrameUpload();
        QApplication app(argc, argv);
        puckrush::toolkit::frameUploadChosen();
        status = run(app, std::get<puckrush::app::LaunchOptions>(parsed));
    }
    puckrush::leaveWithoutAudioTeardown(status);
}
