#include "tests/e2e/program_run.h"
#include "tests/e2e/screen_reader.h"
#include "tests/support/jpeg_maker.h"
#include "tests/support/print_queue.h"
#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"
#include "tests/support/sound_maker.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <sndfile.h>

#include <gtest/gtest.h>

namespace {

using Object = ScreenReader::Object;

// What a control of the title may be to a screen reader.
const QSet<QString> controlRoles = {"push button", "link",      "image", "combo box",
                                    "list",        "list item", "text"};

void key(const QString& name)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
}

std::string describe(const Object& object)
{
    return (object.role + " \"" + object.name + "\" labelled " + object.labels.join('|'))
        .toStdString();
}

// The keyboard user's road through a running program, read as a screen reader reads it.
class ScreenReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PART(ProgramRun::haveDisplay(), "display");
        SKIP_WITHOUT_PART(ScreenReader::haveBus(), "accessibility");
        reader = std::make_unique<ScreenReader>();
    }

    void start(ProgramRun& run)
    {
        program = &run;
        run.start();
        ASSERT_TRUE(run.waitForArt());
    }

    std::optional<Object> focusOn(const QString& role, const QString& name)
    {
        return reader->waitForFocus(program->pid(), [&](const Object& object) {
            return object.role == role && object.name == name;
        });
    }

    std::optional<Object> focusLabelled(const QString& label)
    {
        return reader->waitForFocus(
            program->pid(), [&](const Object& object) { return object.labels.contains(label); });
    }

    // Presses Tab (or Shift+Tab) until the focus is on the object of role and name.
    bool tabTo(const QString& role, const QString& name, bool back = false)
    {
        for (int i = 0; i < 30; ++i) {
            key(back ? QStringLiteral("shift+Tab") : QStringLiteral("Tab"));
            if (reader->waitForFocus(
                    program->pid(),
                    [&](const Object& object) {
                        return object.role == role && object.name == name;
                    },
                    300))
                return true;
        }
        return false;
    }

    const Object* find(const std::vector<Object>& objects, const QString& role, const QString& name)
    {
        for (const Object& object : objects)
            if (object.role == role && object.name == name)
                return &object;
        return nullptr;
    }

    // Every control in sight that takes the focus is named, or labelled, and of a control's
    // role; every picture in sight tells a caption, not the bare word for a picture.
    void expectEveryControlTold(const char* where)
    {
        const std::vector<Object> objects = reader->showing(program->pid());
        ASSERT_FALSE(objects.empty()) << where;
        int controls = 0;
        for (const Object& object : objects) {
            if (object.role == "image") {
                EXPECT_FALSE(object.name.isEmpty()) << where << ": " << describe(object);
                EXPECT_NE(object.name, "Imagem") << where << ": " << describe(object);
            }
            if (!object.focusable)
                continue;
            ++controls;
            EXPECT_TRUE(controlRoles.contains(object.role)) << where << ": " << describe(object);
            EXPECT_FALSE(object.name.isEmpty() && object.labels.isEmpty())
                << where << ": " << describe(object);
        }
        EXPECT_GT(controls, 0) << where;
    }

    // Opens the viewer from the picture that has the focus with Return and leaves it with
    // leave; the viewer tells the picture's caption.
    void viewAndLeave(const QString& caption, const QString& leave)
    {
        key(QStringLiteral("Return"));
        EXPECT_TRUE(reader->waitForShown([&](const ScreenReader::Shown& shown) {
            return shown.role == "dialog" && shown.name == caption;
        })) << caption.toStdString();
        const std::vector<Object> open = reader->showing(program->pid());
        EXPECT_NE(find(open, "dialog", caption), nullptr) << caption.toStdString();
        EXPECT_NE(find(open, "image", caption), nullptr) << caption.toStdString();
        key(leave);
        EXPECT_TRUE(focusOn("image", caption)) << leave.toStdString();
        EXPECT_EQ(find(reader->showing(program->pid()), "dialog", caption), nullptr);
    }

    std::unique_ptr<ScreenReader> reader;
    ProgramRun* program = nullptr;
    QTemporaryDir runtime;
};

