/*
 * Builds the hangar scene in code, from world to interface, and adds a few hangar controls to the
 * home screen of ordinary levels. Build registers the templates first, because the turntable and
 * the swipe area refer to them by name, then sets lighting, camera and backdrop, and ends with the
 * canvas and the shared bars. Registration stores functions, so a pivot, point or display plane is
 * made when its template is instantiated. World pieces are placed around TurntableRadius, which
 * must stay the common measure for camera, planes and walls. Button callbacks keep Ref handles and
 * do nothing once their target is gone.
 */
#include "Game/Content/Meta/HangarSceneBuilder.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Content/ContentMeshes.h"
#include "Game/Content/Levels/LevelCatalog.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Meta/MetaWidgets.h"
#include "Game/Content/Screens/LevelScreensBuilder.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Store/PlaneSkinsBuilder.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Shop/PlaneSkins.h"
#include "Game/UI/Hangar/CurrentPlaneDisplayer.h"
#include "Game/UI/Hangar/HangarABHandlers.h"
#include "Game/UI/Hangar/HangarController.h"
#include "Game/UI/Hangar/HangarPlane.h"
#include "Game/UI/Hangar/HangarPlaneScroller.h"
#include "Game/UI/Hangar/HangarReplayLevelButton.h"
#include "Game/UI/Hangar/HangarTurntable.h"
#include "Game/UI/Hangar/PlaneScrollerPoint.h"
#include "Game/UI/Navigation/NavigationController.h"
#include "Game/Utils/Others/ScrollViewListener.h"
#include "Game/qmr/HangarNavigation.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"

namespace Game::Content::Meta {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using W = Screens::ScreenWidgets;

/// The plane catalogue's names, in order ("Planes/Planes": {"planes": [...]}).
const std::vector<std::string>& CataloguePlanes() {
    // A function-local static, so the file is read on the first call and the result is kept for
    // the rest of the run. A failed read is kept too: the list then stays empty and is not tried
    // again.
    static const std::vector<std::string> planes = [] {
        std::vector<std::string> out;
        if (auto text = Engine::Resources::LoadText("Planes/Planes", ".json")) {
            // The last argument turns off parse exceptions. Malformed text gives a discarded
            // value, which fails is_object() below and leaves the list empty.
            auto json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_object() && json.contains("planes") && json["planes"].is_array())
                for (const auto& name : json["planes"])
                    if (name.is_string()) out.push_back(name.get<std::string>());
        }
        return out;
    }();
    return planes;
}

/// The plane a level's hangar shows: its own first-tier plane when that is a template, else one
/// of the catalogue's planes in turn.
std::string DisplayPlaneOf(Data::LevelData& level, size_t index) {
    // The level's own plane counts only if its template is registered at this moment. Plane
    // templates therefore have to be registered before RegisterTemplates runs, or the level gets a
    // catalogue plane instead.
    std::string own = level.GetPlane();
    if (!own.empty() && Engine::Templates::IsRegistered(own)) return own;
    const auto& planes = CataloguePlanes();
    // The index wraps around the list: with 5 planes, level index 7 shows planes[2]. The empty
    // check also keeps the modulo from dividing by zero, and the empty name it returns makes
    // BuildDisplayPlane log a warning and show a bare root.
    return planes.empty() ? std::string() : planes[index % planes.size()];
}

// The root stays at the centre of the turntable while the plane's parent and the plinth sit 22
// units out along negative z. Turning the root thus swings both around the circle together, and an
// unturned pivot has its plane at z = -22, where Build aims the camera.
GameObject* BuildPivot() {
    GameObject* root = GameObject::Create("HangarPivot");
    auto* pivot = root->AddComponent<UI::Hangar::HangarPlaneRotationPivot>();
    GameObject* parent = GameObject::Create("PlaneParent", root->transform());
    parent->transform()->SetLocalPosition({0, 0, -HangarSceneBuilder::TurntableRadius});
    // Three-quarters to the camera, nose to the left.
    parent->transform()->SetLocalEulerAngles({0, 140, 0});
    // A child of the root, not of PlaneParent, so the plinth is not part of what hangarPlaneParent
    // hands over and does not take its 140 degree turn.
    MetaWidgets::Shape("Plinth", ContentShape::Cylinder, root->transform(),
                       {0, -0.9f, -HangarSceneBuilder::TurntableRadius}, {5.5f, 0.3f, 5.5f},
                       Color(0.85f, 0.75f, 0.35f));
    pivot->hangarPlaneParent = parent->transform();
    return root;
}

