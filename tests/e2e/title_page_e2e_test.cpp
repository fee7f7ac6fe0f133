// The title's own page, shipped beside the built program's data folder: the maker's logo and the
// credits' pictures address hand it to the desktop's opener, which opens it with the desktop's
// default application for HTML pages.

#include "tests/e2e/desktop_opener.h"
#include "tests/e2e/program_run.h"
#include "tests/support/real_part.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TitlePageEndToEnd, LogoAndPicturesAddressOpenThePageBesideTheBuiltProgram)
{
    SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
    ASSERT_TRUE(DesktopOpener::haveOpener()) << "xdg-open is missing: run scripts/setup.sh --tests";
    const QString program = QStringLiteral(QUINTARAL_PROGRAM);
    const QFileInfo page(QFileInfo(program).absolutePath() + QStringLiteral("/sobre.html"));
    ASSERT_TRUE(page.isFile()) << page.filePath().toStdString();
    QFile html(page.filePath());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    EXPECT_TRUE(text.contains("lang=\"pt-BR\""));
    EXPECT_TRUE(text.contains("id=\"imagens\""));
    EXPECT_TRUE(text.contains("CC BY 4.0"));
    EXPECT_FALSE(text.contains("example."));

    QTemporaryDir runtime;
    DesktopOpener opener;
    ProgramRun run(program, runtime.path());
    EXPECT_EQ(opener.clickTitleLinks(run), QStringList(2, page.canonicalFilePath()));
}
