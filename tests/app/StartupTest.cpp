#include "app/Version.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

// The version is generated from the build's project version: four numbers joined by dots.
TEST(Version, FourNumbersJoinedByDots)
{
    EXPECT_TRUE(std::regex_match(std::string(quillora::SOFTVERSION), std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
        << quillora::SOFTVERSION;
}
