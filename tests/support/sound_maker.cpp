#include "tests/support/sound_maker.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

// A growing file in memory that libsndfile writes, seeking back for the header.
struct Buffer {
    QByteArray bytes;
    sf_count_t position = 0;
};

sf_count_t length(void* self)
{
    return static_cast<Buffer*>(self)->bytes.size();
}

sf_count_t seek(sf_count_t offset, int whence, void* self)
{
    auto* buffer = static_cast<Buffer*>(self);
    const sf_count_t base = whence == SEEK_CUR   ? buffer->position
                            : whence == SEEK_END ? length(self)
                                                 : 0;
    buffer->position = std::max<sf_count_t>(0, base + offset);
    return buffer->position;
}

sf_count_t read(void* to, sf_count_t count, void* self)
{
    auto* buffer = static_cast<Buffer*>(self);
    const sf_count_t n = std::clamp<sf_count_t>(length(self) - buffer->position, 0, count);
    std::memcpy(to, buffer->bytes.constData() + buffer->position, std::size_t(n));
    buffer->position += n;
    return n;
}

sf_count_t write(const void* from, sf_count_t count, void* self)
{
    auto* buffer = static_cast<Buffer*>(self);
    if (buffer->position + count > length(self))
        buffer->bytes.resize(qsizetype(buffer->position + count));
    std::memcpy(buffer->bytes.data() + buffer->position, from, std::size_t(count));
    buffer->position += count;
    return count;
}

sf_count_t tell(void* self)
{
    return static_cast<Buffer*>(self)->position;
}

} // namespace

QByteArray makeSound(int format, const Tone& tone)
{
    SF_VIRTUAL_IO io = {&length, &seek, &read, &write, &tell};
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = format;
    Buffer buffer;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &buffer);
    if (!file)
        throw std::runtime_error(std::string("libsndfile: ") + sf_strerror(nullptr));
    const auto frames = sf_count_t(std::lround(tone.seconds * tone.rate));
    std::vector<float> samples(std::size_t(frames * tone.channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        const double t = double(i) / tone.rate;
        const auto value =
            float(tone.amplitude * std::sin(2 * std::numbers::pi * tone.frequency * t));
        std::fill_n(samples.begin() + i * tone.channels, tone.channels, value);
    }
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    if (written != frames)
        throw std::runtime_error("libsndfile wrote a short file");
    return buffer.bytes;
}
