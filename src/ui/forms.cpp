#include "ui/forms.h"

#include "ui/quintaral_display.h"
#include "ui/quintaral_full.h"
#include "ui/quintaral_main.h"

Forms::Forms(const QString& programFolder)
{
    // The main window's creation handler runs before the other two windows exist.
    main_ = std::make_unique<TformQuintaral>(programFolder);
    formQuintaral = main_.get();
    display_ = std::make_unique<TformDisplay>();
    formDisplay = display_.get();
    fullScreen_ = std::make_unique<TformFullScreen>();
    formFullScreen = fullScreen_.get();
}

Forms::~Forms()
{
    formFullScreen = nullptr;
    formDisplay = nullptr;
    formQuintaral = nullptr;
}
