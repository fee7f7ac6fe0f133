#include "tests/support/large_titles.h"

#include "tests/support/jpeg_maker.h"
#include "tests/support/sound_maker.h"

#include <QDir>

#include <sndfile.h>

namespace LargeTitles {

namespace {

const QByteArray ordinaryCatalogue =
    "[estados]\r\nAM=Amazonas\r\n[Amazonas]\r\nPaisagem1=Rio\r\nfigura1=am01.jpg\r\n";
const QByteArray collectionOpening =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard [referencia]\\par "
    "Texto.\\par ";

void writeCatalogue(const TempDataFolder& title, const QByteArray& bytes)
{
    title.writeFile(QStringLiteral("quintaral.ini"), bytes);
}

} // namespace

void writeOrdinary(const TempDataFolder& title)
{
    writeCatalogue(title, ordinaryCatalogue);
    title.writeFile(QStringLiteral("imagens/am01.jpg"),
                    makeJpeg(framedPicture({40, 30}, Qt::darkGreen)));
    title.writeFile(QStringLiteral("quintaral.rtf"), collectionOpening + "}");
    title.writeFile(QStringLiteral("none.wav"),
                    makeSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, {.seconds = 0.1}));
    for (const char* folder : {"imagens historicas", "trevasc"})
        QDir(title.path()).mkpath(QString::fromLatin1(folder));
}

QByteArray grownCatalogue(qsizetype bytes, const std::function<QByteArray(qsizetype)>& line,
                          const QByteArray& before)
{
    QByteArray catalogue = ordinaryCatalogue + before;
    catalogue.reserve(bytes);
    for (qsizetype n = 0;; ++n) {
        const QByteArray next = line(n);
        if (catalogue.size() + next.size() > bytes)
            return catalogue;
        catalogue += next;
    }
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"unused keys",
         [](const TempDataFolder& title, qsizetype bytes) {
             writeCatalogue(title, grownCatalogue(bytes, [](qsizetype n) {
                                return "x" + QByteArray::number(n) + "=v\r\n";
                            }));
         },
         1},
        {"duplicate keys",
         [](const TempDataFolder& title, qsizetype bytes) {
             writeCatalogue(title,
                            grownCatalogue(bytes, [](qsizetype) { return "Paisagem1=Rio\r\n"; }));
         },
         1},
        {"sections",
         [](const TempDataFolder& title, qsizetype bytes) {
             writeCatalogue(title, grownCatalogue(bytes, [](qsizetype n) {
                                return "[s" + QByteArray::number(n) + "]\r\nk=v\r\n";
                            }));
         },
         1},
        {"duplicate sections",
         [](const TempDataFolder& title, qsizetype bytes) {
             writeCatalogue(
                 title, grownCatalogue(bytes, [](qsizetype) { return "[amazonas]\r\nk=v\r\n"; }));
         },
         1},
        {"a long value line",
         [](const TempDataFolder& title, qsizetype bytes) {
             writeCatalogue(title, ordinaryCatalogue + "Paisagem2="
                                       + QByteArray(bytes - ordinaryCatalogue.size() - 32, 'x')
                                       + "\r\nfigura2=am01.jpg\r\n");
         },
         1},
        {"numbered hymns",
         [](const TempDataFolder& title, qsizetype bytes) {
             writeCatalogue(
                 title, grownCatalogue(
                            bytes, [](qsizetype n) { return QByteArray::number(n + 1) + "=h\r\n"; },
                            "[Hinos]\r\n"));
         },
         2,
         {QStringLiteral("Down"), QStringLiteral("Down")}},
        {"bracketed hymn sections",
         [](const TempDataFolder& title, qsizetype bytes) {
             // Catalogue and collection grow together: a hymn of each number in both.
             QByteArray catalogue = ordinaryCatalogue + "[Hinos]\r\n";
             QByteArray collection = collectionOpening;
             for (qsizetype n = 1; catalogue.size() + collection.size() < bytes; ++n) {
                 const QByteArray number = QByteArray::number(n);
                 catalogue += number + "=Hino " + number + "\r\n";
                 collection += "[Hino " + number + "]\\par Letra " + number + ".\\par ";
             }
             writeCatalogue(title, catalogue);
             title.writeFile(QStringLiteral("quintaral.rtf"), collection + "}");
         },
         2,
         {QStringLiteral("Down"), QStringLiteral("Down")}},
        {"a state list in a big file",
         [](const TempDataFolder& title, qsizetype bytes) {
             // As many states as the key listing holds, each with its section and picture, then
             // comments to the size.
             QByteArray states = "[estados]\r\n", sections;
             qsizetype used = 1;
             for (qsizetype n = 0;; ++n) {
                 const QByteArray code = "S" + QByteArray::number(n);
                 if (used + code.size() + 1 > 16384)
                     break;
                 used += code.size() + 1;
                 states += code + "=State " + QByteArray::number(n) + "\r\n";
                 sections +=
                     "[State " + QByteArray::number(n) + "]\r\nPaisagem1=P\r\nfigura1=am01.jpg\r\n";
             }
             QByteArray catalogue = states + sections;
             while (catalogue.size() + 40 < bytes)
                 catalogue += "; a comment line that no read looks at\r\n";
             writeCatalogue(title, catalogue);
         },
         1},
    };
    return all;
}

QByteArray longReference(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\r\n[referencia]\\par\r\n";
    for (int i = 0; i < paragraphs; ++i)
        rtf += "O rio corre para o mar, e a hist\\'f3ria segue.\\par\r\n";
    return rtf + "}";
}

} // namespace LargeTitles
