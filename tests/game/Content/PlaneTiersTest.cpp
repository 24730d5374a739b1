// The planes of the engine tiers: each template builds and draws; the tiers differ in their parts,
// size, propeller and rocket mounts; the propeller spins; a bad plane file is logged and skipped.

#include <set>

#include "ContentFixture.h"
#include "Game/Content/Planes/PlaneVisualBuilder.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Markers/WingMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/MeshRenderer.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::Planes::PlaneTemplates;
using Game::Content::Planes::PlaneVisualBuilder;
using Game::Features::PlaneFlight::PlaneVehicle;

namespace {

// Follows plane templates from their JSON to built objects: the tests register or parse a
// template, instantiate or build it, then look at what came out. Inspect boils a built hierarchy
// down to plain counts and sizes, so tiers can be compared after their planes are destroyed. A
// template has to be registered before it can be instantiated by name. Where messages matter, a
// LogCapture is opened just before the step expected to log them, so that step alone answers for
// them.
struct PlaneFacts {
    int bodies = 0;
    int wings = 0;
    int renderers = 0;
    int blades = 0;
    int rocketMounts = 0;
    int wingRenderers = 0;
    float wingspan = 0.0f;
    float mass = 0.0f;
    std::set<uint32_t> materials;
};

class PlaneTiersTest : public ContentFixture {
protected:
    // Gravity goes to zero after the base set-up, so a plane spawned with no ground under it is
    // not pulled down while frames are stepped.
    void SetUp() override {
        ContentFixture::SetUp();
        Physics::SetGravity(Vector3::zero());
    }