// One stop in the scroller's row, with nothing to draw. It starts with zero width and a height of
// 100, and since the row built in BuildScroller does not control child sizes, the layout will not
// widen it.
GameObject* BuildPoint() {
    GameObject* root = GameObject::Create("PlaneScrollerPoint");
    auto* rt = root->AddComponent<Engine::UI::RectTransform>();
    rt->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 100});
    root->AddComponent<UI::Hangar::PlaneScrollerPoint>();
    return root;
}

// Puts the image, scroll rect, listener and scroller on one full-screen object, with the moving
// content as its child. The scroller is added last because its fields point at all the others.
UI::Hangar::HangarPlaneScroller* BuildScroller(Transform* canvas) {
    Engine::UI::RectTransform* area = W::Stretch("SwipeArea", canvas);
    auto* hit = area->gameObject()->AddComponent<Engine::UI::Image>();
    // Fully transparent, so it hides nothing of the 3D scene; the image is there to give the swipe
    // area a surface for the pointer to hit.
    hit->SetColor(Color(0, 0, 0, 0));
    auto* scroll = area->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = Engine::UI::ScrollRect::MovementType::Elastic;
    auto* listener = area->gameObject()->AddComponent<Utils::Others::ScrollViewListener>();
    GameObject* contentGo = GameObject::Create("Content", area);
    auto* content = contentGo->AddComponent<Engine::UI::RectTransform>();
    content->Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1080, 0});
    auto* row = contentGo->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->SetChildAlignment(Engine::UI::TextAnchor::MiddleLeft);
    // With size control and forced expansion off, the row only positions the points and each one
    // keeps the width it was given.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // Makes the content as wide as the row prefers, so the 1080 above is only a starting width and
    // the scroll range follows the number and width of the points.
    contentGo->AddComponent<Engine::UI::ContentSizeFitter>()->SetHorizontalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    // The swipe area is its own viewport; no separate masked child is needed as the content draws
    // nothing.
    scroll->SetViewport(area);

    auto* scroller = area->gameObject()->AddComponent<UI::Hangar::HangarPlaneScroller>();
    scroller->pointsParent = content->transform();
    scroller->pointTemplate = Engine::Template(HangarSceneBuilder::PointTemplate);
    scroller->contentLayoutGroup = row;
    scroller->content = content;
    scroller->viewport = area;
    scroller->scrollRect = scroll;
    scroller->scrollRectListener = listener;
    return scroller;
}

