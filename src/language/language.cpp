// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace puckrush::language {
namespace {

const QString english = QStringLiteral("en");

QString gameFile(const QString& language) {
    return QStringLiteral("puckrush_") + language;
}

// "de-DE", "de_DE.UTF-8" and "de_DE@euro" all become "de_DE".
QString canonical(QString name) {
    // Each end mark cuts the name at its first occurrence, so "de_DE.UTF-8@euro" loses
    // ".UTF-8@euro" on the first pass and the second pass finds nothing.
    for (const QChar end : {u'.', u'@'})
        if (const qsizetype at = name.indexOf(end); at >= 0)
            name.truncate(at);
    return name.replace(u'-', u'_');
}

// "en" and "en_GB" match, but a name such as "eng" does not, because the English prefix must be
// followed by an underscore.
bool spokenWithoutTranslation(const QString& name) {
    return name == QLatin1String("C") || name == QLatin1String("POSIX") || name == english ||
           name.startsWith(english + u'_');
}

} // namespace

QString folder() {
    // applicationDirPath needs an application object, so without one there is no folder to offer.
    if (!QCoreApplication::instance())
        return {};
    const QDir executable(QCoreApplication::applicationDirPath());
    const QString beside = executable.filePath(QStringLiteral("translations"));
    if (QFileInfo(beside).isDir())
        return beside;
    // QDir::filePath returns an absolute PUCKRUSH_DATA_DIR unchanged and joins a relative one to
    // the executable's folder; cleanPath then removes any "..".
    return QDir::cleanPath(executable.filePath(QStringLiteral(PUCKRUSH_DATA_DIR "/translations")));
}

QString choose(const QStringList& uiLanguages, const QString& folder) {
    const QDir dir(folder);
    for (const QString& wanted : uiLanguages) {
        const QString name = canonical(wanted);
        // A name made only of an encoding or modifier, such as ".UTF-8", is empty after canonical
        // and is skipped.
        if (name.isEmpty())
            continue;
        // An English entry ends the search, even if a later language in the list has a
        // translation.
        if (spokenWithoutTranslation(name))
            return english;
        // The language with its country first, then the language alone.
        for (const QString& candidate : {name, name.section(u'_', 0, 0)})
            if (QFileInfo(dir.filePath(gameFile(candidate) + QStringLiteral(".qm"))).isFile())
                return candidate;
    }
    return english;
}

Translators::Translators(const QString& language, const QString& folder) {
    // A translator that fails to load is never installed and is destroyed when the lambda returns,
    // so installed_ holds only installed ones.
    const auto add = [this](const QString& file, const QString& dir) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(file, dir))
            return false;
        QCoreApplication::installTranslator(translator.get());
        installed_.push_back(std::move(translator));
        return true;
    };
    // Qt's own texts first: the game's, installed last, are looked up first.
    if (language != english)
        add(QStringLiteral("qtbase_") + language,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // loaded_ reports the game's file alone; a missing qtbase file is ignored.
    loaded_ = add(gameFile(language), folder);
}

Translators::~Translators() {
    // Each translator is removed from the application here; the unique_ptrs delete them only after
    // this body has run.
    for (const auto& translator : installed_)
        QCoreApplication::removeTranslator(translator.get());
}

QString systemLanguage() {
    return choose(QLocale::system().uiLanguages(), folder());
}

} // namespace puckrush::language
