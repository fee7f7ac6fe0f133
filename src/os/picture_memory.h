#pragma once

#include <QImage>

// Memory for a large decoded picture. Fresh memory of tens of megabytes is mapped in page by
// page as it is first written; where the system offers large pages the picture asks for them,
// which makes the first write of a 12-megapixel photo markedly cheaper.
namespace PictureMemory {

// An uninitialised picture; a null one when the memory is not there.
QImage allocate(int width, int height, QImage::Format format);

} // namespace PictureMemory
