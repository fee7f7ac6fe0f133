#include "content/catalog.h"

#include "tests/support/cp1252_text.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Windows-1252 bytes of a text written in UTF-8 here.
std::string cp(const char* utf8)
{
    return cp1252FromUtf8(utf8);
}

template <size_t N> std::string raw(const char (&bytes)[N])
{
    return std::string(bytes, N - 1);
}

class CatalogRead : public ::testing::Test {
protected:
    void SetUp() override { catalog.OpenCatalog(files.filePath("quintaral.ini")); }

    // The catalogue from text in Unicode, stored in Windows-1252.
    void write(const char* utf8) { files.writeFile("quintaral.ini", cp1252FromUtf8(utf8)); }
    void writeBytes(const std::string& bytes) { files.writeFile("quintaral.ini", bytes); }

    std::string read(const char* section, const char* key, const char* def = "") const
    {
        return catalog.ReadCatalogValue(cp(section), cp(key), cp(def));
    }
    std::vector<std::string> list(const char* section, const char* word) const
    {
        return catalog.ReadNumberedList(cp(section), cp(word));
    }
    Lines sectionLines(const char* section) const
    {
        Lines lines;
        catalog.ReadSectionLines(cp(section), lines);
        return lines;
    }
    static std::vector<std::string> cps(std::initializer_list<const char*> utf8)
    {
        std::vector<std::string> out;
        for (const char* s : utf8)
            out.push_back(cp(s));
        return out;
    }

    TempFolder files;
    Catalog catalog;
};

// A small catalogue like the title's own.
const char* const example = R"([estados]
AM=Amazonas
BA=Bahia
SP=São Paulo

[conectivos]
AM=do
BA=da

[Amazonas]
Paisagem1=Encontro das águas
figura1=am01.jpg
Paisagem2=Floresta às margens do rio
figura2=am02.jpg

[Bahia]
Paisagem1=Centro histórico
figura1=ba01.jpg

[mapas]
1=Brasil - divisão política
figura1=mapa01.jpg
2=Região Norte
figura2=mapa02.jpg

[Bandeiras]
1=Bandeira do Reino Unido
texto1=Adotada em 1816 e usada até a Independência.
figura1=band01.jpg
2=Bandeira Imperial
texto2=Usada de 1822 a 1889.
figura2=band02.jpg

[Documentos Sonoros]
Texto1=Discurso gravado em 1930
Arquivo1=som01.wav

[Hinos]
1=Hino Nacional
2=Hino da Independência

[imagens]
1=Vista do porto
2=Procissão na praça

[trevasc]
1=Breve nota sobre o autor das ilustrações.
)";

struct ValueCase {
    const char* name;
    const char* ini; // UTF-8, stored as Windows-1252
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
};

