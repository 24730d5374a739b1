/*
 * Evaluates the easing curves at their ends and at points with known values, and checks how names
 * turn into eases. One list of eases drives both the end-point test and the round trip through the
 * names, so a curve left out of it escapes both. The parsing test switches console output off for
 * a while and captures the log to see the warning about an unknown name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Math/Mathf.h"
#include "engine/Tweening/Ease.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

const std::vector<Ease> kAll = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,  Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash,
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousNearTheEnds) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(Eases::Name(e)));
        // Exact equality is wanted here, because a tween has to land on its start and end values
        // without rounding error. Times outside 0 to 1 are held at the nearer end.
        EXPECT_EQ(Eases::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Eases::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(e, 1.5f), 1.0f);
        // A jump next to either end would show up here. The tolerance leaves room for steep
        // curves: a circular ease-out has already risen to about 0.014 at 0.0001.
        EXPECT_NEAR(Eases::Evaluate(e, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(Eases::Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, ShapesAtKnownPoints) {
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    // The first half of the curve is 4t³, and 4 * 0.25³ = 0.0625.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::OutSine, 0.5f), std::sin(Mathf::PI / 4.0f));
    // At 1 / 2.75 the curve first touches the end value, before its smaller bounces: 7.5625 * t²
    // is exactly 1 there.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f);
    // Back overshoots past the end, and further with a larger overshoot.
    float back = Eases::Evaluate(Ease::OutBack, 0.6f);
    EXPECT_GT(back, 1.0f);
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.6f, 3.0f), back);
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.3f), 0.0f);
    // Elastic swings past the end value before settling.
    bool over = false;
    // Sampling in steps of 0.01 avoids tying the test to the exact moment of the swing.
    for (float t = 0.0f; t < 1.0f; t += 0.01f) over |= Eases::Evaluate(Ease::OutElastic, t) > 1.0f;
    EXPECT_TRUE(over);
}

TEST(Ease, NamesParseCaseInsensitivelyAndUnknownOnesFallBackToLinear) {
    struct Case {
        const char* text;
        Ease expected;
    };
    const std::vector<Case> cases = {
        {"OutSine", Ease::OutSine},         {"outsine", Ease::OutSine}, {"INOUTBACK", Ease::InOutBack},
        {" OutElastic ", Ease::OutElastic}, {"Linear", Ease::Linear},   {"inoutquint", Ease::InOutQuint},
        {"OutBounce", Ease::OutBounce},     {"InExpo", Ease::InExpo},   {"InOutCirc", Ease::InOutCirc},
    };
    // Letter case and surrounding spaces make no difference, as " OutElastic " shows.
    for (const Case& c : cases) EXPECT_EQ(Eases::Parse(c.text), c.expected) << c.text;
    for (Ease e : kAll) EXPECT_EQ(Eases::Parse(Eases::Name(e)), e);

    Debug::SetConsoleEnabled(false);
    // The capture has to exist before the failing calls, or their warning would be missed.
    LogCapture log;
    EXPECT_EQ(Eases::Parse("Wobbly"), Ease::Linear);
    EXPECT_EQ(Eases::Parse(""), Ease::Linear);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Wobbly"));
    // The console setting outlasts this test, so it is switched back on for the ones that follow.
    Debug::SetConsoleEnabled(true);
    Ease out = Ease::OutQuad;
    // TryParse reports the failure to its caller, where Parse falls back to Linear.
    EXPECT_FALSE(Eases::TryParse("nope", out));
}

}  // namespace
