#include "media/sound_stream.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QtEndian>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

// The bytes of a sound made in memory, read by libsndfile as if they were a file.
struct SoundStream::Memory {
    QByteArray bytes;
    sf_count_t position = 0;

    static sf_count_t length(void* self) { return static_cast<Memory*>(self)->bytes.size(); }
    static sf_count_t seek(sf_count_t offset, int whence, void* self)
    {
        auto* memory = static_cast<Memory*>(self);
        const sf_count_t base = whence == SEEK_CUR   ? memory->position
                                : whence == SEEK_END ? length(self)
                                                     : 0;
        memory->position = std::clamp<sf_count_t>(base + offset, 0, length(self));
        return memory->position;
    }
    static sf_count_t read(void* to, sf_count_t count, void* self)
    {
        auto* memory = static_cast<Memory*>(self);
        const sf_count_t n = std::min(count, length(self) - memory->position);
        std::memcpy(to, memory->bytes.constData() + memory->position, std::size_t(n));
        memory->position += n;
        return n;
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* self) { return static_cast<Memory*>(self)->position; }
};

SoundStream::~SoundStream()
{
    if (file_)
        sf_close(file_);
}

namespace {

// The decoder of the sound file at path; null when it is no regular file or libsndfile cannot
// read it.
SNDFILE* openDecoder(const QString& path)
{
    // Only a regular file: opening a pipe or a device would wait for its writer.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return nullptr;
    SF_INFO format{};
    return sf_open(QFile::encodeName(path).constData(), SFM_READ, &format);
}

SoundStream::FormatCheck checkOf(const QAudioDevice& device)
{
    return [&device](const QAudioFormat& format) { return device.isFormatSupported(format); };
}

} // namespace

std::unique_ptr<SoundStream> SoundStream::openFile(const QString& path, const QAudioDevice& device)
{
    return openFile(path, checkOf(device));
}

std::unique_ptr<SoundStream> SoundStream::openFile(const QString& path, const FormatCheck& takes)
{
    SNDFILE* file = openDecoder(path);
    if (!file)
        return nullptr;
    std::unique_ptr<SoundStream> stream(new SoundStream);
    if (!stream->start(file, takes))
        return nullptr;
    return stream;
}

bool SoundStream::decodes(const QString& path)
{
    SNDFILE* file = openDecoder(path);
    if (!file)
        return false;
    sf_close(file);
    return true;
}

std::unique_ptr<SoundStream> SoundStream::tone(const QAudioDevice& device)
{
    // A quarter of a second of 880 Hz, fading out: raw 16-bit mono samples.
    constexpr int rate = 22050;
    constexpr int frames = rate / 4;
    auto memory = std::make_unique<Memory>();
    memory->bytes.resize(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double fade = 1.0 - double(i) / frames;
        const double value = 0.4 * fade * std::sin(2 * std::numbers::pi * 880 * i / rate);
        qToLittleEndian(qint16(std::lround(value * 32767)), memory->bytes.data() + 2 * i);
    }
    static SF_VIRTUAL_IO io = {&Memory::length, &Memory::seek, &Memory::read, &Memory::write,
                               &Memory::tell};
    SF_INFO format{};
    format.samplerate = rate;
    format.channels = 1;
    format.format = SF_FORMAT_RAW | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE;
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &format, memory.get());
    if (!file)
        return nullptr;
    std::unique_ptr<SoundStream> stream(new SoundStream);
    stream->memory_ = std::move(memory);
    if (!stream->start(file, checkOf(device)))
        return nullptr;
    return stream;
}

bool SoundStream::start(SNDFILE* file, const FormatCheck& takes)
{
    file_ = file;
    SF_INFO info{};
    sf_command(file, SFC_GET_CURRENT_SF_INFO, &info, sizeof info);
    framesLeft_ = info.frames;
    // Floating point keeps 24- and 32-bit sounds whole; 16-bit is what every device takes.
    for (const auto sampleFormat : {QAudioFormat::Float, QAudioFormat::Int16}) {
        format_.setSampleRate(info.samplerate);
        format_.setChannelCount(info.channels);
        format_.setSampleFormat(sampleFormat);
        if (takes(format_)) {
            if (sampleFormat == QAudioFormat::Int16)
                sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
            return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        }
    }
    return false;
}

qint64 SoundStream::bytesAvailable() const
{
    return framesLeft_ * format_.bytesPerFrame() + QIODevice::bytesAvailable();
}

qint64 SoundStream::readData(char* data, qint64 maxSize)
{
    const int frameBytes = format_.bytesPerFrame();
    const sf_count_t wanted = std::min<qint64>(maxSize / frameBytes, framesLeft_);
    if (wanted <= 0)
        return 0;
    // libsndfile writes whole samples; a buffer that is not aligned for them gets a copy.
    const bool aligned = reinterpret_cast<quintptr>(data) % alignof(float) == 0;
    std::vector<char> bounce(aligned ? 0 : std::size_t(wanted * frameBytes));
    void* target = aligned ? static_cast<void*>(data) : bounce.data();
    const sf_count_t got = format_.sampleFormat() == QAudioFormat::Float
                               ? sf_readf_float(file_, static_cast<float*>(target), wanted)
                               : sf_readf_short(file_, static_cast<short*>(target), wanted);
    if (got <= 0) {
        // A damaged file ends where its readable samples end.
        framesLeft_ = 0;
        return 0;
    }
    framesLeft_ -= got;
    const qint64 bytes = got * frameBytes;
    if (!aligned)
        std::memcpy(data, bounce.data(), std::size_t(bytes));
    bytesRead_ += bytes;
    return bytes;
}

qint64 SoundStream::writeData(const char*, qint64)
{
    return -1;
}