// Creates the swipe area before the views, so it is the first child of the canvas and lies beneath
// them. If it came later, it would cover the buttons and take their presses.
void BuildCanvas() {
    GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    GameObject* canvas = W::Canvas("HangarCanvas", 50);
    Transform* root = canvas->transform();
    UI::Hangar::HangarPlaneScroller* scroller = BuildScroller(root);
    auto* navigation = canvas->AddComponent<qmr::HangarNavigation>();
    auto* controller = canvas->AddComponent<UI::Hangar::HangarController>();
    const Color gold(1.0f, 0.85f, 0.3f, 1.0f);

    // What both layouts share; the simple view adds its title and the current plane's card, the
    // skin-shop view its title and the skin cards.
    Engine::UI::RectTransform* common = W::Stretch("CommonView", root);
    Engine::UI::RectTransform* simple = W::Stretch("SimpleView", root);
    W::Label("Title", simple, W::At({0.5f, 1.0f}, {0, -290}, {900, 110}, gold, 88), W::L("Hangar.Title"));
    // Starts empty and is handed to the controller, which holds the label. It hangs under the
    // common view because both layouts need it.
    controller->planeName =
        W::Label("PlaneName", common, W::At({0.5f, 0.0f}, {0, 560}, {1000, 110}, Color::white(), 76), "");
    Engine::UI::Button* play = W::Button(
        "PlayButton", common,
        W::At({0.5f, 0.0f}, {0, 400}, {520, 150}, Color(0.3f, 0.75f, 0.35f, 1), 48, "UI/RoundedRect"),
        W::L("Continue"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 64));
    // The replay component sits on the button's own object and is given that button directly.
    play->gameObject()->AddComponent<UI::Hangar::HangarReplayLevelButton>()->button = play;
    // The caption is the Text that W::Button made beneath the button. It joins playLabels so the
    // controller can reach it, and is skipped if no Text is found.
    if (auto* label = play->GetComponentInChildren<Engine::UI::Text>())
        controller->playLabels.emplace_back(label);

    Engine::Ref<UI::Hangar::HangarPlaneScroller> scrollerRef(scroller);
    const char* arrows[2] = {"UI/ArrowLeft", "UI/ArrowRight"};
    // The first pass makes the left arrow, 100 in from the left edge with move -1; the second
    // mirrors it at -100 from the right edge with move +1.
    for (int i = 0; i < 2; ++i) {
        Engine::UI::Button* arrow =
            W::Button(i == 0 ? "PreviousPlane" : "NextPlane", common,
                      W::At({i == 0 ? 0.0f : 1.0f, 0.5f}, {i == 0 ? 100.0f : -100.0f, 0}, {140, 140},
                            Color::white(), 48, arrows[i]),
                      "", W::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
        // Worked out in each pass and captured by value, so each arrow keeps its own direction
        // after the loop has ended.
        const int move = i == 0 ? -1 : 1;
        arrow->onClick.Subscribe(arrow, [scrollerRef, move] {
            if (auto* s = scrollerRef.get()) s->ScrollToPlane(move);
        });
    }
    Engine::UI::Button* back = W::Button(
        "BackButton", common,
        W::At({0.0f, 1.0f}, {150, -420}, {220, 110}, Color(0.1f, 0.14f, 0.24f, 0.9f), 48, "UI/RoundedRect"),
        W::L("Map.Back"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 48));
    Engine::Ref<qmr::HangarNavigation> navRef(navigation);
    back->onClick.Subscribe(back, [navRef] {
        if (auto* n = navRef.get()) n->ExitHangar();
    });

    // Belongs to the simple view, so it appears and disappears with that layout.
    Engine::UI::RectTransform* card =
        W::Rect("CurrentPlane", simple, W::At({1.0f, 1.0f}, {-230, -420}, {420, 110}));
    auto* current = card->gameObject()->AddComponent<UI::Hangar::CurrentPlaneDisplayer>();
    W::Label("Caption", card, W::At({0.5f, 1.0f}, {0, -10}, {420, 44}, Color(1, 1, 1, 0.7f), 34),
             W::L("Hangar.Current"));
    current->planeNameText = W::Label("Name", card, W::At({0.5f, 0.0f}, {0, 4}, {420, 50}, gold, 42), "");

    // Both layouts are built here and the handler receives them as two lists. CommonView is in
    // neither, so name, play button, arrows and back button do not depend on the layout chosen.
    auto* ab = canvas->AddComponent<UI::Hangar::InHangarABHandler>();
    ab->simpleView = {simple->gameObject()};
    ab->skinView = {Store::PlaneSkinsBuilder::BuildShop(root)->gameObject()};
}

}  // namespace

