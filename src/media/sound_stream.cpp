#include "media/sound_stream.h"

#include "media/sound_file.h"

#include <QAudioDevice>
#include <QtEndian>
#include <sndfile.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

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

// Whether the first bytes of a file open a WAV container: RIFF, RIFX or RF64 with the WAVE
// form, or Wave64 with its two GUIDs.
bool isWavContainer(const unsigned char* head, std::size_t size)
{
    const auto is = [&](std::size_t at, const char* text) {
        return size >= at + 4 && std::memcmp(head + at, text, 4) == 0;
    };
    if ((is(0, "RIFF") || is(0, "RIFX") || is(0, "RF64")) && is(8, "WAVE"))
        return true;
    static constexpr unsigned char riff[16] = {0x72, 0x69, 0x66, 0x66, 0x2e, 0x91, 0xcf, 0x11,
                                               0xa5, 0xd6, 0x28, 0xdb, 0x04, 0xc1, 0x00, 0x00};
    static constexpr unsigned char wave[16] = {0x77, 0x61, 0x76, 0x65, 0xf3, 0xac, 0xd3, 0x11,
                                               0x8c, 0xd1, 0x00, 0xc0, 0x4f, 0x8e, 0xdb, 0x8a};
    return size >= 40 && std::memcmp(head, riff, 16) == 0 && std::memcmp(head + 24, wave, 16) == 0;
}

bool isWavFormat(int format)
{
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_W64:
        return true;
    default:
        return false;
    }
}

// The decoder of the sound file, which it takes; null when the file is not open, not of the
// containers taken, libsndfile cannot read it, or its header tells more frames than its bytes
// can hold.
SNDFILE* openDecoder(RegularFile& sound, SoundStream::Containers containers)
{
    const std::uint64_t size = sound.stamp().size;
    const int fd = sound.releaseDescriptor();
    if (fd < 0)
        return nullptr;
    if (containers == SoundStream::Containers::Wav) {
        // Only a WAV file reaches the decoder, whatever its name: libsndfile would take a FLAC,
        // Ogg or MP3 file as readily.
        unsigned char head[40];
        const auto got = ::read(fd, head, sizeof head);
        if (got <= 0 || !isWavContainer(head, std::size_t(got)) || ::lseek(fd, 0, SEEK_SET) != 0) {
            ::close(fd);
            return nullptr;
        }
    }
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!file)
        return nullptr;
    // The most compact codec libsndfile reads (Opus at its lowest rate) spends an eighth of a
    // bit on a frame: a header that claims more frames than that is lying, and is refused
    // before its count sizes anything.
    const sf_count_t mostFrames = sf_count_t(size) * 64;
    const bool sane =
        info.channels > 0 && info.samplerate > 0 && info.frames >= 0 && info.frames <= mostFrames;
    if (!sane || (containers == SoundStream::Containers::Wav && !isWavFormat(info.format))) {
        sf_close(file);
        return nullptr;
    }
    return file;
}

SoundStream::FormatCheck checkOf(const QAudioDevice& device)
{
    return [&device](const QAudioFormat& format) { return device.isFormatSupported(format); };
}

} // namespace

std::unique_ptr<SoundStream> SoundStream::openFile(RegularFile& sound, const QAudioDevice& device,
                                                   Containers containers)
{
    return openFile(sound, checkOf(device), containers);
}

std::unique_ptr<SoundStream> SoundStream::openFile(const QString& path, const QAudioDevice& device,
                                                   Containers containers)
{
    return openFile(*openSoundFile(path), checkOf(device), containers);
}

std::unique_ptr<SoundStream> SoundStream::openFile(const QString& path, const FormatCheck& takes,
                                                   Containers containers)
{
    return openFile(*openSoundFile(path), takes, containers);
}

std::unique_ptr<SoundStream> SoundStream::openFile(RegularFile& sound, const FormatCheck& takes,
                                                   Containers containers)
{
    SNDFILE* file = openDecoder(sound, containers);
    if (!file)
        return nullptr;
    std::unique_ptr<SoundStream> stream(new SoundStream);
    if (!stream->start(file, takes))
        return nullptr;
    return stream;
}

bool SoundStream::decodes(const QString& path)
{
    SNDFILE* file = openDecoder(*openSoundFile(path), Containers::Wav);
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
