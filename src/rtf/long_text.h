#pragma once

#include "base/text_limits.h"

#include <QChar>
#include <QStringView>
#include <QTextCharFormat>

// Where text past TextLimits is broken, fed in the order it goes into a document. A word (a
// stretch without a space or line separator) longer than TextLimits::word is broken before its
// next character; a paragraph past TextLimits::paragraph characters is broken after its next
// space (when text follows) or at its next word break, and one past TextLimits::paragraphRuns runs
// before its next run, with a paragraph end in both cases.
class LongTextBreaker {
public:
    enum class Break { Word, Paragraph };

    // The text of the current run: put(piece) for each piece and cut(kind) between pieces.
    template <typename Put, typename Cut> void text(QStringView text, Put&& put, Cut&& cut)
    {
        qsizetype from = 0;
        const auto piece = [&](qsizetype end) {
            if (end > from)
                put(text.sliced(from, end - from));
            from = end;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // A paragraph is broken only where text follows, so that text read again as it was
            // written is broken no further.
            if (breakDue_) {
                piece(i);
                breakParagraph(cut);
            }
            if (c.isSpace()) {
                word_ = 0;
                breakDue_ = ++length_ >= TextLimits::paragraph;
                continue;
            }
            if (++word_ > TextLimits::word) {
                piece(i);
                if (length_ >= TextLimits::paragraph) {
                    breakParagraph(cut);
                } else {
                    ++words_;
                    cut(Break::Word);
                    ++length_;
                }
                word_ = 1;
            }
            ++length_;
        }
        piece(text.size());
    }

    // A run of its own formatting (or a picture) begins: true when the paragraph is broken first,
    // by the caller.
    bool run()
    {
        if (++runs_ <= TextLimits::paragraphRuns)
            return false;
        ++paragraphs_;
        paragraphEnded();
        runs_ = 1;
        return true;
    }

    // A paragraph ends in the text: the next one counts from nothing.
    void paragraphEnded()
    {
        length_ = word_ = runs_ = 0;
        breakDue_ = false;
    }

    int brokenWords() const { return words_; }
    int brokenParagraphs() const { return paragraphs_; }

private:
    template <typename Cut> void breakParagraph(Cut& cut)
    {
        ++paragraphs_;
        cut(Break::Paragraph);
        paragraphEnded();
        runs_ = 1; // the run goes on in the new paragraph
    }

    qsizetype length_ = 0;
    qsizetype word_ = 0;
    int runs_ = 0;
    int words_ = 0;
    int paragraphs_ = 0;
    bool breakDue_ = false; // past the length at a space: the paragraph ends before more text
};

// The formats runs of text take, fed in the order they go into a document: within a stretch of
// TextLimits::formatStretch characters, TextLimits::formatChanges changes of format keep their
// own; past that, text takes the format of the text before it until the stretch ends.
class DenseFormatting {
public:
    // The format the next length characters take, for text wanting the format wanted.
    const QTextCharFormat& format(const QTextCharFormat& wanted, qsizetype length)
    {
        if (stretch_ >= TextLimits::formatStretch) {
            stretch_ = 0;
            changes_ = 0;
        }
        stretch_ += length;
        if (!started_ || wanted == used_) {
            started_ = true;
            used_ = wanted;
        } else if (changes_ < TextLimits::formatChanges) {
            ++changes_;
            used_ = wanted;
        } else {
            ++merged_;
        }
        return used_;
    }

    // Runs of text that took the format of the text before.
    int merged() const { return merged_; }

private:
    QTextCharFormat used_;
    qsizetype stretch_ = 0;
    int changes_ = 0;
    int merged_ = 0;
    bool started_ = false;
};
