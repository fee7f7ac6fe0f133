#include "media/sound_player.h"

#include "media/module_load.h"
#include "media/sound_engine.h"
#include "media/sound_file.h"

#include <QStandardPaths>

SoundPlayer::SoundPlayer(Report unavailable) : unavailable_(std::move(unavailable))
{
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        defaultSounds_ << folder + QStringLiteral("/sounds/freedesktop/stereo/bell.oga");
}

SoundPlayer::~SoundPlayer() = default;

SoundEngine* SoundPlayer::engine()
{
    if (tried_)
        return engine_.get();
    tried_ = true;
    QString error;
    const auto make = reinterpret_cast<SoundEngineMaker>(
        Modules::resolve(soundModuleName, soundEngineMakerName, error));
    if (!make) {
        // Said once (the program's report, the error box, opens after the handler that asked for
        // the sound is done); then the program goes on as with no audio server.
        const QString text = QStringLiteral("Som indisponível: ") + error;
        if (unavailable_)
            unavailable_(text);
        else
            qWarning("%s", qPrintable(text));
        return nullptr;
    }
    engine_.reset(make());
    return engine_.get();
}

void SoundPlayer::play(const QString& path)
{
    if (SoundEngine* back = engine())
        back->play(openSoundFile(path), defaultSounds_, output_);
}

qint64 SoundPlayer::bytesHanded() const
{
    return engine_ ? engine_->bytesHanded() : 0;
}
