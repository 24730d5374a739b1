// The terrain's trees: each copy takes its instance's shade on the parts of its prototype that
// carry a colour, and only those, also where a copy does not come out the prototype's shape.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/Terrain.h"

namespace {

using namespace Engine;

/// Cannot be cloned: a copy of an object holding it comes out one component short.
class LeftBehind : public Behaviour {};

// The base colour goes into a property block on the renderer, while the material stays white. An
// uncoloured part gets no block at all, which is how the test tells the two kinds apart.
MeshRenderer* Part(const char* name, Transform* parent, bool coloured, Color base) {
    GameObject* go = Primitives::CreateWithMesh(name, MeshFactory::Cube({1, 1, 1}),
                                                Material::Create(Color::white()), parent);
    auto* r = go->GetComponent<MeshRenderer>();
    if (coloured) {
        MaterialPropertyBlock block;
        block.SetColor("_Color", base);
        r->SetPropertyBlock(block);
    }
    return r;
}

// Returns clear for a part whose block carries no colour. That cannot be mistaken for a real
// result, since the colours used here all have alpha 1. The path is relative to the tree and must
// exist, because the found transform is used unchecked.
Color ColourOf(GameObject* tree, const char* path) {
    MaterialPropertyBlock block;
    tree->transform()->Find(path)->gameObject()->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    return block.hasColor ? block.color : Color::clear();
}

TEST(TerrainTreesTest, EachCopyShadesTheColouredPartsOfItsPrototypeAlone) {
    struct Case {
        const char* what;
        bool copiesWhole;
    };
    for (const Case& c : {Case{"copies keep the prototype's shape", true},
                          Case{"copies come out a component short", false}}) {
        SCOPED_TRACE(c.what);
        FrameLoop::Reset();
        LogCapture log;
        GameObject* holder = GameObject::Create("Prototypes");
        // The prototype hangs under an inactive parent, so it is not active in the scene itself.
        holder->SetActive(false);
        GameObject* prototype = GameObject::Create("Tree", holder->transform());
        Part("Trunk", prototype->transform(), false, Color::white());
        GameObject* crown = GameObject::Create("Crown", prototype->transform());
        MeshRenderer* leaves = Part("Leaves", crown->transform(), true, Color(0.8f, 0.6f, 1.0f, 1.0f));
        // It sits on Leaves, ahead of Top, so in a walk through the tree the copy's later
        // components are one place off from the prototype's. Top then shows whether its shade
        // still lands on the right part.
        if (!c.copiesWhole) leaves->gameObject()->AddComponent<LeftBehind>();
        Part("Top", crown->transform(), true, Color(1.0f, 1.0f, 0.5f, 1.0f));

        auto* terrain = GameObject::Create("Terrain")->AddComponent<Terrain>();
        terrain->terrainData = std::make_shared<TerrainData>();
        terrain->terrainData->size = {100, 10, 100};
        terrain->terrainData->treePrototypes = {{Ref<GameObject>(prototype)}};
        // White leaves the base colours as they are; the other two lower different channels, so a
        // mixed-up instance shows.
        const Color shades[] = {Color(0.5f, 1.0f, 0.5f, 1.0f), Color::white(),
                                Color(1.0f, 0.25f, 1.0f, 1.0f)};
        for (size_t i = 0; i < std::size(shades); ++i) {
            TreeInstance tree;
            tree.position = {0.1f * static_cast<float>(i + 1), 0.0f, 0.5f};
            tree.color = shades[i];
            terrain->terrainData->treeInstances.push_back(tree);
        }
        terrain->PlantTrees();

        // Stops the test here on a wrong count, as the loop below indexes the planted trees by
        // instance.
        ASSERT_EQ(terrain->plantedTrees().size(), std::size(shades));
        for (size_t i = 0; i < std::size(shades); ++i) {
            SCOPED_TRACE(i);
            GameObject* tree = terrain->plantedTrees()[i].get();
            EXPECT_EQ(ColourOf(tree, "Trunk"), Color::clear()) << "a part without a colour gets none";
            // The shade multiplies the base per channel: for the first tree, (0.8, 0.6, 1.0) times
            // (0.5, 1.0, 0.5) gives (0.4, 0.6, 0.5).
            EXPECT_EQ(ColourOf(tree, "Crown/Leaves"), Color(0.8f, 0.6f, 1.0f, 1.0f) * shades[i]);
            EXPECT_EQ(ColourOf(tree, "Crown/Top"), Color(1.0f, 1.0f, 0.5f, 1.0f) * shades[i]);
        }
        // The prototype keeps its own colours.
        EXPECT_EQ(ColourOf(prototype, "Crown/Leaves"), Color(0.8f, 0.6f, 1.0f, 1.0f));
    }
}

}  // namespace
