#pragma once

#include <QString>
#include <functional>

// Runs trigger and closes the first message box that it opens modally; returns that box's
// text, or a null string when none opened before trigger returned.
QString answerMessageBox(const std::function<void()>& trigger);
