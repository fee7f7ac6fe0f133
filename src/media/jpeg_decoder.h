#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reads JPEG files through libjpeg: the read keeps the whole file and its parsed header,
// the decode gives the picture at full size (8-bit indexed grey for one channel, else 24-bit).
class JpegDecoder {
public:
    // Pictures whose header asks for more pixels than this fail like unreadable files.
    static constexpr qint64 defaultPixelLimit = 100'000'000;

    // Throws Error "Cannot open file <path>" or "JPEG error #<n>". An empty file passes.
    void read(const QString& path);
    // Throws Error "JPEG error #<n>" on a fatal decoder error; warnings are ignored.
    QImage decode() const;

    void setPixelLimit(qint64 pixels) { pixelLimit_ = pixels; }
    qint64 pixelLimit() const { return pixelLimit_; }

    // The picture size from the header of the file read last (empty before a read, or for
    // an empty file).
    QSize size() const { return size_; }

private:
    QByteArray data_;
    QString path_;
    QSize size_;
    qint64 pixelLimit_ = defaultPixelLimit;
};