const char* const smallCatalog = R"([estados]
AM=Amazonas
[conectivos]
AM=do
[Amazonas]
Paisagem1=Encontro das águas
figura1=am.jpg
[mapas]
1=Mapa político
figura1=mapa.jpg
[Bandeiras]
1=Bandeira do Império
texto1=A bandeira do Império do Brasil.
figura1=imperio.jpg
[Documentos Sonoros]
Texto1=Discurso da posse
Arquivo1=discurso.wav
[Hinos]
1=Hino da Independência
[imagens]
1=O largo da matriz em 1890
[trevasc]
1=Nota sobre o autor das pranchas.
)";

const QString smallCollection =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                   "[referencia]\\par\r\n"
                   "O rio corre para o mar, e a hist\\'f3ria segue.\\par\r\n"
                   "[Hino da Independ\\'eancia]\\par\r\n"
                   "J\\'e1 podeis da p\\'e1tria filhos\\par\r\n"
                   "}\r\n");

} // namespace

TEST_F(ScreenReaderTest, EverySectionOfASmallTitleIsToldAndWorkedWithTheKeyboardAlone)
{
    TempDataFolder data;
    data.writeCatalog(QString::fromUtf8(smallCatalog));
    data.writeCollection(smallCollection);
    for (const char* picture : {"imagens/am.jpg", "imagens/mapa.jpg", "imagens/imperio.jpg",
                                "Imagens Historicas/largo.jpg", "Trevasc/prancha01.jpg"})
        data.writeFile(picture, makeJpeg(framedPicture({320, 240}, Qt::darkGreen)));
    ProgramRun run(data, runtime.path());
    ASSERT_NO_FATAL_FAILURE(start(run));

    // The base layer: the menu's buttons as the art reads, and the maker's link.
    ASSERT_TRUE(focusOn("push button", QString::fromUtf8("Conheça o Brasil")));
    const std::vector<Object> base = reader->showing(run.pid());
    for (const char* name : {"Conheça o Brasil", "Documentos Históricos", "Referência Histórica",
                             "Créditos", "Sair"}) {
        const Object* button = find(base, "push button", QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->focusable);
        EXPECT_TRUE(button->actions.contains("Press")) << name;
    }
    EXPECT_NE(find(base, "link", QString::fromUtf8("Orvani Multimídia")), nullptr);
    expectEveryControlTold("base layer");
    // Shift+Tab from the first goes round to the last.
    ASSERT_TRUE(tabTo("link", QString::fromUtf8("Orvani Multimídia"), true));
    ASSERT_TRUE(tabTo("push button", QString::fromUtf8("Conheça o Brasil")));

    // Explore: Return enters, the first list takes the focus, the picture tells its caption.
    key(QStringLiteral("Return"));
    const std::optional<Object> mode = focusLabelled(QStringLiteral("Consultar:"));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->role, "combo box");
    EXPECT_EQ(mode->name, "Imagens");
    const std::vector<Object> explore = reader->showing(run.pid());
    for (const char* name : {"Papel de Parede", "Copiar", "Imprimir"})
        EXPECT_NE(find(explore, "push button", QString::fromUtf8(name)), nullptr) << name;
    EXPECT_NE(find(explore, "image", QString::fromUtf8("Encontro das águas")), nullptr);
    bool pictureList = false;
    for (const Object& object : explore)
        pictureList |= object.role == "combo box" && object.labels.contains("Imagem:");
    EXPECT_TRUE(pictureList);
    expectEveryControlTold("explore view");
    // Nothing of the panels behind is in sight or in Tab's reach.
    EXPECT_EQ(find(explore, "push button", QString::fromUtf8("Ouvir Som")), nullptr);

    ASSERT_TRUE(tabTo("image", QString::fromUtf8("Encontro das águas")));
    viewAndLeave(QString::fromUtf8("Encontro das águas"), QStringLiteral("Escape"));
    viewAndLeave(QString::fromUtf8("Encontro das águas"), QStringLiteral("space"));
    viewAndLeave(QString::fromUtf8("Encontro das águas"), QStringLiteral("Return"));

    // The maps, picked with the keyboard in the mode list: the picture is the map's.
    ASSERT_TRUE(tabTo("combo box", QStringLiteral("Imagens"), true));
    key(QStringLiteral("Down"));
    ASSERT_TRUE(focusOn("combo box", QStringLiteral("Mapas")));
    ASSERT_TRUE(tabTo("image", QString::fromUtf8("Mapa político")));
    viewAndLeave(QString::fromUtf8("Mapa político"), QStringLiteral("Escape"));
    expectEveryControlTold("maps");

    // Documents: every category, picked with the arrow keys.
    ASSERT_TRUE(tabTo("push button", QString::fromUtf8("Documentos Históricos")));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(focusLabelled(QStringLiteral("Consultar:")));
    std::vector<Object> documents = reader->showing(run.pid());
    const Object* flag = find(documents, "image", QString::fromUtf8("Bandeira do Império"));
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->focusable);
    expectEveryControlTold("flags");

    key(QStringLiteral("Down"));
    ASSERT_TRUE(focusOn("combo box", QStringLiteral("Documentos Sonoros")));
    documents = reader->showing(run.pid());
    for (const char* name : {"Ouvir Som", "Parar"})
        EXPECT_NE(find(documents, "push button", QString::fromUtf8(name)), nullptr) << name;
    EXPECT_NE(find(documents, "list", QStringLiteral("Documentos Sonoros")), nullptr);
    expectEveryControlTold("sound documents");

    key(QStringLiteral("Down"));
    ASSERT_TRUE(focusOn("combo box", QStringLiteral("Hinos")));
    documents = reader->showing(run.pid());
    const Object* hymn = find(documents, "text", QString::fromUtf8("Hino da Independência"));
    ASSERT_NE(hymn, nullptr);
    EXPECT_TRUE(hymn->text.contains(QString::fromUtf8("Já podeis da pátria filhos")))
        << hymn->text.toStdString();
    expectEveryControlTold("hymns");

    key(QStringLiteral("Down"));
    ASSERT_TRUE(focusOn("combo box", QStringLiteral("Imagens Históricas")));
    ASSERT_TRUE(tabTo("image", QStringLiteral("O largo da matriz em 1890")));
    viewAndLeave(QStringLiteral("O largo da matriz em 1890"), QStringLiteral("Return"));
    expectEveryControlTold("historic images");

    ASSERT_TRUE(tabTo("combo box", QStringLiteral("Imagens Históricas"), true));
    key(QStringLiteral("Down"));
    // Each illustration is listed as its category, numbered.
    const std::optional<Object> illustrations =
        reader->waitForFocus(run.pid(), [](const Object& o) {
            return o.labels.contains("Consultar:") && o.name.startsWith('"');
        });
    ASSERT_TRUE(illustrations);
    const QString plate = illustrations->name + QString::fromUtf8(" - nº1");
    ASSERT_TRUE(tabTo("image", plate));
    viewAndLeave(plate, QStringLiteral("space"));
    expectEveryControlTold("illustrations");
    // The author note opens from its button and closes with Return.
    ASSERT_TRUE(tabTo("push button", QStringLiteral("Sobre o autor")));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(reader->waitForFocus(run.pid(), [](const Object& object) {
        return object.role == "push button" && object.name == "OK";
    }));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(focusOn("push button", QStringLiteral("Sobre o autor")));

    // Reference: the text takes the focus and can be read whole.
    ASSERT_TRUE(tabTo("push button", QString::fromUtf8("Referência Histórica")));
    key(QStringLiteral("space"));
    const std::optional<Object> reference =
        focusOn("text", QString::fromUtf8("Referência Histórica"));
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->text.contains(QString::fromUtf8("O rio corre para o mar")));
    expectEveryControlTold("reference view");

    // Credits: the focus stays on the button; Tab reaches the address, a link.
    ASSERT_TRUE(tabTo("push button", QString::fromUtf8("Créditos")));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(reader->waitForShown([](const ScreenReader::Shown& shown) {
        return shown.role == "panel" && shown.name == QString::fromUtf8("Créditos");
    }));
    ASSERT_TRUE(focusOn("push button", QString::fromUtf8("Créditos")));
    ASSERT_TRUE(tabTo("link", QStringLiteral("sobre.html#imagens")));
    expectEveryControlTold("credits");
    // The panels chosen before stay visible beneath, out of sight and out of Tab's reach.
    const std::vector<Object> credits = reader->showing(run.pid());
    for (const char* behind : {"Ouvir Som", "Papel de Parede", "Copiar", "Imprimir"})
        EXPECT_EQ(find(credits, "push button", QString::fromUtf8(behind)), nullptr) << behind;
    EXPECT_EQ(find(credits, "text", QString::fromUtf8("Referência Histórica")), nullptr);

    // A screen reader's own press of a button clicks it as the keyboard does.
    ASSERT_TRUE(reader->press(run.pid(), "push button", QString::fromUtf8("Conheça o Brasil")));
    ASSERT_TRUE(focusLabelled(QStringLiteral("Consultar:")));

    // Sair ends the program from the keyboard as well.
    ASSERT_TRUE(tabTo("push button", QStringLiteral("Sair")));
    key(QStringLiteral("Return"));
    EXPECT_EQ(run.waitForExit(10000), 0);
}

