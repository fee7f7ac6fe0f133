#include "rtf/rtf_reader.h"
#include "tests/rtf/rtf_test_support.h"
#include "rtf/rtf_writer.h"

#include "tests/support/qt_printers.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QTextDocument* documentOf(const QStringList& paragraphs)
{
    auto* d = new QTextDocument;
    QTextCursor c(d);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i)
            c.insertBlock();
        c.insertText(paragraphs[i]);
    }
    return d;
}

QString roundTrip(const QStringList& lines)
{
    std::unique_ptr<QTextDocument> d(documentOf(lines));
    return readText(writeRtf(*d));
}

// The brace depth at each occurrence of needle in rtf (1: the document's own group).
QList<int> depthsOf(const QByteArray& rtf, const QByteArray& needle)
{
    QList<int> depths;
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char after = i + needle.size() < rtf.size() ? rtf[i + needle.size()] : ' ';
        if (rtf.mid(i, needle.size()) == needle && !(needle.startsWith('\\') && isalpha(after)))
            depths << depth;
        if (rtf[i] == '\\')
            ++i; // escaped brace or backslash
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}')
            --depth;
    }
    return depths;
}

TEST(Writer, HeaderAndTheMarkerForm)
{
    std::unique_ptr<QTextDocument> d(documentOf({u"[Canção do Mar]"_qs, u"seguinte"_qs}));
    QTextCursor c(d.get());
    c.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral(" negrito"), bold);
    const QByteArray rtf = writeRtf(*d);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0"));
    EXPECT_TRUE(rtf.contains("{\\colortbl ;"));
    EXPECT_TRUE(rtf.contains(" [Can\\'e7\\'e3o do Mar]\\par")) << rtf.constData();
    // paragraphs at the top level, formatting in groups closed inside them
    EXPECT_EQ(depthsOf(rtf, "\\par"), (QList<int>{1}));
    EXPECT_EQ(depthsOf(rtf, "\\pard"), (QList<int>{1, 1}));
    EXPECT_EQ(depthsOf(rtf, "["), (QList<int>{1}));
    EXPECT_EQ(depthsOf(rtf, "negrito"), (QList<int>{2}));
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
    EXPECT_EQ(depthsOf(rtf + "x", "x").last(), 0);
}

struct EscapeCase {
    QString text;
    QByteArray written;
};

TEST(Writer, Escapes)
{
    const EscapeCase cases[] = {
        {u"a\\b"_qs, "a\\\\b"},    {u"{x}"_qs, "\\{x\\}"},
        {u"ç"_qs, "\\'e7"},        {u"Ç"_qs, "\\'c7"},
        {u"€"_qs, "\\'80"},        {u"\u00A0"_qs, "\\'a0"},
        {u"ą"_qs, "\\u261?"},      {u"中"_qs, "\\u20013?"},
        {u"\uFFFD"_qs, "\\u-3?"},  {u"😀"_qs, "\\u-10179?\\u-8704?"},
        {u"a\tb"_qs, "a\\tab b"},  {u"a\u2028b"_qs, "a\\line b"},
        {u"x\x01y"_qs, "x\\'01y"},
    };
    for (const EscapeCase& c : cases) {
        std::unique_ptr<QTextDocument> d(documentOf({c.text}));
        const QByteArray rtf = writeRtf(*d);
        EXPECT_TRUE(rtf.contains(" " + c.written + "}")) << rtf.constData();
        EXPECT_EQ(readText(rtf), c.text);
    }
}

TEST(Writer, EveryCharacterRoundTrips)
{
    QString cp1252;
    for (int b = 1; b < 256; ++b)
        if (b != '\n' && b != '\r')
            cp1252 += QString::fromLatin1(QByteArray(1, char(b)));
    cp1252 += u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"_qs;
    const QString beyond = u"ąčęłńśźż ΑΒΓαβγ АБВабв אבג مرحبا ไทย 中文 日本語 한국어 "
                           u"😀🎉𝄞 \uFFFD\uFFFC"_qs.remove(u'\uFFFC');
    for (const QString& text : {cp1252, beyond}) {
        EXPECT_EQ(roundTrip({text}), text);
        EXPECT_EQ(roundTrip({text, text}), text + u'\n' + text);
    }
}