// Each path returns a root carrying a HangarPlane, even when there is no model to put under it, so
// a template made from this function still yields an object for the pivot.
GameObject* HangarSceneBuilder::BuildDisplayPlane(const std::string& planeTemplate,
                                                  const std::string& skinSet) {
    GameObject* root = GameObject::Create("HangarPlane");
    root->AddComponent<UI::Hangar::HangarPlane>();
    if (planeTemplate.empty() || !Engine::Templates::IsRegistered(planeTemplate)) {
        Engine::Debug::LogWarning("[Hangar] no plane template \"" + planeTemplate + "\" to show");
        return root;
    }
    // The order from here on matters: first every behaviour under the copy is switched off,
    // inactive children included, and then the skin alone is switched on again. Reversed, the
    // sweep would disable the skin too.
    GameObject* plane = Engine::Templates::Instantiate(planeTemplate, root->transform());
    if (plane == nullptr) return root;
    // A still model: nothing flies, collides or plays; the drawn parts stay.
    for (Engine::Behaviour* behaviour : plane->GetComponentsInChildren<Engine::Behaviour>(true))
        behaviour->SetEnabled(false);
    // Except the skin: the model wears its level's choice and follows the shop's.
    if (auto* skin = plane->GetComponent<Shop::PlaneSkinController>())
        if (Shop::PlaneSkinData* set = Shop::PlaneSkinData::Find(skinSet)) {
            // The set is assigned before the controller is enabled, so it does not start up with
            // the data it was copied with. When the set is not found, the controller stays off.
            skin->data = set;
            skin->SetEnabled(true);
        }
    return root;
}

void HangarSceneBuilder::RegisterTemplates() {
    static bool registered = false;
    // The flag alone is not enough: if the template registry has been emptied since, the pivot is
    // missing and everything is registered again.
    if (registered && Engine::Templates::IsRegistered(PivotTemplate)) return;
    registered = true;
    // Each name is checked separately, so a repeated pass fills gaps without replacing templates
    // that are already there.
    if (!Engine::Templates::IsRegistered(PivotTemplate))
        Engine::Templates::Register(PivotTemplate, BuildPivot);
    if (!Engine::Templates::IsRegistered(PointTemplate))
        Engine::Templates::Register(PointTemplate, BuildPoint);
    const Levels::LevelCatalog catalog = Levels::LevelCatalog::Load();
    for (size_t i = 0; i < catalog.allLevels.size(); ++i) {
        const auto& level = catalog.allLevels[i];
        // Passes over null entries, levels that name no hangar plane, and names already taken.
        // When two levels share a name, the first one in the catalogue decides its plane and skin.
        if (!level || level->hangarPlaneTemplate.empty() ||
            Engine::Templates::IsRegistered(level->hangarPlaneTemplate))
            continue;
        // The index counts skipped levels as well, so a level's fallback plane follows from its
        // place in allLevels and not from how many templates were registered before it.
        const std::string plane = DisplayPlaneOf(*level, i);
        const std::string skins = level->planeSkinData;
        // Plane and skin names are captured by value because the catalogue is local to this
        // function, while the stored function runs later.
        Engine::Templates::Register(level->hangarPlaneTemplate,
                                    [plane, skins] { return BuildDisplayPlane(plane, skins); });
    }
}

