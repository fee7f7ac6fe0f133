// Titles made to hang the program or exhaust the machine: each is opened by the real main window
// in a child process of its own, under a memory limit and a generous time limit, so that a
// reader that loses its bounds fails the test instead of the machine; the child tells what the
// user would see.
#include "content/title_layout.h"
#include "controls/picture_box.h"
#include "controls/rich_text.h"
#include "tests/support/hostile_titles.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/modal_answer.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/main_window_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What the child may take beyond what it holds when the title is opened.
constexpr rlim_t memoryAllowed = rlim_t(1) << 30;
// A hang ends the child; no case comes near it.
constexpr unsigned timeAllowed = 600;

// What the child opens before it reports. Start stops at the opening of the window, where the
// outcome is the text of the error box.
enum class View { Start, Explore, Reference, Hymn };

// One title and what the user must see of it. The outcome is compared word for word with the line
// the child prints, so a change to the wording there must be made in the table too.
struct HostileCase {
    const char* name;
    // Changes the title's folder, data, before the window opens; outside is a folder beyond the
    // title, for links that lead out of it.
    std::function<void(TempDataFolder& data, const TempFolder& outside)> make;
    View view;
    const char* outcome;
};

// Found by gtest through the type's namespace; it makes a failure name the case instead of dumping
// the bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

// One state with one picture, so the Explore cases that use it list 1 state and differ only in
// what lies at imagens/a.jpg.
const QString catalogue = QStringLiteral("[estados]\nAM=Amazonas\n[Amazonas]\nPaisagem1=Rio\n"
                                         "figura1=a.jpg\n");

// Turns the title's path into the bytes the file system uses, for the calls below that do not go
// through Qt.
fs::path pathOf(const TempDataFolder& data, const QString& relative)
{
    return fs::path(QFile::encodeName(data.filePath(relative)).toStdString());
}

// A plain open for reading would block here, as no writer ever comes. The folder must exist and
// the name be free, since mkfifo neither creates folders nor replaces a file.
void pipeAt(const TempDataFolder& data, const QString& relative)
{
    ::mkfifo(pathOf(data, relative).c_str(), 0600);
}

// The target is stored as given, so a relative one counts from the link's own folder:
// ../fotos/a.jpg in imagens leads to fotos/a.jpg in the title.
void linkAt(const TempDataFolder& data, const fs::path& target, const QString& relative)
{
    fs::create_directories(pathOf(data, relative).parent_path());
    fs::create_symlink(target, pathOf(data, relative));
}

// A small, valid JPEG, so that an empty box in the link cases comes from where the file lies and
// not from its content.
QByteArray picture()
{
    return makeJpeg(framedPicture({64, 48}, Qt::darkGreen));
}

