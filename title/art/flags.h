#pragma once

#include "title/art/scenes.h"

#include <vector>

// Brazil's historic flags, each drawn from its geometry on a sheet of cloth, from the
// colonial banners to today's national flag.
namespace Flags {

std::vector<Scenes::Picture> pictures();

} // namespace Flags
