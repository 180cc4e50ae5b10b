// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/platform/display.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#if PUCKRUSH_X11
#include <xcb/xcb.h>
#endif

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string_view>

namespace puckrush::app {
namespace {

// takesValue: the option has a value, in the next argument or joined. joinedValue: "-name=value"
// is accepted. qmljsdebugger takes its value only joined.
struct QtOption {
    std::string_view name;
    bool takesValue;
    bool joinedValue = false; // also written "-name=value"
};

// What QGuiApplication, its X platform and QApplication take, with one dash
// or two.
constexpr std::array<QtOption, 17> qtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"style", true, true},
    {"stylesheet", true, true},
    {"qmljsdebugger", false, true},
    {"reverse", false},
    {"widgetcount", false},
    {"sync", false},
}};

// The option `argument` names, without its dashes, or nothing.
std::optional<QString> optionName(const QString& argument) {
    // A lone "-" is not an option. "--" strips two dashes, anything else one.
    if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
        return std::nullopt;
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

// How many arguments from `at` Qt takes as one of its options: 0, 1 or 2.
int qtTakes(const QStringList& arguments, qsizetype at) {
    // Examples: "-style=fusion" gives 1, "-style fusion" gives 2, "-sync" gives 1. A bare
    // "-qmljsdebugger" gives 0, because only its joined form is Qt's.
    const auto name = optionName(arguments[at]);
    if (!name)
        return 0;
    for (const QtOption& option : qtOptions) {
        const QString known = QString::fromLatin1(option.name.data(), option.name.size());
        if (option.joinedValue && name->startsWith(known + QLatin1Char('=')))
            return 1;
        if (*name != known || (option.joinedValue && !option.takesValue))
            continue;
        if (!option.takesValue)
            return 1;
        // A value-taking option that is the last argument has no value, so it is left as a program
        // argument.
        return at + 1 < arguments.size() ? 2 : 0;
    }
    return 0;
}

// The value of the last of Qt's options `name` on the command line.
QString qtValue(const QStringList& arguments, const QString& name) {
    QString value;
    // Starts after the program name and steps over each option's value, so a value such as
    // "-display" after "-name" is not read as an option. The last occurrence wins.
    for (qsizetype i = 1; i < arguments.size();) {
        const int taken = qtTakes(arguments, i);
        if (taken == 2 && optionName(arguments[i]) == name)
            value = arguments[i + 1];
        i += taken == 0 ? 1 : taken;
    }
    return value;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool connectsTo(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    // The path must fit sun_path with room for the terminating zero, which the zero-initialised
    // address already holds.
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The connection is only a probe and is closed at once. SOCK_CLOEXEC keeps the descriptor from
    // any program started meanwhile.
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The keys of the platform plugins in the folders Qt looks in, read from each
// plugin's metadata without loading it, as Qt finds them.
QStringList platformPlugins() {
    // Folders are read in this order: QT_QPA_PLATFORM_PLUGIN_PATH, then each QT_PLUGIN_PATH
    // entry's "platforms" folder, then Qt's installed plugins.
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty())
        folders << own;
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    QStringList keys;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            for (const QJsonValue key : meta.value(QLatin1String("MetaData"))
                                            .toObject()
                                            .value(QLatin1String("Keys"))
                                            .toArray())
                keys << key.toString().toLower();
        }
    }
    // Keys are lowercased, de-duplicated and sorted, both for comparison with a platform name and
    // for the error message.
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

} // namespace

QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size();) {
        // Argument 0, the program name, is always kept. For example, "game -display :1 save"
        // becomes "game save".
        const int taken = i == 0 ? 0 : qtTakes(arguments, i);
        if (taken == 0)
            kept << arguments[i];
        i += taken == 0 ? 1 : taken;
    }
    return kept;
}

Surroundings Surroundings::now() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_RUNTIME_DIR"),
            platformPlugins()};
}

