#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The raw RTF of a text collection as the checker reads it: where each "[" stands, on which
// line, and how deep in brace groups. The program's cut ignores RTF structure, so every "["
// counts, also one written as the control symbol "\[" or inside binary data.
class CollectionScan {
public:
    struct Bracket {
        size_t position;
        // Open brace groups around it: 1 inside the document's own group only.
        int depth;
    };

    explicit CollectionScan(std::string_view rtf);

    const std::vector<Bracket>& brackets() const { return brackets_; }
    // The line of a byte position, from 1; CR LF, LF and a lone CR each end one line.
    int lineAt(size_t position) const;

private:
    std::vector<Bracket> brackets_;
    std::vector<size_t> lineStarts_;
};
