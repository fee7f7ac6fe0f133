#pragma once

#include <QImage>
#include <QString>

// Writes picture as an uncompressed Windows bitmap file at bitsPerPixel (8, 16, 24 or 32;
// 16 is 5-5-5 and 8 has a colour table), creating or replacing the file as a whole
// (base/whole_file.h), so a reader never sees half a picture. Throws Error "Cannot create file
// <path>" when it cannot be written.
void saveBitmapFile(const QImage& picture, int bitsPerPixel, const QString& path);

// The bits per pixel of a bitmap file for a screen of the given depth.
int bitmapFileDepth(int screenDepth);