    // Gathers the facts with one pass per component type over the whole hierarchy, inactive
    // children included. The root must not be null, and each mesh renderer needs a shared material
    // because its id is read unchecked.
    static PlaneFacts Inspect(GameObject* root) {
        PlaneFacts f;
        auto* model = root->GetComponentInChildren<Game::Models::PlaneModels::PlaneModel>(true);
        float minX = 0.0f, maxX = 0.0f;
        for (auto* rb : root->GetComponentsInChildren<Rigidbody>(true)) {
            ++f.bodies;
            f.mass += rb->mass();
            if (rb->GetComponent<Game::Markers::WingMarker>() != nullptr) ++f.wings;
        }
        // The span runs from the leftmost box edge to the rightmost, measured from the root. Boxes
        // 1 wide centred at -2 and 2 give -2.5 and 2.5, so 5. Both ends start at 0, so the root
        // itself always lies within the span. Rotation and scale do not enter, which is why planes
        // are compared at identity rotation.
        for (auto* box : root->GetComponentsInChildren<BoxCollider>(true)) {
            float x = box->transform()->position().x - root->transform()->position().x;
            minX = std::min(minX, x - box->size().x * 0.5f);
            maxX = std::max(maxX, x + box->size().x * 0.5f);
        }
        f.wingspan = maxX - minX;
        for (auto* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
            ++f.renderers;
            // The set keeps each id once, so parts sharing a material count as one colour.
            f.materials.insert(r->sharedMaterial()->id());
        }
        root->ForEachInHierarchy([&](const GameObject* go) {
            if (go->name() == "Blade") ++f.blades;
            // rfind from position 0 matches only at the start of the name: "RocketMountLeft" would
            // count, "LeftRocketMount" would not. A blade needs the exact name.
            if (go->name().rfind("RocketMount", 0) == 0) ++f.rocketMounts;
        });
        f.wingRenderers = model != nullptr ? static_cast<int>(model->wingsRenderer.size()) : 0;
        return f;
    }
};

TEST_F(PlaneTiersTest, TheThreeTiersBuildAndLookDistinct) {
    ASSERT_EQ(PlaneTemplates::RegisterAll(), 7);
    struct Expected {
        const char* name;
        int wings;
        int blades;
        int rocketMounts;
    };
    const Expected tiers[] = {{"Plane_Tier1", 2, 2, 2}, {"Plane_Tier2", 4, 3, 2}, {"Plane_Tier3", 2, 4, 4}};
    std::vector<PlaneFacts> facts;
    for (const Expected& e : tiers) {
        // A fresh capture for each tier keeps one plane's warnings from being blamed on the next.
        LogCapture log;
        GameObject* plane = Templates::Instantiate(e.name, {0.0f, 0.0f, 0.0f}, Quaternion::identity());
        ASSERT_NE(plane, nullptr) << e.name;
        EXPECT_FALSE(log.Contains(LogType::Warning, "")) << e.name << " built with warnings";
        EXPECT_NE(plane->GetComponent<PlaneVehicle>(), nullptr);
        PlaneFacts f = Inspect(plane);
        EXPECT_EQ(f.wings, e.wings) << e.name;
        EXPECT_EQ(f.blades, e.blades) << e.name;
        EXPECT_EQ(f.rocketMounts, e.rocketMounts) << e.name;
        EXPECT_EQ(f.wingRenderers, e.wings) << e.name;  // the golden-wings boost recolours them
        EXPECT_GT(f.renderers, 15) << e.name;
        EXPECT_GE(f.materials.size(), 4u) << e.name << ": too few colours to read as a plane";
        facts.push_back(std::move(f));
        // Removes the plane at once, before the next one is built at the same spot; the facts hold
        // no pointers into it.
        Object::DestroyImmediate(plane);
    }
    // Each tier is a bigger plane: heavier, wider or built of more parts.
    for (size_t i = 1; i < facts.size(); ++i) {
        // Mass must rise strictly from tier to tier, while any one of wider span, other body count
        // or other renderer count is enough for the second check. Index 1 is tier 2, hence i + 1
        // in the messages.
        EXPECT_GT(facts[i].mass, facts[i - 1].mass) << "tier " << i + 1;
        EXPECT_TRUE(facts[i].wingspan > facts[i - 1].wingspan + 0.1f ||
                    facts[i].bodies != facts[i - 1].bodies || facts[i].renderers != facts[i - 1].renderers)
            << "tier " << i + 1;
    }
    EXPECT_NE(facts[0].bodies, facts[1].bodies);             // the biplane's upper wings
    EXPECT_GT(facts[2].wingspan, facts[0].wingspan + 0.3f);  // the racer is wider
}

TEST_F(PlaneTiersTest, ThePropellerSitsOnTheBladeParentAndSpins) {
    ASSERT_EQ(PlaneTemplates::RegisterAll(), 7);
    GameObject* plane = Templates::Instantiate("Plane_Tier2", {0.0f, 0.0f, 0.0f}, Quaternion::identity());
    ASSERT_NE(plane, nullptr);
    auto* vehicle = plane->GetComponent<PlaneVehicle>();
    auto* model = vehicle->GetPlaneModel();
    ASSERT_EQ(model->bladeParentsList.size(), 1u);
    Transform* hub = model->bladeParentsList[0].get();
    ASSERT_NE(hub, nullptr);
    int blades = 0;
    // Each comparison adds 0 or 1, and only direct children of the hub are counted, so blades hung
    // elsewhere would fail the test.
    for (int i = 0; i < hub->childCount(); ++i) blades += hub->GetChild(i)->gameObject()->name() == "Blade";
    EXPECT_EQ(blades, 3);
    // One frame runs first, so the starting rotation is read after the plane's first update and
    // not straight after the build.
    Step();
    Quaternion before = hub->localRotation();
    vehicle->TryToToggleBladesSpin(true);
    Step(20);
    EXPECT_GT(Quaternion::Angle(before, hub->localRotation()), 1.0f);
}

TEST_F(PlaneTiersTest, ABrokenPlaneFileIsLoggedWithItsPathAndTheOthersStillRegister) {
    MakeTempRoot();
    WriteFile("Planes/Planes.json", R"({"planes": ["Plane_Tier1", "Plane_Missing", "Plane_Bad"]})");
    // "many" stands where a blade count belongs, so this file exists but cannot be read as a
    // plane, while Plane_Missing gets no file at all. Of the three listed names only Plane_Tier1
    // registers, hence the count of 1.
    WriteFile("Planes/Plane_Bad.json", R"({"name": "Plane_Bad", "propeller": {"blades": "many"}})");
    LogCapture log;
    EXPECT_EQ(PlaneTemplates::RegisterAll(), 1);
    EXPECT_TRUE(Templates::IsRegistered("Plane_Tier1"));
    EXPECT_FALSE(Templates::IsRegistered("Plane_Bad"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Planes/Plane_Missing.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Planes/Plane_Bad.json"));
    // The message must also name the field within the file, not just the path.
    EXPECT_TRUE(log.Contains(LogType::Error, "propeller.blades"));
}

TEST_F(PlaneTiersTest, ShapesOnUnknownPartsOrOfUnknownKindsAreSkippedWithAWarning) {
    std::string error;
    auto plane = PlaneTemplates::Parse(R"({
        "name": "Plane_Odd",
        "pilotFamily": "",
        "shapes": [
            {"part": "MainBody", "name": "Body", "shape": "Capsule"},
            {"part": "Tailwheel", "name": "Lost", "shape": "Cube"},
            {"part": "MainBody", "name": "Blob", "shape": "Teapot"},
            {"part": "WingLeft", "name": "Wing", "shape": "Cube", "mirror": true, "wing": true}
        ],
        "propeller": {"blades": 0}
    })",
                                       error);
    ASSERT_TRUE(plane) << error;
    PlaneTemplates::Register(*plane);
    // Opened after parsing and registering: both odd shapes pass those steps, and the warnings are
    // due only when the plane is instantiated.
    LogCapture log;
    GameObject* root = Templates::Instantiate("Plane_Odd", {0.0f, 0.0f, 0.0f}, Quaternion::identity());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "unknown part \"Tailwheel\""));
    EXPECT_TRUE(log.Contains(LogType::Warning, "unknown shape \"Teapot\""));
    PlaneFacts f = Inspect(root);
    // Of four shapes, the Tailwheel and Teapot ones are dropped, the capsule gives one renderer
    // and the mirrored wing two: 1 + 2 = 3.
    EXPECT_EQ(f.renderers, 3);  // body and both wings
    EXPECT_EQ(f.blades, 0);
    EXPECT_EQ(f.wingRenderers, 2);
}

