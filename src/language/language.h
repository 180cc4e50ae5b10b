// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the windows. The game's texts are English in the sources
// and go through Qt's translation system; a translation per language lives
// in the data folder's `translations` folder as puckrush_<language>.qm, and
// Qt's own dialogs take qtbase_<language>.qm from Qt's folder.
//
// The first of the system's UI languages (QLocale::uiLanguages(): LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG) that the game speaks wins; English, C and POSIX
// are spoken without a translation, so a player who prefers English before
// another language gets English. English still loads puckrush_en.qm, which
// holds only the plural forms of the texts that count ("1 match", "5 matches").
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

namespace puckrush::language {

// The folder of the translations: beside the executable (a build tree), else
// in the installed data folder. Empty without an application object.
QString folder();

// The language to speak for `uiLanguages` (most wanted first, as "de-DE" or
// "de_DE.UTF-8"), given the translations in `folder`: the first that is
// English, C or POSIX ("en"), or has a translation there ("de" for "de-AT"
// when only puckrush_de.qm exists). "en" when none is.
QString choose(const QStringList& uiLanguages, const QString& folder);

// The translators of one language, installed for as long as this lives.
class Translators {
  public:
    Translators(const QString& language, const QString& folder);
    ~Translators();
    Translators(const Translators&) = delete;
    Translators& operator=(const Translators&) = delete;

    // Whether the game's own translation of the language was loaded.
    bool loaded() const { return loaded_; }

  private:
    std::vector<std::unique_ptr<QTranslator>> installed_;
    bool loaded_ = false;
};

// The language to speak for the system's UI languages and the translations in folder().
QString systemLanguage();

} // namespace puckrush::language
