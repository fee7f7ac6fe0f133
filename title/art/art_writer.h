#pragma once

#include <QImage>
#include <QString>

namespace ArtResources {

// Writes picture in the form the program embeds and reads (media/art_resources.h).
bool write(const QImage& picture, const QString& path);

} // namespace ArtResources
