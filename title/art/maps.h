#pragma once

#include "title/art/outlines.h"
#include "title/art/scenes.h"

#include <vector>

// The title's maps, drawn from the states' real outlines: the whole country with its
// political division, then one map for each of the five regions.
namespace Maps {

std::vector<Scenes::Picture> pictures(const std::vector<StateOutline>& states);

} // namespace Maps
