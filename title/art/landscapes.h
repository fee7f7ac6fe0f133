#pragma once

#include "title/art/art_kit.h"

#include <QPainter>
#include <QSizeF>

// Illustrated views of places in every state, each drawn to any size.
namespace Scenes {

void sugarloafSunset(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void copacabana(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void redeemer(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void lighthouse(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void pelourinho(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void meetingOfWaters(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void forestRiver(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void ouroPreto(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void mountainsOfMinas(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void olinda(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void iguacu(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void araucarias(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void paulista(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void saoPauloNight(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void dunesAtSunset(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void lagoonDunes(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void goldenDunes(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void greenDunes(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void reefPools(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void palmBeach(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void redCliffs(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void surfBeach(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void promenade(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void waterfallCerrado(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void brideVeil(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void horseshoeFall(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void canyonWithFall(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void riverCanyon(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void riverTown(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void rubberForest(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void wideRiverSunset(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void savannaRiver(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void delta(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void wetland(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void wetlandSunset(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void clearRiver(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void buffaloPlain(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void tepui(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void tableHill(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void rockDome(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void seaStacks(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void starFortBay(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void reefFort(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void forestFort(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void congress(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void cathedral(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void equatorMonument(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void suspensionBridge(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void riverMarket(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void hillConvent(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void missionRuins(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void rockPaintings(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void tiledFacades(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void colonialSquare(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void triangleLighthouse(QPainter& p, QSizeF s, ArtKit::Rng& rng);
void railwayMuseum(QPainter& p, QSizeF s, ArtKit::Rng& rng);

} // namespace Scenes
