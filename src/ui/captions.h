#pragma once

#include "ui/section.h"

#include <QString>

// The captions the windows show in more than one place.
namespace Captions {

// A section's title: its hot spot, its panel and the heading on the panel read it.
inline QString section(Section section)
{
    switch (section) {
    case Section::Explore:
        return QStringLiteral("Conheça o Brasil");
    case Section::Documents:
        return QStringLiteral("Documentos Históricos");
    case Section::Reference:
        return QStringLiteral("Referência Histórica");
    case Section::Credits:
        return QStringLiteral("Créditos");
    case Section::None:
        break;
    }
    return QString();
}

// A picture's name for a screen reader while it has no caption of its own.
inline const QString picture = QStringLiteral("Imagem");
// The label of a view's first list.
inline const QString consult = QStringLiteral("Consultar:");
inline const QString soundDocuments = QStringLiteral("Documentos Sonoros");

} // namespace Captions
