#include "make/sound_convert.h"

#include "base/error.h"
#include "base/whole_file.h"
#include "media/sound_stream.h"

#include <QFile>

#include <memory>
#include <vector>

#include <sndfile.h>

namespace SoundConvert {

namespace {

struct CloseSound {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using Sound = std::unique_ptr<SNDFILE, CloseSound>;

} // namespace

Outcome make(const QString& source, const QString& target)
{
    if (SoundStream::decodes(source)) {
        if (!QFile::copy(source, target))
            throw Error::cannotCreate(target);
        return Outcome::Copied;
    }
    SF_INFO in{};
    const Sound input(sf_open(QFile::encodeName(source).constData(), SFM_READ, &in));
    if (!input)
        throw Error(QStringLiteral("it is no sound that can be read here (%1)")
                        .arg(QString::fromUtf8(sf_strerror(nullptr))),
                    Error::Kind::Damaged);
    SF_INFO out{};
    out.samplerate = in.samplerate;
    out.channels = in.channels;
    out.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (QFile::exists(target))
        throw Error::cannotCreate(target);
    const Sound output(sf_open(QFile::encodeName(target).constData(), SFM_WRITE, &out));
    if (!output)
        throw Error::cannotCreate(target);
    // Float samples are clipped to full scale rather than wrapped round.
    sf_command(output.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<float> frames(size_t(4096) * size_t(in.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(input.get(), frames.data(), 4096);
        if (got <= 0)
            break;
        if (sf_writef_float(output.get(), frames.data(), got) != got)
            throw Error::cannotCreate(target);
    }
    if (sf_error(input.get()) != SF_ERR_NO_ERROR)
        throw Error(QStringLiteral("it cannot be read to its end (%1)")
                        .arg(QString::fromUtf8(sf_strerror(input.get()))),
                    Error::Kind::Damaged);
    return Outcome::Converted;
}

void writeSilence(const QString& target)
{
    constexpr quint32 rate = 22050, samples = rate / 4, bytes = samples * 2;
    QByteArray wav;
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char(v >> 8));
    };
    wav.append("RIFF");
    u32(36 + bytes);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(bytes);
    wav.append(QByteArray(bytes, '\0'));
    writeWholeFile(target, wav, IfExists::Refuse);
}

} // namespace SoundConvert
