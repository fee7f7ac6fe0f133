#include <sanitizer/lsan_interface.h>

// fontconfig keeps what it allocates when Qt first lays out text for as long as the process
// lives, out of reach of any pointer LeakSanitizer can see: a leak of the system's, once.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
