#include "Game/Content/Levels/BoostButtonsCanvasBuilder.h"

#include <map>
#include <string>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Content/Screens/BoostButtonLooks.h"
#include "Game/Content/Screens/BuyRocketButtonBuilder.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/UI/Buttons/Others/BuyGoldenWingsButton.h"
#include "Game/UI/Buttons/Others/GoldenWingsStateUpdate.h"
#include "Game/UI/Buttons/Others/UseGoldenWingsButton.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Levels {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Features::PlaneFlight::PlaneVehicle;
using Mode = PlaneVehicle::PhysicsMode;
using namespace Engine::UI;

namespace {

// Above the level's own canvases, below the windows and the iris.
constexpr int kSortingOrder = 20;

/// A round-cornered square at the right edge, y pixels up from the bottom of the 1080 x 1920 screen.
GameObject* MakeButton(const char* name, Engine::Transform* parent, float y, float size, Color colour,
                       const char* label) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set({1, 0}, {1, 0}, {1, 0}, {-40, y}, {size, size});
    go->AddComponent<Image>()->SetColor(colour);
    go->AddComponent<Button>();
    GameObject* text = GameObject::Create("Label", go->transform());
    text->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    auto* t = text->AddComponent<Text>();
    t->SetText(label);
    t->SetFontSize(size * 0.2f);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetEnableWordWrapping(true);
    t->raycastTarget = false;
    go->SetActive(false);
    return go;
}

/// The plane file name a plane name stands for, when there is such a file ("Planes/" in front or not).
std::string PlaneFile(const std::string& plane) {
    const std::string name = plane.rfind("Planes/", 0) == 0 ? plane.substr(7) : plane;
    return !name.empty() && Planes::PlaneTemplates::Exists(name) ? name : std::string();
}

/// The active level's first plane tier (its plane file), or empty.
std::string ActiveLevelFirstTierPlane() {
    auto* refs = LevelSceneReferences::FindInScene();
    return refs != nullptr && refs->description && !refs->description->planeTiers.empty()
               ? refs->description->planeTiers.front()
               : std::string();
}

/// A full-screen holder for the golden-wings buttons, shown only where golden wings can be used.
GameObject* WingsHolder(const char* name, Engine::Transform* parent, GameObject* canvas, bool checkUnlocked) {
    GameObject* holder = GameObject::Create(name, parent);
    holder->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* state = canvas->AddComponent<UI::Buttons::Others::GoldenWingsStateUpdate>();
    state->obj = holder;
    state->checkUnlocked = checkUnlocked;
    state->planeHasWings = [](const std::string& plane) {
        return BoostButtonsCanvasBuilder::PlaneHasWings(plane, ActiveLevelFirstTierPlane());
    };
    return holder;
}

void SetActive(const Engine::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get(); g != nullptr && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

void BoostButtonsCanvas::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    PlaneVehicle::onChangedPhysicsMode.Subscribe(this, &BoostButtonsCanvas::OnChangedPhysicsMode);
    // A pressed use button stays to show its boost's timer; its look takes it away after.
    // Past the finish line the flight is over: nothing to boost over the level-complete popup. The
    // rocket button stays for the gameplay handler to fade out.
    _finished = Halvorn::SignalHub::SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().AddListener(
        this, [this](int) {
            SetActive(useGoldenWingsButton, false);
            SetActive(buyRocketButton, false);
            SetActive(buyGoldenWingsButton, false);
        });
}

void BoostButtonsCanvas::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    PlaneVehicle::onChangedPhysicsMode.Unsubscribe(this);
    if (_finished)
        Halvorn::SignalHub::SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().RemoveListener(_finished);
    _finished = {};
}

void BoostButtonsCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(useRocketButton);
    map.Remap(useGoldenWingsButton);
    map.Remap(buyRocketButton);
    map.Remap(buyGoldenWingsButton);
    map.Remap(gameplayHandler);
}