TEST_F(PlaneTiersTest, APlaneFlysItsOwnShareOfTheTiersLiftAndABrokenShareFliesTheTier) {
    const struct {
        const char* shares;
        float lift, drag;
        bool warned;
    } cases[] = {
        {R"("liftScale": 0.8, "dragScale": 0.9)", 0.8f, 0.9f, false},
        {"", 1.0f, 1.0f, false},
        {R"("liftScale": -2, "dragScale": 0)", 1.0f, 1.0f, true},
    };
    for (const auto& c : cases) {
        std::string error;
        // The comma is added only when there are shares to follow, since a trailing comma would
        // make the JSON invalid.
        std::string text =
            std::string(R"({"name": "Plane_Share")") + (c.shares[0] ? ", " : "") + c.shares + "}";
        auto plane = PlaneTemplates::Parse(text, error);
        ASSERT_TRUE(plane) << error;
        // Parse accepts the bad numbers; it is ToSettings that warns and puts 1 in their place. So
        // -2 for lift and 0 for drag both end as 1, and a share left out gives 1 without a
        // warning.
        LogCapture log;
        auto settings = PlaneTemplates::ToSettings(*plane);
        EXPECT_FLOAT_EQ(settings.liftScale, c.lift) << c.shares;
        EXPECT_FLOAT_EQ(settings.dragScale, c.drag) << c.shares;
        EXPECT_EQ(log.Contains(LogType::Warning, "\"liftScale\" must be a positive number"), c.warned)
            << c.shares;
        // Carries on to the built plane, so a share lost between the settings and the flight
        // controller is noticed too.
        auto parts = Game::Content::Planes::PlaneTemplateBuilder::Build(settings);
        EXPECT_FLOAT_EQ(parts.controller->planeLiftScale, c.lift);
        EXPECT_FLOAT_EQ(parts.controller->planeDragScale, c.drag);
    }
}

// Left and right swap wherever they stand in the name, as in UpperWingRight to UpperWingLeft. A
// part with no side maps to itself, so a mirrored shape on the Fin stays on the Fin.
TEST_F(PlaneTiersTest, MirroredShapesGoToThePartOfTheOtherSide) {
    struct Case {
        const char* part;
        const char* mirrored;
    };
    for (Case c : {Case{"WingLeft", "WingRight"}, Case{"UpperWingRight", "UpperWingLeft"}, Case{"Fin", "Fin"},
                   Case{"MainBody", "MainBody"}})
        EXPECT_EQ(PlaneVisualBuilder::MirrorPartName(c.part), c.mirrored);
}

}  // namespace