// Needs references whose gameplay handler and HUD group are already set; without them it returns
// and adds nothing. Call it after the level's screens have been built.
void HangarSceneBuilder::BuildLevelHomeElements(Levels::LevelSceneReferences& references) {
    auto* handler = references.gameplayHandler.get();
    auto* hud = handler != nullptr ? handler->HUDCanvasGroup.get() : nullptr;
    if (hud == nullptr) return;
    auto* ab = hud->gameObject()->AddComponent<UI::Hangar::HangarUIABHandler>();
    // The icon and label are looked up by path in the bar's hierarchy. A renamed or absent child
    // is left out without a message, so these paths must match the bar's builder.
    if (auto* bar = references.navigationController.get())
        for (const char* path : {"NavIcons/NavIconsHangar", "NavLabels/NavLabelsHangar"})
            if (Transform* button = bar->transform()->Find(path))
                ab->regularHomeElements.emplace_back(button->gameObject());
    // A child of the HUD group, so it fades along with the rest of the home screen.
    Engine::UI::Button* exit = W::Button(
        "ExitReplayButton", hud->transform(),
        W::At({0.0f, 1.0f}, {190, -330}, {300, 110}, Color(0.1f, 0.14f, 0.24f, 0.9f), 48, "UI/RoundedRect"),
        W::L("Hangar.ExitReplay"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 44));
    auto* navigation = exit->gameObject()->AddComponent<qmr::HangarNavigation>();
    Engine::Ref<qmr::HangarNavigation> navRef(navigation);
    exit->onClick.Subscribe(exit, [navRef] {
        if (auto* n = navRef.get()) n->ExitHangar();
    });
    // Starts hidden and is listed in hangarHomeElements, which leaves showing it to the handler.
    exit->gameObject()->SetActive(false);
    ab->hangarHomeElements = {exit->gameObject()};
}

void HangarSceneBuilder::Build() {
    RegisterTemplates();
    // Comes before the colours, since a later reset would discard them and also bring over nothing
    // from the previous scene's settings.
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::skyTopColor = Color(0.32f, 0.36f, 0.42f);
    Engine::RenderSettings::skyHorizonColor = Color(0.55f, 0.58f, 0.62f);
    Engine::RenderSettings::skyBottomColor = Color(0.3f, 0.3f, 0.32f);
    Engine::RenderSettings::fog = false;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<Engine::Light>()->intensity = 1.1f;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Stands at z = -38, 16 units in front of the plane at z = -22. Looking from height 4 down to
    // 0.6 tilts the view about 12 degrees downward.
    cameraObject->transform()->SetPosition({0.0f, 4.0f, -TurntableRadius - 16.0f});
    cameraObject->transform()->LookAt(Vector3(0.0f, 0.6f, -TurntableRadius));
    cameraObject->AddComponent<Engine::Camera>()->fieldOfView = 45.0f;

    // The slab is 0.2 thick around y = -1.1, which puts its surface at y = -1. Its depth runs from
    // z = -52 to 8, reaching behind the camera and past the back wall.
    MetaWidgets::Shape("Floor", ContentShape::Cube, nullptr, {0, -1.1f, -TurntableRadius}, {80, 0.2f, 60},
                       Color(0.45f, 0.47f, 0.5f));
    MetaWidgets::Shape("BackWall", ContentShape::Cube, nullptr, {0, 8, -TurntableRadius + 16}, {80, 20, 0.5f},
                       Color(0.62f, 0.58f, 0.5f));
    // Five beams at x = -18, -9, 0, 9 and 18. They are centred at z = -6.5, half a unit nearer the
    // camera than the wall, so they stand out from it.
    for (int i = -2; i <= 2; ++i)
        MetaWidgets::Shape("Beam", ContentShape::Cube, nullptr, {i * 9.0f, 8, -TurntableRadius + 15.5f},
                           {0.6f, 20, 0.6f}, Color(0.3f, 0.32f, 0.36f));

    // Left at the origin, the centre of the circle that TurntableRadius measures. It is also the
    // parent of the pivots, so turning this one object carries all the planes.
    GameObject* turntable = GameObject::Create("Turntable");
    turntable->AddComponent<UI::Hangar::HangarRotationPivotUpdater>();
    auto* creator = turntable->AddComponent<UI::Hangar::HangarPlanesCreator>();
    creator->pivotsParent = turntable->transform();
    creator->pivotTemplate = Engine::Template(PivotTemplate);

    BuildCanvas();
    // The top bar and the navigation bar, as on the levels (the bar knows it is in the hangar).
    auto* references = GameObject::Create("HangarScreens")->AddComponent<Levels::LevelSceneReferences>();
    Screens::LevelScreensBuilder::Build(*references);
}

}  // namespace Game::Content::Meta
