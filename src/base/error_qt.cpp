#include "base/error.h"

#include <QString>

Error::Error(const QString& text, Kind kind) : std::runtime_error(text.toStdString()), kind_(kind)
{
}

Error Error::cannotCreate(const QString& path)
{
    return cannotCreate(path.toStdString());
}

QString Error::text() const
{
    return QString::fromStdString(what());
}
