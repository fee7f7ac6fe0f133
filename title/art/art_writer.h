#pragma once

#include <QByteArray>
#include <QImage>

namespace ArtResources {

// The bytes of picture in the form the program embeds and reads (media/art_resources.h).
QByteArray encoded(const QImage& picture);

} // namespace ArtResources
