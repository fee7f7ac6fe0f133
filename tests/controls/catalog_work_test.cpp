#include "content/catalog.h"
#include "controls/busy_work.h"
#include "tests/support/temp_folder.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

bool onGuiThread()
{
    return QThread::currentThread() == qApp->thread();
}

// A catalogue past the size of long work: a numbered section of count entries of value, and a
// key of that value in a small section.
std::string catalogue(size_t count, const std::string& value)
{
    std::string ini = "[s]\nk=" + value + "\n[Hinos]\n";
    for (size_t n = 1; n <= count; ++n)
        ini += std::to_string(n) + "=" + value + "\n";
    return ini;
}

} // namespace

// The catalogue as the window reads it: the taking-in and a long listing on a worker while the
// GUI thread waits, and another thread (a picture's loader) reading it meanwhile, the file
// replaced between the reads. Every read yields one whole version of the file.
TEST(CatalogWork, LongReadsRunOnAWorkerBesideReadsFromAnotherThread)
{
    TempFolder files;
    Catalog catalog;
    catalog.OpenCatalog(files.filePath("quintaral.ini"));
    std::atomic<int> onWorkers = 0;
    std::atomic<int> inPlace = 0;
    catalog.setLongWork([&](const std::function<void()>& work) {
        BusyWork::run([&] {
            ++(onGuiThread() ? inPlace : onWorkers);
            work();
        });
    });
    constexpr size_t count = 60000;
    const auto replace = [&](const std::string& value) {
        // Renamed into place: no read sees half a file.
        files.writeFile("new.ini", catalogue(count, value));
        std::filesystem::rename(files.filePath("new.ini"), files.filePath("quintaral.ini"));
    };
    replace("a");
    ASSERT_GE(std::filesystem::file_size(files.filePath("quintaral.ini")), Catalog::longWorkBytes);

    std::atomic<bool> done = false;
    std::atomic<int> strayValues = 0;
    std::thread loader([&] {
        while (!done) {
            const std::string value = catalog.ReadCatalogValue("s", "k", "");
            if (value != "a" && value != "b")
                ++strayValues;
        }
    });
    for (const std::string value : {"a", "b", "a"}) {
        SCOPED_TRACE(value);
        replace(value);
        const std::vector<std::string> hymns = catalog.ReadNumberedList("Hinos", "");
        ASSERT_EQ(hymns.size(), count);
        EXPECT_EQ(hymns.front(), value);
        EXPECT_EQ(hymns.back(), value);
        EXPECT_EQ(catalog.ReadCatalogValue("s", "k", ""), value);
    }
    done = true;
    loader.join();
    EXPECT_EQ(strayValues, 0);
    EXPECT_GT(onWorkers, 0);
    EXPECT_EQ(inPlace, 0);
    EXPECT_FALSE(BusyWork::running());
}