// Reads of one value: each row a small catalogue and the read made of it.
const ValueCase valueCases[] = {
    {"plain", "[s]\nk=v\n", "s", "k", "d", "v"},
    {"section case", "[Bandeiras]\n1=Império\n", "bandeiras", "1", "", "Império"},
    {"section case upper", "[bandeiras]\n1=x\n", "BANDEIRAS", "1", "", "x"},
    {"key case", "[Documentos Sonoros]\nTexto1=Discurso\n", "Documentos Sonoros", "texto1", "",
     "Discurso"},
    {"accented section case", "[São Paulo]\nPaisagem1=Ibirapuera\n", "SÃO PAULO", "paisagem1", "",
     "Ibirapuera"},
    {"accented key case", "[s]\nÉPOCA=x\n", "s", "época", "", "x"},
    {"ÿ and Ÿ", "[s]\nÿ=x\n", "s", "Ÿ", "", "x"},
    {"µ is no Greek letter", "[s]\nµ=x\n", "s", "Μ", "d", "d"},
    {"spaces around key and value", "[s]\n   figura1   =   am01.jpg   \n", "s", "figura1", "",
     "am01.jpg"},
    {"tabs around key and value", "[s]\n\tk\t=\tv\t\n", "s", "k", "", "v"},
    {"spaces inside kept", "[s]\nk = Encontro  das   águas \n", "s", "k", "",
     "Encontro  das   águas"},
    {"space inside key", "[s]\nmeu  nome=x\n", "s", "meu  nome", "", "x"},
    {"no-break space is no blank", "[s]\nk=\u00A0x\u00A0\n", "s", "k", "", "\u00A0x\u00A0"},
    {"blanks around the header", "  [s]  \nk=v\n", "s", "k", "", "v"},
    {"blanks inside the brackets", "[  s  ]\nk=v\n", "s", "k", "", "v"},
    {"text after the bracket", "[s] ignorado\nk=v\n", "s", "k", "", "v"},
    {"last bracket closes", "[a]b]\nk=v\n", "a]b", "k", "", "v"},
    {"no closing bracket: no header", "[t]\n[s\nk=v\n", "t", "k", "", "v"},
    {"no closing bracket: no section", "[t]\n[s\nk=v\n", "s", "k", "d", "d"},
    {"requested names trimmed", "[s]\nk=v\n", "  s ", " k  ", "", "v"},
    {"first = ends the key", "[s]\nSP=São=Paulo\n", "s", "SP", "", "São=Paulo"},
    {"empty value", "[s]\nk=\n", "s", "k", "d", ""},
    {"blank value", "[s]\nk=   \n", "s", "k", "d", ""},
    {"absent key", "[s]\nk=v\n", "s", "x", "d", "d"},
    {"absent section", "[s]\nk=v\n", "t", "k", "d", "d"},
    {"section without keys", "[s]\n[t]\nk=v\n", "s", "k", "d", "d"},
    {"conectivo by default", "[conectivos]\nAM=do\n", "conectivos", "SP", "de", "de"},
    {"empty conectivo", "[conectivos]\nRJ=\n", "conectivos", "RJ", "de", ""},
    {"default loses trailing spaces", "[s]\n", "s", "k", "de   ", "de"},
    {"default keeps leading spaces", "[s]\n", "s", "k", "  de", "  de"},
    {"empty section name", "k=v\n[]\nk=w\n", "", "k", "d", "d"},
    {"empty key name", "[s]\n=v\n", "s", "", "d", "d"},
    {"leading zero never read", "[mapas]\nfigura01=x.jpg\n", "mapas", "figura1", "", ""},
    {"item 10", "[mapas]\nfigura1=a\nfigura10=j\n", "mapas", "figura10", "", "j"},
    {"item 0 never stored", "[mapas]\nfigura1=a\n", "mapas", "figura0", "", ""},
    {"first occurrence wins", "[s]\nk=um\nk=dois\n", "s", "k", "", "um"},
    {"first occurrence wins across case", "[s]\nTexto1=um\ntexto1=dois\n", "s", "TEXTO1", "", "um"},
    {"empty first occurrence wins", "[s]\nk=\nk=dois\n", "s", "k", "d", ""},
    {"only the first section of a name", "[s]\na=1\n[t]\n[S]\nb=2\n", "s", "b", "d", "d"},
    {"first section still read", "[s]\na=1\n[t]\n[S]\nb=2\n", "S", "a", "", "1"},
    {"section ends at the next header", "[s]\na=1\n[t]\nb=2\n", "s", "b", "d", "d"},
    {"lines before any section", "k=v\n[s]\n", "s", "k", "d", "d"},
    {"comment line", "[s]\n;k=v\n", "s", ";k", "d", "d"},
    {"comment after blanks", "[s]\n  ; k=v\n", "s", "; k", "d", "d"},
    {"no inline comments", "[s]\nk=v ; nota\n", "s", "k", "", "v ; nota"},
    {"commented header", ";[s]\nk=v\n", "s", "k", "d", "d"},
    {"line without =", "[s]\nk\nk=v\n", "s", "k", "d", "v"},
    {"flag line", "[s]\nsinal\n", "s", "sinal", "d", "d"},
    {"double quotes", "[s]\nk=\"a b\"\n", "s", "k", "", "a b"},
    {"single quotes", "[s]\nk='a b'\n", "s", "k", "", "a b"},
    {"quotes keep inner spaces", "[s]\nk=\"  a  \"\n", "s", "k", "", "  a  "},
    {"quotes after blanks", "[s]\nk=   \"x\"   \n", "s", "k", "", "x"},
    {"empty quotes", "[s]\nk=\"\"\n", "s", "k", "d", ""},
    {"one pair only", "[s]\nk=\"\"x\"\"\n", "s", "k", "", "\"x\""},
    {"unmatched opening quote", "[s]\nk=\"abc\n", "s", "k", "", "\"abc"},
    {"unmatched closing quote", "[s]\nk=abc\"\n", "s", "k", "", "abc\""},
    {"mixed quotes", "[s]\nk='abc\"\n", "s", "k", "", "'abc\""},
    {"a lone quote", "[s]\nk=\"\n", "s", "k", "", "\""},
    {"inner quotes kept", "[s]\nk=\"a\"b\"\n", "s", "k", "", "a\"b"},
    {"quotes in the middle", "[s]\nk=o \"rei\" chegou\n", "s", "k", "", "o \"rei\" chegou"},
    {"quoted key is a name", "[s]\n\"k\"=v\n", "s", "\"k\"", "", "v"},
    {"CR LF", "[s]\r\nk=v\r\nj=w\r\n", "s", "j", "", "w"},
    {"CR LF value", "[s]\r\nk=v\r\n", "s", "k", "", "v"},
    {"CR only", "[s]\rk=v\rj=w\r", "s", "j", "", "w"},
    {"mixed line ends", "[s]\r\nk=v\nj=w\rl=x\r\n", "s", "l", "", "x"},
    {"no final line end", "[s]\nk=v", "s", "k", "", "v"},
    {"blank lines", "\n\n[s]\n\n\nk=v\n\n", "s", "k", "", "v"},
    {"DOS end of file", "[s]\nk=v\x1a", "s", "k", "", "v"},
    {"form feed and vertical tab are blanks", "[s]\n\f\vk\v=\fv\f\n", "s", "k", "", "v"},
};

} // namespace

