// GameplayHandler: the wingman's side of a level scene: the pilot in the plane (its parts, its
// collisions with the plane, its friction), the pilot shop panel of the slingshot view, and the
// rebuild of the plane when the pilot is equipped or unequipped. The progression itself is
// WingmanProgression.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Objects/Others/Character.h"
#include "Game/Others/Others/SlingshotConnection.h"
#include "Game/Shop/WingmanState.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Handlers {

using Core::Config::ABConfigsHandler;
using Engine::GameObject;
using Engine::Transform;
using Engine::Tweening::Tweens;

namespace {

/// The first transform under root (inactive ones included) with that tag.
Transform* FindTagged(Transform* root, std::string_view tag) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->CompareTag(tag)) return child;
        if (Transform* found = FindTagged(child, tag)) return found;
    }
    return nullptr;
}

}  // namespace

void GameplayHandler::SubscribeToWingmanEvents() {
    _subscriptions.push_back(UI::Buttons::Others::GemCostButton::onEquipChanged.Subscribe(
        [this](bool on) { OnEquipChanged(on); }));
    auto click = [this](Engine::UI::CanvasGroup* group, void (GameplayHandler::*action)()) {
        if (group == nullptr) return;
        if (auto* button = group->GetComponent<Engine::UI::Button>())
            _subscriptions.push_back(button->onClick.Subscribe([this, action] { (this->*action)(); }));
    };
    // The shop's counter shows gems whatever the top bar shows: the wingman is paid in gems.
    if (persistentDataManager != nullptr)
        _subscriptions.push_back(persistentDataManager->OnSpecialCurrencyAmountChanged.Subscribe(
            [this](const Engine::BigInteger&, const Engine::BigInteger& amount,
                   Managers::SpecialCurrency currency) {
                if (auto* counter = currencyCounterInCharacterShop.get();
                    counter != nullptr && currency == Managers::SpecialCurrency::Gems)
                    counter->SetText(amount, false);
            }));
    click(characterShopButtonCanvasGroup.get(), &GameplayHandler::OpenCharacterShop);
    click(closeCharacterShopButtonCanvasGroup.get(), &GameplayHandler::CloseCharacterShop);
}

void GameplayHandler::ApplyWingmanSettings() {
    auto& planeTest = ABConfigsHandler::planeTestConfig;
    if (planeTest.showShop) planeTest.addCharacter = Engine::PlayerPrefs::GetInt(wingmanEquipKey, 0) == 1;
    ApplyPilotCollisionLayers();
}

void GameplayHandler::ApplyPilotCollisionLayers() {
    const int planeLayer = Features::PlaneFlight::Seams::Layers::PLANE();
    const int characterLayer = Features::PlaneFlight::Seams::Layers::CHARACTER();
    if (planeLayer < 0 || characterLayer < 0) return;
    // Off with a pilot aboard; back on without one, so an unequipped pilot leaves no world-wide
    // exception behind.
    Engine::Physics::IgnoreLayerCollision(planeLayer, characterLayer,
                                          ABConfigsHandler::planeTestConfig.addCharacter);
}

void GameplayHandler::SetupPilot() {
    characterTop = nullptr;
    characterRootM = nullptr;
    rootMRB = nullptr;
    PlaneVehicle* vehicle = plane.get();
    if (!ABConfigsHandler::planeTestConfig.addCharacter || vehicle == nullptr) return;
    Transform* root = vehicle->transform();
    Transform* top = FindTagged(root, "CharacterTop");
    Transform* rootM = FindTagged(root, "Root_M");
    // Planes whose pilot carries no tags: the pilot's own object is both.
    if (auto* pilot = vehicle->character.get()) {
        if (top == nullptr) top = pilot->transform();
        if (rootM == nullptr) rootM = pilot->transform();
    }
    characterTop = top;
    characterRootM = rootM;
    if (rootM != nullptr) rootMRB = rootM->GetComponent<Engine::Rigidbody>();
    if (rootM == nullptr || !ABConfigsHandler::characterFrictionConfig.moreCharacterFriction) return;
    auto friction = Engine::PhysicMaterial::Create("CharacterFriction");
    friction->dynamicFriction = 1.0f;
    friction->staticFriction = 1.0f;
    friction->frictionCombine = Engine::PhysicMaterialCombine::Maximum;
    for (auto* collider : rootM->gameObject()->GetComponentsInChildren<Engine::Collider>(false))
        collider->SetSharedMaterial(friction);
}

void GameplayHandler::OnEquipChanged(bool equipped) {
    ABConfigsHandler::planeTestConfig.addCharacter = equipped;
    Shop::WingmanState::SetEquipped(equipped, wingmanEquipKey);
    if (_launched) return;  // the plane in the air keeps its pilot; the next one follows
    StartRoutine(RebuildPlaneForPilotRoutine());
}