bool canOpen(DisplayKind kind, const QString& address) {
    if (kind == DisplayKind::Wayland)
        return connectsTo(address);
#if PUCKRUSH_X11
    // xcb_connect returns a connection object even on failure, so the error is checked and the
    // object is disconnected either way.
    xcb_connection_t* connection = xcb_connect(address.toLocal8Bit().constData(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
#else
    // Built without xcb: Qt's own attempt is the probe.
    Q_UNUSED(address)
    return true;
#endif
}

DisplayChoice chooseDisplay(const QStringList& arguments, const Surroundings& surroundings,
                            const DisplayProbe& probe) {
    const QString xDisplay = [&] {
        // A -display argument overrides DISPLAY.
        const QString given = qtValue(arguments, QStringLiteral("display"));
        return given.isEmpty() ? surroundings.display : given;
    }();
    // An unset WAYLAND_DISPLAY defaults to "wayland-0". A relative name is resolved in
    // XDG_RUNTIME_DIR; for example, "wayland-1" with "/run/user/1000" gives
    // "/run/user/1000/wayland-1". Without a runtime folder the socket path is empty and the probe
    // fails.
    const QString wayland = surroundings.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0")
                                                                  : surroundings.waylandDisplay;
    const QString waylandSocket =
        QDir::isAbsolutePath(wayland)
            ? wayland
            : (surroundings.runtimeDir.isEmpty() ? QString()
                                                 : QDir(surroundings.runtimeDir).filePath(wayland));

    // With no choice of the player's, X if it opens, else Wayland.
    QString platform = qtValue(arguments, QStringLiteral("platform"));
    if (platform.isEmpty())
        platform = surroundings.platform;
    // Only the game's own choice is handed back as a platform. The player's choice returns empty
    // so that Qt reads it as given.
    const bool ours = platform.isEmpty();
    if (ours) {
        QStringList named;
        if (!xDisplay.isEmpty())
            named << QStringLiteral("xcb");
        // Wayland is listed only when WAYLAND_DISPLAY is set, not on the "wayland-0" default. X
        // comes first, giving "xcb;wayland".
        if (!surroundings.waylandDisplay.isEmpty())
            named << QStringLiteral("wayland");
        if (named.isEmpty())
            return {{},
                    QStringLiteral("cannot open display: neither DISPLAY nor "
                                   "WAYLAND_DISPLAY is set")};
        platform = named.join(QLatin1Char(';'));
    }

    // A platform may name others to fall back on ("wayland;xcb"); one that opens will do.
    std::optional<QString> firstFault;
    for (const QString& candidate : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Plugin options after ':' ("xcb:option") are ignored for the checks.
        const QString name = candidate.section(QLatin1Char(':'), 0, 0);
        std::optional<QString> fault;
        if (name == QLatin1String("xcb")) {
            if (xDisplay.isEmpty())
                fault = QStringLiteral("cannot open display: DISPLAY is not set");
            else if (!probe(DisplayKind::X, xDisplay))
                fault = QStringLiteral("cannot open display ") + quoted(xDisplay);
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (waylandSocket.isEmpty() || !probe(DisplayKind::Wayland, waylandSocket))
                fault = QStringLiteral("cannot open display ") + quoted(wayland);
        }
        // A plugin of the player's own folder is Qt's to find.
        if (!fault && !surroundings.platforms.isEmpty() &&
            qtValue(arguments, QStringLiteral("platformpluginpath")).isEmpty() &&
            !surroundings.platforms.contains(name.toLower()))
            fault = QStringLiteral("no such platform %1; the platforms are %2")
                        .arg(quoted(name), surroundings.platforms.join(QStringLiteral(", ")));
        // Any other platform (offscreen, a frame buffer…) is Qt's to open.
        if (!fault)
            return {ours ? candidate : QString(), std::nullopt};
        // The first candidate's fault is the one reported.
        if (!firstFault)
            firstFault = fault;
    }
    // Reached also when the platform string holds no names, such as ";".
    return {{}, firstFault.value_or(QStringLiteral("cannot open display: no platform is named"))};
}

} // namespace puckrush::app
