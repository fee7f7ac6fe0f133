// The sound module's one export, looked up by the player when it loads the module.
#include "media/sound_thread.h"

extern "C" Q_DECL_EXPORT SoundEngine* quintaralSoundEngine()
{
    return new SoundThread;
}
