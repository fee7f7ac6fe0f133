#pragma once

// The main window's sections, by the number that pairs a hot spot with its panel (the tag of
// both); None is the tag of every other control.
enum class Section { None = 0, Explore = 1, Documents = 2, Reference = 3, Credits = 4 };
