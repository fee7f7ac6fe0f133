#include "rtf/rtf_reader.h"
#include "tests/rtf/rtf_test_support.h"

#include "tests/support/qt_printers.h"
#include "tests/support/real_part.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

// Agreement with a real peer: LibreOffice Writer reads the same RTF documents, and its own
// plain-text export of them is the text our reader must find, whitespace aside.
namespace {

QString corpusFolder()
{
    return QStringLiteral(QUINTARAL_RTF_CORPUS);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text without its whitespace, and without the stand-ins of pictures.
QString essence(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar::ObjectReplacementCharacter && c != u'\uFEFF')
            out += c;
    return out;
}

QString ourText(const QByteArray& rtf)
{
    QTextDocument document;
    EXPECT_TRUE(readRtf(rtf, document));
    return paragraphs(document);
}

// Where two texts part, with some context, for a readable failure.
std::string firstDifference(const QString& ours, const QString& theirs)
{
    qsizetype i = 0;
    while (i < ours.size() && i < theirs.size() && ours[i] == theirs[i])
        ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 40);
    return "at " + std::to_string(i) + "\n  ours:   ..." + ours.mid(from, 100).toStdString()
           + "\n  theirs: ..." + theirs.mid(from, 100).toStdString();
}

// LibreOffice in a private user installation and home, so that it neither needs nor touches
// the user's own.
class LibreOffice {
public:
    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

    // Converts every file into outDir in the given format ("rtf", "txt:..."); true when each
    // has its result.
    bool convert(const QStringList& files, const QString& format, const QString& outDir)
    {
        QProcess soffice;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home_.path());
        soffice.setProcessEnvironment(env);
        soffice.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args = {QStringLiteral("-env:UserInstallation=file://") + home_.path()
                                + QStringLiteral("/profile"),
                            QStringLiteral("--headless"),
                            QStringLiteral("--norestore"),
                            QStringLiteral("--convert-to"),
                            format,
                            QStringLiteral("--outdir"),
                            outDir};
        soffice.start(program(), args + files);
        if (!soffice.waitForFinished(600000)) {
            soffice.kill();
            soffice.waitForFinished();
            ADD_FAILURE() << "soffice did not finish";
            return false;
        }
        output_ = soffice.readAll();
        return soffice.exitStatus() == QProcess::NormalExit && soffice.exitCode() == 0;
    }

    const QByteArray& output() const { return output_; }

private:
    QTemporaryDir home_;
    QByteArray output_;
};

const QString textFormat = QStringLiteral("txt:Text (encoded):UTF8");

QStringList corpusFiles()
{
    QStringList files;
    const QDir dir(corpusFolder());
    for (const QString& name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

TEST(RtfCorpus, EveryDocumentReads)
{
    const QStringList files = corpusFiles();
    SKIP_WITHOUT_PART(!files.isEmpty(), "corpus");
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray rtf = readAll(file);
        QTextDocument document;
        TextBreaks breaks;
        EXPECT_TRUE(readRtf(rtf, document, PictureLimits::pixels, &breaks));
        // real documents lie far below the density of formats the reader bounds
        EXPECT_EQ(breaks.formats, 0);
        // every cut of a real document reads too
        for (int part = 1; part < 8; ++part)
            EXPECT_TRUE(readRtf(rtf.left(std::max<qsizetype>(5, rtf.size() * part / 8)), document));
    }
}

TEST(RtfPeer, CorpusReadsAsLibreOfficeReadsIt)
{
    const QStringList files = corpusFiles();
    SKIP_WITHOUT_PART(!files.isEmpty(), "corpus");
    if (LibreOffice::program().isEmpty())
        GTEST_SKIP() << "soffice (LibreOffice Writer) is not installed";
    QTemporaryDir out;
    LibreOffice office;
    ASSERT_TRUE(office.convert(files, textFormat, out.path())) << office.output().constData();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString txt = out.filePath(QFileInfo(file).completeBaseName() + ".txt");
        ASSERT_TRUE(QFile::exists(txt));
        const QString theirs = essence(QString::fromUtf8(readAll(txt)));
        const QString ours = essence(ourText(readAll(file)));
        EXPECT_TRUE(ours == theirs) << firstDifference(ours, theirs);
    }
}

// Flat OpenDocument text, which Writer opens as it stands: the documents the test writes.
QByteArray flatDocument(const char* body)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="I" style:family="text"><style:text-properties fo:font-style="italic" fo:color="#c00000"/></style:style>
<style:style style:name="Big" style:family="text"><style:text-properties fo:font-size="20pt" fo:font-family="Liberation Mono"/></style:style>
<style:style style:name="C" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style>
<style:style style:name="Page" style:family="paragraph"><style:paragraph-properties fo:break-before="page"/></style:style>
<text:list-style style:name="L1"><text:list-level-style-bullet text:level="1" text:bullet-char="•"><style:list-level-properties/></text:list-level-style-bullet></text:list-style>
<text:list-style style:name="L2"><text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1"><style:list-level-properties/></text:list-level-style-number></text:list-style>
</office:automatic-styles>
<office:body><office:text>
)") + body + "\n</office:text></office:body></office:document>\n";
}

