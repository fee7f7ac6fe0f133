#include "rtf/rtf_writer.h"

#include "base/cp1252.h"
#include "rtf/text_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cmath>
#include <unordered_map>

namespace {

// Layout distances are in pixels at 96 per inch; RTF counts twips, 1440 per inch.
int twips(qreal pixels)
{
    return int(std::lround(pixels * 15.0));
}

int halfPoints(const QFont& font)
{
    qreal points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / 96.0;
    if (points <= 0)
        points = 12;
    return int(std::lround(points * 2));
}

void appendHex(QByteArray& out, int byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[(byte >> 4) & 15];
    out += digits[byte & 15];
}

// Text in the control's escapes; control words end with a space, so any text may follow.
void appendText(QByteArray& out, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        case 0x2028: // QTextDocument's line break inside a paragraph
            out += "\\line ";
            continue;
        case 0x2029:
            out += "\\par ";
            continue;
        default:
            break;
        }
        if (c < 0x20) {
            appendHex(out, c);
            continue;
        }
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const int byte = cp1252FromUnicode(c);
        if (byte >= 0 && !ch.isSurrogate()) {
            appendHex(out, byte);
            continue;
        }
        out += "\\u";
        out += QByteArray::number(int(int16_t(c)));
        out += '?';
    }
}

class Writer {
public:
    Writer(const QTextDocument& document, int from, int to)
        : document_(document), from_(from), to_(to), base_(document.defaultFont())
    {
        baseFamily_ = base_.family();
        baseHalfPoints_ = halfPoints(base_);
        fontIndex(baseFamily_);
    }

    QByteArray write()
    {
        QByteArray body;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
            writeBlock(body, block);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            appendText(out, QString(fonts_[i]).remove(u';'));
            out += ";}";
        }
        out += "}\r\n{\\colortbl ;";
        for (const QColor& c : colours_)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
                   + "\\blue" + QByteArray::number(c.blue()) + ';';
        out += "}\r\n\\viewkind4\\uc1\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    // Tables are looked up by hash: a document may use a hundred thousand colours.
    int fontIndex(const QString& family)
    {
        const auto [it, added] = fontIndexes_.try_emplace(family, int(fonts_.size()));
        if (added)
            fonts_.append(family);
        return it->second;
    }

    int colourIndex(const QColor& colour)
    {
        const QColor rgb = colour.toRgb();
        const auto [it, added] = colourIndexes_.try_emplace(rgb.rgba(), int(colours_.size()));
        if (added)
            colours_.append(rgb);
        return it->second + 1; // entry 0 is the automatic colour
    }

