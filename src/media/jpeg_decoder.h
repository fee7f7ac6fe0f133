#pragma once

#include "base/picture_limits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reads JPEG files through libjpeg: the read keeps the whole file and its parsed header,
// the decode gives the picture at full size (8-bit indexed grey for one channel, else 24-bit).
class JpegDecoder {
public:
    // Pictures whose header asks for more pixels than this fail like unreadable files.
    static constexpr qint64 defaultPixelLimit = PictureLimits::pixels;
    // A file with more scans than this fails at the decode as a damaged one ("JPEG error #"
    // libjpeg's JERR_BAD_PROGRESSION).
    static constexpr int maxScans = PictureLimits::scans;
    // What libjpeg may take for one decode: for each pixel of the limit the two-byte
    // coefficients of four full-resolution channels, which a progressive or multi-scan file
    // keeps for the whole picture, and a base for the rows and tables of any picture. A file
    // that needs more (a thin picture with large sampling factors asks for many times its
    // pixels) fails at the decode as a damaged one, "JPEG error #" JERR_NO_BACKING_STORE.
    static constexpr qint64 memoryPerPixel = 8;
    static constexpr qint64 memoryBase = 16'000'000;

    // Throws Error "Cannot open file <path>" or "JPEG error #<n>"; a file larger than
    // FileLimits::picture is "Cannot open file" of the kind Damaged, unread. An empty file passes.
    void read(const QString& path);
    // What libjpeg warned of that costs the picture part of its data: the rows after it show
    // grey or garbled. code 0 when nothing was lost.
    struct Damage {
        int code = 0;
        QString message; // libjpeg's own text of the warning
    };
    // Throws Error "JPEG error #<n>" on a fatal decoder error; warnings are ignored, but the
    // first that means lost data goes into damage when one is given. A decode keeps to
    // PictureLimits::scanPixels of work (an arithmetic-coded scan counting arithmeticScanCost
    // times) and PictureLimits::decodeBytes of memory, the picture and the file's bytes
    // included; past either the file is damaged.
    QImage decode(Damage* damage = nullptr) const;

    void setPixelLimit(qint64 pixels) { pixelLimit_ = pixels; }
    qint64 pixelLimit() const { return pixelLimit_; }
    // What libjpeg may take for one decode, in bytes: it grows with the pixel limit.
    qint64 memoryLimit() const { return memoryBase + memoryPerPixel * pixelLimit_; }

    // The picture size from the header of the file read last (empty before a read, or for
    // an empty file).
    QSize size() const { return size_; }

private:
    QByteArray data_;
    QString path_;
    QSize size_;
    qint64 pixelLimit_ = defaultPixelLimit;
};