TEST(Writer, NoPhantomParagraph)
{
    const QStringList cases[] = {
        {u""_qs},
        {u"a"_qs},
        {u"a"_qs, u""_qs},
        {u""_qs, u""_qs},
        {u"a"_qs, u""_qs, u"b"_qs},
        {u"a"_qs, u""_qs, u""_qs},
    };
    for (const QStringList& lines : cases) {
        const QString once = roundTrip(lines);
        EXPECT_EQ(once, lines.join(u'\n'));
        EXPECT_EQ(roundTrip(once.split(u'\n')), once);
    }
    std::unique_ptr<QTextDocument> empty(documentOf({u""_qs}));
    EXPECT_FALSE(writeRtf(*empty).contains("\\par"));
}

// Every character with its effective formatting, runs of equal formatting merged, and every
// paragraph with its format: what a round trip must keep.
QStringList describe(const QTextDocument& d)
{
    QStringList out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        QStringList tabs;
        for (const QTextOption::Tab& t : f.tabPositions())
            tabs << QStringLiteral("%1/%2").arg(t.position).arg(int(t.type));
        out << QStringLiteral("P align=%1 l=%2 r=%3 fi=%4 sb=%5 sa=%6 lh=%7/%8 tabs=%9 pb=%10")
                   .arg(int(f.alignment() & Qt::AlignHorizontal_Mask) & ~int(Qt::AlignLeft))
                   .arg(f.leftMargin())
                   .arg(f.rightMargin())
                   .arg(f.textIndent())
                   .arg(f.topMargin())
                   .arg(f.bottomMargin())
                   .arg(f.lineHeightType() == QTextBlockFormat::SingleHeight ? 0 : f.lineHeight())
                   .arg(f.lineHeightType())
                   .arg(tabs.join(u','))
                   .arg(int(f.pageBreakPolicy()));
        QString run;
        QString runFormat;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            const QFont font = c.font().resolve(d.defaultFont());
            QString desc =
                QStringLiteral("%1 %2 b%3 i%4 u%5 s%6 v%7 fg=%8 bg=%9 a=%10")
                    .arg(font.family())
                    .arg(font.pointSizeF())
                    .arg(font.bold())
                    .arg(font.italic())
                    .arg(font.underline())
                    .arg(font.strikeOut())
                    .arg(int(c.verticalAlignment()))
                    .arg(c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color().name()
                                                                     : QString())
                    .arg(c.hasProperty(QTextFormat::BackgroundBrush) ? c.background().color().name()
                                                                     : QString())
                    .arg(c.isAnchor() ? c.anchorHref() : QString());
            if (c.isImageFormat()) {
                const QTextImageFormat img = c.toImageFormat();
                const QImage image =
                    d.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
                desc += QStringLiteral(" img %1x%2 %3 %4")
                            .arg(img.width())
                            .arg(img.height())
                            .arg(image.width())
                            .arg(image.pixelColor(0, 0).name());
            }
            if (desc != runFormat && !run.isEmpty()) {
                out << run + QStringLiteral(" | ") + runFormat;
                run.clear();
            }
            runFormat = desc;
            run += it.fragment().text();
        }
        if (!run.isEmpty())
            out << run + QStringLiteral(" | ") + runFormat;
    }
    return out;
}

