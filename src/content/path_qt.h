#pragma once

#include <QString>
#include <filesystem>

// Paths of the content layer to and from the QString paths of the widgets.
QString qtPath(const std::filesystem::path& path);
std::filesystem::path filesystemPath(const QString& path);
