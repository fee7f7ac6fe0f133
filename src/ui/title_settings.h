#pragma once

#include <QString>

// Values of the title that are settings of the program rather than data of the title.
namespace TitleSettings {
// Opened by a click on the maker's logo, which a screen reader names after the maker.
inline const QString makerAddress = QStringLiteral("https://www.example.org/");
inline const QString makerName = QStringLiteral("Orvani Multimídia");
// The single-instance lock.
inline const QString instanceLockName = QStringLiteral("QuintaralOrvani2k");
inline const QString applicationTitle = QStringLiteral("Quintaral");

// The credits page: who made the title, and who drew its tourist pictures, with their address
// (shown and opened by a click).
inline const QString programmingCredits[2] = {QStringLiteral("Renata Lins Albuquerque"),
                                              QStringLiteral("Tiago Moreira Sampaio")};
inline const QString pictureProvider = QStringLiteral("Programa de arte do Quintaral");
inline const QString pictureProviderAddress = QStringLiteral("https://www.example.org/arte/");
inline const QString mapSourceCredit =
    QStringLiteral("Mapas desenhados a partir dos contornos de @svg-maps/brazil (CC BY 4.0)");
} // namespace TitleSettings
