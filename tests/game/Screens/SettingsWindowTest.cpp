// The settings window as it opens from the UI frame: the volume slider of the opened window shows
// the stored volume on its own fill (a copy of the template once moved the hidden template's), and
// its buttons stand in one column with no hole where the community button, shown to few players,
// is left out.

#include <gtest/gtest.h>

#include <cmath>

#include "Game/UI/Popups/Settings/SettingsPopup.h"
#include "ScreensFixture.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"

namespace ScreensTest {
namespace {

using Game::UI::Popups::Settings::SettingsPopup;

class SettingsWindowTest : public ScreensFixture {};

TEST_F(SettingsWindowTest, TheOpenedWindowShowsTheStoredVolumeAndItsButtonsWithoutAGap) {
    for (float stored : {0.25f, 1.0f}) {
        SCOPED_TRACE(stored);
        Engine::PlayerPrefs::SetFloat("volume", stored);
        BuildFrame();
        ASSERT_TRUE(frame->Open<SettingsPopup>());
        Seconds(0.5);
        auto* popup = frame->GetScreen<SettingsPopup>();
        ASSERT_NE(popup, nullptr);
        Engine::UI::Slider* slider = popup->volumeSlider.get();
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->value(), stored);
        ASSERT_NE(slider->fillRect(), nullptr);
        EXPECT_TRUE(slider->fillRect()->IsChildOf(popup->transform())) << "the window's own fill";
        EXPECT_NEAR(slider->fillRect()->anchorMax().x, stored, 1e-5f);
        ASSERT_NE(slider->handleRect(), nullptr);
        EXPECT_NEAR(slider->handleRect()->anchorMin().x, stored, 1e-5f) << "the knob at the fill's end";

        auto* column = popup->transform()->Find("SettingsPanel/SettingsButtons");
        ASSERT_NE(column, nullptr);
        // Heights from the column's centre.
        auto y = [column](const char* name) {
            Engine::Transform* button = column->Find(name);
            return button != nullptr ? button->localPosition().y : NAN;
        };
        ASSERT_FALSE(column->Find("DiscordButton")->gameObject()->activeSelf());
        const float step = y("LanguageButton") - y("RestoreButton");
        EXPECT_GT(step, 120.0f) << "buttons do not overlap";
        EXPECT_NEAR(y("RestoreButton") - y("PrivacyButton"), step, 0.5f);
        EXPECT_NEAR(y("PrivacyButton") - y("CloseSettingsButton"), step, 0.5f) << "close follows privacy";
        EXPECT_NEAR(y("LanguageButton") + y("CloseSettingsButton"), 0.0f, 0.5f) << "centred in the column";
        frame->Close<SettingsPopup>(true);
        Seconds(0.5);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace ScreensTest
