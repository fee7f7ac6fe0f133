#pragma once

#include "art_kit.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// The sample title's pictures, one recipe per file of the folder "imagens".
namespace Scenes {

using Draw = std::function<void(QPainter&, QSizeF, ArtKit::Rng&)>;

struct Picture {
    QString file;
    QSize size;
    Draw draw;
    bool photo = true; // photographs get grain and a vignette, maps do not
};

// Every picture of the sample title; add a row here to add a picture.
const std::vector<Picture>& pictures();

QImage render(const Picture& picture);

// Maps of Brazil, drawn from a rough outline in longitude and latitude.
void mapRegions(QPainter& p, QSizeF size, ArtKit::Rng& rng);
void mapCapitals(QPainter& p, QSizeF size, ArtKit::Rng& rng);
void mapRivers(QPainter& p, QSizeF size, ArtKit::Rng& rng);

} // namespace Scenes
