#include "tests/media/media_test_pictures.h"
#include "controls/picture_load.h"

#include "base/error.h"
#include "media/jpeg_decoder.h"
#include "tests/support/jpeg_maker.h"
#include "controls/picture_box.h"
#include "tests/support/temp_data_folder.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A box as a view has it: sized, centred, still showing the previous picture.
struct LoadFixture : ::testing::Test {
    LoadFixture()
    {
        box.resize(387, 345);
        box.setCenter(true);
        box.setPicture(QPixmap(3, 3));
        folder.writeFile("imagens/rio.jpg", makeJpeg(quarteredPicture({640, 480})));
        folder.writeFile("imagens/vazio.jpg", {});
        folder.writeFile("imagens/texto.jpg", "not a picture");
    }

    TempDataFolder folder;
    JpegDecoder loader;
    QImage previous = framedPicture({20, 10}, Qt::cyan);
    QImage current = previous;
    PictureBox box;
    QStringList steps;
};

TEST_F(LoadFixture, SuccessReplacesCurrentAndFitsTheBox)
{
    loadPicture(loader, current, box, [&] { return folder.filePath("imagens/rio.jpg"); });
    EXPECT_EQ(current.size(), QSize(640, 480));
    EXPECT_EQ(current.format(), QImage::Format_RGB888);
    ASSERT_TRUE(box.hasPicture());
    EXPECT_EQ(box.picture().size(), QSize(387, 290));
    EXPECT_EQ(box.pictureOrigin(), QPoint(0, 27));
}

TEST_F(LoadFixture, CallersStepRunsBetweenReadAndDecode)
{
    JpegDecoder* seen = &loader;
    loadPicture(
        loader, current, box,
        [&] {
            steps << "path";
            return folder.filePath("imagens/rio.jpg");
        },
        [&] {
            // The read is done (its header known) and the decode is still to come.
            steps << QStringLiteral("between %1x%2")
                         .arg(seen->size().width())
                         .arg(seen->size().height());
            EXPECT_EQ(current, previous);
        });
    EXPECT_EQ(steps, QStringList({"path", "between 640x480"}));
    EXPECT_TRUE(box.hasPicture());
}

struct FailureCase {
    const char* name;
    const char* file;     // under the data folder; nullptr: the path step itself throws
    bool stepBetweenRuns; // did the read pass?
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadFailure : public LoadFixture, public ::testing::WithParamInterface<FailureCase> {};

// Whatever fails, the box ends empty, the previous picture stays current and nothing escapes.
TEST_P(LoadFailure, EmptiesTheBoxAndKeepsCurrent)
{
    const FailureCase& c = GetParam();
    const qint64 key = current.cacheKey();
    EXPECT_NO_THROW(loadPicture(
        loader, current, box,
        [&]() -> QString {
            if (!c.file)
                throw Error(QStringLiteral("catalogue lookup failed"));
            return folder.filePath(c.file);
        },
        [&] { steps << "between"; }));
    EXPECT_FALSE(box.hasPicture());
    EXPECT_EQ(current.cacheKey(), key);
    EXPECT_EQ(steps.size(), c.stepBetweenRuns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Load, LoadFailure,
    ::testing::Values(FailureCase{"MissingFile", "imagens/falta.jpg", false},
                      // an empty file name in the catalogue names the folder itself
                      FailureCase{"FolderForAnEmptyName", "imagens/", false},
                      FailureCase{"NoJpegData", "imagens/texto.jpg", false},
                      // passes the read, so the caller's step runs, then fails at the decode
                      FailureCase{"EmptyFile", "imagens/vazio.jpg", true},
                      FailureCase{"PathStepFails", nullptr, false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A failing load after a good one leaves the good picture current for the viewer and printing.
TEST_F(LoadFixture, FailureAfterSuccessKeepsTheDecodedPicture)
{
    loadPicture(loader, current, box, [&] { return folder.filePath("imagens/rio.jpg"); });
    const QImage decoded = current;
    loadPicture(loader, current, box, [&] { return folder.filePath("imagens/falta.jpg"); });
    EXPECT_FALSE(box.hasPicture());
    EXPECT_EQ(current, decoded);
}

} // namespace
