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

using Draw = std::function<void(QPainter&, QSizeF, ArtKit::Rng&)>;

struct Picture {
    QString file;
    QSize size;
    Draw draw;
    bool photo = true; // photographs get grain and a vignette, maps do not
};

// Every tourist picture of the sample title; add a row here to add a picture.
const std::vector<Picture>& pictures();

QImage render(const Picture& picture);

} // namespace Scenes
