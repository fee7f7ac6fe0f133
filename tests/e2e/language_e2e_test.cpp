#include "tests/e2e/program_run.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/print_queue.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Brazilian Portuguese compiled from the system's locale definitions into a folder of the test's
// own, so that the test needs no locale generated on the machine.
bool compileLocale(const QString& folder, const QString& name)
{
    QProcess compile;
    compile.start(QStringLiteral("localedef"),
                  {QStringLiteral("-i"), name.section(QLatin1Char('.'), 0, 0), QStringLiteral("-f"),
                   QStringLiteral("UTF-8"), folder + '/' + name});
    compile.waitForFinished(60000);
    return QDir(folder + '/' + name).exists(QStringLiteral("LC_MESSAGES"));
}

} // namespace

// The title's captions are Portuguese whatever the locale; Qt's own dialogs follow the locale.
TEST(LanguageEndToEnd, PrintDialogSpeaksTheUsersLanguage)
{
    SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
    SKIP_WITHOUT_PART(PrintQueue::available(), "print");
    QTemporaryDir locales;
    ASSERT_TRUE(compileLocale(locales.path(), QStringLiteral("pt_BR.UTF-8")));
    TempDataFolder data;
    data.writeCatalog("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\nfigura1=am01.jpg\n");
    data.writeFile("imagens/am01.jpg", makeJpeg(framedPicture({640, 480}, Qt::darkGreen)));

    const struct {
        const char* language;
        const char* dialog;
    } cases[] = {{"pt_BR.UTF-8", "Imprimir"}, {"C.UTF-8", "Print"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        QTemporaryDir runtime;
        ProgramRun program(data, runtime.path());
        program.setEnvironment(QStringLiteral("LOCPATH"), locales.path());
        program.setEnvironment(QStringLiteral("LC_ALL"), QString());
        program.setEnvironment(QStringLiteral("LANGUAGE"), QString());
        program.setEnvironment(QStringLiteral("LANG"), QLatin1String(c.language));
        program.start();
        ASSERT_TRUE(program.waitForArt());
        const qulonglong main = program.waitForWindow();
        ProgramRun::click(program.panel() + QPoint(14 + 60, 133 + 14)); // Conheça o Brasil
        ASSERT_TRUE(ProgramRun::waitFor([&] {
            ProgramRun::click(program.panel() + QPoint(240 + 274 + 50, 440 + 12)); // Imprimir
            return ProgramRun::waitFor([&] { return program.visibleWindows().size() > 1; }, 2000);
        }));
        QString name;
        for (const qulonglong window : program.visibleWindows())
            if (window != main)
                name = ProgramRun::windowName(window);
        EXPECT_EQ(name, QLatin1String(c.dialog));
        EXPECT_EQ(ProgramRun::windowName(main), "Quintaral");
        program.kill();
    }
}
