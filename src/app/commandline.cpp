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

// The arguments the parser did not know, each as it was written, the value
// of a joined "--name=value" left out.
QString unknownOptions(const QCommandLineParser& parser, const QStringList& arguments) {
    QStringList named;
    for (const QString& name : parser.unknownOptionNames()) {
        QString written = QStringLiteral("-") + name;
        for (const QString& argument : arguments.mid(1)) {
            const QString option = argument.section(QLatin1Char('='), 0, 0);
            if (option.startsWith(QLatin1Char('-')) &&
                option.mid(option.startsWith(QLatin1String("--")) ? 2 : 1) == name) {
                written = option;
                break;
            }
        }
        named << QLatin1Char('\'') + written + QLatin1Char('\'');
    }
    return (named.size() == 1 ? QStringLiteral("unknown option ")
                              : QStringLiteral("unknown options ")) +
           named.join(QStringLiteral(", "));
}

// Qt's own words for the other faults, begun with a small letter as the game's are.
QString lowered(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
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
    // A word after one dash is one option ("-style" is not -s -t -y -l -e).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    if (!parser.parse(arguments))
        return badCommandLine(parser.unknownOptionNames().isEmpty()
                                  ? lowered(parser.errorText())
                                  : unknownOptions(parser, arguments));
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
    if (parser.values(size).size() > 1)
        return badCommandLine(QStringLiteral("--size may be given only once"));
    if (parser.isSet(size)) {
        options.sizePercent = sizeFrom(parser.value(size));
        if (!options.sizePercent)
            return badCommandLine(QStringLiteral("--size must be 100, 150, 200, 250 or 300"));
    }
    options.mute = parser.isSet(mute);
    return options;
}

} // namespace puckrush::app