const char* const writerDocuments[] = {
    // Portuguese text with formatting, lists, a table and a link
    R"(<text:p text:style-name="C">Referência Histórica</text:p>
<text:p>O <text:span text:style-name="B">descobrimento</text:span> do Brasil, em <text:span text:style-name="I">22 de abril de 1500</text:span> — segundo a “Carta” de Pero Vaz de Caminha…</text:p>
<text:p/>
<text:p>Tabulação:<text:tab/>coluna<text:line-break/>nova linha, três<text:s text:c="3"/>espaços, € 100, ç ã õ ê á é í ó ú à ü Ç Ã.</text:p>
<text:list text:style-name="L1"><text:list-item><text:p>primeiro item</text:p></text:list-item><text:list-item><text:p>segundo item</text:p></text:list-item></text:list>
<text:list text:style-name="L2"><text:list-item><text:p>um</text:p></text:list-item><text:list-item><text:p>dois</text:p></text:list-item><text:list-item><text:p>três</text:p></text:list-item></text:list>
<table:table table:name="T1"><table:table-column table:number-columns-repeated="3"/>
<table:table-row><table:table-cell><text:p>Estado</text:p></table:table-cell><table:table-cell><text:p>Capital</text:p></table:table-cell><table:table-cell><text:p>Região</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p>Pará</text:p></table:table-cell><table:table-cell><text:p>Belém</text:p></table:table-cell><table:table-cell><text:p>Norte</text:p><text:p>(Amazônia)</text:p></table:table-cell></table:table-row>
</table:table>
<text:p>Veja <text:a xlink:type="simple" xlink:href="https://example.org/história">a página</text:a> e outros scripts: Ελληνικά, Русский, Polski: zażółć, 中文, 日本語, 한국어, 😀.</text:p>)",
    // sizes, fonts, a page break, special spaces and hyphens, a table inside a table
    R"(<text:p><text:span text:style-name="Big">Grande e monoespaçado</text:span> normal</text:p>
<text:p text:style-name="Page">Depois da quebra de página: não separar 10 km, hífen-duro, palavra­partida.</text:p>
<table:table table:name="Outer"><table:table-column table:number-columns-repeated="2"/>
<table:table-row><table:table-cell><text:p>fora</text:p></table:table-cell><table:table-cell>
<table:table table:name="Inner"><table:table-column table:number-columns-repeated="2"/>
<table:table-row><table:table-cell><text:p>dentro 1</text:p></table:table-cell><table:table-cell><text:p>dentro 2</text:p></table:table-cell></table:table-row>
</table:table></table:table-cell></table:table-row></table:table>
<text:p>Fim {com chaves} e \barras\ invertidas.</text:p>)",
};

TEST(RtfPeer, DocumentsLibreOfficeWritesReadAsItReadsThem)
{
    if (LibreOffice::program().isEmpty())
        GTEST_SKIP() << "soffice (LibreOffice Writer) is not installed";
    QTemporaryDir dir;
    QStringList sources;
    for (size_t i = 0; i < std::size(writerDocuments); ++i) {
        const QString path = dir.filePath(QStringLiteral("doc%1.fodt").arg(i));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(flatDocument(writerDocuments[i]));
        sources << path;
    }
    LibreOffice office;
    ASSERT_TRUE(office.convert(sources, QStringLiteral("rtf"), dir.path()))
        << office.output().constData();
    ASSERT_TRUE(office.convert(sources, textFormat, dir.path())) << office.output().constData();
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const QString base = dir.filePath(QFileInfo(source).completeBaseName());
        const QByteArray rtf = readAll(base + ".rtf");
        ASSERT_TRUE(rtf.startsWith("{\\rtf"));
        const QString theirs = essence(QString::fromUtf8(readAll(base + ".txt")));
        const QString ours = essence(ourText(rtf));
        EXPECT_TRUE(ours == theirs) << firstDifference(ours, theirs);
    }

    // the formatting Writer wrote comes through too
    QTextDocument first;
    ASSERT_TRUE(readRtf(readAll(dir.filePath(QStringLiteral("doc0.rtf"))), first));
    EXPECT_EQ(first.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(formatOf(first, QStringLiteral("descobrimento")).font().bold());
    const QTextCharFormat date = formatOf(first, QStringLiteral("22 de abril"));
    EXPECT_TRUE(date.fontItalic());
    EXPECT_EQ(date.foreground().color(), QColor(0xc0, 0, 0));
    const QTextCharFormat link = formatOf(first, u"a página"_qs);
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(QUrl(link.anchorHref()), QUrl(u"https://example.org/história"_qs));
    QTextDocument second;
    ASSERT_TRUE(readRtf(readAll(dir.filePath(QStringLiteral("doc1.rtf"))), second));
    const QTextCharFormat big = formatOf(second, QStringLiteral("Grande"));
    EXPECT_EQ(big.fontPointSize(), 20);
    EXPECT_EQ(big.fontFamilies().toStringList(), QStringList{"Liberation Mono"});
    EXPECT_TRUE(second.find(QStringLiteral("Depois")).block().blockFormat().pageBreakPolicy()
                & QTextFormat::PageBreak_AlwaysBefore);
}

} // namespace
