#include "base/error.h"

#include <QString>

Error::Error(const QString& text) : std::runtime_error(text.toStdString()) {}

QString Error::text() const
{
    return QString::fromStdString(what());
}
