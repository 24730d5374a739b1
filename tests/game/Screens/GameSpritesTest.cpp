// The game's painted pictures: every name is registered with its picture (the upgrade aliases
// included), and painting them again gives the same pixels.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game/Content/Screens/GameSprites.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteLibrary.h"

using Engine::UI::SpriteLibrary;
using Game::Content::Screens::GameSprites;

namespace {

std::map<std::string, std::vector<Engine::Color32>> Pixels() {
    std::map<std::string, std::vector<Engine::Color32>> out;
    for (const std::string& name : GameSprites::Names()) {
        auto sprite = SpriteLibrary::Get(name);
        if (!sprite || sprite->isMissing()) continue;
        out[name] = sprite->texture()->pixels();
    }
    return out;
}

TEST(GameSpritesTest, EveryPictureAndUpgradeAliasIsRegisteredAndRepaintsAlike) {
    SpriteLibrary::Clear();
    GameSprites::Register();
    for (const std::string& name : GameSprites::Names()) {
        auto sprite = SpriteLibrary::Get(name);
        ASSERT_TRUE(sprite && !sprite->isMissing()) << name;
        EXPECT_EQ(sprite->texture()->width(), GameSprites::Size) << name;
        EXPECT_EQ("Game/" + sprite->texture()->name, name);
    }
    for (int i = 1; i <= 6; ++i)
        for (const std::string kind : {"Income_", "IncomeImproved_"}) {
            const std::string name = kind + std::to_string(i);
            auto alias = SpriteLibrary::Get("Upgrades/" + name);
            ASSERT_TRUE(alias && !alias->isMissing()) << name;
            EXPECT_EQ(alias, SpriteLibrary::Get("Game/" + name)) << name;
        }
    const auto first = Pixels();
    ASSERT_EQ(first.size(), GameSprites::Names().size());
    // The coin has its gold in the middle and nothing in the corner.
    const auto& coin = first.at("Game/Coin");
    const size_t n = GameSprites::Size;
    EXPECT_EQ(coin[0].a, 0);
    EXPECT_EQ(coin[(n / 2) * n + n / 2].a, 255);
    SpriteLibrary::Clear();
    GameSprites::Register();
    EXPECT_TRUE(Pixels() == first);
    SpriteLibrary::Clear();
}

TEST(GameSpritesTest, CoinsAndCoinPilesStayInsideTheirPictures) {
    // A pile drawn past its picture shows its outer and top coins cut flat (the level-complete
    // popup's pile of ten did).
    SpriteLibrary::Clear();
    GameSprites::Register();
    const int n = GameSprites::Size;
    for (const char* name :
         {"Game/Coin", "Game/CoinPile_1", "Game/CoinPile_2", "Game/CoinPile_3", "Game/CoinPile_4"}) {
        auto sprite = SpriteLibrary::Get(name);
        ASSERT_TRUE(sprite && !sprite->isMissing()) << name;
        const auto& pixels = sprite->texture()->pixels();
        int edge = 0, opaque = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const bool border = x == 0 || y == 0 || x == n - 1 || y == n - 1;
                const bool solid = pixels[static_cast<size_t>(y * n + x)].a > 0;
                edge += border && solid ? 1 : 0;
                opaque += solid ? 1 : 0;
            }
        EXPECT_EQ(edge, 0) << name << " touches its picture's edge";
        EXPECT_GT(opaque, n * n / 4) << name << " is drawn too small";
    }
    SpriteLibrary::Clear();
}

}  // namespace
