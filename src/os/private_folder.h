#pragma once

#include <string>

// A folder that only this user can enter, for the program's own lock and short-lived files:
// a fixed name in a shared folder could be taken over by another user. The user's runtime
// folder where there is one that is the user's alone, else "quintaral" in the user's own cache
// folder ($XDG_CACHE_HOME, else ~/.cache), which the user owns and nobody else may enter; links
// are not followed. Empty when none can be had.
std::string privateFolder();
