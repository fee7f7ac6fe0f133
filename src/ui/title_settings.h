#pragma once

#include <QString>

// Values of the title that are settings of the program rather than data of the title.
namespace TitleSettings {
// Opened by a click on the maker's logo.
inline const QString makerAddress = QStringLiteral("https://www.orvani.com.br/");
// The single-instance lock.
inline const QString instanceLockName = QStringLiteral("QuintaralOrvani2k");
inline const QString applicationTitle = QStringLiteral("Quintaral");
} // namespace TitleSettings
