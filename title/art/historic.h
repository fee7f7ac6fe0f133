#pragma once

#include "title/art/scenes.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// The documents' old pictures: engravings and early photographs of Brazil's history for the
// folder "imagens historicas", and the plates of the travel book for "trevasc".
namespace Historic {

struct Plate {
    QString file;
    // Draws the picture; greyscale pictures are 8-bit grey, saved as one-channel JPEG.
    std::function<QImage()> draw;
};

std::vector<Plate> historicImages();
std::vector<Plate> travelBookPlates();

// A picture cut as an engraving: its tones become hatching in sepia ink on paper; tinted,
// a wash of its colours stays under the lines, as on a hand-coloured print. Spacing is the
// distance of the level lines in pixels; scale is pixels per unit of the scene's design.
QImage engrave(const QImage& scene, bool tinted, ArtKit::Rng& rng, double spacing, double scale);

} // namespace Historic
