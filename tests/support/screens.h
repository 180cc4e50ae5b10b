// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monitors of the offscreen platform for a window test: set in main()
// before the QApplication is made, through a configuration file written into
// the test's own temporary folder and nowhere else.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

namespace puckrush::testing {

// One monitor where the desktop places it, at 96 dpi and one device pixel to
// a pixel.
struct Screen {
    const char* name;
    QRect place;
};

// Has the offscreen platform show `screens`, with window frames, as
// screens.json in `folder`. False when the folder or the file could not be
// made.
inline bool useScreens(const QTemporaryDir& folder, std::initializer_list<Screen> screens) {
    if (!folder.isValid())
        return false;
    QJsonArray list;
    for (const Screen& screen : screens)
        list.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(screen.name)},
                                {QStringLiteral("x"), screen.place.x()},
                                {QStringLiteral("y"), screen.place.y()},
                                {QStringLiteral("width"), screen.place.width()},
                                {QStringLiteral("height"), screen.place.height()},
                                {QStringLiteral("logicalDpi"), 96},
                                {QStringLiteral("logicalBaseDpi"), 96},
                                {QStringLiteral("dpr"), 1}});
    const QJsonObject configuration{{QStringLiteral("windowFrameMargins"), true},
                                    {QStringLiteral("screens"), list}};
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(configuration).toJson()) < 0 ||
        !file.flush())
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    return true;
}

} // namespace puckrush::testing
