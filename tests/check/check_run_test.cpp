// The checker as title makers run it: the real executable on a title made here, with one fault
// of every kind, and on the sample title beside it.

#include "check/title_texts.h"
#include "content/section_extraction.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/large_titles.h"
#include "tests/support/link_swap.h"
#include "tests/support/sound_maker.h"
#include "tests/support/temp_data_folder.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sndfile.h>
#include <unistd.h>

namespace {

struct CheckOutcome {
    int exitCode = -1;
    QString out;
    QString err;
};

CheckOutcome check(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUINTARAL_CHECK), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList linesOf(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every file of the folder with its size and time, to see that nothing was written.
QStringList snapshot(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files << info.filePath() + QLatin1Char(' ') + QString::number(info.size())
                     + QLatin1Char(' ') + info.lastModified().toString(Qt::ISODateWithMs);
    }
    files.sort();
    return files;
}

const QString catalogue = QStringList{
    /*  1 */ "[estados]",
    /*  2 */ "AM=Amazonas",
    /*  3 */ "BA=Bahia",
    /*  4 */ "SP=São Paulo",
    /*  5 */ "",
    /*  6 */ "[conectivos]",
    /*  7 */ "AM=do",
    /*  8 */ "BA=da",
    /*  9 */ "XX=de",
    /* 10 */ "",
    /* 11 */ "[Amazonas]",
    /* 12 */ "Paisagem1=Encontro das águas",
    /* 13 */ "figura1=am01.jpg",
    /* 14 */ "Paisagem2=Floresta",
    /* 15 */ "figura2=AM02.jpg",
    /* 16 */ "Paisagem3=Vazia",
    /* 17 */ "figura3=vazia.jpg",
    /* 18 */ "Paisagem4=Texto",
    /* 19 */ "figura4=texto.jpg",
    /* 20 */ "Paisagem5=Grande",
    /* 21 */ "figura5=grande.jpg",
    /* 22 */ "Paisagem6=Sumida",
    /* 23 */ "figura6=sumida.jpg",
    /* 24 */ "Paisagem7=Sem arquivo",
    /* 25 */ "Paisagem9=Depois da lacuna",
    /* 26 */ "figura01=am01.jpg",
    /* 27 */ "",
    /* 28 */ "[Bahia]",
    /* 29 */ "",
    /* 30 */ "[mapas]",
    /* 31 */ "1=Brasil",
    /* 32 */ "figura1=mapa01.jpg",
    /* 33 */ "",
    /* 34 */ "[Bandeiras]",
    /* 35 */ "1=Bandeira Imperial",
    /* 36 */ "texto1=" + QString(2100, QLatin1Char('x')),
    /* 37 */ "figura1=band01.jpg",
    /* 38 */ "",
    /* 39 */ "[Documentos Sonoros]",
    /* 40 */ "Texto1=Discurso",
    /* 41 */ "Arquivo1=discurso.wav",
    /* 42 */ "",
    /* 43 */ "[Hinos]",
    /* 44 */ "1=Hino Nacional",
    /* 45 */ "2=Hino da Independência",
    /* 46 */ "3=Hino à Bandeira",
    /* 47 */ "4=Hino Perdido",
    /* 48 */ "5=Hino Vazio",
    /* 49 */ "6=Hino [velho]",
    /* 50 */ "",
    /* 51 */ "[imagens]",
    /* 52 */ "1=Vista do porto\u0081",
    /* 53 */ "2=Procissão",
    /* 54 */ "",
    /* 55 */ "[Antigo]",
    /* 56 */ "1=Nada",
}
                              .join("\r\n");

const QByteArray collection = QByteArrayList{
    /*  1 */ "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}",
    /*  2 */ "\\pard [referencia]\\par",
    /*  3 */ "Uma hist\\'f3ria [sic] do Brasil.\\par",
    /*  4 */ "[Hino Nacional]\\par",
    /*  5 */ "Escrito em 1831.\\par",
    /*  6 */ "[Hino da Independ\\'eancia]\\par",
    /*  7 */ "Cantado em setembro.\\par",
    /*  8 */ "{\\b [Hino \\'e0 Bandeira]}\\par",
    /*  9 */ "Salve.\\par",
    /* 10 */ "[Hino Vazio]\\par",
    /* 11 */ "\\par",
    /* 12 */ "[Hino da Independ\\'eancia]\\par",
    /* 13 */ "Outra.\\par",
    /* 14 */ "}",
    /* 15 */ QByteArray("\0 resto", 7),
}
                                  .join("\r\n");

// One finding of every kind, and nothing else.
const struct {
    const char* kind;
    const char* line;
} expected[] = {
    {"letter-case", "quintaral.ini:15: [Amazonas] figura2: \"imagens/AM02.jpg\" is found only in "
                    "another letter case, as \"am02.jpg\""},
    {"empty-file", "quintaral.ini:17: [Amazonas] figura3: \"imagens/vazia.jpg\" is empty"},
    {"not-jpeg", "quintaral.ini:19: [Amazonas] figura4: \"imagens/texto.jpg\" is not a JPEG the "
                 "program decodes (JPEG error #"},
    {"large-picture", "quintaral.ini:21: [Amazonas] figura5: \"imagens/grande.jpg\" is 4900 × "
                      "4900 pixels, over 24 megapixels: fitting it is slow"},
    {"missing-file", "quintaral.ini:23: [Amazonas] figura6: \"imagens/sumida.jpg\" is missing"},
    {"missing-entry", "quintaral.ini:24: [Amazonas] figura7: picture 7 \"Sem arquivo\" names no "
                      "file"},
    {"list-gap", "quintaral.ini:25: [Amazonas] Paisagem9: the list stops after item 7, as "
                 "\"Paisagem8\" is missing or empty: this item and those after it are never read"},
    {"unused-key", "quintaral.ini:26: [Amazonas] figura01: no view reads this key"},
    {"state-no-pictures", "quintaral.ini:3: [estados] BA: the state \"Bahia\" has no pictures: "
                          "its section has no \"Paisagem1\""},
    {"state-no-section", "quintaral.ini:4: [estados] SP: the state \"São Paulo\" has no section "
                         "of its own: it shows no pictures"},
    {"unknown-connective",
     "quintaral.ini:9: [conectivos] XX: no state in [estados] has the code \"XX\""},
    {"value-too-long", "quintaral.ini:36: [Bandeiras] texto1: the value has 2100 characters: the "
                       "program reads only its first 2047"},
    {"damaged-jpeg", "quintaral.ini:37: [Bandeiras] figura1: \"imagens/band01.jpg\" is damaged: "
                     "the program shows it grey or in part (Premature end of JPEG file)"},
    {"not-sound", "quintaral.ini:41: [Documentos Sonoros] Arquivo1: \"sons/discurso.wav\" is not "
                  "a sound the program decodes"},
    {"missing-folder", "trevasc: the folder is missing or cannot be listed"},
    {"caption-without-picture", "quintaral.ini:53: [imagens] 2: caption 2 has no picture: "
                                "\"Imagens Historicas\" holds no more than 1"},
    {"not-cp1252", "quintaral.ini:52: byte 0x81 is no character of Windows-1252"},
    {"unused-section", "quintaral.ini:55: [Antigo] no view reads this section"},
    {"bad-key", "quintaral.ini:49: [Hinos] 6: the name holds \"[\" or \"]\": no marker can open "
                "its section"},
    {"nul-byte", "quintaral.rtf:15: a NUL byte: the program reads the text collection only up to "
                 "it"},
    {"bracket-in-section", "quintaral.rtf:3: [referencia] \"[\" opens no section the views read, "
                           "yet the section ends here: the text after it is never shown"},
    {"marker-twice", "quintaral.rtf:12: [Hino da Independência] the marker occurs again (first at "
                     "line 6): the views show only the section after the first"},
    {"marker-in-group", "quintaral.rtf:8: [Hino à Bandeira] the marker stands inside a brace "
                        "group: the cut section closes its document early"},
    {"marker-missing", "quintaral.rtf: [Hino Perdido] the section is missing: no marker \"[Hino "
                       "Perdido]\", so the view shows nothing"},
    {"empty-section", "quintaral.rtf:10: [Hino Vazio] the section shows no text"},
};

class BrokenTitle : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        title = new TempDataFolder;
        title->writeCatalog(catalogue);
        title->writeFile(QStringLiteral("quintaral.rtf"), collection);
        const QByteArray picture = makeJpeg(framedPicture({40, 30}, Qt::darkGreen));
        for (const char* name : {"am01.jpg", "am02.jpg", "mapa01.jpg"})
            title->writeFile(QStringLiteral("imagens/") + name, picture);
        // Cut short in its scan data: the rows after the cut show grey.
        const QByteArray whole = makeJpeg(framedPicture({200, 150}, Qt::darkRed));
        title->writeFile(QStringLiteral("imagens/band01.jpg"), whole.left(whole.size() / 2));
        title->writeFile(QStringLiteral("imagens/vazia.jpg"), {});
        title->writeFile(QStringLiteral("imagens/texto.jpg"), "no picture here");
        title->writeFile(QStringLiteral("imagens/grande.jpg"),
                         makeJpeg(framedPicture({4900, 4900}, Qt::blue), JpegKind::Baseline, 50));
        title->writeFile(QStringLiteral("imagens historicas/porto.jpg"), picture);
        title->writeFile(QStringLiteral("sons/discurso.wav"), "RIFF but no sound");
        title->writeFile(QStringLiteral("none.wav"),
                         makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.seconds = 0.1}));
    }
    static void TearDownTestSuite()
    {
        delete title;
        title = nullptr;
    }

    static TempDataFolder* title;
};

