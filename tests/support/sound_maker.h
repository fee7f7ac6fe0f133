#pragma once

#include <QByteArray>

// Sound files made by the tests with libsndfile's encoder: a sine tone, so that what is heard
// can be told apart by its pitch.
struct Tone {
    double frequency = 440;
    double seconds = 1;
    int rate = 22050;
    int channels = 1;
    // Peak, in full scale.
    double amplitude = 0.5;
};

// format: libsndfile's major and minor format, e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16. Throws
// std::runtime_error when libsndfile refuses.
QByteArray makeSound(int format, const Tone& tone = {});