TEST(Writer, FormattingRoundTrips)
{
    QTextDocument d;
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), picture);
    QTextCursor c(&d);
    auto run = [&](const QString& text, auto&& set) {
        QTextCharFormat f;
        set(f);
        c.insertText(text, f);
    };
    run(u"normal "_qs, [](QTextCharFormat&) {});
    run(u"bold "_qs, [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    run(u"italic "_qs, [](QTextCharFormat& f) { f.setFontItalic(true); });
    run(u"under "_qs, [](QTextCharFormat& f) { f.setFontUnderline(true); });
    run(u"strike "_qs, [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    run(u"sup"_qs,
        [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    run(u"sub "_qs,
        [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
    run(u"Times 15.5 "_qs, [](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Times New Roman")});
        f.setFontPointSize(15.5);
    });
    run(u"red on yellow "_qs, [](QTextCharFormat& f) {
        f.setForeground(QColor(200, 0, 0));
        f.setBackground(QColor(255, 255, 0));
    });
    run(u"all {é}"_qs, [](QTextCharFormat& f) {
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontFamilies({QStringLiteral("Liberation Mono")});
        f.setForeground(QColor(0, 0, 200));
    });
    run(u" link"_qs, [](QTextCharFormat& f) {
        f.setAnchor(true);
        f.setAnchorHref(QStringLiteral("http://example.com/a?b=\"c\"&d\\e"));
    });

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(48);
    centred.setRightMargin(24);
    centred.setTextIndent(-12);
    centred.setTopMargin(8);
    centred.setBottomMargin(16);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("centred \\ tab\there"));
    QTextBlockFormat spaced;
    spaced.setAlignment(Qt::AlignRight);
    spaced.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    spaced.setTabPositions({QTextOption::Tab(48, QTextOption::LeftTab),
                            QTextOption::Tab(96, QTextOption::RightTab),
                            QTextOption::Tab(144, QTextOption::CenterTab)});
    c.insertBlock(spaced);
    c.insertText(QStringLiteral("right"));
    QTextBlockFormat fixed;
    fixed.setAlignment(Qt::AlignJustify);
    fixed.setLineHeight(20, QTextBlockFormat::FixedHeight);
    fixed.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(fixed);
    c.insertText(QStringLiteral("picture "));
    QTextImageFormat image;
    image.setName(QStringLiteral("pic"));
    image.setWidth(10);
    image.setHeight(8);
    c.insertImage(image);
    c.insertBlock(QTextBlockFormat());
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("after an empty paragraph"));

    const QByteArray rtf = writeRtf(d);
    QTextDocument back;
    ASSERT_TRUE(readRtf(rtf, back));
    EXPECT_EQ(describe(back), describe(d)) << rtf.constData();
    EXPECT_EQ(writeRtf(back), rtf);
}

TEST(Writer, RangeOfTheDocument)
{
    std::unique_ptr<QTextDocument> d(documentOf({u"first"_qs, u"second"_qs, u"third"_qs}));
    // "rst" up to "sec": one paragraph end inside the range
    const QByteArray part = writeRtf(*d, 2, 9);
    EXPECT_EQ(readText(part), u"rst\nsec"_qs);
    EXPECT_EQ(depthsOf(part, "\\par").size(), 1);
    EXPECT_EQ(readText(writeRtf(*d, 6, 6 + 6 + 1)), u"second\n"_qs);
    EXPECT_EQ(readText(writeRtf(*d, 0, d->characterCount() - 1)), paragraphs(*d));
}

// Runs of one link in a row, whatever their formats, are one field: its target is written once.
TEST(Writer, RunsOfOneLinkShareOneField)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("http://a.example/"));
    for (int i = 0; i < 100; ++i) {
        link.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
        c.insertText(QStringLiteral("r%1 ").arg(i), link);
    }
    c.insertText(QStringLiteral("plain"), QTextCharFormat());
    link.setAnchorHref(QStringLiteral("http://b.example/"));
    c.insertText(QStringLiteral("other"), link);
    const QByteArray rtf = writeRtf(d);
    EXPECT_EQ(rtf.count("http://a.example/"), 1);
    EXPECT_EQ(rtf.count("HYPERLINK"), 2);

    QTextDocument back;
    ASSERT_TRUE(readRtf(rtf, back));
    EXPECT_EQ(paragraphs(back), d.toPlainText());
    EXPECT_EQ(formatOf(back, "r7 ").anchorHref(), u"http://a.example/"_qs);
    EXPECT_TRUE(formatOf(back, "r7 ").fontWeight() == QFont::Bold);
    EXPECT_FALSE(formatOf(back, "plain").isAnchor());
    EXPECT_EQ(formatOf(back, "other").anchorHref(), u"http://b.example/"_qs);
}

} // namespace
