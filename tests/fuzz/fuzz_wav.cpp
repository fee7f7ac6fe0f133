// The sound player's decode on any file: opened, then read to its end as the audio sink reads
// it, in both sample formats the player offers.
#include "tests/fuzz/fuzz_support.h"
#include "media/sound_stream.h"

#include <QAudioFormat>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

const ScratchFile& soundFile()
{
    static const ScratchFile file("sound.wav");
    return file;
}

// More than any seed decodes to; a short file that claims an hour of sound stops here.
constexpr qint64 mostBytes = 8 << 20;

void readAll(SoundStream& stream)
{
    const QAudioFormat format = stream.format();
    FUZZ_CHECK(format.sampleRate() > 0 && format.channelCount() > 0);
    // Reads large enough to go straight to our buffer, once at an odd address, as a sink may
    // hand over any buffer.
    std::vector<char> buffer(1 << 16);
    qint64 total = 0;
    for (int round = 0; total < mostBytes; ++round) {
        const qint64 available = stream.bytesAvailable();
        FUZZ_CHECK(available >= 0);
        const qint64 got = stream.read(buffer.data() + (round % 2), qint64(buffer.size()) - 1);
        FUZZ_CHECK(got >= 0 && got <= available);
        if (got == 0)
            break;
        FUZZ_CHECK(got % format.bytesPerFrame() == 0);
        total += got;
    }
    FUZZ_CHECK(stream.bytesRead() == total);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // What the decode reads is held to mostBytes; the decoder's own buffers come on top.
    const InputBudget budget(size, 16, 3 * mostBytes);
    const ScratchFile& file = soundFile();
    file.write({reinterpret_cast<const char*>(data), size});
    const QString path = QFile::decodeName(file.path().c_str());

    const auto any = [](const QAudioFormat&) { return true; };
    const auto int16Only = [](const QAudioFormat& format) {
        return format.sampleFormat() == QAudioFormat::Int16;
    };
    for (const SoundStream::FormatCheck& takes :
         {SoundStream::FormatCheck(any), SoundStream::FormatCheck(int16Only)})
        if (const auto stream = SoundStream::openFile(path, takes))
            readAll(*stream);
    return 0;
}
