#include "editor/Thesaurus.h"

#include "common/FileIO.h"
#include "common/QuilloraError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// A small thesaurus in the file's own layout (CR LF, character-set line first).
constexpr std::string_view kSmall = "ISO8859-1\r\n"
                                    "home run|2\r\n"
                                    "(noun)|homer|base hit (generic term)|city\r\n"
                                    "(verb)|homer|city (generic term)|city\r\n"
                                    ".22|1\r\n"
                                    "(noun)|twenty-two|firearm (generic term)|bad (antonym)\r\n"
                                    "Plain|1\r\n"
                                    "(adj)|simple|Bad\r\n";

SynonymList Rows(std::initializer_list<SynonymRow> rows, std::size_t wordsMet)
{
    return SynonymList{std::vector<SynonymRow>(rows), wordsMet};
}

TEST(Thesaurus, RowsOfTheGrid)
{
    const auto index = ThesaurusIndex::FromBytes(kSmall);
    const PowerWordKeys power({u" BAD ", u"homer"});
    struct Case {
        const char *name;
        std::u16string query;
        SynonymList expected;
    };
    const Case cases[] = {
        {"case ignored, repeats once with the first type", u"Home Run",
         Rows({{"noun", "homer", true},
               {"noun", "base hit (generic term)", false},
               {"noun", "city", false},
               {"verb", "city (generic term)", false}},
              6)},
        {"padding ignored", u"  home run \t",
         Rows({{"noun", "homer", true},
               {"noun", "base hit (generic term)", false},
               {"noun", "city", false},
               {"verb", "city (generic term)", false}},
              6)},
        {"inner spaces count", u"home  run", {}},
        {"headword starting with a point", u".22",
         Rows({{"noun", "twenty-two", false},
               {"noun", "firearm (generic term)", false},
               {"noun", "bad (antonym)", true}},
              3)},
        {"green ignores case on both sides", u"plain", Rows({{"adj", "simple", false}, {"adj", "Bad", true}}, 2)},
        {"not a headword", u"homer", {}},
        {"meaning line is not a headword", u"(noun)", {}},
        {"empty", u"", {}},
        {"blank", u" \t ", {}},
        {"character-set line is skipped", u"ISO8859-1", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(index->Search(c.query, power), c.expected) << c.name;
}

TEST(Thesaurus, CachedIndexFollowsTheFile)
{
    test::TempFolder dir;
    const auto file = dir / "thes_us_v2.fdat";
    EXPECT_THROW(SearchSynonyms(file, u"plain", {}), QuilloraError);

    WriteFileAtomic(file, kSmall);
    EXPECT_EQ(SearchSynonyms(file, u"plain", {}).rows.size(), 2u);
    WriteFileAtomic(file, "UTF-8\nplain|1\n(adj)|clear\n");
    EXPECT_EQ(SearchSynonyms(file, u"plain", {}), Rows({{"adj", "clear", false}}, 1));
}

} // namespace
} // namespace quillora