TempDataFolder* BrokenTitle::title = nullptr;

} // namespace

TEST_F(BrokenTitle, ReportsEachFaultOnItsOwnLineAndExitsWithOne)
{
    const QStringList before = snapshot(title->path());
    const CheckOutcome run = check({title->path()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();

    QStringList unmatched = linesOf(run.out);
    for (const auto& finding : expected) {
        const QString line = QString::fromUtf8(finding.line);
        const auto found = std::find_if(unmatched.begin(), unmatched.end(),
                                        [&](const QString& l) { return l.startsWith(line); });
        if (found == unmatched.end()) {
            ADD_FAILURE() << finding.kind << " not reported: " << finding.line;
            continue;
        }
        unmatched.erase(found);
    }
    EXPECT_TRUE(unmatched.isEmpty()) << "more findings:\n"
                                     << unmatched.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(snapshot(title->path()), before) << "the checker wrote into the data folder";
}

TEST_F(BrokenTitle, JsonHoldsTheSameFindingsWithTheirKinds)
{
    const CheckOutcome text = check({title->path()});
    const CheckOutcome json = check({QStringLiteral("--json"), title->path()});
    EXPECT_EQ(json.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray findings = document.object().value(QStringLiteral("findings")).toArray();
    EXPECT_EQ(findings.size(), linesOf(text.out).size());

    QStringList kinds;
    for (const QJsonValue& value : findings) {
        const QJsonObject finding = value.toObject();
        kinds << finding.value(QStringLiteral("kind")).toString();
        EXPECT_FALSE(finding.value(QStringLiteral("file")).toString().isEmpty());
        EXPECT_FALSE(finding.value(QStringLiteral("message")).toString().isEmpty());
    }
    QStringList wanted;
    for (const auto& finding : expected)
        wanted << QString::fromLatin1(finding.kind);
    kinds.sort();
    wanted.sort();
    EXPECT_EQ(kinds, wanted);

    // Where a finding has a line, the JSON has it as a number.
    const auto marker = std::find_if(findings.begin(), findings.end(), [](const QJsonValue& v) {
        return v.toObject().value(QStringLiteral("kind")) == QStringLiteral("marker-twice");
    });
    ASSERT_NE(marker, findings.end());
    EXPECT_EQ(marker->toObject().value(QStringLiteral("line")).toInt(), 12);
    EXPECT_EQ(marker->toObject().value(QStringLiteral("section")).toString(),
              QStringLiteral("Hino da Independência"));
}

TEST_F(BrokenTitle, ShowPrintsWhatTheViewShowsForASection)
{
    const struct {
        const char* key;
        int exitCode;
        const char* out;
    } cases[] = {
        {"Hino Nacional", 0, "Escrito em 1831.\n"},
        // Another letter case finds the same section; the text stops at the stray "[".
        {"REFERENCIA", 0, "Uma história \n"},
        {"Hino da Independência", 0, "Cantado em setembro.\n"},
        {"Hino Perdido", 1, ""},
    };
    for (const auto& c : cases) {
        const CheckOutcome run =
            check({QStringLiteral("--show"), QString::fromUtf8(c.key), title->path()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.key;
        EXPECT_EQ(run.out.toStdString(), c.out) << c.key;
    }
}

TEST(CheckRun, ExitsWithTwoWhenTheFolderCannotBeRead)
{
    const TempDataFolder title;
    const QString missing = title.filePath(QStringLiteral("nenhuma"));
    const QString file = title.filePath(QStringLiteral("quintaral.rtf"));
    for (const QStringList& arguments :
         {QStringList{missing}, QStringList{file}, QStringList{QStringLiteral("--json"), missing},
          QStringList{QStringLiteral("--show"), QStringLiteral("referencia"), missing},
          QStringList{QStringLiteral("--bogus"), title.path()}}) {
        const CheckOutcome run = check(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QStringLiteral("quintaral-check:")));
    }
}

TEST(CheckRun, TheSampleTitleBesideItIsClean)
{
    // No folder named: the one beside the program, where the build puts the sample title.
    const CheckOutcome run = check({});
    // One line, which tells what was checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                                       "^.*/dados: clean: 27 states, [0-9]+ pictures, [0-9]+ "
                                       "sounds, 5 texts\n$"))
                    .match(run.out)
                    .hasMatch())
        << run.out.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

TEST(CheckRun, HelpAndVersionAnswerOnStandardOutput)
{
    const CheckOutcome help = check({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: quintaral-check"))) << help.out.toStdString();
    const CheckOutcome version = check({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("quintaral-check "))) << version.out.toStdString();
}

namespace {

// A title with nothing to report but the one fault a case makes.
void writeCleanTitle(const TempDataFolder& title)
{
    title.writeCatalog(QStringLiteral("[estados]\r\nAM=Amazonas\r\n[Amazonas]\r\n"
                                      "Paisagem1=Rio\r\nfigura1=am01.jpg\r\n"));
    title.writeFile(QStringLiteral("imagens/am01.jpg"),
                    makeJpeg(framedPicture({40, 30}, Qt::darkGreen)));
    title.writeFile(QStringLiteral("quintaral.rtf"),
                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard [referencia]\\par Texto.\\par}");
    title.writeFile(QStringLiteral("none.wav"),
                    makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.seconds = 0.1}));
    for (const char* folder : {"imagens historicas", "trevasc"})
        QDir(title.path()).mkpath(QString::fromLatin1(folder));
}

// Grows a file to size with a sparse tail: gigabytes that take no room on disk.
void growSparse(const TempDataFolder& title, const char* name, qint64 size)
{
    QFile file(title.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.resize(size));
}

} // namespace

// Files far past their kind's size are reported from their size, at once, without reading them.
TEST(CheckRun, FilesPastTheLimitOfTheirKindAreReportedUnread)
{
    const struct {
        const char* file;
        qint64 size;
        const char* line;
    } cases[] = {
        {"imagens/am01.jpg", 1'500'000'000,
         "quintaral.ini:5: [Amazonas] figura1: \"imagens/am01.jpg\" is larger than 100 MB"},
        {"quintaral.rtf", 2'500'000'000, "quintaral.rtf: the text collection is larger than 64 MB"},
        {"quintaral.ini", 600'000'000, "quintaral.ini: the catalogue is larger than 16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TempDataFolder title;
        writeCleanTitle(title);
        ASSERT_EQ(check({title.path()}).exitCode, 0);
        growSparse(title, c.file, c.size);
        QElapsedTimer clock;
        clock.start();
        const CheckOutcome run = check({title.path()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(c.line))) << run.out.toStdString();
        EXPECT_EQ(linesOf(run.out).size(), 1) << run.out.toStdString();
    }
}

// A catalogue its reader may not open (mode 000, checked by a user who is not root, who reads
// every file) is reported; the program reads it as empty.
TEST(CheckRun, UnreadableCatalogueIsReported)
{
    const TempDataFolder title;
    writeCleanTitle(title);
    const QTemporaryDir runtime;
    QStringList command{QStringLiteral(QUINTARAL_CHECK), title.path()};
    if (::geteuid() == 0) {
        // As an unprivileged user, who must reach the title and the checker.
        if (QProcess::execute(QStringLiteral("setpriv"), {QStringLiteral("--version")}) != 0) {
            if (qEnvironmentVariableIsSet("QUINTARAL_REAL_PARTS"))
                FAIL() << "setpriv is missing";
            GTEST_SKIP() << "no setpriv to run the checker as another user";
        }
        for (QString folder = title.path(); folder != QStringLiteral("/");
             folder = QFileInfo(folder).path())
            QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther
                                              | QFile::ReadOther);
        command = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                              QStringLiteral("--clear-groups")}
                  + command;
        command.prepend(QStringLiteral("setpriv"));
        // The user's own private folder, for the checker's temporary file.
        ASSERT_EQ(::chown(runtime.path().toLocal8Bit().constData(), 65534, 65534), 0);
    }
    QDirIterator files(title.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther | QFile::ExeOther);
    }
    ASSERT_TRUE(QFile::setPermissions(title.filePath(QStringLiteral("quintaral.ini")), {}));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(environment);
    process.start(command.takeFirst(), command);
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 1) << process.readAllStandardError().toStdString();
    EXPECT_EQ(out.toStdString(), "quintaral.ini: the catalogue cannot be read: every list of the "
                                 "views is empty\n");
}

