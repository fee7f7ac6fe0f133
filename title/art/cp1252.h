#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The catalogue is kept in UTF-8 in the sources and shipped in the title's code page.
namespace Cp1252 {

// The text in Windows-1252, or nothing if a character has no place in it.
std::optional<QByteArray> encode(const QString& text, QChar* unmappable = nullptr);

} // namespace Cp1252
