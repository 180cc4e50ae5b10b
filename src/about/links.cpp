// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/links.h"

#include <QDesktopServices>
#include <QString>

#include <utility>

namespace puckrush::links {
namespace {

// A function-local static, built on first use; it stays empty, meaning the desktop's handler,
// until setOpener gives one.
Opener& current() {
    static Opener opener;
    return opener;
}

} // namespace

void open(std::string_view link) {
    // StrictMode makes a link with characters a URL may not hold invalid, so open() drops it.
    const QUrl url(QString::fromUtf8(link.data(), static_cast<qsizetype>(link.size())),
                   QUrl::StrictMode);
    if (!url.isValid())
        return;
    // An empty std::function tests false here; whether the opener took the link is ignored.
    if (const Opener& opener = current())
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

void setOpener(Opener opener) {
    current() = std::move(opener);
}

} // namespace puckrush::links
