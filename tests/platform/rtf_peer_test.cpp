#include "rtf_reader.h"
#include "rtf_test_support.h"

#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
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
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus in " << corpusFolder().toStdString();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray rtf = readAll(file);
        QTextDocument document;
        EXPECT_TRUE(readRtf(rtf, document));
        // every cut of a real document reads too
        for (int part = 1; part < 8; ++part)
            EXPECT_TRUE(readRtf(rtf.left(std::max<qsizetype>(5, rtf.size() * part / 8)), document));
    }
}

TEST(RtfPeer, CorpusReadsAsLibreOfficeReadsIt)
{
    const QStringList files = corpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus in " << corpusFolder().toStdString();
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

} // namespace
