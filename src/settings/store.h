// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file: an INI file in QSettings' format, one [General] group of
// plain keys. Reading never fails: a value that is missing or bad gives its
// default, and what was bad is listed so the caller can say so once. Writing
// is atomic: the new file replaces the old one whole, or the old one stays.
// Only a regular file (or a link to one) is ever read or written: anything
// else under the name is left exactly as it is.
#include "settings/choices.h"

#include <QString>
#include <QStringList>

namespace puckrush::settings {

// $XDG_CONFIG_HOME/puckrush/puckrush.conf, by default ~/.config/puckrush/puckrush.conf;
// empty without a home folder (files/basedirs.h), when no settings are kept.
QString configPath();

struct Reading {
    Choices choices;      // the good values read, defaults for the rest
    bool found = false;   // something stands at the path
    bool foreign = false; // it is no regular file: never to be written, copied or replaced
    QStringList bad;      // what could not be used, in file order; empty when all was good
};

Reading read(const QString& path);

// The file's text for these choices.
QByteArray iniText(const Choices& choices);

// Writes the file, making its folder when needed. Returns what went wrong, or
// an empty string.
QString write(const QString& path, const Choices& choices);

// Copies a regular file that could not be used to a free name beside it
// (puckrush.conf.bad, puckrush.conf.bad.2, ...) before it is written over.
// Returns what went wrong, or an empty string.
QString keepAside(const QString& path);

} // namespace puckrush::settings
