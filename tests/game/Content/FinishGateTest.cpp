// The finish gate on every level stands on its ground: the see-through wall hangs from the banner
// down to the ground (or the water over it), and where the remote distance factors move the line,
// the wall and the posts' lowest blocks reach down to the ground of the new place.

#include <algorithm>

#include "ContentFixture.h"
#include "Game/Content/Levels/LevelTerrain.h"
#include "Game/Objects/Others/FinishLine.h"
#include "LevelCases.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/MeshFilter.h"
#include "platform/AssetDelivery/AssetBundle.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::Levels::LevelSceneReferences;
using Platform::AssetDelivery::AssetBundles;

namespace {

class FinishGateTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Game::Content::Planes::PlaneTemplates::RegisterAll();
        AssetBundles::Reset();
    }
    void TearDown() override {
        AssetBundles::Reset();
        ContentFixture::TearDown();
    }
    /// The ground or the water over it; past the terrain's edge, the sea.
    static float Ground(const LevelSceneReferences& level, Vector3 at) {
        const float water = level.description->terrain.waterLevel;
        if (!level.terrain->Contains(at.x, at.z)) return water;
        return std::max(level.terrain->HeightAt(at.x, at.z), water);
    }
    /// World positions of a part's mesh, split into its lowest and highest rows.
    static void Rows(GameObject* part, std::vector<Vector3>& foot, std::vector<Vector3>& top) {
        const Mesh* mesh = part->GetComponent<MeshFilter>()->sharedMesh.get();
        float low = 1e9f, high = -1e9f;
        for (const Vector3& v : mesh->vertices()) {
            low = std::min(low, v.y);
            high = std::max(high, v.y);
        }
        foot.clear();
        top.clear();
        for (const Vector3& v : mesh->vertices()) {
            Vector3 w = part->transform()->TransformPoint(v);
            if (v.y < low + 1e-4f) foot.push_back(w);
            if (v.y > high - 1e-4f) top.push_back(w);
        }
    }
};

TEST_F(FinishGateTest, TheWallHangsFromTheBannerToTheGroundAndFollowsTheLineWhenItMoves) {
    // The grid's bilinear height and the triangles the rays meet differ on steep ground.
    const float tolerance = 0.5f;
    for (const LevelCase& c : LevelCases()) {
        if (c.pack[0] != '\0') {
            ASSERT_NE(AssetBundles::Load(c.pack, PackFolder(c.pack)), nullptr) << c.pack;
        }
        LevelSceneReferences* level = LoadLevel(c.name);
        ASSERT_NE(level, nullptr) << c.name;
        Step(2);
        for (GameObject* root : {level->finishLine.get(), level->alternativeFinishLine.get()}) {
            if (root == nullptr) continue;
            auto* line = root->GetComponent<Game::Objects::Others::FinishLine>();
            ASSERT_NE(line, nullptr) << c.name;
            root->SetActive(true);
            const float builtZ = root->transform()->position().z;
            for (float factor : {1.0f, 0.8f, 1.15f}) {
                SCOPED_TRACE(std::string(c.name) + " " + root->name() + " factor " + std::to_string(factor));
                Vector3 p = root->transform()->position();
                root->transform()->SetPosition({p.x, p.y, builtZ * factor});
                line->UpdateConforms();
                Step(2);
                float bannerTop = -1e9f;
                for (const auto& child : root->children())
                    if (child->name() == "Banner")
                        bannerTop = std::max(bannerTop, child->transform()->position().y +
                                                            child->transform()->lossyScale().y * 0.5f);
                std::vector<Vector3> foot, top;
                int walls = 0, posts = 0;
                for (const auto& child : root->children()) {
                    if (child->name() == "Wall") {
                        ++walls;
                        Rows(child.get(), foot, top);
                        for (const Vector3& v : foot)
                            EXPECT_NEAR(v.y, Ground(*level, v) + 0.05f, tolerance) << v.x;
                        for (const Vector3& v : top) EXPECT_NEAR(v.y, bannerTop, 0.01f) << v.x;
                    } else if (child->name().starts_with("Post") &&
                               child->GetComponent<MeshConformDeformer>()) {
                        // The lowest block of a post: it reaches the ground, or stands in it.
                        ++posts;
                        Rows(child.get(), foot, top);
                        for (const Vector3& v : foot) EXPECT_LE(v.y - Ground(*level, v), tolerance) << v.x;
                    }
                }
                EXPECT_EQ(walls, 1);
                EXPECT_EQ(posts, 2);
            }
        }
        AssetBundles::UnloadAllAssetBundles(true);
    }
}

}  // namespace
