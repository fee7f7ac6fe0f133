#include "media/sound_player.h"

#include "media/sound_engine.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStandardPaths>

namespace {

QString& moduleFolder()
{
    static QString folder;
    return folder;
}

} // namespace

SoundPlayer::SoundPlayer()
{
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        defaultSounds_ << folder + QStringLiteral("/sounds/freedesktop/stereo/bell.oga");
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::setModuleFolder(const QString& folder)
{
    moduleFolder() = folder;
}

SoundEngine* SoundPlayer::engine()
{
    if (tried_)
        return engine_.get();
    tried_ = true;
    const QString folder = moduleFolder().isEmpty()
                               ? QCoreApplication::applicationDirPath() + QStringLiteral("/modules")
                               : moduleFolder();
    // Never unloaded: the engine's code must outlive the engine, which the player frees.
    auto* library =
        new QLibrary(folder + QLatin1Char('/') + QLatin1String(soundModuleName));
    const auto make = reinterpret_cast<SoundEngineMaker>(library->resolve(soundEngineMakerName));
    if (!make) {
        // Nothing plays; the program goes on as with no audio server.
        qWarning("No sound: %s", qPrintable(library->errorString()));
        delete library;
        return nullptr;
    }
    engine_.reset(make());
    return engine_.get();
}

void SoundPlayer::play(const QString& path)
{
    if (SoundEngine* back = engine())
        back->play(path, defaultSounds_, output_);
}

void SoundPlayer::silence(const QString& path)
{
    if (engine_)
        play(path);
}

qint64 SoundPlayer::bytesHanded() const
{
    return engine_ ? engine_->bytesHanded() : 0;
}
