/*
 * Feeds small CSV texts to ReadAudienceHistory and checks the rows, rates and skip counts it
 * returns, or the message of the QuilloraError it throws. Input goes through one helper, so the
 * file name in the expected messages is fixed. The first test covers accepted files, with columns
 * found by usual or given names; the second covers refused ones as a table of cases.
 */
#include "titles/AudienceHistory.h"

#include "common/QuilloraError.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// The csv argument is the content itself; "h.csv" is just the name the error messages quote.
AudienceHistory Read(const std::string &csv, const HistoryColumnNames &names = {})
{
    return ReadAudienceHistory(csv, "h.csv", names);
}

TEST(AudienceHistory, ColumnsFoundByTheirUsualNames)
{
    const AudienceHistory clicks =
        Read("Date,Headline,Impressions,Clicks\r\n1,\"Win, now\",100,5\r\n2,B,0,0\r\n3,,10,1\r\n");
    EXPECT_FALSE(clicks.rateOnly);
    EXPECT_EQ(clicks.titleColumn, "Headline");
    ASSERT_EQ(clicks.rows.size(), 1u);
    EXPECT_EQ(clicks.rows[0].title, u"Win, now");
    EXPECT_EQ(clicks.rows[0].rate, 0.05);
    EXPECT_EQ(clicks.rows[0].line, 2u);
    EXPECT_EQ(clicks.skippedNoExposure, 1u);
    EXPECT_EQ(clicks.skippedEmptyTitle, 1u);

    // Rates as fractions, as percentages with "%", and as plain numbers above 1 in the column.
    for (const std::string rates : {"0.25\n0.5\n", "25%\n50%\n", "25\n50\n"}) {
        SCOPED_TRACE(rates);
        std::string csv = "subject,open rate\n";
        // Each rate ends with a line feed, so find succeeds every time and the loop ends exactly
        // when at reaches the size.
        for (std::size_t at = 0; at < rates.size();) {
            const std::size_t end = rates.find('\n', at);
            csv += "t," + rates.substr(at, end - at) + "\n";
            at = end + 1;
        }
        const AudienceHistory h = Read(csv);
        EXPECT_TRUE(h.rateOnly);
        ASSERT_EQ(h.rows.size(), 2u);
        EXPECT_DOUBLE_EQ(h.rows[0].rate, 0.25);
        EXPECT_DOUBLE_EQ(h.rows[1].rate, 0.5);
    }

    // Named columns win, a quoted field may hold a line break, and tests get their index.
    HistoryColumnNames names;
    names.title = "Name";
    names.count = "C";
    names.exposure = "E";
    names.group = "Test";
    const AudienceHistory named = Read("Name,C,E,Test,Title\n\"two\nlines\",1,2,a,x\nb,1,2,b,y\nc,0,2,a,z\n", names);
    ASSERT_EQ(named.rows.size(), 3u);
    EXPECT_EQ(named.rows[0].title, u"two\nlines");
    EXPECT_EQ(named.rows[1].line, 4u);
    EXPECT_EQ(named.rows[0].group, named.rows[2].group);
    EXPECT_NE(named.rows[0].group, named.rows[1].group);
}

TEST(AudienceHistory, BadInputIsNamed)
{
    struct Case {
        const char *name;
        std::string csv;
        HistoryColumnNames names;
        const char *message;
    } cases[] = {
        {"no title",
         "Date,Clicks,Sent\n1,2,3\n",
         {},
         "No title column in \"h.csv\" (looked for Title, Subject, Headline or Subject line; found: \"Date\", "
         "\"Clicks\", \"Sent\"). Name it with --title-column."},
        {"no count", "Title,Date\nx,1\n", {}, "No count or rate column in \"h.csv\""},
        {"no exposure", "Title,Clicks\nx,1\n", {}, "No exposure column in \"h.csv\""},
        {"named column missing",
         "Title,Clicks,Sent\nx,1,2\n",
         {.title = "Subject", .count = {}, .exposure = {}, .rate = {}, .group = {}},
         "No column \"Subject\" in \"h.csv\" (found: \"Title\", \"Clicks\", \"Sent\")."},
        {"not a number",
         "Title,Clicks,Sent\nx,1,2\ny,abc,2\n",
         {},
         "Line 3: \"abc\" in column \"Clicks\" is not a number."},
        {"negative", "Title,Clicks,Sent\nx,-1,2\n", {}, "Line 2: a count or exposure is negative"},
        {"count above exposure", "Title,Clicks,Sent\nx,3,2\n", {}, "Line 2: 3 Clicks are more than 2 Sent."},
        {"rate above 100%", "Title,CTR\nx,150%\n", {}, "Line 2: the rate 1.5 is not between 0 and 1"},
        {"empty file", "", {}, "found: none). Name it with --title-column."},
        {"quote left open",
         "Title,Clicks,Sent\nx,1,2\n\"" + std::string(MaxHistoryFieldChars + 1, 'y'),
         {},
         "Line 3: a field is longer than 65536 characters (is a quote left open?)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.csv, c.names);
            ADD_FAILURE() << "accepted";
        } catch (const QuilloraError &e) {
            // Only a part of the message is looked for, so a case may hold just the words that
            // matter to it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace quillora
