#pragma once

#include <QString>

// Values of the title that are settings of the program rather than data of the title.
namespace TitleSettings {
// The title's own page (Brazilian Portuguese, UTF-8 HTML) beside the data folder: what the
// title is, who made it and how its pictures were made. The maker's logo opens it (a screen
// reader names the logo after the maker); the pictures' address in the credits opens its
// section on the pictures. See TitlePage for the addresses.
inline const QString titlePageFile = QStringLiteral("sobre.html");
inline const QString picturesSection = QStringLiteral("imagens");
inline const QString makerName = QStringLiteral("Orvani Multimídia");
// The single-instance lock.
inline const QString instanceLockName = QStringLiteral("QuintaralOrvani2k");
inline const QString applicationTitle = QStringLiteral("Quintaral");

// The credits page: who made the title, and who drew its tourist pictures, with the address of
// the page's section on them (shown and opened by a click).
inline const QString programmingCredits[2] = {QStringLiteral("Renata Lins Albuquerque"),
                                              QStringLiteral("Tiago Moreira Sampaio")};
inline const QString pictureProvider = QStringLiteral("Programa de arte do Quintaral");
inline const QString mapSourceCredit =
    QStringLiteral("Mapas desenhados a partir dos contornos de @svg-maps/brazil (CC BY 4.0)");
} // namespace TitleSettings