void BoostButtonsCanvas::OnChangedPhysicsMode(PlaneVehicle* plane) {
    if (plane == nullptr) return;
    switch (plane->physicsMode) {
        case Mode::Attached:
            Show(false, true);
            break;
        // Flying starts once the plane is off the platform; each use button shows once per flight.
        case Mode::Flying:
            Show(true, false);
            break;
        case Mode::Launched:
            break;
        default:
            Show(false, false);
            break;
    }
}

void BoostButtonsCanvas::Show(bool flying, bool resting) {
    SetActive(useRocketButton, flying);
    SetActive(useGoldenWingsButton, flying);
    // The gameplay handler may keep the rocket offer away (a new player's first attempt).
    const Handlers::GameplayHandler* handler = gameplayHandler.get();
    SetActive(buyRocketButton, resting && (handler == nullptr || handler->ShouldShowBuyRocketButton()));
    SetActive(buyGoldenWingsButton, resting);
}

GameObject* BoostButtonsCanvasBuilder::Build() {
    Engine::ActivationBatch batch;
    GameObject* root = GameObject::Create("BoostButtonsCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    root->AddComponent<GraphicRaycaster>();
    auto* canvas = root->AddComponent<BoostButtonsCanvas>();

    Color rocket(0.93f, 0.36f, 0.18f, 0.95f), gold(0.98f, 0.78f, 0.2f, 0.95f);
    // The rocket button floats here unless the layout puts it on the speedometer.
    GameObject* useRocket = nullptr;
    if (!Screens::BoostButtonLooks::RocketOnSpeedometer()) {
        useRocket = MakeButton("UseRocketButton", root->transform(), 560, 230, rocket, "ROCKET");
        useRocket->AddComponent<UI::Buttons::UseRocketButton::UseRocketButton>()->button =
            useRocket->GetComponent<Button>();
        Screens::BoostButtonLooks::DressFloatingRocket(useRocket);
    }
    // Using golden wings needs them bought; buying them only needs the feature.
    GameObject* useWingsHolder = WingsHolder("UseGoldenWingsHolder", root->transform(), root, true);
    GameObject* buyWingsHolder = WingsHolder("BuyGoldenWingsHolder", root->transform(), root, false);
    GameObject* useWings =
        MakeButton("UseGoldenWingsButton", useWingsHolder->transform(), 820, 230, gold, "WINGS");
    useWings->AddComponent<UI::Buttons::Others::UseGoldenWingsButton>()->button =
        useWings->GetComponent<Button>();
    Screens::BoostButtonLooks::DressWings(useWings);
    GameObject* buyRocket = Screens::BuyRocketButtonBuilder::Build(root->transform());
    GameObject* buyWings =
        MakeButton("BuyGoldenWingsButton", buyWingsHolder->transform(), 1340, 190, gold, "+1 WINGS (video)");
    buyWings->AddComponent<UI::Buttons::Others::BuyGoldenWingsButton>()->button =
        buyWings->GetComponent<Button>();
    Screens::BoostButtonLooks::DressBuyButton(buyWings, "Game/Wings");

    canvas->useRocketButton = useRocket;
    canvas->useGoldenWingsButton = useWings;
    canvas->buyRocketButton = buyRocket;
    canvas->buyGoldenWingsButton = buyWings;
    return root;
}

bool BoostButtonsCanvasBuilder::PlaneHasWings(const std::string& plane, const std::string& firstTierPlane) {
    // Read once a plane file; a name with no file of its own and no first tier has no wings.
    static std::map<std::string, bool> known;
    std::string file = PlaneFile(plane);
    if (file.empty()) file = PlaneFile(firstTierPlane);
    if (file.empty()) return false;
    auto it = known.find(file);
    if (it != known.end()) return it->second;
    bool wings = false;
    if (auto d = Planes::PlaneTemplates::Load(file)) {
        for (const auto& shape : d->shapes) wings = wings || shape.wing;
        for (const auto& part : d->parts) wings = wings || part.wing;
    }
    return known[file] = wings;
}

}  // namespace Game::Content::Levels
