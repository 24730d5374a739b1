/*
 * Checks that ids count up from 1 and that Reset restarts the static counter, whatever ran before
 * in the process.
 */
#include <gtest/gtest.h>

#include "Halvorn/Utility/IdGeneration/IdGenerator.h"

using Halvorn::Utility::IdGeneration::IdGenerator;

TEST(IdGenerator, HandsOutOneTwoThreeFromTheStartOfARun) {
    IdGenerator::Reset();
    EXPECT_EQ(IdGenerator::GetNewId(), 1);
    EXPECT_EQ(IdGenerator::GetNewId(), 2);
    EXPECT_EQ(IdGenerator::GetNewId(), 3);

    IdGenerator::Reset();
    EXPECT_EQ(IdGenerator::GetNewId(), 1);
}
