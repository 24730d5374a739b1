// The input script's lines: each step with its numbers, and broken lines left out with a log line.

#include <gtest/gtest.h>

#include "Game/Automation/InputScript.h"
#include "engine/Core/Debug.h"

using Game::Automation::InputScript;
using Game::Automation::StepKind;

namespace {

// Each row is parsed on its own, so a failure points at one line of script. In rows marked false,
// the kind and the written text only fill the columns and are not checked.
TEST(InputScriptTest, EachLineReadsAsItsStepAndBrokenOnesAreLoggedAndLeftOut) {
    const struct {
        const char* line;
        bool ok;
        StepKind kind;
        const char* written;
    } cases[] = {
        {"double", true, StepKind::Double, "double"},
        {"multiply", true, StepKind::Multiply, "multiply"},
        {"powerlaunch", true, StepKind::PowerLaunch, "powerlaunch"},
        {"  pull 0.5 ", true, StepKind::Pull, "pull 0.5"},
        {"steer -1 0.25 2", true, StepKind::Steer, "steer -1 0.25 2"},
        {"wait 0", true, StepKind::Wait, "wait 0"},
        {"fly 120", true, StepKind::Fly, "fly 120"},
        {"fly", false, StepKind::Wait, ""},
        {"fly -2", false, StepKind::Wait, ""},
        {"double 2", false, StepKind::Wait, ""},
        {"multiply x", false, StepKind::Wait, ""},
        {"pull 1.5", false, StepKind::Wait, ""},
        {"steer 0 nan 1", false, StepKind::Wait, ""},
        {"wait -1", false, StepKind::Wait, ""},
        {"triple", false, StepKind::Wait, ""},
    };
    for (const auto& c : cases) {
        // A new capture for each row, opened before parsing, keeps an earlier row's message from
        // satisfying this one.
        Engine::LogCapture log;
        auto steps = InputScript::Parse(std::string("# a comment\n\n") + c.line + "\n");
        // The size check must be fatal, as steps[0] is read next.
        ASSERT_EQ(steps.size(), c.ok ? 1u : 0u) << c.line;
        if (c.ok) {
            EXPECT_EQ(steps[0].kind, c.kind) << c.line;
            // The text comes back without the outer blanks: "  pull 0.5 " gives "pull 0.5".
            EXPECT_EQ(steps[0].ToString(), c.written);
            EXPECT_EQ(steps[0].line, 3);
        } else {
            EXPECT_TRUE(log.Contains("line 3 is not a step, skipped")) << c.line;
        }
    }
}

}  // namespace
