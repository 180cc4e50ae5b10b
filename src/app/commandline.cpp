// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>
#include <cstdio>

namespace puckrush::app {
namespace {

constexpr const char* usageLine =
    "usage: puckrush [--help] [--version] [--size PERCENT] [--mute] [--replay FILE | FILE]";

// The most characters of an argument a message shows, as puckrush-trace's.
constexpr qsizetype maxEcho = 64;

// An argument as a message shows it, as puckrush-trace does: quoted, a
// control or format character (a newline, an escape, a direction mark) and
// the quote and backslash themselves escaped, and at most maxEcho characters
// of that ("..." marks a cut), so the message stays one short plain line.
QString quoted(const QString& argument) {
    QString shown;
    qsizetype at = 0;
    while (at < argument.size()) {
        const qsizetype width = argument[at].isHighSurrogate() && at + 1 < argument.size() ? 2 : 1;
        const char32_t c = width == 2 ? QChar::surrogateToUcs4(argument[at], argument[at + 1])
                                      : argument[at].unicode();
        QString one = argument.mid(at, width);
        const auto category = QChar::category(c);
        if (c == u'\\' || c == u'\'')
            one.prepend(u'\\');
        else if (category == QChar::Other_Control || category == QChar::Other_Format ||
                 category == QChar::Separator_Line || category == QChar::Separator_Paragraph ||
                 category == QChar::Other_Surrogate)
            one = c <= 0xff ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                            : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        if (shown.size() + one.size() > maxEcho)
            break;
        shown += one;
        at += width;
    }
    return u'\'' + shown + u'\'' + (at < argument.size() ? QStringLiteral("...") : QString());
}

// Writes --help's or --version's answer to standard output: 0, or 1 with one
// line on standard error when it cannot be written whole (a full disk, a
// closed output).
ExitNow answer(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "puckrush: cannot write to standard output\n");
        return ExitNow{1};
    }
    return ExitNow{0};
}

ExitNow badCommandLine(const QString& why) {
    // One line: what is wrong, then how the command is used.
    std::fprintf(stderr, "puckrush: %s; %s\n", qPrintable(why), usageLine);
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
        named << quoted(written);
    }
    return (named.size() == 1 ? QStringLiteral("unknown option ")
                              : QStringLiteral("unknown options ")) +
           named.join(QStringLiteral(", "));
}

// Qt's own words for the other faults, begun with a small letter and
// without a full stop, as the game's are.
QString lowered(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// A replay file's path made absolute against the current folder, as given
// otherwise: no "." or ".." is taken out, which could lead elsewhere through
// a link. Where the current folder is gone, the path stays as it was given.
QString absolute(const QString& path) {
    if (QDir::isAbsolutePath(path))
        return path;
    const QString here = QDir::currentPath();
    if (here.isEmpty())
        return path;
    return here.endsWith(QLatin1Char('/')) ? here + path : here + QLatin1Char('/') + path;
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
    const QCommandLineOption replay(
        QStringLiteral("replay"),
        QStringLiteral("Watch the match in the replay file FILE (.puckrush)."),
        QStringLiteral("FILE"));
    parser.addOptions({help, version, size, mute, replay});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A replay file to watch, as --replay FILE."),
                                 QStringLiteral("[FILE]"));
    // A word after one dash is one option ("-style" is not -s -t -y -l -e).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    if (!parser.parse(arguments))
        return badCommandLine(parser.unknownOptionNames().isEmpty()
                                  ? lowered(parser.errorText())
                                  : unknownOptions(parser, arguments));
    // One replay file at most: after --replay FILE or a first bare FILE, any
    // further argument is a stray one.
    const QStringList bare = parser.positionalArguments();
    if (parser.values(replay).size() > 1)
        return badCommandLine(QStringLiteral("--replay may be given only once"));
    if (const qsizetype allowed = parser.isSet(replay) ? 0 : 1; bare.size() > allowed)
        return badCommandLine(
            QStringLiteral("unexpected argument %1").arg(quoted(bare.value(allowed))));
    if (parser.isSet(help)) {
        // No application object exists yet, so the program's name is put in here.
        return answer(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                QStringLiteral("puckrush")));
    }
    if (parser.isSet(version)) {
        return answer(QStringLiteral("puckrush " PUCKRUSH_VERSION "\n"));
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
    const QString file = parser.isSet(replay) ? parser.value(replay) : bare.value(0);
    if (parser.isSet(replay) || !bare.isEmpty()) {
        if (file.isEmpty())
            return badCommandLine(QStringLiteral("the replay file's name is empty"));
        options.replayFile = absolute(file);
    }
    return options;
}

} // namespace puckrush::app