Engine::Routine GameplayHandler::RebuildPlaneForPilotRoutine() {
    Engine::Ref<PlaneVehicle> oldPlane = plane;
    Engine::Ref<Others::Others::SlingshotConnection> oldRight = rightSlingshotConnection;
    Engine::Ref<Others::Others::SlingshotConnection> oldLeft = leftSlingshotConnection;
    if (PlaneVehicle* old = oldPlane.get())
        if (auto* controller = old->planeController.get()) controller->gameObject()->SetActive(false);
    // Made again from the same tier: the template name alone would say nothing changed.
    _planeTemplateName.clear();
    CreatePlane();
    auto* cameras = gameplayCameraController.get();
    if (cameras != nullptr) cameras->RefreshFollowTargets(plane.get());
    CreateSlingshotConnections(false);
    ApplyPilotCollisionLayers();
    SetupPilot();
    if (cameras != nullptr) cameras->TryResetSlingshotCameraAfterReload(plane.get());
    co_await Engine::NextFrame{};
    if (auto* rope = oldRight.get()) Engine::Object::Destroy(rope->gameObject());
    if (auto* rope = oldLeft.get()) Engine::Object::Destroy(rope->gameObject());
    if (PlaneVehicle* old = oldPlane.get(); old != nullptr && old != plane.get())
        Engine::Object::Destroy(old->gameObject());
}

bool GameplayHandler::PilotEjects() const {
    const auto& planeTest = ABConfigsHandler::planeTestConfig;
    return planeTest.addCharacter && planeTest.ejection;
}

bool GameplayHandler::PilotEjected() const {
    return PilotEjects() && characterRootM && rootMRB;
}

void GameplayHandler::EjectPilot() {
    if (!PilotEjects()) return;
    Transform* root = characterRootM.get();
    if (root != nullptr)
        if (auto* cameras = gameplayCameraController.get()) cameras->SetCurrentCameraFollow(root);
    if (root != nullptr && ABConfigsHandler::characterMassAfterEjectionConfig.increaseMass) {
        // A heavier pilot on joints that never give tumbles clear of the wreck instead of folding.
        for (auto* body : root->gameObject()->GetComponentsInChildren<Engine::Rigidbody>(false))
            body->SetMass(30.0f);
        for (auto* joint : root->gameObject()->GetComponentsInChildren<Engine::CharacterJoint>(false)) {
            joint->SetBreakForce(Engine::Mathf::Infinity);
            joint->SetBreakTorque(Engine::Mathf::Infinity);
            joint->SetMassScale(1.0f);
            joint->SetConnectedMassScale(1.0f);
            // Thirty-kilo limbs would pull their joints apart on impact: held within half a metre.
            joint->SetEnableProjection(true);
            joint->SetProjectionDistance(EjectedPilotProjectionDistance);
            joint->SetProjectionAngle(EjectedPilotProjectionAngle);
        }
    }
    Transform* top = characterTop.get();
    if (top == nullptr) return;
    for (auto* joint : top->gameObject()->GetComponentsInChildren<Engine::FixedJoint>(false))
        Engine::Object::Destroy(joint);
    // Set off while the pilot rode in the plane; a free pilot lands on the wreck, not through it.
    const int planeLayer = Features::PlaneFlight::Seams::Layers::PLANE();
    const int characterLayer = Features::PlaneFlight::Seams::Layers::CHARACTER();
    if (planeLayer >= 0 && characterLayer >= 0)
        Engine::Physics::IgnoreLayerCollision(planeLayer, characterLayer, false);
    for (auto* collider : top->gameObject()->GetComponentsInChildren<Engine::Collider>(true))
        collider->SetEnabled(true);
    Engine::Debug::Log("[GameplayHandler] the pilot ejected");
}

void GameplayHandler::ToggleCharacterShopButton(bool show) {
    auto* group = characterShopButtonCanvasGroup.get();
    if (group == nullptr) return;
    const bool visible = show && ABConfigsHandler::planeTestConfig.showShop && Shop::WingmanState::IsOwned();
    Game::Utils::LiveOps::PanelState::SetVisible(group, visible);
    group->gameObject()->SetActive(visible);
}

void GameplayHandler::OpenCharacterShop() {
    PlaySound("Popup1");
    fogWasEnabled = Engine::RenderSettings::fog;
    Engine::RenderSettings::fog = false;
    if (auto* shop = characterShopCanvasGroup.get()) {
        shop->SetAlpha(0.0f);
        shop->gameObject()->SetActive(true);
        shop->SetInteractable(true);
        shop->SetBlocksRaycasts(true);
        Tweens::Fade(shop, 1.0f, 0.5f);
    }
    if (auto* camera = characterShopCanvasCamera.get()) camera->SetActive(true);
    if (auto* counter = currencyCounterInCharacterShop.get();
        counter != nullptr && persistentDataManager != nullptr) {
        counter->SetText(persistentDataManager->GemAmount(), false);
        counter->Fade(true);
    }
    if (auto* hud = HUDCanvasGroup.get()) {
        Tweens::Fade(hud, 0.0f, 0.5f);
        hud->SetInteractable(false);
        hud->SetBlocksRaycasts(false);
    }
    if (auto* panel = upgradesPanel.get()) panel->Close();
}

void GameplayHandler::CloseCharacterShop() {
    PlaySound("Cancel1");
    Engine::RenderSettings::fog = fogWasEnabled;
    if (auto* shop = characterShopCanvasGroup.get()) {
        Tweens::Kill(shop);
        Game::Utils::LiveOps::PanelState::SetVisible(shop, false);
        shop->gameObject()->SetActive(false);
    }
    // The shop is opened from the slingshot view: closing goes back to it as it was.
    if (auto* camera = characterShopCanvasCamera.get()) camera->SetActive(false);
}

}  // namespace Game::Handlers
