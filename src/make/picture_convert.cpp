#include "make/picture_convert.h"

#include "base/error.h"
#include "base/file_limits.h"
#include "base/picture_limits.h"
#include "base/whole_file.h"
#include "content/path_qt.h"
#include "media/jpeg_decoder.h"
#include "os/regular_file.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace PictureConvert {

namespace {

// libjpeg's fatal errors jump back to the caller of compress(); only plain data lies between.
struct Session {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(static_cast<Session*>(info->client_data)->jump, 1);
}

struct Output {
    const QImage* image;
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

bool compress(Session& session, Output& output)
{
    if (setjmp(session.jump))
        return false;
    jpeg_create_compress(&session.info);
    jpeg_mem_dest(&session.info, &output.data, &output.size);
    const QImage& image = *output.image;
    const bool grey = image.format() == QImage::Format_Grayscale8;
    session.info.image_width = JDIMENSION(image.width());
    session.info.image_height = JDIMENSION(image.height());
    session.info.input_components = grey ? 1 : 3;
    session.info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are baseline: sequential, Huffman-coded, 8 bits.
    jpeg_set_defaults(&session.info);
    jpeg_set_quality(&session.info, quality, TRUE);
    jpeg_start_compress(&session.info, TRUE);
    while (session.info.next_scanline < session.info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(session.info.next_scanline)));
        jpeg_write_scanlines(&session.info, &row, 1);
    }
    jpeg_finish_compress(&session.info);
    return true;
}

QString pixelsText(const QSize& size)
{
    return QStringLiteral("%1 × %2 pixels").arg(size.width()).arg(size.height());
}

void checkSize(const QSize& size)
{
    if (qint64(size.width()) * size.height() > PictureLimits::pixels)
        throw Error(QStringLiteral("it is %1, over the program's limit of %2 megapixels")
                        .arg(pixelsText(size))
                        .arg(PictureLimits::pixels / 1'000'000),
                    Error::Kind::Damaged);
}

// The picture through Qt's readers, turned as its orientation asks.
QImage readTurned(const QString& source)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    // Room for the largest picture the program takes, in 32-bit pixels.
    reader.setAllocationLimit(int(PictureLimits::pixels * 4 / (1024 * 1024)) + 1);
    if (!reader.canRead())
        throw Error(QStringLiteral("it is no picture (JPEG, PNG or another format Qt reads)"),
                    Error::Kind::Damaged);
    checkSize(reader.size());
    QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral("it cannot be read as a picture (%1)").arg(reader.errorString()),
                    Error::Kind::Damaged);
    return image;
}

void copy(const QString& source, const QString& target)
{
    if (!QFile::copy(source, target))
        throw Error::cannotCreate(target);
}

} // namespace

void writeJpeg(const QImage& picture, const QString& target)
{
    QImage image;
    if (picture.format() == QImage::Format_Grayscale8 || picture.isGrayscale()) {
        image = picture.convertToFormat(QImage::Format_Grayscale8);
    } else {
        // Transparent parts show the window's black behind them.
        image = QImage(picture.size(), QImage::Format_RGB888);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.drawImage(0, 0, picture);
    }
    Session session{};
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = jumpOut;
    session.info.client_data = &session;
    Output output{&image};
    const bool ok = compress(session, output);
    jpeg_destroy_compress(&session.info);
    const QByteArray bytes =
        ok ? QByteArray(reinterpret_cast<const char*>(output.data), qsizetype(output.size))
           : QByteArray();
    std::free(output.data);
    if (!ok)
        throw Error::cannotCreate(target);
    writeWholeFile(target, bytes, IfExists::Refuse);
}

Outcome make(const QString& source, const QString& target)
{
    RegularFile file(filesystemPath(source), FileLimits::makeSource);
    QByteArray head;
    if (!file.isOpen())
        throw Error(QStringLiteral("it cannot be read"), errorKind(file.problem()));
    file.readAll(head);
    const bool jpeg = head.startsWith("\xFF\xD8\xFF");
    if (!jpeg) {
        writeJpeg(readTurned(source), target);
        return Outcome::Converted;
    }

    {
        QImageReader reader(source);
        checkSize(reader.size());
    }
    JpegDecoder decoder;
    JpegDecoder::Damage damage;
    bool decodes = true;
    try {
        decoder.read(source);
        decoder.decode(&damage);
    } catch (const Error&) {
        // Some JPEGs (arithmetic coding, 12 bits) only Qt's reader takes.
        decodes = false;
    }
    if (decodes && damage.code != 0)
        throw Error(QStringLiteral("it is damaged, and the program would show it grey or in part "
                                   "(%1)")
                        .arg(damage.message),
                    Error::Kind::Damaged);
    QImageReader orientation(source);
    if (decodes && orientation.transformation() == QImageIOHandler::TransformationNone) {
        copy(source, target);
        return Outcome::Copied;
    }
    writeJpeg(readTurned(source), target);
    return decodes ? Outcome::Turned : Outcome::Converted;
}

} // namespace PictureConvert
