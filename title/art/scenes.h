#pragma once

#include "title/art/art_kit.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// The sample title's pictures, one recipe per file of the folder "imagens".
namespace Scenes {

// A recipe draws in its design size's coordinates, whatever the pixel size it is drawn at.
using Draw = std::function<void(QPainter&, QSizeF, ArtKit::Rng&)>;
// What is done to the drawn pixels afterwards (grain, light), at the stored size.
using Finish = std::function<void(QImage&, ArtKit::Rng&)>;

struct Picture {
    QString file;
    QSize size; // the design size: the recipe's coordinates and the picture's aspect
    Draw draw;
    bool photo = true;  // photographs get grain and a vignette, maps do not
    Finish finish = {}; // instead of the photograph's, when set
};

// The size a picture is stored at: its design size scaled to a long side of 2048 pixels, so
// a 200 % panel box and a full-HD screen show it without enlargement.
QSize storedSize(QSize design);

// The largest number of picture pixels one pixel of the box stands for when the picture is
// fitted into it: the factor by which the panel reduces it. Given the design size, it is the
// units of the design a box pixel covers, which sizes text and lines for the panel.
double reduction(QSize picture, QSize box);

// The recipe drawn into a white picture of the given pixel size, in design coordinates.
QImage paint(const Draw& draw, QSize design, QSize pixels, ArtKit::Rng& rng);

// Every tourist picture of the sample title; add a row here to add a picture.
const std::vector<Picture>& pictures();

QImage render(const Picture& picture);

} // namespace Scenes
