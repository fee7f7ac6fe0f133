#include "tests/support/jpeg_maker.h"

#include <QPainter>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace {

struct Session {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(static_cast<Session*>(info->client_data)->jump, 1);
}

struct Job {
    const unsigned char* rows; // top row first
    qsizetype bytesPerLine;
    int width;
    int height;
    int components;
    J_COLOR_SPACE input;
    JpegKind kind;
    int quality;
    int sampling;
    std::vector<jpeg_scan_info> script; // lives as long as the compression
    unsigned char* output;
    unsigned long outputSize;
};

// Only plain data lives between the setjmp and libjpeg's longjmp, so the jump is well defined.
bool compress(Session& session, Job& job)
{
    jpeg_compress_struct& info = session.info;
    if (setjmp(session.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &job.output, &job.outputSize);
    info.image_width = JDIMENSION(job.width);
    info.image_height = JDIMENSION(job.height);
    info.input_components = job.components;
    info.in_color_space = job.input;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job.quality, TRUE);
    switch (job.kind) {
    case JpegKind::Progressive:
        jpeg_simple_progression(&info);
        break;
    case JpegKind::Greyscale:
        jpeg_set_colorspace(&info, JCS_GRAYSCALE); // libjpeg keeps the luminance of the RGB rows
        break;
    case JpegKind::Arithmetic:
        info.arith_code = TRUE;
        break;
    case JpegKind::Cmyk:
        jpeg_set_colorspace(&info, JCS_CMYK); // writes the Adobe marker, transform 0
        break;
    case JpegKind::Ycck:
        jpeg_set_colorspace(&info, JCS_YCCK); // writes the Adobe marker, transform 2
        break;
    case JpegKind::ProgressiveCmyk:
        jpeg_set_colorspace(&info, JCS_CMYK);
        break;
    case JpegKind::ArithmeticProgressiveCmyk:
        jpeg_set_colorspace(&info, JCS_CMYK);
        info.arith_code = TRUE;
        break;
    case JpegKind::ProgressiveGreyscale:
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
        jpeg_simple_progression(&info); // the script for the one component
        break;
    case JpegKind::ArithmeticProgressive:
        jpeg_simple_progression(&info);
        info.arith_code = TRUE;
        break;
    default:
        break;
    }
    if (job.sampling > 0)
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].h_samp_factor = job.sampling;
            info.comp_info[c].v_samp_factor = job.sampling;
        }
    if (job.kind == JpegKind::ProgressiveCmyk || job.kind == JpegKind::ArithmeticProgressiveCmyk) {
        // One component a scan, its DC then its AC coefficients: a scan of one component holds
        // one block a unit, so any sampling factors serve.
        job.script.clear();
        for (int c = 0; c < info.num_components; ++c)
            for (const auto& [first, last] : {std::pair{0, 0}, std::pair{1, 63}}) {
                jpeg_scan_info scan{};
                scan.comps_in_scan = 1;
                scan.component_index[0] = c;
                scan.Ss = first;
                scan.Se = last;
                job.script.push_back(scan);
            }
        info.scan_info = job.script.data();
        info.num_scans = int(job.script.size());
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(job.rows + qsizetype(info.next_scanline) * job.bytesPerLine);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// RGB as inverted CMYK with the darkest ink in K: decoding multiplies each stored ink by K.
std::vector<unsigned char> invertedCmyk(const QImage& rgb)
{
    std::vector<unsigned char> out(size_t(rgb.width()) * size_t(rgb.height()) * 4);
    unsigned char* o = out.data();
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* in = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, in += 3, o += 4) {
            const int k = std::max({in[0], in[1], in[2]});
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<unsigned char>(k == 0 ? 0 : (in[c] * 255 + k / 2) / k);
            o[3] = (unsigned char)k;
        }
    }
    return out;
}

} // namespace

QByteArray makeJpeg(const QImage& picture, JpegKind kind, int quality, int sampling)
{
    const bool cmyk = kind == JpegKind::Cmyk || kind == JpegKind::Ycck
                      || kind == JpegKind::ProgressiveCmyk
                      || kind == JpegKind::ArithmeticProgressiveCmyk;
    const QImage converted = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> inks;
    if (cmyk)
        inks = invertedCmyk(converted);

    Job job{};
    job.width = converted.width();
    job.height = converted.height();
    job.kind = kind;
    job.quality = quality;
    job.sampling = sampling;
    if (cmyk) {
        job.rows = inks.data();
        job.bytesPerLine = qsizetype(job.width) * 4;
        job.components = 4;
        job.input = JCS_CMYK;
    } else {
        job.rows = converted.constBits();
        job.bytesPerLine = converted.bytesPerLine();
        job.components = 3;
        job.input = JCS_RGB;
    }

    Session session{};
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = jumpOut;
    session.info.client_data = &session;
    const bool done = compress(session, job);
    QByteArray bytes;
    if (done)
        bytes = QByteArray(reinterpret_cast<const char*>(job.output), qsizetype(job.outputSize));
    std::free(job.output);
    if (!done)
        throw std::runtime_error("libjpeg could not compress the picture");
    return bytes;
}

QByteArray jpegWithEmptyScans(QSize size, int scans, JpegKind kind)
{
    QByteArray bytes = makeJpeg(framedPicture({16, 16}, Qt::red), kind);
    // The frame header (progressive, Huffman- or arithmetic-coded): its marker, length and
    // precision, then height and width.
    qsizetype sof = bytes.indexOf("\xff\xc2");
    if (sof < 0)
        sof = bytes.indexOf("\xff\xca");
    if (sof < 0)
        throw std::runtime_error("no progressive frame");
    sof += 5;
    const int sides[] = {size.height(), size.width()};
    for (int i = 0; i < 2; ++i) {
        bytes[sof + 2 * i] = char(sides[i] >> 8);
        bytes[sof + 2 * i + 1] = char(sides[i] & 0xFF);
    }
    // Scan data escapes every FF byte, so each FF DA starts a scan.
    qsizetype last = -1;
    int found = 0;
    for (qsizetype i = bytes.indexOf("\xff\xda"); i >= 0; i = bytes.indexOf("\xff\xda", i + 2)) {
        last = i;
        ++found;
    }
    const int length = (uchar(bytes[last + 2]) << 8) | uchar(bytes[last + 3]);
    const QByteArray header = bytes.mid(last, 2 + length);
    bytes.insert(bytes.size() - 2, header.repeated(std::max(scans - found, 0))); // before EOI
    return bytes;
}

QByteArray jpegWithLargerFrame(QSize size, JpegKind kind)
{
    QByteArray bytes = makeJpeg(framedPicture({16, 16}, Qt::red), kind);
    // The sequential frame header, Huffman- or arithmetic-coded.
    qsizetype sof = bytes.indexOf("\xff\xc0");
    if (sof < 0)
        sof = bytes.indexOf("\xff\xc9");
    if (sof < 0)
        throw std::runtime_error("no sequential frame");
    sof += 5;
    const int sides[] = {size.height(), size.width()};
    for (int i = 0; i < 2; ++i) {
        bytes[sof + 2 * i] = char(sides[i] >> 8);
        bytes[sof + 2 * i + 1] = char(sides[i] & 0xFF);
    }
    return bytes;
}

QImage framedPicture(QSize size, QColor fill, QColor frame)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setPen(frame);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}