const HostileCase hostileCases[] = {
    {"text collection is a named pipe",
     [](TempDataFolder& data, const TempFolder&) {
         // Frees the name, which the pipe could not take otherwise.
         QFile::remove(data.filePath("quintaral.rtf"));
         pipeAt(data, "quintaral.rtf");
     },
     View::Start, "error box: File access denied."},
    {"text collection is a folder",
     [](TempDataFolder& data, const TempFolder&) {
         // Writing a file below quintaral.rtf makes that name a folder, which it can be only once
         // the file is gone.
         QFile::remove(data.filePath("quintaral.rtf"));
         data.writeFile("quintaral.rtf/x", "x");
     },
     View::Start, "error box: File access denied."},
    {"text collection links to an endless device",
     [](TempDataFolder& data, const TempFolder&) {
         QFile::remove(data.filePath("quintaral.rtf"));
         linkAt(data, "/dev/zero", "quintaral.rtf");
     },
     View::Start, "error box: File not found."}, // the device lies outside the title
    {"text collection links out of the title",
     [](TempDataFolder& data, const TempFolder& outside) {
         QFile::remove(data.filePath("quintaral.rtf"));
         // A readable collection, so that following the link would open the title without an error
         // box and fail the case.
         outside.writeFile("texts.rtf", "{\\rtf1 [referencia] secret}");
         linkAt(data, outside.filePath("texts.rtf"), "quintaral.rtf");
     },
     View::Start, "error box: File not found."},
    {"catalogue is a named pipe",
     [](TempDataFolder& data, const TempFolder&) { pipeAt(data, "quintaral.ini"); }, View::Explore,
     "picture: empty, 0 states"},
    {"picture is a named pipe",
     [](TempDataFolder& data, const TempFolder&) {
         data.writeCatalog(catalogue);
         // Written only so that the imagens folder exists for the pipe.
         data.writeFile("imagens/b.jpg", {});
         pipeAt(data, "imagens/a.jpg");
     },
     View::Explore, "picture: empty, 1 states"},
    {"picture links to an endless device",
     [](TempDataFolder& data, const TempFolder&) {
         data.writeCatalog(catalogue);
         linkAt(data, "/dev/zero", "imagens/a.jpg");
     },
     View::Explore, "picture: empty, 1 states"},
    {"pictures folder links out of the title",
     [](TempDataFolder& data, const TempFolder& outside) {
         data.writeCatalog(catalogue);
         outside.writeFile("fotos/a.jpg", picture().toStdString());
         // Here the folder is the link and the file in it is an ordinary one, so looking at the
         // last part of the path alone would not reveal that it leaves the title.
         linkAt(data, outside.filePath("fotos"), "imagens");
     },
     View::Explore, "picture: empty, 1 states"},
    {"picture links inside the title",
     [](TempDataFolder& data, const TempFolder&) {
         // The counterpart of the cases above: a link that stays within the title is followed, so
         // refusing links altogether would fail here.
         data.writeCatalog(catalogue);
         data.writeFile("fotos/a.jpg", picture());
         linkAt(data, "../fotos/a.jpg", "imagens/a.jpg");
     },
     View::Explore, "picture: shown, 1 states"},
    {"progressive picture of 10000 x 10000 with 100,000 empty scans",
     [](TempDataFolder& data, const TempFolder&) {
         data.writeCatalog(catalogue);
         data.writeFile("imagens/a.jpg", HostileTitles::emptyScans(1'000'000));
     },
     View::Explore, "picture: empty, 1 states"},
    // A text of one word, and of tens of thousands of runs, is broken where the layout would
    // take long over it: line breaks and paragraph ends count among its characters.
    {"link field with 20,000 results",
     [](TempDataFolder& data, const TempFolder&) {
         data.writeFile("quintaral.rtf", HostileTitles::repeatedFieldResults(250'000));
     },
     View::Reference, "reference: 20668 characters"},
    {"colour table of 150,000 entries, one run each",
     [](TempDataFolder& data, const TempFolder&) {
         data.writeFile("quintaral.rtf", HostileTitles::colourPerRun(4'800'000));
     },
     View::Reference, "reference: 150074 characters"},
    {"fonts in 100,000 code pages, one run each",
     [](TempDataFolder& data, const TempFolder&) {
         data.writeFile("quintaral.rtf", HostileTitles::codePagePerRun(3'600'000));
     },
     View::Reference, "reference: 100049 characters"},
    {"30 embedded pictures of 5500 x 5500",
     [](TempDataFolder& data, const TempFolder&) {
         // At four bytes a pixel one picture takes 5500 x 5500 x 4, or 121 MB. Three fit in the
         // gigabyte the child may take, while all thirty would need about 3.6 GB.
         data.writeFile("quintaral.rtf", HostileTitles::embeddedPictures(30, 5500));
     },
     View::Reference, "reference: 8 characters"}, // "texto" and the three within the budget
    {"key of 2,047 brackets before 10 MB of brackets",
     [](TempDataFolder& data, const TempFolder&) {
         // A search that starts over at each bracket would compare up to 2,047 characters at each
         // of 10 million places, some 20 billion in all.
         data.writeCatalog("[Hinos]\n1=" + QString(2047, u'[') + "\n");
         data.writeFile("quintaral.rtf", HostileTitles::bracketsBeforeTheSection(10'000'000));
     },
     View::Hymn, "hymn: texto"},
};

// Joins the main window fixture with one row of the table as the parameter.
class HostileTitle : public MainWindowFixture, public ::testing::WithParamInterface<HostileCase> {
};

// The child's address space may grow by memoryAllowed from here.
void limitMemory()
{
    // The first number in statm is the size of the whole address space, counted in pages.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    // The limit is a total, so what the process already holds is added: 50,000 pages of 4,096
    // bytes would give 204.8 MB plus the gigabyte. The alarm set after it ends the process by
    // signal, which the test does not take for an exit with code 0.
    const rlimit limit{pages * rlim_t(::sysconf(_SC_PAGESIZE)) + memoryAllowed, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
    ::alarm(timeAllowed);
}

// A text matched as it stands by gtest's regular expressions.
std::string escapedForRegex(const std::string& text)
{
    // Turns "File access denied." into "File access denied\.", as a bare dot would match any
    // character.
    std::string escaped;
    for (const char ch : text) {
        if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos)
            escaped += '\\';
        escaped += ch;
    }
    return escaped;
}

// Gives the outcomes the form used in the table, such as "picture: shown".
std::string shown(const QString& what, const QString& text)
{
    return (what + QStringLiteral(": ") + text).toStdString();
}

} // namespace

TEST_P(HostileTitle, EndsWithItsOutcomeInBoundedMemory)
{
    const HostileCase& c = GetParam();
    TempFolder outside;
    // Runs in the parent as well as in the child, so a case may only lay out files here and must
    // not read the hostile one.
    c.make(data, outside);
    // The child runs this test again up to here, then the block below alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only if the child exits with code 0 and its error output holds the expected line. The
    // newline at the end of the pattern keeps a longer outcome from matching. The child leaves by
    // _Exit, which runs no destructors and flushes nothing, hence the flush before it.
    EXPECT_EXIT(
        {
            limitMemory();
            std::string outcome;
            ModalAnswer answer;
            if (c.view == View::Start)
                answer.expect(QStringLiteral("Quintaral|*|critical"));
            const QStringList boxes = answer.run([&] { open(); });
            const auto click = [&](const char* hotSpot) {
                QTest::mouseClick(&find<PictureBox>(hotSpot), Qt::LeftButton, {}, QPoint(3, 3));
            };
            if (c.view == View::Start) {
                // A box is told as title, text and kind between bars, so field 1 of
                // "Quintaral|File access denied.|critical" is the text.
                outcome = boxes.isEmpty() ? "no error box"
                                          : shown("error box", boxes[0].section(u'|', 1, 1));
            } else if (c.view == View::Explore) {
                click("buttonConheca");
                outcome = shown("picture", find<PictureBox>("imageConheca").hasPicture()
                                               ? QStringLiteral("shown")
                                               : QStringLiteral("empty"))
                          + ", " + std::to_string(find<QComboBox>("comboLocal").count())
                          + " states";
            } else if (c.view == View::Reference) {
                click("buttonReferencia");
                // Counts what is left after trimming, so blank lines at either end of the text do
                // not enter the number.
                outcome = shown("reference",
                                QString::number(
                                    find<RichText>("editRef").toPlainText().trimmed().size())
                                    + QStringLiteral(" characters"));
            } else {
                click("buttonDocumentos");
                QComboBox& documentos = find<QComboBox>("comboDocumentos");
                // setCurrentIndex() does not raise activated, which stands for a user's pick, so
                // the signal is sent by hand.
                documentos.setCurrentIndex(2);
                emit documentos.activated(2);
                outcome = shown("hymn", find<RichText>("editDoc").toPlainText().trimmed());
            }
            std::fprintf(stderr, "outcome: %s\n", outcome.c_str());
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "outcome: " + escapedForRegex(c.outcome) + "\n");
}

// Test names may hold only letters, digits and underscores, so "picture is a named pipe" becomes
// picture_is_a_named_pipe. Two cases must not differ in punctuation alone, or their names would
// clash.
INSTANTIATE_TEST_SUITE_P(Ui, HostileTitle, ::testing::ValuesIn(hostileCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
