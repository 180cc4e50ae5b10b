#include "mainwindow/form1.h"
#include "sound/sound.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"

#include <QApplication>
#include <QIcon>

namespace {

int run(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("puckrush"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.puckrush"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    puckrush::toolkit::registerBundledFonts();

    // Unloading the main window deletes it; the run ends with it.
    auto* main = new puckrush::Form1;
    QObject::connect(main, &QObject::destroyed, &app, &QCoreApplication::quit);
    main->load();
    main->show();
    // Activate at once, as the start-up object is: the activation picks the opponent.
    puckrush::toolkit::activate(*main);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    int status = 0;
    {
        QApplication app(argc, argv);
        status = run(app);
    }
    puckrush::leaveWithoutAudioTeardown(status);
}
