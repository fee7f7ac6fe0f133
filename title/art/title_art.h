#pragma once

#include <QImage>
#include <QString>

// The pictures the program itself carries: background, panel art, buttons, cursor, icon.
namespace TitleArt {

QImage background(const QImage& plate);
QImage pictureButton(const QString& label);
QImage handCursor();
QImage icon(int size);

} // namespace TitleArt
