// The double-income picture after a finished level: the current multiplier and sprite, or twice
// the multiplier with the next sprite (the last one once the list runs out).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../LevelGameplay/FakeUpgrades.h"
#include "Game/UI/Canvases/DoubleIncomeCanvas.h"
#include "ScreensFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace ScreensTest {
namespace {

/// Income sprites "Income/0".."Income/2"; an index past the list gives the last, as the game's.
struct IncomeUpgrades : LevelGameplayTest::FakeUpgrades {
    float multiplier = 1.0f;
    int spriteIndex = 0;
    // Only the current-sprite query looks at this; a lookup by index still answers with a listed
    // name.
    std::string unknownSprite;  // answered in place of the current sprite when set
    float GetCurrentIncomeMultiplier() override { return multiplier; }
    int GetCurrentIncomeUpgradeSpriteIndex() override { return spriteIndex; }
    std::string GetCurrentIncomeUpgradeSprite() override {
        return unknownSprite.empty() ? GetIncomeUpgradeSpriteWithIndex(spriteIndex) : unknownSprite;
    }
    std::string GetIncomeUpgradeSpriteWithIndex(int index) override {
        // Clamps to 0..2, so index 3 gives "Income/2" and -1 gives "Income/0".
        return "Income/" + std::to_string(index < 0 ? 0 : index > 2 ? 2 : index);
    }
};

// Builds the smallest canvas that can work, with one image, one label and the fake upgrades, so
// each test only sets the fake's numbers and asks for a graphic.
class DoubleIncomeCanvasTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            sprites.push_back(std::make_shared<Engine::UI::Sprite>());
            // The canvas gets sprite names from the manager and finds pictures by name, so the
            // names here must match those the fake returns. The fixture keeps its own pointers to
            // compare against.
            Engine::UI::SpriteLibrary::Register("Income/" + std::to_string(i), sprites.back());
        }
        auto* root = Engine::GameObject::Create("DoubleIncomeCanvas");
        root->AddComponent<Engine::UI::RectTransform>();
        canvas = root->AddComponent<Game::UI::Canvases::DoubleIncomeCanvas>();
        auto* picture = Engine::GameObject::Create("Image", root->transform());
        picture->AddComponent<Engine::UI::RectTransform>();
        canvas->image = picture->AddComponent<Engine::UI::Image>();
        auto* label = Engine::GameObject::Create("Mult", root->transform());
        label->AddComponent<Engine::UI::RectTransform>();
        canvas->multText = label->AddComponent<Engine::UI::Text>();
        canvas->upgradesManager = &upgrades;
    }

    IncomeUpgrades upgrades;
    std::vector<std::shared_ptr<Engine::UI::Sprite>> sprites;
    Game::UI::Canvases::DoubleIncomeCanvas* canvas = nullptr;
};

TEST_F(DoubleIncomeCanvasTest, ShowsTheCurrentOrTheDoubledMultiplierWithItsSprite) {
    struct Case {
        float multiplier;
        int spriteIndex;
        bool next;
        const char* text;
        int sprite;
    };
    // The doubled rows show the sums: 2.2 x 2 = 4.4 with sprite 0 + 1 = 1, and 6172.5 x 2 = 12345,
    // which is shortened to 12.3K. A whole result drops its decimal, so 2.0 doubled reads "x4".
    const Case cases[] = {
        {2.2f, 0, false, "x2.2", 0},       {2.2f, 0, true, "x4.4", 1},
        {2.0f, 2, true, "x4", 2},  // past the list: the last sprite
        {12345.0f, 1, false, "x12.3K", 1}, {6172.5f, 1, true, "x12.3K", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        upgrades.multiplier = c.multiplier;
        upgrades.spriteIndex = c.spriteIndex;
        if (c.next)
            canvas->SetNextGraphic();
        else
            canvas->SetCurrentGraphic();
        EXPECT_EQ(canvas->multText->text(), c.text);
        // Compares the pointers, so the very sprite registered under that name is required, not
        // one that looks alike.
        EXPECT_EQ(canvas->image->sprite(), sprites[static_cast<size_t>(c.sprite)]);
    }
}

TEST_F(DoubleIncomeCanvasTest, AnUnknownSpriteOrNoManagerLeavesThePictureAsItIs) {
    // A known picture is put up first, so that "unchanged" has something definite to be compared
    // with.
    upgrades.spriteIndex = 1;
    canvas->SetCurrentGraphic();
    upgrades.unknownSprite = "Income/NoSuchPicture";
    // The multiplier changes along with the bad name. The text moving to "x3" proves the call ran,
    // while the sprite stays at 1.
    upgrades.multiplier = 3.0f;
    canvas->SetCurrentGraphic();
    EXPECT_EQ(canvas->multText->text(), "x3");
    EXPECT_EQ(canvas->image->sprite(), sprites[1]);
    canvas->upgradesManager = nullptr;
    // With a manager, doubling 3 would give "x6"; the text still reading "x3" shows that the call
    // left everything alone.
    canvas->SetNextGraphic();
    EXPECT_EQ(canvas->multText->text(), "x3");
}

}  // namespace
}  // namespace ScreensTest