// Titles of a hostile shape (many unused or repeated keys or sections, a long value, lists of
// thousands of hymns, a state list in a big file) are checked by the same rules as small ones:
// every fault of a kind is counted, the first 1,000 of a kind in a file listed with their place
// and the rest told in one line.
TEST(CheckRun, LargeShapesAreCheckedWholeAndTheirFindingsCounted)
{
    const auto count = [](const QByteArray& bytes, const char* pattern) {
        return int(QString::fromLatin1(bytes).count(QRegularExpression(QString::fromLatin1(pattern))));
    };
    const struct {
        const char* name;
        const char* kind; // nullptr: a clean title
        // How many faults of the kind the catalogue holds.
        std::function<int(const QByteArray&)> faults;
    } expected[] = {
        {"unused keys", "unused-key", [&](const QByteArray& c) { return count(c, "\nx\\d+="); }},
        {"duplicate keys", "unused-key",
         [&](const QByteArray& c) { return count(c, "\nPaisagem1=") - 1; }},
        {"sections", "unused-section", [&](const QByteArray& c) { return count(c, "\n\\[s\\d+\\]"); }},
        {"duplicate sections", "unused-section",
         [&](const QByteArray& c) { return count(c, "\n\\[amazonas\\]"); }},
        {"a long value line", "value-too-long", [](const QByteArray&) { return 1; }},
        {"numbered hymns", "marker-missing", [&](const QByteArray& c) { return count(c, "\n\\d+=h"); }},
        {"bracketed hymn sections", nullptr, nullptr},
        {"a state list in a big file", nullptr, nullptr},
    };
    ASSERT_EQ(std::size(expected), LargeTitles::cases().size());
    for (size_t i = 0; i < std::size(expected); ++i) {
        const LargeTitles::Case& c = LargeTitles::cases()[i];
        SCOPED_TRACE(c.name);
        ASSERT_STREQ(c.name, expected[i].name);
        const TempDataFolder title;
        LargeTitles::writeOrdinary(title);
        c.write(title, 300'000);
        const CheckOutcome run = check({QStringLiteral("--json"), title.path()});
        const QJsonArray findings =
            QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("findings")).toArray();
        if (!expected[i].kind) {
            EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        QFile file(title.filePath(QStringLiteral("quintaral.ini")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const int faults = expected[i].faults(file.readAll());
        int listed = 0, more = 0;
        const QRegularExpression moreLine(QStringLiteral("^(\\d+) more findings of this kind"));
        for (const QJsonValue& value : findings) {
            const QJsonObject finding = value.toObject();
            if (finding.value(QStringLiteral("kind")).toString() != QLatin1String(expected[i].kind))
                continue;
            const auto match = moreLine.match(finding.value(QStringLiteral("message")).toString());
            if (match.hasMatch()) {
                more += match.captured(1).toInt();
                EXPECT_EQ(finding.value(QStringLiteral("line")).toInt(), 0);
            } else {
                ++listed;
                if (finding.value(QStringLiteral("file")).toString()
                    == QStringLiteral("quintaral.ini")) {
                    EXPECT_GT(finding.value(QStringLiteral("line")).toInt(), 0);
                }
            }
        }
        EXPECT_EQ(listed, std::min(faults, 1000));
        EXPECT_EQ(listed + more, faults);
    }
}

// The marker the checker forms for a key is the one the program searches for, whatever the
// key holds.
TEST(CheckRun, MarkersAreTheProgramsOwn)
{
    const QTemporaryDir folder;
    const QString temporary = folder.filePath(QStringLiteral("marker.rtf"));
    QTextDocument document;
    TitleTexts texts("");
    for (const char* key : {"Hino Nacional", "Hino da Independência", "a\\b", "{x}", "tab\there",
                            "€uro", "  spaced  ", "~!@#$%^&*()_+=-`'\"<>?,./;:|", "ŝ and ≠", ""}) {
        SCOPED_TRACE(key);
        const QString text = QString::fromUtf8(key);
        EXPECT_EQ(texts.upperMarker(text),
                  SectionExtraction::upperMarker(document, text, temporary));
    }
}

// A picture swapped again and again for a link to a file outside the data folder while the
// checker runs, run after run: the checker reads the picture or finds it missing, and never
// opens the outside file, as the kernel's count of its opens shows; an open by name through the
// link is counted.
TEST(CheckRun, APictureSwappedForALinkOutsideIsNeverOpened)
{
    namespace fs = std::filesystem;
    const TempDataFolder title;
    writeCleanTitle(title);
    const QTemporaryDir elsewhere;
    const QByteArray jpeg = makeJpeg(framedPicture({40, 30}, Qt::darkGreen));
    const fs::path outside = fs::path(elsewhere.path().toStdString()) / "outside.jpg";
    QFile file(QString::fromStdString(outside.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    const fs::path pictures = title.filePath(QStringLiteral("imagens")).toStdString();

    OpenCounter outsideOpens(outside);
    ASSERT_TRUE(outsideOpens.watching());
    int runs = 0, swaps = 0, clean = 0;
    {
        const LinkSwapper swapper(pictures / "am01.jpg", outside, jpeg.toStdString());
        QElapsedTimer clock;
        clock.start();
        // On a loaded machine the swapper may win run after run: the runs go on until one has
        // read the picture itself, so that the count covers reads as well as refusals.
        while (runs < 20
               || ((clean == 0 || swapper.swaps() < 5000) && clock.elapsed() < 60000)) {
            const int status = check({title.path()}).exitCode;
            EXPECT_LE(status, 1);
            clean += status == 0; // the picture itself was read
            ++runs;
        }
        swaps = swapper.swaps();
    }
    EXPECT_EQ(outsideOpens.opens(), 0) << runs << " runs over " << swaps << " swaps";
    EXPECT_GT(clean, 0);

    // The count is sound: an open through the link by name is seen.
    fs::create_symlink(outside, pictures / "plain.jpg");
    QFile plain(title.filePath(QStringLiteral("imagens/plain.jpg")));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(outsideOpens.opens(), 1);
}

// A reference text holding a paragraph or word longer than the views lay out whole, or more
// font families than they show, is reported with a finding of its own; an ordinary one is not.
TEST(CheckRun, TextsTooLongForTheLayoutAreReported)
{
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard [referencia]\\par ";
    QByteArray fonts = "{\\fonttbl";
    QByteArray fontRuns;
    for (int i = 0; i < 300; ++i) {
        fonts += "{\\f" + QByteArray::number(i) + " Family" + QByteArray::number(i) + ";}";
        fontRuns += "{\\f" + QByteArray::number(i) + " x}";
    }
    // runs of a letter each in two fonts of one family: many runs, and no change of formatting
    QByteArray runs = "{\\fonttbl{\\f1 Arial;}}";
    for (int i = 0; i < 30'000; ++i)
        runs += i % 2 ? "\\f1 a" : "\\f0  ";
    QByteArray dense;
    for (int i = 0; i < 3'000; ++i)
        dense += i % 2 ? "{\\b a}" : "{\\i  }";
    QByteArray paragraph;
    while (paragraph.size() < 300'000)
        paragraph += "palavra ";
    const struct {
        const char* name;
        QByteArray text;
        QString line; // the one finding, or empty for none
    } cases[] = {
        {"ordinary", head + "Texto comum, " + QByteArray(500, 'x') + ".\\par}", {}},
        {"long word", head + QByteArray(5'000, 'x') + "\\par}",
         u"quintaral.rtf:1: [referencia] 2 word(s) of more than 2000 characters"_qs},
        {"long paragraph", head + paragraph + "\\par}",
         u"quintaral.rtf:1: [referencia] the views break paragraphs of more than 20000"_qs},
        {"many runs", head + runs + "\\par}",
         u"quintaral.rtf:1: [referencia] the views break paragraphs of more than 20000 characters "
         u"or 10000 runs of formatting, here 2 time(s)"_qs},
        {"many fonts", head + fonts + "}" + fontRuns + "\\par}",
         u"quintaral.rtf:1: [referencia] the text uses more than 100 font families"_qs},
        {"dense formatting", head + dense + "\\par}",
         u"quintaral.rtf:1: [referencia] the text changes its formatting more than 768 times "
         u"within 4096 characters"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDataFolder title;
        writeCleanTitle(title);
        title.writeFile(QStringLiteral("quintaral.rtf"), c.text);
        const CheckOutcome run = check({title.path()});
        if (c.line.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(linesOf(run.out).size(), 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.startsWith(c.line)) << run.out.toStdString();
    }
}
