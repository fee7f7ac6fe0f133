#pragma once

#include "title/art/art_kit.h"

#include <QPainter>
#include <QSizeF>

// The travel book's views, drawn as a traveller of the early nineteenth century saw them:
// no modern building, no cable car, no electric light. Each plate has its own drawing.
namespace TravelPlates {

void bayEntrance(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void inlandVillage(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void vilaRicaFromTheHill(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void olindaFromTheSea(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void forestRiverbank(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void iguacuFalls(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void pineUplands(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void roadToTheMines(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void saoLuisTownhouses(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void bahiaPalmShore(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void missionRuin(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void sertaoLagoon(QPainter& p, QSizeF s, ArtKit::Rng& rng);

} // namespace TravelPlates
