#pragma once

#include <QPainterPath>
#include <QString>

#include <vector>

// The states' outlines, as the map package draws them in its own SVG coordinates.
struct StateOutline {
    QString code; // lower-case abbreviation, "ac" to "to"
    QString name;
    QPainterPath shape;
};

// Reads every <path> of the SVG map; false with a message in error when the file cannot be
// read or holds a path this reader does not understand.
bool readOutlines(const QString& svgFile, std::vector<StateOutline>& outlines, QString& error);

// Parses SVG path data made of move, line and close commands (absolute or relative).
bool parsePathData(const QString& data, QPainterPath& path);
