#include "os/picture_memory.h"

QImage PictureMemory::allocate(int width, int height, QImage::Format format)
{
    return QImage(width, height, format);
}