TEST_F(CatalogRead, ValueTable)
{
    for (const ValueCase& c : valueCases) {
        SCOPED_TRACE(c.name);
        write(c.ini);
        EXPECT_EQ(read(c.section, c.key, c.def), cp(c.expected));
    }
}

TEST_F(CatalogRead, SmallTitleCatalogue)
{
    write(example);
    EXPECT_EQ(sectionLines("estados"), cps({"AM=Amazonas", "BA=Bahia", "SP=São Paulo"}));
    EXPECT_EQ(read("conectivos", "AM", "de"), "do");
    EXPECT_EQ(read("conectivos", "BA", "de"), "da");
    EXPECT_EQ(read("conectivos", "SP", "de"), "de");
    EXPECT_EQ(list("Amazonas", "Paisagem"),
              cps({"Encontro das águas", "Floresta às margens do rio"}));
    EXPECT_EQ(read("Amazonas", "figura2"), "am02.jpg");
    EXPECT_EQ(list("Bahia", "Paisagem"), cps({"Centro histórico"}));
    EXPECT_TRUE(list("São Paulo", "Paisagem").empty());
    EXPECT_EQ(list("mapas", ""), cps({"Brasil - divisão política", "Região Norte"}));
    EXPECT_EQ(read("mapas", "figura3"), "");
    EXPECT_EQ(list("Bandeiras", ""), cps({"Bandeira do Reino Unido", "Bandeira Imperial"}));
    EXPECT_EQ(read("bandeiras", "texto2"), "Usada de 1822 a 1889.");
    EXPECT_EQ(read("bandeiras", "figura1"), "band01.jpg");
    EXPECT_EQ(list("Documentos Sonoros", "Texto"), cps({"Discurso gravado em 1930"}));
    EXPECT_EQ(read("Documentos Sonoros", "Arquivo1"), "som01.wav");
    EXPECT_EQ(list("Hinos", ""), cps({"Hino Nacional", "Hino da Independência"}));
    EXPECT_EQ(read("imagens", "2"), cp("Procissão na praça"));
    EXPECT_EQ(read("imagens", "3"), "");
    EXPECT_EQ(read("trevasc", "1"), cp("Breve nota sobre o autor das ilustrações."));
}

