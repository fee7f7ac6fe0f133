#include "media/jpeg_decoder.h"

#include "base/error.h"
#include "base/file_limits.h"
#include "content/path_qt.h"
#include "os/picture_memory.h"
#include "os/regular_file.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back
// to guarded() below; only plain data lies on the stack between the two, so the jump skips
// no destructor.
struct Session {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    // The first warning that means lost data, 0 for none.
    int damage;
    char damageText[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(static_cast<Session*>(info->client_data)->jump, 1);
}

// Called by libjpeg as it reads the file's scans: each scan of a progressive file passes over the
// whole picture, so a few bytes of empty scans could keep it busy for hours.
void watchScans(j_common_ptr common)
{
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    const long long pixels = (long long)info->image_width * (long long)info->image_height;
    if (info->input_scan_number > PictureLimits::mostScans(pixels, info->arith_code)) {
        common->err->msg_code = JERR_BAD_PROGRESSION;
        common->err->error_exit(common);
    }
}

// Damaged or truncated data only warns; the picture is shown as far as libjpeg recovers it.
// The warnings that mean lost data are kept for whoever asks (the checker): what follows them
// shows grey or garbled.
void noteMessage(j_common_ptr common, int level)
{
    if (level != -1)
        return;
    auto* session = static_cast<Session*>(common->client_data);
    switch (common->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        if (session->damage == 0) {
            session->damage = common->err->msg_code;
            common->err->format_message(common, session->damageText);
        }
        break;
    default:
        break;
    }
}
void ignoreOutput(j_common_ptr) {}

using Step = void (*)(Session&, void*);

// Runs step with libjpeg's fatal errors turned into false (the message number stays in
// session.errors.msg_code).
bool guarded(Session& session, Step step, void* argument)
{
    if (setjmp(session.jump))
        return false;
    step(session, argument);
    return true;
}

// Owns one decompressor from creation to destruction, whatever happens in between.
class Decompressor {
public:
    Decompressor()
    {
        session_.info.err = jpeg_std_error(&session_.errors);
        session_.errors.error_exit = jumpOut;
        session_.errors.emit_message = noteMessage;
        session_.errors.output_message = ignoreOutput;
        session_.info.client_data = &session_;
    }
    ~Decompressor() { jpeg_destroy_decompress(&session_.info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    Session& session() { return session_; }
    jpeg_decompress_struct& info() { return session_.info; }

    // Runs step under libjpeg's error handler; throws Error "JPEG error #<n>" on a fatal error.
    void run(Step step, void* argument)
    {
        if (!guarded(session_, step, argument))
            throw Error(QStringLiteral("JPEG error #%1").arg(session_.errors.msg_code),
                        Error::Kind::Damaged);
    }

private:
    Session session_{};
};

struct Input {
    const unsigned char* data;
    unsigned long size;
    qint64 memoryLimit; // bytes
};

void parseHeader(Session& session, void* argument)
{
    const auto* input = static_cast<const Input*>(argument);
    jpeg_create_decompress(&session.info);
    // Past this, the whole-picture buffers of a progressive or multi-scan file are refused
    // (libjpeg keeps no backing store): the file fails as a damaged one.
    session.info.mem->max_memory_to_use = long(std::min<qint64>(input->memoryLimit, LONG_MAX));
    session.progress.progress_monitor = watchScans;
    session.info.progress = &session.progress;
    // The memory source inserts an end marker where the data runs out (a warning only).
    jpeg_mem_src(&session.info, input->data, input->size);
    jpeg_read_header(&session.info, TRUE);
}

void startDecompress(Session& session, void*)
{
    jpeg_start_decompress(&session.info);
}

struct Rows {
    unsigned char* bits;
    qsizetype bytesPerLine;
    unsigned char* cmykRow; // set for four-channel files: one row, converted to RGB
    bool inverted;          // Adobe files store CMYK inverted (0 = full ink)
    unsigned int linesDone;
};

inline unsigned char mulDiv255(unsigned int a, unsigned int b)
{
    const unsigned int t = a * b + 128;
    return static_cast<unsigned char>((t + (t >> 8)) >> 8);
}

void readRows(Session& session, void* argument)
{
    auto* rows = static_cast<Rows*>(argument);
    jpeg_decompress_struct& info = session.info;
    constexpr int batch = 16;
    JSAMPROW pointers[batch];
    while (info.output_scanline < info.output_height) {
        JDIMENSION got;
        if (rows->cmykRow) {
            pointers[0] = rows->cmykRow;
            got = jpeg_read_scanlines(&info, pointers, 1);
            if (got == 1) {
                const unsigned char* in = rows->cmykRow;
                unsigned char* out =
                    rows->bits + qsizetype(info.output_scanline - 1) * rows->bytesPerLine;
                for (JDIMENSION x = 0; x < info.output_width; ++x, in += 4, out += 3) {
                    unsigned int c = in[0], m = in[1], y = in[2], k = in[3];
                    if (!rows->inverted) {
                        c = 255 - c;
                        m = 255 - m;
                        y = 255 - y;
                        k = 255 - k;
                    }
                    out[0] = mulDiv255(c, k);
                    out[1] = mulDiv255(m, k);
                    out[2] = mulDiv255(y, k);
                }
            }
        } else {
            const int wanted =
                int(std::min<JDIMENSION>(batch, info.output_height - info.output_scanline));
            for (int i = 0; i < wanted; ++i)
                pointers[i] = rows->bits + qsizetype(info.output_scanline + i) * rows->bytesPerLine;
            got = jpeg_read_scanlines(&info, pointers, JDIMENSION(wanted));
        }
        if (got == 0)
            break; // a memory source never suspends; stop rather than spin
    }
    rows->linesDone = info.output_scanline;
}

// A libjpeg source that takes the file a chunk at a time, keeping every byte it took for the
// decode to come. The end of the file, or a failed read, gives an end marker, as the memory source
// does where its data runs out.
struct FileSource {
    jpeg_source_mgr manager;
    RegularFile* file;
    QByteArray* bytes;
    bool failed;
};

constexpr qsizetype headerChunk = qsizetype(1) << 16;

void startSource(j_decompress_ptr) {}

boolean fillFromFile(j_decompress_ptr info)
{
    static const JOCTET endMarker[2] = {0xFF, JPEG_EOI};
    auto* source = reinterpret_cast<FileSource*>(info->src);
    const qsizetype start = source->bytes->size();
    if (!source->failed && !source->file->readSome(*source->bytes, std::size_t(headerChunk)))
        source->failed = true;
    const qsizetype got = source->bytes->size() - start;
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        info->src->next_input_byte = endMarker;
        info->src->bytes_in_buffer = 2;
        return TRUE;
    }
    info->src->next_input_byte =
        reinterpret_cast<const JOCTET*>(source->bytes->constData() + start);
    info->src->bytes_in_buffer = size_t(got);
    return TRUE;
}

void skipInFile(j_decompress_ptr info, long count)
{
    // What is skipped is taken all the same: the decode reads the file's bytes again.
    jpeg_source_mgr* manager = info->src;
    while (count > 0) {
        if (manager->bytes_in_buffer == 0)
            fillFromFile(info);
        const size_t step = std::min<size_t>(size_t(count), manager->bytes_in_buffer);
        manager->next_input_byte += step;
        manager->bytes_in_buffer -= step;
        count -= long(step);
    }
}

void endSource(j_decompress_ptr) {}

struct HeaderInput {
    FileSource* source;
    qint64 memoryLimit; // bytes
};

void parseHeaderFromFile(Session& session, void* argument)
{
    const auto* input = static_cast<const HeaderInput*>(argument);
    jpeg_create_decompress(&session.info);
    session.info.mem->max_memory_to_use = long(std::min<qint64>(input->memoryLimit, LONG_MAX));
    jpeg_source_mgr& manager = input->source->manager;
    manager.init_source = startSource;
    manager.fill_input_buffer = fillFromFile;
    manager.skip_input_data = skipInFile;
    manager.resync_to_restart = jpeg_resync_to_restart;
    manager.term_source = endSource;
    manager.next_input_byte = nullptr;
    manager.bytes_in_buffer = 0;
    session.info.src = &manager;
    jpeg_read_header(&session.info, TRUE);
}

QString cannotOpen(const QString& path)
{
    return QStringLiteral("Cannot open file %1").arg(path);
}

bool exceedsLimit(const jpeg_decompress_struct& info, qint64 limit)
{
    return qint64(info.image_width) * qint64(info.image_height) > limit;
}

} // namespace

void JpegDecoder::read(const QString& path)
{
    // A failed read leaves nothing behind to decode.
    data_.clear();
    size_ = QSize();
    path_ = path;

    // A file past the picture's size limit is refused from its size, before anything is read.
    RegularFile file(filesystemPath(path), FileLimits::picture);
    if (!file.isOpen())
        throw Error(cannotOpen(path), errorKind(file.problem()));
    QByteArray bytes;
    // An empty file has no header to parse; its decode fails instead.
    if (file.stamp().size > 0) {
        // The header comes from the first bytes of the file, taken as libjpeg asks for them: a
        // picture larger than the limit is refused before the rest of its file is read.
        Decompressor decompressor;
        FileSource source{{}, &file, &bytes, false};
        HeaderInput input{&source, memoryLimit()};
        try {
            decompressor.run(parseHeaderFromFile, &input);
        } catch (const Error&) {
            // A read that failed under the header is the file's fault, not the data's.
            if (source.failed)
                throw Error(cannotOpen(path), errorKind(file.problem()));
            throw;
        }
        if (exceedsLimit(decompressor.info(), pixelLimit_))
            throw Error(cannotOpen(path), Error::Kind::Unreadable);
        size_ = QSize(int(decompressor.info().image_width), int(decompressor.info().image_height));
    }
    if (!file.readAll(bytes))
        throw Error(cannotOpen(path), errorKind(file.problem()));
    data_ = std::move(bytes);
}

QImage JpegDecoder::decode(Damage* damage) const
{
    Decompressor decompressor;
    jpeg_decompress_struct& info = decompressor.info();
    Input input{reinterpret_cast<const unsigned char*>(data_.constData()),
                (unsigned long)data_.size(), memoryLimit()};
    decompressor.run(parseHeader, &input);
    if (exceedsLimit(info, pixelLimit_))
        throw Error(cannotOpen(path_), Error::Kind::Unreadable);
    // The decoder gets what the picture and the file's bytes leave of one decode's memory.
    const qint64 pictureBytes = qint64(info.image_width) * qint64(info.image_height)
                                * (info.jpeg_color_space == JCS_GRAYSCALE ? 1 : 3);
    const qint64 left = PictureLimits::decodeBytes - pictureBytes - qint64(data_.size());
    if (left <= 0)
        throw Error(QStringLiteral("JPEG error #%1").arg(int(JERR_OUT_OF_MEMORY)),
                    Error::Kind::Damaged);
    info.mem->max_memory_to_use = long(std::min<qint64>({left, memoryLimit(), qint64(LONG_MAX)}));

    info.scale_num = 1;
    info.scale_denom = 1;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.quantize_colors = FALSE;
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    const bool fourChannel = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = grey ? JCS_GRAYSCALE : fourChannel ? JCS_CMYK : JCS_RGB;
    decompressor.run(startDecompress, nullptr);

    QImage image = PictureMemory::allocate(int(info.output_width), int(info.output_height),
                                           grey ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull())
        throw Error(QStringLiteral("JPEG error #%1").arg(int(JERR_OUT_OF_MEMORY)),
                    Error::Kind::Damaged);
    if (grey) {
        QList<QRgb> palette(256);
        for (int i = 0; i < 256; ++i)
            palette[i] = qRgb(i, i, i);
        image.setColorTable(palette);
    }

    std::vector<unsigned char> cmykRow(fourChannel ? size_t(info.output_width) * 4 : 0);
    Rows rows{image.bits(), image.bytesPerLine(), fourChannel ? cmykRow.data() : nullptr,
              bool(info.saw_Adobe_marker), 0};
    decompressor.run(readRows, &rows);
    // Rows libjpeg could not give show as neutral grey, as it shows lost data itself.
    for (int y = int(rows.linesDone); y < image.height(); ++y)
        std::fill_n(image.scanLine(y), image.bytesPerLine(), 128);
    if (damage) {
        const Session& session = decompressor.session();
        *damage = {session.damage, QString::fromLatin1(session.damageText)};
        if (session.damage == 0 && rows.linesDone < info.output_height)
            *damage = {int(JWRN_JPEG_EOF), QStringLiteral("Premature end of JPEG file")};
    }
    // The picture is complete with its last row; what follows in the file is not needed.
    return image;
}
