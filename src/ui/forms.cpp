#include "ui/forms.h"

Forms::Forms(const QString& programFolder, SoundPlayer& soundPlayer)
    : main_(programFolder, soundPlayer), display_(main_)
{
    main_.connectWindows(fullScreen_, display_);
}