TEST_F(ScreenReaderTest, BusyNoticeIsAnnouncedWhenItShows)
{
    SKIP_WITHOUT_PART(PrintQueue::available(), "print");
    TempDataFolder data;
    data.writeCatalog(QStringLiteral("[estados]\n"));
    data.writeCollection(smallCollection);
    ProgramRun run(data, runtime.path());
    ASSERT_NO_FATAL_FAILURE(start(run));
    ASSERT_TRUE(focusOn("push button", QString::fromUtf8("Conheça o Brasil")));
    ASSERT_TRUE(tabTo("push button", QString::fromUtf8("Referência Histórica")));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(focusOn("text", QString::fromUtf8("Referência Histórica")));
    // The reference text prints without a dialog, inside the notice; then the completion box.
    ASSERT_TRUE(tabTo("push button", QStringLiteral("Imprimir")));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(reader->waitForShown([](const ScreenReader::Shown& shown) {
        return shown.role == "alert" && shown.description == "Aguarde... Imprimindo";
    }));
    ASSERT_TRUE(reader->waitForFocus(
        run.pid(),
        [](const Object& object) { return object.role == "push button" && object.name == "OK"; },
        60000));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(focusOn("push button", QStringLiteral("Imprimir")));
}

TEST_F(ScreenReaderTest, EverySectionOfTheSampleTitleIsToldAndItsPicturesOpenFromTheKeyboard)
{
    ProgramRun run(QStringLiteral(QUINTARAL_PROGRAM), runtime.path());
    ASSERT_NO_FATAL_FAILURE(start(run));
    ASSERT_TRUE(focusOn("push button", QString::fromUtf8("Conheça o Brasil")));
    expectEveryControlTold("base layer");

    key(QStringLiteral("Return"));
    ASSERT_TRUE(focusLabelled(QStringLiteral("Consultar:")));
    expectEveryControlTold("explore view");
    // The first picture of the first state, by its caption in the picture list.
    QString caption;
    for (const Object& object : reader->showing(run.pid()))
        if (object.role == "combo box" && object.labels.contains("Imagem:"))
            caption = object.name;
    ASSERT_FALSE(caption.isEmpty());
    ASSERT_TRUE(tabTo("image", caption));
    viewAndLeave(caption, QStringLiteral("Escape"));

    ASSERT_TRUE(tabTo("push button", QString::fromUtf8("Documentos Históricos")));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(focusLabelled(QStringLiteral("Consultar:")));
    // The five categories, each picked with the arrow key.
    QString category = QString::fromUtf8("Bandeiras Históricas");
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            key(QStringLiteral("Down"));
        const std::optional<Object> list = reader->waitForFocus(run.pid(), [&](const Object& o) {
            return o.labels.contains("Consultar:")
                   && (i == 0 ? o.name == category : o.name != category);
        });
        ASSERT_TRUE(list) << i;
        category = list->name;
        expectEveryControlTold(category.toUtf8().constData());
    }
    // The last picture shown is an illustration; it opens and closes from the keyboard too.
    const std::vector<Object> plates = reader->showing(run.pid());
    QString plate;
    for (const Object& object : plates)
        if (object.role == "image" && object.focusable)
            plate = object.name;
    ASSERT_FALSE(plate.isEmpty());
    ASSERT_TRUE(tabTo("image", plate));
    viewAndLeave(plate, QStringLiteral("Return"));

    ASSERT_TRUE(tabTo("push button", QString::fromUtf8("Referência Histórica")));
    key(QStringLiteral("Return"));
    const std::optional<Object> reference =
        focusOn("text", QString::fromUtf8("Referência Histórica"));
    ASSERT_TRUE(reference);
    EXPECT_GT(reference->text.size(), 1000);
    expectEveryControlTold("reference view");

    ASSERT_TRUE(tabTo("push button", QString::fromUtf8("Créditos")));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(tabTo("link", QStringLiteral("sobre.html#imagens")));
    expectEveryControlTold("credits");
}

