#include "check/collection_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CollectionScan, CountsBraceGroupsAroundEachBracketAsRtfDoes)
{
    const struct {
        const char* name;
        std::string rtf;
        std::vector<int> depths;
    } cases[] = {
        {"outside any group", "{\\rtf1 [a]}", {1}},
        {"inside a group", "{\\rtf1 {\\b [a]}}", {2}},
        {"after a closed group", "{\\rtf1 {\\b x}[a]}", {1}},
        {"escaped braces do not count", "{\\rtf1 \\{ \\} \\{ [a]}", {1}},
        {"an escaped backslash leaves the brace after it", "{\\rtf1 \\\\{ [a]}}", {2}},
        {"binary data is skipped, braces and all", "{\\rtf1 {\\pict\\bin2 }{}[a]}", {1}},
        {"a bracket in binary data still counts", "{\\rtf1 {\\pict\\bin1 [}[a]}", {2, 1}},
        {"\\[ holds a raw bracket", "{\\rtf1 \\[x]}", {1}},
        {"a hex escape is no brace", "{\\rtf1 \\'7b[a]}", {1}},
        {"a group left open inside a section", "{\\rtf1 [a]{\\b x [b]}", {1, 2}},
    };
    for (const auto& c : cases) {
        const CollectionScan scan(c.rtf);
        std::vector<int> depths;
        for (const CollectionScan::Bracket& b : scan.brackets()) {
            EXPECT_EQ(c.rtf[b.position], '[') << c.name;
            depths.push_back(b.depth);
        }
        EXPECT_EQ(depths, c.depths) << c.name;
    }
}

TEST(CollectionScan, NumbersLinesWhateverTheirEnds)
{
    const std::string rtf = "a\r\nb\nc\rd\r\n\r\ne";
    const CollectionScan scan(rtf);
    EXPECT_EQ(scan.lineAt(rtf.find('a')), 1);
    EXPECT_EQ(scan.lineAt(rtf.find('b')), 2);
    EXPECT_EQ(scan.lineAt(rtf.find('c')), 3);
    EXPECT_EQ(scan.lineAt(rtf.find('d')), 4);
    EXPECT_EQ(scan.lineAt(rtf.find('e')), 6);
}
