#include "os/session_bus.h"

SessionBusWarmUp::SessionBusWarmUp() = default;
