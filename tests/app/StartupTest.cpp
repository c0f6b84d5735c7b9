#include "app/ProgramState.h"

#include <gtest/gtest.h>

TEST(ProgramState, VersionAndCaption)
{
    EXPECT_EQ(quillora::SOFTVERSION, "1.0.1.6");
    EXPECT_EQ(std::string(quillora::MainCaptionPrefix) + std::string(quillora::SOFTVERSION), "Quillora - v1.0.1.6");
}
