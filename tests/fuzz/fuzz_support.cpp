#include "tests/fuzz/fuzz_support.h"

#ifdef QT_GUI_LIB
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#endif

#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <chrono>

// fontconfig keeps what it allocates when Qt first lays out text for as long as the process
// lives, out of reach of any pointer LeakSanitizer can see: a leak of the system's, once.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

// Heap bytes in use, and the most in use since the last reset, as the allocator saw them.
// Signed: what was allocated before the hooks were in place is freed through them too.
std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};

void counted(const volatile void*, std::size_t size)
{
    const long long now = inUse.fetch_add((long long)size) + (long long)size;
    long long before = peak.load();
    while (now > before && !peak.compare_exchange_weak(before, now)) {
    }
}

void released(const volatile void* pointer)
{
    if (pointer)
        inUse.fetch_sub((long long)__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}

const bool hooked = __sanitizer_install_malloc_and_free_hooks(counted, released) != 0;

double secondsNow()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Time for each byte a reader takes, and for each byte of memory its limits grant, generous
// enough for the sanitizers on a busy machine.
constexpr double secondsPerByte = 20e-6;
constexpr double fixedSeconds = 5;

} // namespace

InputBudget::InputBudget(std::size_t inputBytes, std::size_t bytesPerByte, std::size_t fixedBytes)
    : inputBytes_(inputBytes), bytesPerByte_(bytesPerByte), fixedBytes_(fixedBytes),
      startBytes_(inUse.load()), startSeconds_(secondsNow())
{
    FUZZ_CHECK(hooked);
    peak.store(startBytes_);
}

InputBudget::~InputBudget()
{
    const std::size_t allowed = fixedBytes_ + bytesPerByte_ * inputBytes_ + granted_;
    const std::size_t used = std::size_t(std::max(peak.load() - startBytes_, 0LL));
    if (used > allowed)
        std::fprintf(stderr, "input of %zu bytes took %zu bytes of memory, %zu allowed\n",
                     inputBytes_, used, allowed);
    FUZZ_CHECK(used <= allowed);
    const double seconds = secondsNow() - startSeconds_;
    const double secondsAllowed =
        fixedSeconds + secondsPerByte * double(inputBytes_) + 1e-8 * double(granted_);
    if (seconds > secondsAllowed)
        std::fprintf(stderr, "input of %zu bytes took %.1f s, %.1f s allowed\n", inputBytes_,
                     seconds, secondsAllowed);
    FUZZ_CHECK(seconds <= secondsAllowed);
}

#ifdef QT_GUI_LIB
std::size_t pictureBytes(const QTextDocument& document)
{
    std::size_t bytes = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                bytes += std::size_t(
                    document.resource(QTextDocument::ImageResource,
                                      QUrl(format.toImageFormat().name()))
                        .value<QImage>()
                        .sizeInBytes());
    return bytes;
}
#endif