TEST_F(CatalogRead, LongValuesAreCut)
{
    const std::string longValue(3000, 'x');
    const std::string exact(Catalog::maxValueLength, 'y');
    const std::string quoted = '"' + std::string(2049, 'z') + '"';
    files.writeFile("quintaral.ini", "[s]\nlong=" + longValue + "\nexact=" + exact
                                         + "\noneMore=" + exact + "w\nquoted=" + quoted + "\n");
    EXPECT_EQ(read("s", "long"), std::string(2047, 'x'));
    EXPECT_EQ(read("s", "exact"), exact);
    EXPECT_EQ(read("s", "oneMore"), exact);
    EXPECT_EQ(read("s", "quoted"), std::string(2047, 'z'));
    EXPECT_EQ(catalog.ReadCatalogValue("s", "absent", longValue), std::string(2047, 'x'));
    EXPECT_EQ(list("s", "long"), std::vector<std::string>{});
    files.writeFile("quintaral.ini", "[s]\n1=" + longValue + "\n");
    EXPECT_EQ(list("s", ""), std::vector<std::string>{std::string(2047, 'x')});
    EXPECT_EQ(sectionLines("s"), Lines{"1=" + std::string(2047, 'x')});
}

TEST_F(CatalogRead, EveryReadConsultsTheFile)
{
    write("[s]\nk=um\n1=a\nA=1\n");
    EXPECT_EQ(read("s", "k"), "um");
    EXPECT_EQ(list("s", ""), std::vector<std::string>{"a"});
    EXPECT_EQ(sectionLines("s"), (Lines{"k=um", "1=a", "A=1"}));
    write("[s]\nk=dois\n1=b\n2=c\n");
    EXPECT_EQ(read("s", "k"), "dois");
    EXPECT_EQ(list("s", ""), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(sectionLines("s"), (Lines{"k=dois", "1=b", "2=c"}));
    ASSERT_TRUE(std::filesystem::remove(files.filePath("quintaral.ini")));
    EXPECT_EQ(read("s", "k", "d"), "d");
    EXPECT_TRUE(list("s", "").empty());
    EXPECT_TRUE(sectionLines("s").empty());
}

TEST_F(CatalogRead, OpenCatalogReadsNothing)
{
    Catalog other;
    other.OpenCatalog(files.filePath("ainda nao existe.ini"));
    EXPECT_EQ(other.path(), files.filePath("ainda nao existe.ini"));
    EXPECT_EQ(other.ReadCatalogValue("s", "k", "d"), "d");
    files.writeFile("ainda nao existe.ini", "[s]\nk=agora\n");
    EXPECT_EQ(other.ReadCatalogValue("s", "k", "d"), "agora");
}

TEST_F(CatalogRead, NoCatalogueAtAll)
{
    EXPECT_EQ(read("conectivos", "AM", "de"), "de");
    EXPECT_EQ(read("Bandeiras", "texto1"), "");
    for (const char* section : {"mapas", "Bandeiras", "Hinos", "imagens"})
        EXPECT_TRUE(list(section, "").empty()) << section;
    EXPECT_TRUE(list("Documentos Sonoros", "Texto").empty());
    EXPECT_TRUE(list("Amazonas", "Paisagem").empty());
    EXPECT_TRUE(sectionLines("estados").empty());
    Catalog never;
    EXPECT_EQ(never.ReadCatalogValue("s", "k", "d"), "d");
    EXPECT_TRUE(never.ReadNumberedList("s", "").empty());
}

struct ListCase {
    const char* name;
    const char* ini;
    const char* section;
    const char* word;
    std::vector<const char*> expected;
};

const ListCase listCases[] = {
    {"gap ends the list", "[s]\n1=a\n2=b\n4=d\n", "s", "", {"a", "b"}},
    {"empty first entry", "[s]\n1=\n2=b\n", "s", "", {}},
    {"empty quoted entry", "[s]\n1=a\n2=\"\"\n3=c\n", "s", "", {"a"}},
    {"blank entry", "[s]\n1=a\n2=   \n3=c\n", "s", "", {"a"}},
    {"no first entry", "[s]\n2=b\n3=c\n", "s", "", {}},
    {"file order does not matter", "[s]\n3=c\n1=a\n2=b\n", "s", "", {"a", "b", "c"}},
    {"word case",
     "[Documentos Sonoros]\ntexto1=a\nTEXTO2=b\nTexto3=c\n",
     "documentos sonoros",
     "Texto",
     {"a", "b", "c"}},
    {"section case", "[bandeiras]\n1=a\n", "Bandeiras", "", {"a"}},
    {"leading zeros never read", "[s]\nfigura01=a\nfigura02=b\n", "s", "figura", {}},
    {"leading zero beside the real key", "[s]\nfigura01=x\nfigura1=a\n", "s", "figura", {"a"}},
    {"sign never read", "[s]\n+1=a\n", "s", "", {}},
    {"zero is no item", "[s]\n0=z\n1=a\n", "s", "", {"a"}},
    {"blanks around keys", "[s]\n  1  =  a  \n\t2\t=\tb\n", "s", "", {"a", "b"}},
    {"quotes stripped", "[s]\n1=\"a\"\n2='b'\n", "s", "", {"a", "b"}},
    {"first occurrence wins", "[s]\n1=a\n1=x\n2=b\n", "s", "", {"a", "b"}},
    {"first occurrence in another case wins", "[s]\nA1=a\na1=x\nA2=b\n", "s", "a", {"a", "b"}},
    {"repeats before a later number", "[s]\n1=a\n1=x\n1=y\n3=c\n2=b\n", "s", "", {"a", "b", "c"}},
    {"empty first occurrence ends", "[s]\n1=a\n2=\n2=b\n", "s", "", {"a"}},
    {"word ending in a digit", "[s]\na11=x\na12=y\na1=z\n", "s", "a1", {"x", "y"}},
    {"word with leading blanks", "[s]\nTexto1=a\n", "s", "  Texto", {"a"}},
    {"word with a blank inside", "[s]\nTexto 1=a\nTexto1=b\n", "s", "Texto ", {"a"}},
    {"only the first section", "[s]\n1=a\n[s]\n2=b\n", "s", "", {"a"}},
    {"stops at the next section", "[s]\n1=a\n[t]\n2=b\n", "s", "", {"a"}},
    {"absent section", "[s]\n1=a\n", "t", "", {}},
    {"numbers of other words", "[s]\nPaisagem1=p\nfigura1=f\n", "s", "figura", {"f"}},
    {"comments and flags", "[s]\n;1=x\n1=a\n2\n2=b\n", "s", "", {"a", "b"}},
    {"huge number ignored", "[s]\n1=a\n99999999999999999999999=b\n2=c\n", "s", "", {"a", "c"}},
    {"accented word", "[s]\nIlustração1=a\nILUSTRAÇÃO2=b\n", "s", "ilustração", {"a", "b"}},
};

TEST_F(CatalogRead, NumberedListTable)
{
    for (const ListCase& c : listCases) {
        SCOPED_TRACE(c.name);
        write(c.ini);
        std::vector<std::string> expected;
        for (const char* e : c.expected)
            expected.push_back(cp(e));
        EXPECT_EQ(list(c.section, c.word), expected);
    }
}

TEST_F(CatalogRead, NumberedListIsTheSameAsReadingEachKey)
{
    // The one-pass list agrees with word + 1, word + 2, ... read one by one.
    for (const ListCase& c : listCases) {
        SCOPED_TRACE(c.name);
        write(c.ini);
        std::vector<std::string> oneByOne;
        const std::string word = cp(c.word);
        for (int n = 1;; ++n) {
            std::string value =
                catalog.ReadCatalogValue(cp(c.section), word + std::to_string(n), "");
            if (value.empty())
                break;
            oneByOne.push_back(value);
        }
        EXPECT_EQ(list(c.section, c.word), oneByOne);
    }
}

TEST_F(CatalogRead, TenthItemUsesTen)
{
    std::string ini = "[mapas]\n";
    for (int n = 1; n <= 12; ++n)
        ini += std::to_string(n) + "=Mapa " + std::to_string(n) + "\nfigura" + std::to_string(n)
               + "=mapa" + std::to_string(n) + ".jpg\n";
    files.writeFile("quintaral.ini", ini);
    const std::vector<std::string> maps = list("mapas", "");
    ASSERT_EQ(maps.size(), 12u);
    EXPECT_EQ(maps[9], "Mapa 10");
    EXPECT_EQ(read("mapas", "figura10"), "mapa10.jpg");
    EXPECT_EQ(read("mapas", "figura010"), "");
}

struct LinesCase {
    const char* name;
    const char* ini;
    const char* section;
    std::vector<const char*> before;
    std::vector<const char*> expected;
};

const LinesCase linesCases[] = {
    {"file order",
     "[estados]\nSP=São Paulo\nAM=Amazonas\nBA=Bahia\n",
     "estados",
     {},
     {"SP=São Paulo", "AM=Amazonas", "BA=Bahia"}},
    {"empty state not listed, the rest moves up",
     "[estados]\nAM=Amazonas\nXX=\nBA=Bahia\nYY=  \nSP=São Paulo\n",
     "estados",
     {},
     {"AM=Amazonas", "BA=Bahia", "SP=São Paulo"}},
    {"state name with =",
     "[estados]\nSP=São=Paulo\nRJ==Rio\n",
     "estados",
     {},
     {"SP=São=Paulo", "RJ==Rio"}},
    {"blanks trimmed", "[estados]\n   AM   =   Amazonas  \n", "estados", {}, {"AM=Amazonas"}},
    {"quotes stripped", "[estados]\nAM=\"Amazonas\"\nBA=\"\"\n", "estados", {}, {"AM=Amazonas"}},
    {"duplicate key: first place, first value, last spelling",
     "[estados]\nAM=Amazonas\nBA=Bahia\nam=Outro\n",
     "estados",
     {},
     {"am=Amazonas", "BA=Bahia"}},
    {"duplicate key with empty first value",
     "[estados]\nAM=\nBA=Bahia\nAM=Amazonas\n",
     "estados",
     {},
     {"BA=Bahia"}},
    {"section case", "[Estados]\nAM=Amazonas\n", "ESTADOS", {}, {"AM=Amazonas"}},
    {"comments, flags and empty keys not listed",
     "[estados]\n;AM=x\nFLAG\n=Nada\nBA=Bahia\n",
     "estados",
     {},
     {"BA=Bahia"}},
    {"only the first section",
     "[estados]\nAM=Amazonas\n[x]\n[ESTADOS]\nBA=Bahia\n",
     "estados",
     {},
     {"AM=Amazonas"}},
    {"absent section", "[estados]\nAM=Amazonas\n", "outros", {}, {}},
    {"section without entries", "[estados]\n[x]\nAM=Amazonas\n", "estados", {}, {}},
    {"adds to the lines given",
     "[estados]\nAM=Amazonas\n",
     "estados",
     {"XX=velho", "solto"},
     {"XX=velho", "solto", "AM=Amazonas"}},
    {"replaces a given line in place",
     "[estados]\nBA=Bahia\nAM=Amazonas\n",
     "estados",
     {"am=velho", "ZZ=z"},
     {"AM=Amazonas", "ZZ=z", "BA=Bahia"}},
    {"an empty value removes a given line",
     "[estados]\nAM=\nBA=Bahia\n",
     "estados",
     {"ZZ=z", "am=velho", "AM=outro"},
     {"ZZ=z", "AM=outro", "BA=Bahia"}},
    {"each listing of an empty key removes one",
     "[estados]\nAM=\nam=x\n",
     "estados",
     {"ZZ=z", "am=velho", "AM=outro"},
     {"ZZ=z"}},
    {"a given line without = is no name",
     "[estados]\nAM=Amazonas\n",
     "estados",
     {"AM"},
     {"AM", "AM=Amazonas"}},
    {"accented keys compare without case", "[s]\nÁgua=1\nágua=2\n", "s", {}, {"água=1"}},
};

TEST_F(CatalogRead, SectionLinesTable)
{
    for (const LinesCase& c : linesCases) {
        SCOPED_TRACE(c.name);
        write(c.ini);
        Lines lines;
        for (const char* l : c.before)
            lines.push_back(cp(l));
        catalog.ReadSectionLines(cp(c.section), lines);
        Lines expected;
        for (const char* e : c.expected)
            expected.push_back(cp(e));
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(CatalogRead, KeyListingRoom)
{
    // Names of 99 characters take 100 bytes each; with the final byte, 163 of them take 16,301.
    // A last name of 82 characters then fits exactly (16,384); one of 83 does not, nor does any
    // name after it.
    const auto name = [](int i, size_t length) {
        std::string s = "k" + std::to_string(i);
        s.resize(length, 'x');
        return s;
    };
    const auto build = [&](size_t lastLength) {
        std::string ini = "[s]\n";
        for (int i = 0; i < 163; ++i)
            ini += name(i, 99) + "=v" + std::to_string(i) + "\n";
        ini += name(163, lastLength) + "=last\n";
        ini += "z=after\n";
        return ini;
    };

    files.writeFile("quintaral.ini", build(82));
    Lines lines = sectionLines("s");
    ASSERT_EQ(lines.size(), 164u);
    EXPECT_EQ(lines[0], name(0, 99) + "=v0");
    EXPECT_EQ(lines[163], name(163, 82) + "=last");
    EXPECT_EQ(read("s", "z"), "after"); // a key past the room is still read by name

    files.writeFile("quintaral.ini", build(83));
    lines = sectionLines("s");
    ASSERT_EQ(lines.size(), 163u);
    EXPECT_EQ(lines[162], name(162, 99) + "=v162");
}

TEST_F(CatalogRead, KeyListingRoomCountsDuplicatesAndEmptyValues)
{
    // Every listed name takes room, also one whose value is empty or that occurs twice.
    std::string ini = "[s]\n";
    for (int i = 0; i < 8190; ++i) // 8,190 names of 1 byte: 16,380 bytes, plus the final one
        ini += std::string(1, char('a' + i % 2)) + "=" + (i % 2 ? "" : "x") + "\n";
    ini += "c=fits\n";  // 16,383
    ini += "dd=late\n"; // would need 16,386
    files.writeFile("quintaral.ini", ini);
    EXPECT_EQ(sectionLines("s"), (Lines{"a=x", "c=fits"}));
}

TEST_F(CatalogRead, StoredListingGivesSectionsAndEntriesWithTheirLines)
{
    // CR LF, LF and a lone CR each end one line; blank, comment and key-less lines still count.
    writeBytes("lost=before any section\r\n"
               "[ s ]\r\n"
               "; comment\n"
               "k = \"quoted\"\r"
               "\r\n"
               "no equals sign\n"
               "long="
               + std::string(3000, 'x')
               + "\n"
                 "[S]\n"
                 "k=again"
               + std::string(1, '\0')
               + "ignored\n"
                 "[t]\n");
    const std::vector<Catalog::StoredSection> sections = catalog.listStored();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, "s");
    EXPECT_EQ(sections[0].line, 2u);
    ASSERT_EQ(sections[0].entries.size(), 2u);
    EXPECT_EQ(sections[0].entries[0].key, "k");
    EXPECT_EQ(sections[0].entries[0].value, "quoted");
    EXPECT_EQ(sections[0].entries[0].line, 4u);
    EXPECT_EQ(sections[0].entries[1].value.size(), 3000u); // as stored, not cut
    EXPECT_EQ(sections[0].entries[1].line, 7u);
    // A section of the same name again is listed, though no read reaches it.
    EXPECT_EQ(sections[1].name, "S");
    EXPECT_EQ(sections[1].line, 8u);
    ASSERT_EQ(sections[1].entries.size(), 1u);
    EXPECT_EQ(sections[1].entries[0].value, "again");
    EXPECT_EQ(sections[2].line, 10u);
    EXPECT_TRUE(sections[2].entries.empty());
}

// The reads whose work grows with the file hand it to the runner of long work: taking in and
// indexing a file of longWorkBytes or more, and listing a section of that size. Smaller work, and
// a lookup in a copy already taken, run in place; what each read yields is the same either way.
TEST_F(CatalogRead, LongWorkGoesToItsRunner)
{
    int handOffs = 0;
    catalog.setLongWork([&](const std::function<void()>& work) {
        ++handOffs;
        work();
    });
    // A small section, a numbered one of about bytes, then a small one again, and a header of
    // the first one repeated over unread bytes: that body, never read, does not make it long.
    const auto writeOld = [&](size_t bytes, size_t unread) {
        std::string ini = "[s]\nk=um\n1=a\n[Hinos]\n";
        size_t count = 0;
        while (ini.size() < bytes)
            ini += std::to_string(++count) + "=h\n";
        ini += "[t]\nk=dois\n[s]\n" + std::string(unread, ';') + "\n";
        files.writeFile("quintaral.ini", ini);
        // An old file, as a title's is: a copy of a file changed just now is taken again.
        std::filesystem::last_write_time(files.filePath("quintaral.ini"),
                                         std::filesystem::file_time_type::clock::now()
                                             - std::chrono::hours(1));
        return count;
    };
    const auto handOffsOf = [&](const std::function<void()>& read) {
        handOffs = 0;
        read();
        return handOffs;
    };

    const size_t many = writeOld(2 * Catalog::longWorkBytes, Catalog::longWorkBytes);
    const struct {
        const char* step;
        std::function<void()> read;
        int handOffs;
    } steps[] = {
        {"the first read takes the file in", [&] { EXPECT_EQ(read("s", "k"), "um"); }, 1},
        {"a lookup in the copy", [&] { EXPECT_EQ(read("t", "k"), "dois"); }, 0},
        {"a small section's list", [&] { EXPECT_EQ(list("s", ""), cps({"a"})); }, 0},
        {"a small section's lines", [&] { EXPECT_EQ(sectionLines("t"), Lines{"k=dois"}); }, 0},
        {"the long list",
         [&] {
             const std::vector<std::string> hymns = list("Hinos", "");
             ASSERT_EQ(hymns.size(), many);
             EXPECT_EQ(hymns.front(), "h");
             EXPECT_EQ(hymns.back(), "h");
         },
         1},
        {"the long section's lines",
         [&] {
             const Lines lines = sectionLines("Hinos");
             ASSERT_FALSE(lines.empty());
             EXPECT_EQ(lines.front(), "1=h");
         },
         1},
        {"a missing section", [&] { EXPECT_TRUE(list("nada", "").empty()); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        EXPECT_EQ(handOffsOf(step.read), step.handOffs);
    }

    // A small file: nothing is handed off.
    const size_t few = writeOld(1000, 10);
    EXPECT_EQ(handOffsOf([&] { EXPECT_EQ(list("Hinos", "").size(), few); }), 0);
}