    void writeBlock(QByteArray& out, const QTextBlock& block)
    {
        const int start = block.position();
        const int end = start + block.length() - 1; // the paragraph's end mark
        if (end < from_ || start >= to_)
            return;
        const bool ended = end < to_ && block.next().isValid();
        const bool empty = std::max(start, from_) >= std::min(end, to_);
        if (empty && !ended)
            return;
        out += "\\pard";
        writeParagraphFormat(out, block.blockFormat());
        out += "\\plain\\f0\\fs" + QByteArray::number(baseHalfPoints_) + ' ';
        // Runs of one link in a row share one field: its target is written once.
        QString link;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int a = std::max(fragment.position(), from_);
            const int b = std::min(fragment.position() + fragment.length(), to_);
            if (a >= b)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString href = format.isAnchor() ? format.anchorHref() : QString();
            if (href != link) {
                if (!link.isEmpty())
                    out += "}}";
                if (!href.isEmpty())
                    openLink(out, href);
                link = href;
            }
            writeRun(out, fragment.text().mid(a - fragment.position(), b - a), format);
        }
        if (!link.isEmpty())
            out += "}}";
        if (ended)
            out += "\\par\r\n";
    }

    void writeParagraphFormat(QByteArray& out, const QTextBlockFormat& f)
    {
        switch (f.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            out += "\\qc";
            break;
        case Qt::AlignRight:
            out += "\\qr";
            break;
        case Qt::AlignJustify:
            out += "\\qj";
            break;
        default:
            break;
        }
        auto distance = [&](const char* word, qreal pixels) {
            if (const int t = twips(pixels))
                out += word + QByteArray::number(t);
        };
        distance("\\li", f.leftMargin());
        distance("\\ri", f.rightMargin());
        distance("\\fi", f.textIndent());
        distance("\\sb", f.topMargin());
        distance("\\sa", f.bottomMargin());
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (std::lround(f.lineHeight()) != 100)
                out += "\\sl" + QByteArray::number(std::lround(f.lineHeight() * 2.4)) + "\\slmult1";
            break;
        case QTextBlockFormat::FixedHeight:
            out += "\\sl-" + QByteArray::number(twips(f.lineHeight())) + "\\slmult0";
            break;
        case QTextBlockFormat::MinimumHeight:
            out += "\\sl" + QByteArray::number(twips(f.lineHeight())) + "\\slmult0";
            break;
        default:
            break;
        }
        for (const QTextOption::Tab& tab : f.tabPositions()) {
            if (tab.type == QTextOption::RightTab)
                out += "\\tqr";
            else if (tab.type == QTextOption::CenterTab)
                out += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab)
                out += "\\tqdec";
            out += "\\tx" + QByteArray::number(twips(tab.position));
        }
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            out += "\\pagebb";
    }

    void writeRun(QByteArray& out, const QString& text, const QTextCharFormat& format)
    {
        const QFont font = format.font().resolve(base_);
        QByteArray props;
        if (font.family() != baseFamily_)
            props += "\\f" + QByteArray::number(fontIndex(font.family()));
        if (const int hp = halfPoints(font); hp != baseHalfPoints_)
            props += "\\fs" + QByteArray::number(hp);
        if (font.bold())
            props += "\\b";
        if (font.italic())
            props += "\\i";
        if (font.underline())
            props += "\\ul";
        if (font.strikeOut())
            props += "\\strike";
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            props += "\\super";
        else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            props += "\\sub";
        if (format.hasProperty(QTextFormat::ForegroundBrush)
            && format.foreground().style() != Qt::NoBrush)
            props += "\\cf" + QByteArray::number(colourIndex(format.foreground().color()));
        if (format.hasProperty(QTextFormat::BackgroundBrush)
            && format.background().style() != Qt::NoBrush)
            props += "\\chcbpat" + QByteArray::number(colourIndex(format.background().color()));

        if (!props.isEmpty())
            out += '{' + props + ' ';
        if (format.isImageFormat())
            writeImages(out, text, format.toImageFormat());
        else
            appendText(out, text);
        if (!props.isEmpty())
            out += '}';
    }

    // Opens a link field; its result is what follows, up to the field's closing "}}".
    void openLink(QByteArray& out, QString href)
    {
        out += "{\\field{\\*\\fldinst HYPERLINK \"";
        // field arguments escape quotes and backslashes with a backslash
        href.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        appendText(out, href);
        out += "\"}{\\fldrslt ";
    }

    void writeImages(QByteArray& out, const QString& text, const QTextImageFormat& format)
    {
        const QVariant resource =
            document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image = QImage::fromData(resource.toByteArray());
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        TextPictures::rendered(image, png);
        const qreal width = format.width() > 0 ? format.width() : image.width();
        const qreal height = format.height() > 0 ? format.height() : image.height();
        const QByteArray hex = png.toHex();
        for (qsizetype n = 0; n < text.size(); ++n) {
            out += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich"
                   + QByteArray::number(image.height()) + "\\picwgoal"
                   + QByteArray::number(twips(width)) + "\\pichgoal"
                   + QByteArray::number(twips(height)) + "\r\n";
            for (qsizetype i = 0; i < hex.size(); i += 128)
                out += hex.mid(i, 128) + "\r\n";
            out += '}';
        }
    }

    const QTextDocument& document_;
    int from_;
    int to_;
    QFont base_;
    QString baseFamily_;
    int baseHalfPoints_ = 24;
    QStringList fonts_;
    std::unordered_map<QString, int> fontIndexes_;
    QList<QColor> colours_;
    std::unordered_map<QRgb, int> colourIndexes_;
};

} // namespace

QByteArray writeRtf(const QTextDocument& document)
{
    return writeRtf(document, 0, document.characterCount() - 1);
}

QByteArray writeRtf(const QTextDocument& document, int from, int to)
{
    return Writer(document, from, to).write();
}
