// The picture read and decode on any file, as every view's picture load does them.
#include "base/error.h"
#include "tests/fuzz/fuzz_support.h"
#include "media/jpeg_decoder.h"

#include <QFile>
#include <QImage>

#include <cstddef>
#include <cstdint>

namespace {

const ScratchFile& pictureFile()
{
    static const ScratchFile file("picture.jpg");
    return file;
}

// Small enough that the largest picture allowed decodes quickly under the sanitizers; a
// header asking for more fails like an unreadable file, which is what is tested here.
constexpr qint64 pixelLimit = 2'000'000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputBudget budget(size, 8, 4 << 20);
    const ScratchFile& file = pictureFile();
    file.write({reinterpret_cast<const char*>(data), size});

    JpegDecoder decoder;
    decoder.setPixelLimit(pixelLimit);
    // The decoder's own limit, and the picture it gives (three bytes a pixel at most).
    budget.grant(std::size_t(decoder.memoryLimit() + 3 * pixelLimit));
    try {
        decoder.read(QFile::decodeName(file.path().c_str()));
    } catch (const Error&) {
        return 0;
    }
    FUZZ_CHECK(qint64(decoder.size().width()) * decoder.size().height() <= pixelLimit);
    try {
        const QImage picture = decoder.decode();
        FUZZ_CHECK(!picture.isNull());
        FUZZ_CHECK(picture.size() == decoder.size());
        FUZZ_CHECK(picture.format() == QImage::Format_Indexed8
                   || picture.format() == QImage::Format_RGB888);
    } catch (const Error&) {
    }
    return 0;
}
