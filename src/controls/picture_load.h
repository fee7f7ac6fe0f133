#pragma once

#include <QImage>
#include <QString>
#include <functional>

class JpegDecoder;
class PictureBox;

// Clears the box, then gives it fittedImage(source, the box's size in device pixels)
// (media/picture_fit.h) in the screen's format, tagged with the screen's device pixel ratio. Throws
// Error "Bitmap image is not valid" when source holds no picture. The scaling runs as a busy job
// (controls/busy_work.h); from inside a job's work, in place, the box's steps on the GUI thread.
void fitIntoBox(const QImage& source, PictureBox& box);

// The guarded read-decode-fit by which a view shows a picture. path runs inside the guard
// (catalogue lookups included), on the GUI thread; the read, the decode and the scaling then run
// as one busy job, the picture the box shows staying until the fit. betweenReadAndDecode is the
// caller's step after the read, on the GUI thread. Any failure clears the box and is swallowed;
// current changes only when a decode succeeds.
void loadPicture(JpegDecoder& loader, QImage& current, PictureBox& box,
                 const std::function<QString()>& path,
                 const std::function<void()>& betweenReadAndDecode = {});
