#pragma once

// The longest paragraph and word that a text keeps as it is. Qt's layout takes time that grows
// with the square of a word's length and with each paragraph's characters and formatting runs,
// and lays out a paragraph whole; past these lengths one paragraph would hold a view for tens of
// milliseconds or more. The RTF reader breaks longer ones there (a word with a line break, a
// paragraph with a paragraph end), and the checker reports the texts it breaks. Measured on a
// 400,000-character word: 11 s whole, 0.2 s broken every 2,000 characters; a paragraph lays out
// in about 0.2 us a character (0.35 us as link text) and 3 us a run, so one of 100,000
// characters held the view for 36 ms on a quiet machine and past 100 ms on a loaded one. Every
// real text lies far below them: the longest paragraphs of real documents run to a few thousand
// characters.
namespace TextLimits {

// Characters without a space or line break between them.
inline constexpr int word = 2'000;
// A paragraph's characters: it ends at the next space or word break past this length.
inline constexpr int paragraph = 20'000;
// A paragraph's runs of one formatting (and pictures): it ends before the run past this count.
inline constexpr int paragraphRuns = 10'000;

// Font families a text shows: each family the system lacks costs the layout about half a
// millisecond to look for, and more as thousands gather. Text in fonts past this many takes the
// document's default font.
inline constexpr int fontFamilies = 100;

// Changes of character formatting in a stretch of text. Qt lays out at least about 2,000 pixels
// of text at a time (10,000 to 12,000 characters at the reference view's width) and spends about
// 5 us on each run of one formatting in it; with a new colour on every letter that is about
// 10,000 runs, 50-55 ms on a quiet machine and up to 170 ms on a loaded one. Past this many
// changes in a stretch, the rest of the stretch takes the format of the text before it, so that
// the layout sees one run: such a unit then holds about 2,250 runs (at most 3,072), and a
// colour-per-letter text lays out as fast as ordinary text. A colour or link on every word
// changes about 700 times in a stretch.
inline constexpr int formatStretch = 4'096;
inline constexpr int formatChanges = 768;

} // namespace TextLimits
