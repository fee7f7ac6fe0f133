#include "scenes.h"

namespace Scenes {
void mapRegions(QPainter&, QSizeF, ArtKit::Rng&) {}
void mapCapitals(QPainter&, QSizeF, ArtKit::Rng&) {}
void mapRivers(QPainter&, QSizeF, ArtKit::Rng&) {}
}
