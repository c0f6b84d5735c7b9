/*
 * Checks two path helpers with tables of paths: one swaps or adds an extension, the other tests
 * for one.
 */
#include "titles/FileNames.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(FileNames, ForceExtensionCutsAtTheFirstDotOfTheName)
{
    struct Case {
        Text path;
        Text expected;
    };
    // The cut is made at the first dot after the last slash, so "my.titles.final" becomes
    // "my.csv", while a dot in a folder name is left alone.
    const Case cases[] = {
        {u"/home/u/my.titles.final", u"/home/u/my.csv"},
        {u"/home/u/report", u"/home/u/report.csv"},
        {u"/home/u/report.", u"/home/u/report.csv"},
        {u"/home/dotted.dir/report", u"/home/dotted.dir/report.csv"},
        {u"report.CSV", u"report.csv"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ForceExtension(c.path, u"csv"), c.expected) << std::string(c.path.begin(), c.path.end());
}

TEST(FileNames, CheckFileExtentionIgnoresCase)
{
    struct Case {
        Text path;
        bool expected;
    };
    // Only the part after the last dot counts, so "titles.qrlx.bak" fails; "/d/qrlx" has no dot
    // and is compared whole, slash included, which also fails.
    const Case cases[] = {
        {u"/d/titles.QRLX", true},
        {u"  /d/titles.qrlx  ", true},
        {u"/d/qrlx", false},
        {u"qrlx", true}, // no dot: the whole trimmed path is compared
        {u"/d/titles.qrlx.bak", false},
        {u"/d/titles.csv", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckFileExtention(c.path, u"qrlx"), c.expected) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(UnrecognizedFileWarning, u"Unrecognized file. You must load a file with the following extention: ");
}

} // namespace
} // namespace quillora
