#include "os/picture_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::size_t largePage = std::size_t(2) << 20;
constexpr std::size_t smallPage = 4096;
// Below this the few page faults saved are not worth a mapping of its own.
constexpr std::size_t worthwhile = 4 * largePage;

struct Mapping {
    void* start;
    std::size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

std::size_t roundUp(std::size_t value, std::size_t unit)
{
    return (value + unit - 1) / unit * unit;
}

} // namespace

QImage PictureMemory::allocate(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return {};
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const std::size_t bytesPerLine = roundUp((std::size_t(width) * std::size_t(depth) + 7) / 8, 4);
    const std::size_t size = bytesPerLine * std::size_t(height);
    if (size < worthwhile || bytesPerLine > std::size_t(INT32_MAX))
        return QImage(width, height, format);

    // Map one large page more than needed, keep the part that starts on a large-page boundary
    // and give back the rest, so that the picture takes no more memory than its own rows.
    const std::size_t length = roundUp(size, smallPage);
    void* raw = ::mmap(nullptr, length + largePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return QImage(width, height, format);
    auto* base = static_cast<unsigned char*>(raw);
    auto* aligned = reinterpret_cast<unsigned char*>(
        roundUp(reinterpret_cast<std::uintptr_t>(base), largePage));
    if (aligned > base)
        ::munmap(base, std::size_t(aligned - base));
    if (const std::size_t tail = std::size_t(base + length + largePage - (aligned + length));
        tail > 0)
        ::munmap(aligned + length, tail);
    ::madvise(aligned, length / largePage * largePage, MADV_HUGEPAGE);

    auto* mapping = new Mapping{aligned, length};
    QImage picture(aligned, width, height, qsizetype(bytesPerLine), format, unmap, mapping);
    if (picture.isNull())
        unmap(mapping);
    return picture;
}
