// The RTF reader on any data, then the writer on what it read: written and read back, the
// text must survive.
#include "tests/fuzz/fuzz_support.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Each paragraph's text, ended by "\n" but the last; pictures stand as U+FFFC.
QString paragraphs(const QTextDocument& document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += u'\n';
        text += block.text();
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Documents need an application for their fonts; the text does not depend on which fonts
    // there are, so the platform offers none (fontconfig would keep memory per font).
    ::setenv("QT_QPA_PLATFORM", "minimal", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray rtf =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    InputBudget budget(size, 512, 64 << 20);
    QTextDocument read;
    if (!readRtf(rtf, read))
        return 0;
    // Its pictures, as read, written and read again.
    budget.grant(4 * pictureBytes(read));
    const QString text = paragraphs(read);

    const QByteArray written = writeRtf(read);
    QTextDocument again;
    FUZZ_CHECK(readRtf(written, again));
    FUZZ_CHECK(paragraphs(again) == text);
    return 0;
}
