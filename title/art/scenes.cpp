#include "scenes.h"

namespace Scenes {
const std::vector<Picture>& pictures() { static const std::vector<Picture> list; return list; }
QImage render(const Picture& picture) { QImage i(picture.size, QImage::Format_RGB32); i.fill(Qt::gray); return i; }
}
