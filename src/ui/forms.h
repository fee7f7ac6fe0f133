#pragma once

#include "ui/quintaral_display.h"
#include "ui/quintaral_full.h"
#include "ui/quintaral_main.h"

#include <QString>

class SoundPlayer;

// The program's three windows, made in their fixed order, each handed the others it uses: the
// main window's creation handler runs before the other two exist.
class Forms {
public:
    Forms(const QString& programFolder, SoundPlayer& soundPlayer);

    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    TformQuintaral& formQuintaral() { return main_; }
    TformDisplay& formDisplay() { return display_; }
    TformFullScreen& formFullScreen() { return fullScreen_; }

private:
    TformQuintaral main_;
    TformDisplay display_;
    TformFullScreen fullScreen_;
};
