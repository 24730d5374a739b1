// The VIP cards' level looks are kept between builds: they must match a fresh read of the level
// file, and a level whose pack is not delivered yet is read again once it is.

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "Game/Content/ContentColor.h"
#include "Game/Content/Store/VipLevelLook.h"
#include "platform/AssetDelivery/AssetBundle.h"

namespace {

using Game::Content::Levels::LevelScenes;
using Game::Content::Store::VipLevelLook;
using Platform::AssetDelivery::AssetBundles;

// Compares what VipLevelLook::For hands out with values worked out again from the level
// description. The kept looks and the loaded bundles are both static, so they are cleared around
// each test; otherwise a look or pack from an earlier test could answer in place of a new read.
class VipLevelLookTest : public ContentTest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        VipLevelLook::ClearCache();
        AssetBundles::Reset();
    }
    void TearDown() override {
        VipLevelLook::ClearCache();
        AssetBundles::Reset();
        ContentFixture::TearDown();
    }
    static void ExpectFreshRead(const std::string& name, const VipLevelLook& look) {
        auto description = LevelScenes::LoadDescription(name);
        ASSERT_TRUE(description) << name;
        // A default look supplies the fallback colours for Parse, so an unreadable colour is
        // expected to end as the default one.
        const VipLevelLook fallback;
        const auto sky =
            Game::Content::ContentColor::Parse(description->look.environment.skyTopColor, fallback.sky, name);
        const auto ground =
            Game::Content::ContentColor::Parse(description->look.ground.grassColor, fallback.ground, name);
        EXPECT_EQ(look.sky, sky) << name;
        EXPECT_EQ(look.ground, ground) << name;
        EXPECT_FLOAT_EQ(look.endDistance, description->finishLine.z) << name;
    }
};

TEST_F(VipLevelLookTest, KeptLooksMatchAFreshReadOnEveryAsk) {
    for (const char* name : {"Level_VIP_1", "Level_VIP_2"}) {
        auto level = LevelScenes::LoadLevelData(name);
        ASSERT_TRUE(level) << name;
        // The first ask reads the level and the second may be served from the kept look; both must
        // match.
        for (int ask = 0; ask < 2; ++ask) {
            auto look = VipLevelLook::For(*level);
            ASSERT_TRUE(look) << name;
            ExpectFreshRead(name, *look);
        }
    }
}

TEST_F(VipLevelLookTest, APackLevelIsReadAgainOnceItsPackIsDelivered) {
    auto level = LevelScenes::LoadLevelData("Level_9");
    ASSERT_TRUE(level);
    ASSERT_FALSE(level->assetBundleName.empty());
    // Without its pack the level gives no look, and that empty answer must not be kept, or the ask
    // after the load below would fail too.
    EXPECT_FALSE(VipLevelLook::For(*level));

    ASSERT_NE(AssetBundles::Load(level->assetBundleName, PackFolder(level->assetBundleName)), nullptr);
    auto look = VipLevelLook::For(*level);
    ASSERT_TRUE(look);
    ExpectFreshRead("Level_9", *look);
}

}  // namespace
