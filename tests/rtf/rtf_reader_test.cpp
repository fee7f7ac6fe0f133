#include "rtf/rtf_reader.h"
#include "tests/rtf/rtf_test_support.h"

#include "tests/support/qt_printers.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    QByteArray rtf;
    QString text;
};

// Test listings show a case by its name rather than its bytes.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

const TextCase textCases[] = {
    {"plain", R"({\rtf1 Hello world})", u"Hello world"_qs},
    {"each par ends a paragraph", R"({\rtf1 a\par b\par})", u"a\nb\n"_qs},
    {"last paragraph without par", R"({\rtf1 a\par b})", u"a\nb"_qs},
    {"line breaks in the source are no text", "{\\rtf1 a\r\nb\nc\r}", u"abc"_qs},
    {"backslash and newline is a par", "{\\rtf1 a\\\nb}", u"a\nb"_qs},
    {"escaped specials", R"({\rtf1 a\\b\{c\}})", u"a\\b{c}"_qs},
    {"control word delimiters", R"({\rtf1 \b1 x\b0  y\fs20-z})", u"x y-z"_qs},
    {"windows-1252 by default", R"({\rtf1 Can\'e7\'e3o \'80\'96\'9c})", u"Canção €–œ"_qs},
    {"upper-case hex", R"({\rtf1 \'C7\'E3})", u"Çã"_qs},
    {"ansicpg", R"({\rtf1\ansi\ansicpg1250 \'b9\'9a})", u"ąš"_qs},
    {"ansicpg cyrillic", R"({\rtf1\ansi\ansicpg1251 \'c0\'e1})", u"Аб"_qs},
    {"fcharset of the font",
     R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\'e0{\f1 \'e0}\'e0})",
     u"àаà"_qs},
    {"cpg over fcharset", R"({\rtf1\ansi{\fonttbl{\f1\fcharset204\cpg1253 Greek;}}\f1 \'e1})",
     u"α"_qs},
    {"fcharset over ansicpg", R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset238 CE;}}\f0 \'b9})",
     u"ą"_qs},
    {"default font's code page", R"({\rtf1\ansi\deff1{\fonttbl{\f1\fcharset161 Greek;}}\'e1})",
     u"α"_qs},
    {"double-byte pair", R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0\'82\'a2})",
     u"あい"_qs},
    {"double-byte with a literal trail byte",
     R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'83\'5c\'83e})", u"ソテ"_qs},
    {"chinese", R"({\rtf1\ansi\ansicpg936 \'d6\'d0\'ce\'c4})", u"中文"_qs},
    {"korean", R"({\rtf1\ansi\ansicpg949 \'c7\'d1})", u"한"_qs},
    {"traditional chinese", R"({\rtf1\ansi\ansicpg950 \'a4\'a4})", u"中"_qs},
    {"pc", R"({\rtf1\pc \'82\'a4})", u"éñ"_qs},
    {"pca", R"({\rtf1\pca \'d5})", u"ı"_qs},
    {"mac", R"({\rtf1\mac \'8e\'87})", u"éá"_qs},
    {"unknown code page is windows-1252", R"({\rtf1\ansi\ansicpg0 \'e7})", u"ç"_qs},
    {"unicode positive", R"({\rtf1 \u8364?\u231?})", u"€ç"_qs},
    {"unicode negative", R"({\rtf1 \u-3913?})", u"\uF0B7"_qs},
    {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", u"😀"_qs},
    {"uc skips escapes", R"({\rtf1 \uc2\u8364\'80\'80x})", u"€x"_qs},
    {"uc0", R"({\rtf1 \uc0\u8364 x})", u"€x"_qs},
    {"uc counts a control word", R"({\rtf1 \uc1\u8364\par x})", u"€x"_qs},
    {"brace ends the skip", R"({\rtf1 {\uc3\u8364 a}b})", u"€b"_qs},
    {"uc restored at the brace", R"({\rtf1 {\uc2 x}\u8364??})", u"x€?"_qs},
    {"special characters",
     R"({\rtf1 a\~b\-c\_d\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\tab e})",
     u"a\u00A0b\u00ADc\u2011d—–•‘’“”\te"_qs},
    {"line", R"({\rtf1 a\line b})", u"a\u2028b"_qs},
    {"page ends a paragraph", R"({\rtf1 a\page b})", u"a\nb"_qs},
    {"destinations skipped",
     R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s1 Heading;}})"
     R"({\info{\title T}{\author A}}{\*\generator X;}{\*\listtable{\list{\listlevel{\leveltext \'01\'b7;}}}})"
     R"({\*\rsidtbl \rsid1}{\*\themedata 0102}{\*\colorschememapping 3c3f}{\*\latentstyles{\lsdlocked0 N;}})"
     R"({\*\datastore 0105}{\header H}{\footerr F}{\*\unknown{nested} u}visible})",
     u"visible"_qs},
    {"nonshppict skipped", R"({\rtf1 a{\nonshppict{\pict\wmetafile8 0102}}b})", u"ab"_qs},
    {"bin inside a skipped group", "{\\rtf1 a{\\*\\foo\\bin3 }}}}b}", u"ab"_qs},
    {"bin in the text skips its bytes", "{\\rtf1 a\\bin2 xyb}", u"ab"_qs},
    {"upr takes ud", R"({\rtf1 {\upr{ansi text}{\*\ud{uni\u8364?}}} after})", u"uni€ after"_qs},
    {"field shows its result", R"({\rtf1 {\field{\*\fldinst{ PAGE }}{\fldrslt 7}} of})",
     u"7 of"_qs},
    {"field without result", R"({\rtf1 a{\field{\*\fldinst DATE}}b})", u"ab"_qs},
    {"nested fields",
     R"({\rtf1 {\field{\*\fldinst HYPERLINK "u"}{\fldrslt x{\field{\*\fldinst PAGE}{\fldrslt 3}}y}}})",
     u"x3y"_qs},
    {"field inside an instruction",
     R"({\rtf1 {\field{\*\fldinst IF {\field{\*\fldinst PAGE}{\fldrslt 1}} = 1 "a"}{\fldrslt b}}})",
     u"b"_qs},
    {"listtext label once",
     R"({\rtf1{\*\listoverridetable{\listoverride\listid9\listoverridecount0\ls1}})"
     R"(\pard{\listtext\f1\'b7\tab}\ls1\ilvl0 one\par{\listtext 2.\tab}two\par})",
     u"·\tone\n2.\ttwo\n"_qs},
    {"label of an undefined list dropped",
     R"({\rtf1{\*\listoverridetable{\listoverride\listid5\ls1}}{\listtext 1.\tab}\ls1 a\par)"
     R"({\listtext 2.\tab}\ls7 b\par\pard{\listtext 3.\tab}c})",
     u"1.\ta\nb\n3.\tc"_qs},
    // A paragraph end inside a label ends the label; the rest of its group is text.
    {"paragraph end inside the label of an undefined list",
     R"({\rtf1\ls7{\listtext 1.\par b}c\par d})", u"\nbc\nd"_qs},
    {"paragraph end inside the label of a defined list",
     R"({\rtf1{\*\listoverridetable{\listoverride\ls1}}\ls1{\listtext 1.\par b}c\par d})",
     u"1.\nbc\nd"_qs},
    {"pntext label once", R"({\rtf1{\*\pn\pnlvlblt{\pntxtb\'b7}}{\pntext\'b7\tab}item\par})",
     u"·\titem\n"_qs},
    {"old pn group without star", R"({\rtf1{\pn\pnlvlbody{\pntxta .}}{\pntext 1.\tab}x})",
     u"1.\tx"_qs},
    {"table cells in reading order",
     R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\trowd\cellx1000\cellx2000\intbl c\cell d\cell\row\pard after})",
     u"a\tb\nc\td\nafter"_qs},
    {"empty cells", R"({\rtf1\trowd\intbl\cell\cell x\cell\row})", u"\t\tx\n"_qs},
    {"nested table cells",
     R"({\rtf1\intbl a\cell\itap2 b\nestcell c\nestcell{\*\nesttableprops\trowd\nestrow}{\nonesttables\par}\itap1 d\cell\row})",
     u"a\tb\tc\nd\n"_qs},
    {"hidden text", R"({\rtf1 a{\v hidden}b\v c\v0 d})", u"abd"_qs},
    {"nul bytes ignored", QByteArray("{\\rtf1 a\0b}", 11), u"ab"_qs},
    {"text before a tab character", "{\\rtf1 a\tb}", u"a\tb"_qs},
};

class ReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReaderText, ReadsTheText)
{
    EXPECT_EQ(readText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rtf, ReaderText, ::testing::ValuesIn(textCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(Reader, NotRtfLeavesTheDocument)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    for (const QByteArray& data :
         {QByteArray("plain text"), QByteArray(" {\\rtf1 x}"), QByteArray("{\\rt"), QByteArray()}) {
        EXPECT_FALSE(readRtf(data, document)) << data.constData();
        EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
    }
}

TEST(Reader, CharacterFormatting)
{
    QTextDocument d;
    ASSERT_TRUE(readRtf(R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
                        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                        R"(\f0\fs20 n {\b b}{\i i}{\ul u}{\ulnone v}{\strike s}{\super p}{\sub q})"
                        R"({\f1\fs31 t}{\cf1 r}{\cf0 a}{\cb2 g}{\highlight1 h}{\chcbpat2 k})"
                        R"({\b x{\i y}z}{\b\i\plain w}{\b\b0 o}{\up6 e}{\dn6 f}})",
                        d));
    const QTextCharFormat n = formatOf(d, "n");
    EXPECT_EQ(n.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(n.fontPointSize(), 10);
    EXPECT_FALSE(n.font().bold() || n.fontItalic() || n.fontUnderline() || n.fontStrikeOut());
    EXPECT_FALSE(n.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_TRUE(formatOf(d, "b").font().bold());
    EXPECT_TRUE(formatOf(d, "i").fontItalic());
    EXPECT_TRUE(formatOf(d, "u").fontUnderline());
    EXPECT_FALSE(formatOf(d, "v").fontUnderline());
    EXPECT_TRUE(formatOf(d, "s").fontStrikeOut());
    EXPECT_EQ(formatOf(d, "p").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(d, "q").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(d, "e").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(d, "f").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(d, "t").fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(formatOf(d, "t").fontPointSize(), 15.5);
    EXPECT_EQ(formatOf(d, "r").foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(formatOf(d, "a").hasProperty(QTextFormat::ForegroundBrush)); // automatic
    EXPECT_EQ(formatOf(d, "g").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatOf(d, "h").background().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(d, "k").background().color(), QColor(0, 0, 255));
    // groups restore the state at their end; \plain resets it
    EXPECT_TRUE(formatOf(d, "x").font().bold() && !formatOf(d, "x").fontItalic());
    EXPECT_TRUE(formatOf(d, "y").font().bold() && formatOf(d, "y").fontItalic());
    EXPECT_TRUE(formatOf(d, "z").font().bold() && !formatOf(d, "z").fontItalic());
    EXPECT_FALSE(formatOf(d, "w").font().bold() || formatOf(d, "w").fontItalic());
    EXPECT_EQ(formatOf(d, "w").fontPointSize(), 12); // \plain: the default size
    EXPECT_FALSE(formatOf(d, "o").font().bold());
}

TEST(Reader, ParagraphFormatting)
{
    QTextDocument d;
    ASSERT_TRUE(readRtf(R"({\rtf1\pard\qc c\par\pard\qr r\par\pard\qj j\par)"
                        R"(\pard\li720\ri360\fi-180\sb120\sa240 m\par)"
                        R"(\pard\sl360\slmult1 p\par\pard\sl-300\slmult0 x\par\pard\sl300 n\par)"
                        R"(\pard\tx720\tqr\tx2880\tqc\tx4320\tqdec\tx5760 t\par)"
                        R"({\pard\qc g\par}after\par\pard\pagebb b\par)"
                        R"(\pard\qc a\pard l\par c\page d})",
                        d));
    auto block = [&](const QString& text) { return d.find(text).block().blockFormat(); };
    EXPECT_EQ(block("c").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(block("r").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(block("j").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(block("m").leftMargin(), 48);
    EXPECT_EQ(block("m").rightMargin(), 24);
    EXPECT_EQ(block("m").textIndent(), -12);
    EXPECT_EQ(block("m").topMargin(), 8);
    EXPECT_EQ(block("m").bottomMargin(), 16);
    EXPECT_EQ(block("p").lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_EQ(block("p").lineHeight(), 150);
    EXPECT_EQ(block("x").lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(block("x").lineHeight(), 20);
    EXPECT_EQ(block("n").lineHeightType(), QTextBlockFormat::MinimumHeight);
    const QList<QTextOption::Tab> tabs = block("t").tabPositions();
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_EQ(tabs[0].position, 48);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_EQ(tabs[2].type, QTextOption::CenterTab);
    EXPECT_EQ(tabs[3].type, QTextOption::DelimiterTab);
    EXPECT_EQ(block("g").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(block("after").alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft); // the group's paragraph format ended with it
    EXPECT_TRUE(block("b").pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(block("l").alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft); // what stands at the paragraph's end counts
    EXPECT_TRUE(block("d").pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

TEST(Reader, HyperlinksBecomeLinks)
{
    QTextDocument d;
    ASSERT_TRUE(readRtf(
        R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://a.example/x?y=1"}{\fldrslt {\ul quoted}}} )"
        R"({\field{\*\fldinst{HYPERLINK http://b.example/}}{\fldrslt bare}} )"
        R"({\field{\*\fldinst HYPERLINK "http://c.example/" \\o "tip" \\t "_blank"}{\fldrslt switched}} )"
        R"({\field{\*\fldinst HYPERLINK \\l "part2"}{\fldrslt local}} )"
        R"({\field{\*\fldinst hyperlink "http://d.example/"}{\fldrslt {\plain lower}}} )"
        R"({\field{\*\fldinst PAGE}{\fldrslt page}} plain})",
        d));
    const std::pair<const char*, const char*> links[] = {
        {"quoted", "http://a.example/x?y=1"}, {"bare", "http://b.example/"},
        {"switched", "http://c.example/"},    {"local", "#part2"},
        {"lower", "http://d.example/"},
    };
    for (const auto& [text, href] : links) {
        const QTextCharFormat f = formatOf(d, text);
        EXPECT_TRUE(f.isAnchor()) << text;
        EXPECT_EQ(f.anchorHref(), QString::fromLatin1(href)) << text;
    }
    EXPECT_TRUE(formatOf(d, "quoted").fontUnderline());
    EXPECT_FALSE(formatOf(d, "page").isAnchor());
    EXPECT_FALSE(formatOf(d, "plain").isAnchor());
    EXPECT_EQ(paragraphs(d), u"quoted bare switched local lower page plain"_qs);
}

QByteArray pictureBytes(const char* format, QColor colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(Reader, PngAndJpegPicturesShownOthersSkipped)
{
    const QByteArray png = pictureBytes("PNG", Qt::red);
    const QByteArray jpeg = pictureBytes("JPEG", Qt::blue);
    QByteArray rtf =
        "{\\rtf1 a{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}"
        "\\picscalex50\\picscaley100\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450\r\n";
    rtf += png.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b";
    rtf += "{\\pict\\jpegblip\\bin" + QByteArray::number(jpeg.size()) + " " + jpeg + "}c";
    rtf += "{\\pict\\emfblip 0102}{\\pict\\pngblip 0102}d}";

    QTextDocument d;
    ASSERT_TRUE(readRtf(rtf, d));
    EXPECT_EQ(paragraphs(d), u"a\uFFFCb\uFFFCcd"_qs);
    QStringList names;
    QList<QSizeF> sizes;
    for (auto it = d.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
            const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
            names << f.name();
            sizes << QSizeF(f.width(), f.height());
        }
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(sizes[0], QSizeF(20, 30)); // 600 twips at half the width, 450 twips
    EXPECT_EQ(sizes[1], QSizeF(4, 3));
    const QImage first = d.resource(QTextDocument::ImageResource, QUrl(names[0])).value<QImage>();
    const QImage second = d.resource(QTextDocument::ImageResource, QUrl(names[1])).value<QImage>();
    EXPECT_EQ(first.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_LT(qAbs(second.pixelColor(1, 1).blue() - 255), 8);
}

// Far beyond a page, distances would overflow Qt's layout: they are held to 22 inches.
TEST(Reader, DistancesAndPictureSizesAreHeldToWhatTheLayoutHolds)
{
    const QByteArray png = pictureBytes("PNG", Qt::red).toHex();
    QTextDocument d;
    ASSERT_TRUE(readRtf(R"({\rtf1\pard\li2147483647\ri-2147483647\fi99999999\sb99999999)"
                        R"(\sa99999999\sl-99999999\tx2147483647 far\par\pard)"
                        R"({\pict\pngblip\picwgoal2147483647\pichgoal99999999 )"
                            + png + R"(}{\pict\pngblip\picscalex2147483647\picscaley0 )" + png
                            + "}}",
                        d));
    const QTextBlockFormat far = d.find(QStringLiteral("far")).block().blockFormat();
    for (const qreal distance : {far.leftMargin(), -far.rightMargin(), far.textIndent(),
                                 far.topMargin(), far.bottomMargin(), far.lineHeight(),
                                 far.tabPositions().value(0).position})
        EXPECT_EQ(distance, 2112); // 31,680 twips
    QList<QSizeF> sizes;
    for (auto it = d.lastBlock().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
            const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
            sizes << QSizeF(f.width(), f.height());
        }
    // The scales are held to 1,000 %; a scale of 0 is the picture's own.
    EXPECT_EQ(sizes, (QList<QSizeF>{{2112, 2112}, {40, 3}}));
}

// The pictures of a document share one budget of pixels, spent in its order: a picture beyond
// what is left is not shown, a smaller one after it still is.
TEST(Reader, PicturesShareOneBudgetOfPixels)
{
    const auto picture = [](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return "{\\pict\\pngblip " + bytes.toHex() + "}";
    };
    const QByteArray rtf = "{\\rtf1 a" + picture({10, 10}) + picture({10, 8}) + "b"
                           + picture({10, 3}) + picture({2, 1}) + "c}";
    const auto shownSizes = [&](qint64 budget) {
        QTextDocument d;
        readRtf(rtf, d, budget);
        QList<QSize> sizes;
        for (auto it = d.begin().begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                sizes << d.resource(QTextDocument::ImageResource, QUrl(f.name()))
                             .value<QImage>()
                             .size();
            }
        return std::make_pair(paragraphs(d).remove(QChar::ObjectReplacementCharacter), sizes);
    };
    EXPECT_EQ(shownSizes(1000), std::make_pair(u"abc"_qs, QList<QSize>{{10, 10}, {10, 8}, {10, 3}, {2, 1}}));
    EXPECT_EQ(shownSizes(131), std::make_pair(u"abc"_qs, QList<QSize>{{10, 10}, {10, 3}}));
    EXPECT_EQ(shownSizes(132), std::make_pair(u"abc"_qs, QList<QSize>{{10, 10}, {10, 3}, {2, 1}}));
}

// Every result of a field is its link; a target longer than any address is none, and its text
// stays.
TEST(Reader, LinksOfAFieldAndTheirLength)
{
    const QString longTarget = "http://a.example/" + QString(2048 - 17, u'x');
    QTextDocument d;
    ASSERT_TRUE(readRtf(R"({\rtf1{\field{\*\fldinst HYPERLINK "http://b.example/"})"
                        R"({\fldrslt one}{\fldrslt\b two}} )"
                        R"({\field{\*\fldinst HYPERLINK ")"
                            + longTarget.toLatin1() + R"("}{\fldrslt longest}} )"
                            + R"({\field{\*\fldinst HYPERLINK ")" + longTarget.toLatin1()
                            + R"(y"}{\fldrslt longer}}})",
                        d));
    EXPECT_EQ(paragraphs(d), u"onetwo longest longer"_qs);
    EXPECT_EQ(formatOf(d, "one").anchorHref(), u"http://b.example/"_qs);
    EXPECT_EQ(formatOf(d, "two").anchorHref(), u"http://b.example/"_qs);
    EXPECT_TRUE(formatOf(d, "two").fontWeight() == QFont::Bold);
    EXPECT_EQ(formatOf(d, "longest").anchorHref(), longTarget);
    EXPECT_FALSE(formatOf(d, "longer").isAnchor());
}

// Code page numbers that name no Windows code page decode as Windows-1252, however many.
TEST(Reader, UnknownCodePagesDecodeAsWindows1252)
{
    QByteArray rtf = "{\\rtf1\\ansicpg99999{\\fonttbl";
    for (int n = 0; n < 2000; ++n)
        rtf += "{\\f" + QByteArray::number(n) + "\\cpg" + QByteArray::number(70000 + n) + " F;}";
    rtf += "{\\f2000\\cpg1251 Cyrillic;}}";
    for (int n = 0; n < 2000; n += 7)
        rtf += "\\f" + QByteArray::number(n) + " \\'e7";
    rtf += "\\f2000 \\'e7}";
    EXPECT_EQ(readText(rtf), QString(286, u'ç') + u'з');
}

TEST(Reader, FontNamesMayBeEscaped)
{
    QTextDocument d;
    ASSERT_TRUE(readRtf(
        R"({\rtf1{\fonttbl{\f0\fcharset128 \'82\'6c\'82\'72 \'96\'be\'92\'a9;})"
        R"({\f1\fnil{\*\panose 0203}{\*\falt Other}Caf\'e9 Sans;}\f2 Bare;}\f0 x\f1 y\f2 z})",
        d));
    EXPECT_EQ(formatOf(d, "x").fontFamilies().toStringList(), QStringList{u"ＭＳ 明朝"_qs});
    EXPECT_EQ(formatOf(d, "y").fontFamilies().toStringList(), QStringList{u"Café Sans"_qs});
    EXPECT_EQ(formatOf(d, "z").fontFamilies().toStringList(), QStringList{u"Bare"_qs});
}

} // namespace
