#pragma once

#include <QColor>
#include <QImage>

// The old copper-plate view of the bay that fills the right of the title's panel.
namespace Engraving {

inline const QColor ink(58, 38, 22);
inline const QColor paper(236, 224, 194);

// The 400 x 480 plate: a hatched landscape, printed in sepia, with its caption below unless
// the plate stands where other controls would cover the caption.
QImage drawBay(bool caption = true);

// The plate washed toward the paper, so small black text over it stays readable.
QImage fade(const QImage& plate, double keep);

} // namespace Engraving
