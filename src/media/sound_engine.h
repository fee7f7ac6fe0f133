#pragma once

#include "os/regular_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

// What the sound module does for the player, behind the one function it exports: the audio
// libraries are loaded with the module, on the first sound asked for, not at start.
class SoundEngine {
public:
    virtual ~SoundEngine() = default;

    // Cuts off the sound that plays and starts the WAV file on output (empty: the server's
    // default). The file is opened by the program (media/sound_file.h), so a title's sound is
    // opened beneath its data folder as the program's other reads are; the engine takes it over.
    // When it cannot be played, the first of defaultSounds that can (any format the decoder
    // reads), else a short tone of the module's own. Returns once nothing of
    // the sound before can be heard any more and the new one's first samples are with the server;
    // an audio server that does not answer within a short deadline ends sound for the run, and
    // from then on play returns at once and nothing is heard.
    virtual void play(std::unique_ptr<RegularFile> sound, const QStringList& defaultSounds,
                      const QByteArray& output) = 0;
    // Bytes of the current sound handed to the audio server so far (0 with none).
    virtual qint64 bytesHanded() const = 0;
};

// The module's one export: a new engine, which the caller owns.
using SoundEngineMaker = SoundEngine* (*)();
inline constexpr char soundEngineMakerName[] = "quintaralSoundEngine";
// The module's file name without the system's suffix, in the folder "modules" beside the
// program.
inline constexpr char soundModuleName[] = "quintaral_sound";
