// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace puckrush::app {
namespace {

constexpr const char* usageLine = "usage: puckrush [--help] [--version] [--size PERCENT] [--mute]";

ExitNow badCommandLine(const QString& why) {
    // One line: what is wrong, then how the command is used.
    QString text = why;
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    std::fprintf(stderr, "puckrush: %s; %s\n", qPrintable(text), usageLine);
    std::fflush(stderr);
    return ExitNow{2};
}

std::optional<int> sizeFrom(QString text) {
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('%'))) // "150%" reads as 150
        text.chop(1);
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && std::ranges::find(sizePercents, value) != sizePercents.end())
        return value;
    return std::nullopt;
}

} // namespace

std::variant<LaunchOptions, ExitNow> parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Air hockey for one player against the computer."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("Draw every window at PERCENT of its design size for this run: "
                       "100, 150, 200, 250 or 300."),
        QStringLiteral("PERCENT"));
    const QCommandLineOption mute(QStringLiteral("mute"),
                                  QStringLiteral("Start with the sound cues switched off "
                                                 "for this run."));
    parser.addOptions({help, version, size, mute});

    if (!parser.parse(arguments))
        return badCommandLine(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return badCommandLine(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (parser.isSet(help)) {
        // No application object exists yet, so the program's name is put in here.
        QTextStream(stdout) << parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                         QStringLiteral("puckrush"));
        return ExitNow{0};
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << "puckrush " << PUCKRUSH_VERSION << '\n';
        return ExitNow{0};
    }

    LaunchOptions options;
    if (parser.isSet(size)) {
        options.sizePercent = sizeFrom(parser.value(size));
        if (!options.sizePercent)
            return badCommandLine(QStringLiteral("--size must be 100, 150, 200, 250 or 300"));
    }
    options.mute = parser.isSet(mute);
    return options;
}

} // namespace puckrush::app
