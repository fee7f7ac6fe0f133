#include "rtf/text_pictures.h"

#include "base/picture_limits.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <memory>
#include <mutex>

namespace TextPictures {

namespace {

// The scans of JPEG data: scan data escapes every FF byte, so each FF DA starts one.
int jpegScans(const QByteArray& data)
{
    int scans = 0;
    for (qsizetype i = data.indexOf("\xff\xda"); i >= 0; i = data.indexOf("\xff\xda", i + 2))
        if (++scans > PictureLimits::scans)
            break;
    return scans;
}

struct JpegFrame {
    bool progressive = false;
    bool arithmetic = false;
    int components = 4;
};

// From the frame header: a progressive file keeps the coefficients of the whole picture, two
// bytes for each of each component's samples, while it is decoded; an arithmetic-coded one
// costs its scans more work.
JpegFrame jpegFrame(const QByteArray& data)
{
    JpegFrame frame;
    const auto byte = [&](qsizetype i) { return i < data.size() ? quint8(data[i]) : 0; };
    qsizetype i = 2; // past the start of image
    while (i + 9 < data.size() && byte(i) == 0xff) {
        const int marker = byte(i + 1);
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            frame.progressive =
                marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
            frame.arithmetic = marker >= 0xc9;
            frame.components = std::clamp(int(byte(i + 9)), 1, 4);
            return frame;
        }
        if (marker == 0xda) // scans before any frame: damaged
            break;
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    frame.progressive = true; // not found: the most it may ask
    frame.arithmetic = true;
    return frame;
}

// The decoded pictures documents hold, by their data: a document that still holds one keeps it
// counted, and another that embeds the same data shares it. A picture may go by more than one
// data: its own, and our writer's rendering of it.
struct Picture {
    QImage image;
    qint64 bytes;
};

struct Held {
    std::mutex mutex;
    QHash<QByteArray, std::shared_ptr<Picture>> byData;
    QHash<qint64, std::shared_ptr<Picture>> byImage; // by QImage::cacheKey
    qint64 bytes = 0;                                // of pictures
    qint64 pending = 0;                              // reserved for decodes under way

    // Lets go of the pictures no document holds any more: the one reference left is this
    // table's.
    void sweep()
    {
        for (auto it = byImage.begin(); it != byImage.end();) {
            if ((*it)->image.isDetached()) {
                bytes -= (*it)->bytes;
                it = byImage.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = byData.begin(); it != byData.end();) {
            if ((*it)->image.isDetached())
                it = byData.erase(it);
            else
                ++it;
        }
    }

    void insert(const QByteArray& key, const QImage& image)
    {
        auto picture = std::make_shared<Picture>(Picture{image, image.sizeInBytes()});
        byData.insert(key, picture);
        byImage.insert(image.cacheKey(), picture);
        bytes += picture->bytes;
    }
};

Held& held_()
{
    static Held table;
    return table;
}

QByteArray keyOf(const QByteArray& data, Kind kind)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256)
           + char(kind == Kind::Png ? 'p' : 'j');
}

int bytesPerPixel(QImage::Format format)
{
    // A format the reader does not tell: the widest it gives, 64-bit colour.
    return format == QImage::Format_Invalid
               ? 8
               : std::max(1, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

} // namespace

QImage decode(const QByteArray& data, Kind kind, DocumentBudget& budget)
{
    QByteArray buffered = data;
    QBuffer buffer(&buffered);
    QImageReader reader(&buffer, kind == Kind::Png ? "PNG" : "JPEG");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > budget.pixels)
        return {};
    const bool isJpeg = kind == Kind::Jpeg;
    const JpegFrame frame = isJpeg ? jpegFrame(data) : JpegFrame{};
    const int scans = isJpeg ? std::max(jpegScans(data), 1) : 1;
    if (scans > PictureLimits::mostScans(pixels, frame.arithmetic))
        return {};
    const qint64 work = PictureLimits::scanWork(scans, pixels, frame.arithmetic);
    if (work > budget.work)
        return {};
    // Spent on the attempt: a damaged picture costs its decoding all the same.
    budget.pixels -= pixels;
    budget.work -= work;

    const qint64 output = pixels * bytesPerPixel(reader.imageFormat());
    const qint64 decoder = isJpeg && frame.progressive ? pixels * frame.components * 2 : 0;
    if (output + decoder + data.size() > PictureLimits::decodeBytes)
        return {};

    const QByteArray key = keyOf(data, kind);
    Held& table = held_();
    {
        const std::lock_guard lock(table.mutex);
        const auto found = table.byData.constFind(key);
        if (found != table.byData.constEnd())
            return (*found)->image;
        if (table.bytes + table.pending + output > heldBytes && !budget.released) {
            budget.released = true;
            table.sweep();
        }
        if (table.bytes + table.pending + output > heldBytes)
            return {};
        table.pending += output;
    }
    QImage image;
    const bool read = reader.read(&image);
    const std::lock_guard lock(table.mutex);
    table.pending -= output;
    if (!read || image.isNull())
        return {};
    const auto found = table.byData.constFind(key);
    if (found != table.byData.constEnd()) // decoded meanwhile for another document
        return (*found)->image;
    table.insert(key, image);
    return image;
}

void rendered(const QImage& image, const QByteArray& png)
{
    Held& table = held_();
    const std::lock_guard lock(table.mutex);
    const auto found = table.byImage.constFind(image.cacheKey());
    if (found != table.byImage.constEnd())
        table.byData.insert(keyOf(png, Kind::Png), *found);
}

qint64 held()
{
    Held& table = held_();
    const std::lock_guard lock(table.mutex);
    table.sweep();
    return table.bytes;
}

} // namespace TextPictures
