#pragma once

// The longest paragraph and word that a text keeps as it is. Qt's layout takes time that grows
// with the square of a word's length and with each paragraph's characters and formatting runs,
// and lays out a paragraph whole; past these lengths one paragraph would hold a view for tens of
// milliseconds or more. The RTF reader breaks longer ones there (a word with a line break, a
// paragraph with a paragraph end), and the checker reports the texts it breaks. Measured on a
// 400,000-character word: 11 s whole, 0.2 s broken every 2,000 characters; a paragraph lays out
// in about 0.2 us a character and 3 us a run. Every real text lies far below them.
namespace TextLimits {

// Characters without a space or line break between them.
inline constexpr int word = 2'000;
// A paragraph's characters: it ends at the next space or word break past this length.
inline constexpr int paragraph = 100'000;
// A paragraph's runs of one formatting (and pictures): it ends before the run past this count.
inline constexpr int paragraphRuns = 10'000;

// Font families a text shows: each family the system lacks costs the layout about half a
// millisecond to look for, and more as thousands gather. Text in fonts past this many takes the
// document's default font.
inline constexpr int fontFamilies = 100;

} // namespace TextLimits
