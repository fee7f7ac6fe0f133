#pragma once

#include "title/art/scenes.h"

#include <QImage>
#include <QString>

#include <vector>

// The documents' old pictures: engravings and early photographs of Brazil's history for the
// folder "imagens historicas", and the plates of the travel book for "trevasc".
namespace Historic {

struct Plate {
    QString file;
    QImage image; // greyscale pictures are 8-bit grey, saved as one-channel JPEG
};

std::vector<Plate> historicImages();
std::vector<Plate> travelBookPlates();

// A picture cut as an engraving: its tones become hatching in sepia ink on paper; tinted,
// a wash of its colours stays under the lines, as on a hand-coloured print. Spacing is the
// distance of the level lines in pixels; scale is pixels per unit of the scene's design.
QImage engrave(const QImage& scene, bool tinted, ArtKit::Rng& rng, double spacing, double scale);

// The largest number of picture pixels one pixel of the box stands for when the picture is
// fitted into it: the factor by which the panel reduces it.
double reduction(QSize picture, QSize box);

} // namespace Historic
