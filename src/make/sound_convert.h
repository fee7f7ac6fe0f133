#pragma once

#include <QString>

// A title's sound from any sound file libsndfile reads: a WAV file the program plays is copied
// byte for byte; FLAC, Ogg Vorbis, Opus, MP3 and the rest are written as 16-bit PCM WAV.
namespace SoundConvert {

enum class Outcome { Copied, Converted };

// Writes the sound of source into target (which must not exist). Throws Error with a text that
// names no file (the caller names it) when it is no sound libsndfile reads.
Outcome make(const QString& source, const QString& target);

// A quarter of a second of silence: the sound that stops any sound still playing.
void writeSilence(const QString& target);

} // namespace SoundConvert
