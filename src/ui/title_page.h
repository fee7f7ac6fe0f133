#pragma once

#include <QString>
#include <QUrl>

// The addresses of the title's own page (TitleSettings::titlePageFile), which the maker's logo
// and the credits' pictures address open.
namespace TitlePage {

// The page beside the data folder in programFolder, as a file: address with the links on its
// way followed (the installed program's folder holds a link to it), section as its fragment.
// Without a page there, the address still names that file, so opening it fails as a missing
// page does.
QUrl address(const QString& programFolder, const QString& section = QString());

// address as a label shows it: the page's file name and its section ("sobre.html#imagens"),
// since a whole file: address is too long to read in the credits.
QString shortForm(const QUrl& address);

} // namespace TitlePage