// A copy of the program made without its modules says what is missing: the sound module on the
// first sound (the first section switch's), once, and the print module when it prints.
TEST_F(ScreenReaderTest, ACopyWithoutItsModulesSaysWhatIsMissing)
{
    TempDataFolder data;
    data.writeCatalog("[estados]\n[Documentos Sonoros]\nTexto1=Discurso\nArquivo1=discurso.wav\n");
    data.writeFile("sons/discurso.wav",
                   makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.frequency = 440, .seconds = 1}));
    data.writeCollection(smallCollection);
    ProgramRun run(data, runtime.path());
    ASSERT_TRUE(QDir(data.parent() + QStringLiteral("/modules")).removeRecursively());
    ASSERT_NO_FATAL_FAILURE(start(run));
    const qulonglong main = run.waitForWindow();

    const auto answerBoxSaying = [&](const QString& part) {
        EXPECT_TRUE(ProgramRun::waitFor([&] {
            for (const Object& object : reader->showing(run.pid()))
                if (object.name.contains(part) || object.description.contains(part))
                    return true;
            return false;
        })) << part.toStdString();
        ASSERT_TRUE(reader->waitForFocus(run.pid(), [](const Object& object) {
            return object.role == "push button" && object.name == "OK";
        }));
        key(QStringLiteral("Return"));
        ASSERT_TRUE(ProgramRun::waitFor([&] { return run.visibleWindows().size() == 1; }));
    };
    // The first sound is the first section switch's.
    ProgramRun::click(run.panel() + QPoint(14 + 60, 187 + 14)); // Documentos Históricos
    answerBoxSaying(QStringLiteral("\"quintaral_sound\""));
    // Later sounds and switches say nothing more.
    ProgramRun::playFirstSoundDocument(run.panel());
    ProgramRun::click(run.panel() + QPoint(14 + 60, 240 + 14)); // Referência Histórica
    EXPECT_FALSE(ProgramRun::waitFor([&] { return run.visibleWindows().size() > 1; }, 2000));
    EXPECT_EQ(run.visibleWindows(), QList<qulonglong>{main});

    ProgramRun::click(run.panel() + QPoint(240 + 274 + 50, 440 + 12)); // Imprimir
    answerBoxSaying(QStringLiteral("\"quintaral_print\""));
}
