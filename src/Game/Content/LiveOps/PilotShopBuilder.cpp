/*
 * Builds the wingman shop from code: a preview rig with its own camera, a canvas whose transparent
 * window lies over that camera's picture, a button on the level canvas and an offer card on the
 * home screen. Build runs the steps in a fixed order, since the rig needs the pilot template and
 * the layer name, and the canvas needs the rig's fitter and spawner. The pieces meet in the
 * GameplayHandler, which receives the canvas groups, the rig and the gem counter. The shop, its
 * rig and its button are left inactive, while the offer card is visible from the start.
 */
#include "Game/Content/LiveOps/PilotShopBuilder.h"

#include <memory>

#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Shop/CharacterPreviewRotator.h"
#include "Game/Shop/CharacterPurchaseButton.h"
#include "Game/Shop/DisableRagdoll.h"
#include "Game/Shop/EquipToggleButton.h"
#include "Game/Shop/PlaneShopPreviewSpawner.h"
#include "Game/Shop/PreviewCameraFitter.h"
#include "Game/Shop/WingmanLevelUI.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Utils/CanvasCover.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Primitives.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

namespace Game::Content::LiveOps {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Screens::LayoutElement;
using W = Screens::ScreenWidgets;
namespace UI = Engine::UI;

namespace {

// Opaque, so the level does not show through the bands around the preview; kPanel, with alpha
// 0.85, lets a little through.
const Color kBand(0.1f, 0.14f, 0.28f, 1.0f);
const Color kSky(0.62f, 0.78f, 0.95f, 1.0f);
const Color kGreen(0.3f, 0.75f, 0.35f, 1.0f);
const Color kGold(1.0f, 0.78f, 0.2f, 1.0f);
const Color kGrey(0.45f, 0.47f, 0.55f, 1.0f);
const Color kPanel(0.08f, 0.12f, 0.24f, 0.85f);

// Position and size stay zero, so the anchors alone shape the band: full width, and from bottom to
// top as fractions of the parent's height. Band(0.0f, 0.25f, color) would cover the lowest quarter
// on any resolution.
LayoutElement Band(float bottom, float top, Color color) {
    LayoutElement e = W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, color, 48);
    e.anchorMin = {0.0f, bottom};
    e.anchorMax = {1.0f, top};
    return e;
}

UI::Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size, Color color, const std::string& label, float fontSize) {
    return W::Button(name, parent, W::At(anchor, position, size, color, 48, "UI/RoundedRect"), label,
                     W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), fontSize));
}

UI::Text* TextOf(UI::Button* button) {
    return button->gameObject()->GetComponentInChildren<UI::Text>();
}

// Leaves an existing layer of that name alone, whatever its number, and never renames a slot that
// already has another name. In that second case the name stays unknown, which is why BuildPreview
// looks it up again and handles a negative result.
void EnsurePreviewLayer() {
    if (Engine::LayerMask::NameToLayer(PilotShopBuilder::PreviewLayerName) >= 0) return;
    if (Engine::LayerMask::LayerToName(PilotShopBuilder::PreviewLayer).empty())
        Engine::LayerMask::SetLayerName(PilotShopBuilder::PreviewLayer, PilotShopBuilder::PreviewLayerName);
}

/// A block figure in a flight suit, standing, with a still "Stand Up" pose its animator holds.
GameObject* BuildStandingPilot() {
    // Template factory: it returns a fresh root for the registry, with the figure's parts as
    // direct children. Their names matter, because the animation curve finds its target by name.
    GameObject* root = GameObject::Create("StandingPilot");
    auto suit = Engine::Material::Create(Color(0.2f, 0.42f, 0.85f), Engine::ShadingModel::Lit, "PilotSuit");
    auto skin = Engine::Material::Create(Color(1.0f, 0.8f, 0.64f), Engine::ShadingModel::Lit, "PilotSkin");
    auto helmet =
        Engine::Material::Create(Color(0.95f, 0.3f, 0.2f), Engine::ShadingModel::Lit, "PilotHelmet");
    struct Part {
        const char* name;
        Vector3 at;
        Vector3 size;
        std::shared_ptr<Engine::Material> material;
    };
    // Positions are cube centres, so the feet rest at the root's origin: a leg centred at 0.2 with
    // height 0.4 spans 0 to 0.4. The body overlaps it slightly, from 0.39 to 0.73, and the helmet
    // ends at 0.97. Changing one height means moving the parts above it, or a gap opens.
    const Part parts[] = {
        {"LegL", {-0.08f, 0.2f, 0}, {0.1f, 0.4f, 0.1f}, suit},
        {"LegR", {0.08f, 0.2f, 0}, {0.1f, 0.4f, 0.1f}, suit},
        {"Body", {0, 0.56f, 0}, {0.3f, 0.34f, 0.18f}, suit},
        {"ArmL", {-0.2f, 0.54f, 0}, {0.07f, 0.32f, 0.07f}, suit},
        {"ArmR", {0.2f, 0.54f, 0}, {0.07f, 0.32f, 0.07f}, suit},
        {"Head", {0, 0.85f, 0}, {0.2f, 0.2f, 0.2f}, skin},
        {"Helmet", {0, 0.92f, 0}, {0.22f, 0.1f, 0.22f}, helmet},
    };
    for (const Part& p : parts) {
        GameObject* go = Engine::Primitives::CreateWithMesh(
            p.name, Engine::Primitives::SharedMesh(Engine::PrimitiveType::Cube), p.material,
            root->transform());
        go->transform()->SetLocalPosition(p.at);
        go->transform()->SetLocalScale(p.size);
        // Kinematic and without gravity, so the separate blocks stay where they are placed or
        // animated instead of falling apart.
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    auto stand = std::make_shared<Engine::AnimationClip>();
    stand->wrapMode = Engine::WrapMode::Loop;
    // The path must match the "ArmR" part above. The arm goes from 150 to 170 degrees and back
    // within 0.8 seconds; the first and last keys are equal, so the loop has no jump.
    stand->SetCurve("ArmR", Engine::AnimatedProperty::LocalEulerZ,
                    Engine::AnimationCurve({{0.0f, 150.0f}, {0.4f, 170.0f}, {0.8f, 150.0f}}));
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Stand Up", stand);
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    auto* pose = root->AddComponent<Shop::DisableRagdoll>();
    pose->animator = animator;
    pose->enableRagdoll = false;
    return root;
}

// Carries what BuildShop needs from BuildPreview. The pointers are plain references to objects in
// the scene; this struct does not own them.
struct Preview {
    GameObject* rig = nullptr;
    Shop::PreviewCameraFitter* fitter = nullptr;
    Shop::PlaneShopPreviewSpawner* spawner = nullptr;
};

/// The preview camera and the spawner, under one root the handler switches with the shop.
Preview BuildPreview(Handlers::GameplayHandler& handler) {
    Preview preview;
    preview.rig = GameObject::Create("PilotShopPreview");
    preview.rig->transform()->SetPosition({0.0f, PilotShopBuilder::PreviewDepth, 0.0f});
    GameObject* cameraObject = GameObject::Create("PilotShopCamera", preview.rig->transform());
    cameraObject->transform()->SetLocalEulerAngles({12.0f, -90.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kSky;
    camera->depth = 10.0f;
    camera->renderShadows = false;
    // The rectangle takes a height, not a top edge, hence the subtraction: a window from 0.3 to
    // 0.8 would need 0.5. BuildShop places PreviewWindow with the same two constants, so picture
    // and drag area stay aligned.
    camera->rect = {0.0f, PilotShopBuilder::WindowBottom, 1.0f,
                    PilotShopBuilder::WindowTop - PilotShopBuilder::WindowBottom};
    const int layer = Engine::LayerMask::NameToLayer(PilotShopBuilder::PreviewLayerName);
    // The mask has one bit per layer, so layer 8 would give 256 and the camera would draw that
    // layer alone. Without the named layer the default mask stays, as shifting by a negative
    // number is undefined.
    if (layer >= 0) camera->cullingMask = 1u << static_cast<unsigned>(layer);
    preview.fitter = cameraObject->AddComponent<Shop::PreviewCameraFitter>();

    GameObject* spawnerObject = GameObject::Create("PreviewRoot", preview.rig->transform());
    preview.spawner = spawnerObject->AddComponent<Shop::PlaneShopPreviewSpawner>();
    preview.spawner->fitter = preview.fitter;
    preview.spawner->outsideCharacterTemplate = Engine::Template(PilotShopBuilder::StandingPilotTemplate);
    // In front of the plane, feet level with its wheels.
    preview.spawner->outsideLocalOffset = {1.7f, -0.5f, -1.1f};
    preview.spawner->outsideLocalEuler = {0.0f, 70.0f, 0.0f};
    preview.spawner->outsideScaleMul = 1.4f;
    // The lambda is stored in the spawner and may be called much later, so it keeps a Ref and
    // checks it instead of holding the bare reference. Without a handler it answers with an empty
    // name.
    Engine::Ref<Handlers::GameplayHandler> owner(&handler);
    preview.spawner->currentPlaneTemplate = [owner] {
        const Handlers::GameplayHandler* h = owner.get();
        return h != nullptr ? h->CurrentPlaneTemplateName() : std::string();
    };
    preview.rig->SetActive(false);
    return preview;
}

// Rows hang from the band's top edge and run downwards. With centred pivots the progress bar at
// -160 spans -136 to -184, the text at -230 spans -195 to -265, and the button starts at -270, so
// there is little room to enlarge a row without moving those below.
void BuildLevelDisplay(Transform* band, Shop::WingmanLevelUI* display) {
    display->levelText =
        W::Label("WingmanLevel", band, W::At({0.5f, 1.0f}, {0, -70}, {800, 90}, kGold, 72), "Level 1");
    UI::RectTransform* track =
        W::Panel("WingmanProgress", band,
                 W::At({0.5f, 1.0f}, {0, -160}, {760, 48}, kPanel, 48, "UI/RoundedRect"))
            ->rectTransform();
    UI::RectTransform* fillArea = W::Stretch("FillArea", track);
    LayoutElement fillShape = W::At({0.0f, 0.5f}, {0, 0}, {0, 0}, kGreen, 48, "UI/RoundedRect");
    // Both anchors sit on the left edge, so the fill starts with no width but full height, and the
    // slider stretches it through SetFillRect. A quarter of the progress is 190 of the track's 760
    // units.
    fillShape.anchorMin = {0.0f, 0.0f};
    fillShape.anchorMax = {0.0f, 1.0f};
    UI::Image* fill = W::Panel("Fill", fillArea, fillShape);
    auto* slider = track->gameObject()->AddComponent<UI::Slider>();
    slider->SetFillRect(fill->rectTransform());
    // The bar only displays progress; a drag on it must not change the value.
    slider->SetInteractable(false);
    display->progressSlider = slider;
    display->progressText = W::Label("WingmanProgressText", band,
                                     W::At({0.5f, 1.0f}, {0, -230}, {800, 70}, Color::white(), 48), "");
    UI::Button* levelUp =
        MakeButton("LevelUpButton", band, {0.5f, 1.0f}, {0, -330}, {520, 120}, kGold, "LEVEL UP  1 gem", 52);
    display->levelUpButton = levelUp;
    levelUp->gameObject()->SetActive(false);
}

// Expects a finished preview: the fitter and spawner are used without null checks. The handler's
// fields are filled here as the widgets come into being.
void BuildShop(Handlers::GameplayHandler& handler, const Preview& preview) {
    GameObject* canvas = W::Canvas("PilotShopCanvas", PilotShopBuilder::SortingOrder);
    auto* group = canvas->AddComponent<UI::CanvasGroup>();
    canvas->AddComponent<Game::UI::Utils::CanvasCover>();
    // Nothing behind the shop takes a tap while it is open: the bands and the window cover all.
    W::Panel("TopBand", canvas->transform(), Band(PilotShopBuilder::WindowTop, 1.0f, kBand));
    W::Panel("BottomBand", canvas->transform(), Band(0.0f, PilotShopBuilder::WindowBottom, kBand));
    // Fully transparent, so the preview camera's picture shows through, yet the image still
    // receives the drags for the rotator.
    UI::Image* window =
        W::Panel("PreviewWindow", canvas->transform(),
                 Band(PilotShopBuilder::WindowBottom, PilotShopBuilder::WindowTop, Color(0, 0, 0, 0)));
    auto* rotator = window->gameObject()->AddComponent<Shop::CharacterPreviewRotator>();
    rotator->fitter = preview.fitter;
    // This link is made here and not in BuildPreview because the rotator sits on the window, which
    // did not exist then.
    preview.spawner->rotator = rotator;
    W::Label("DragHint", window->transform(), W::At({0.5f, 0.0f}, {0, 50}, {800, 60}, Color::white(), 40),
             "Drag to turn");

    // Found by the name given above; renaming the panel without changing this line would leave the
    // title and the gem counter without a parent.
    Transform* top = canvas->transform()->Find("TopBand");
    W::Label("Title", top, W::At({0.5f, 0.5f}, {0, -20}, {700, 110}, Color::white(), 80), "YOUR WINGMAN");
    UI::RectTransform* gems = W::Rect("GemCounter", top, W::At({0.0f, 1.0f}, {190, -80}, {300, 100}));
    auto* counter = gems->gameObject()->AddComponent<Game::UI::CurrencyCounters::CurrencyCounter>();
    counter->canvasGroup = gems->gameObject()->AddComponent<UI::CanvasGroup>();
    W::Panel("GemIcon", gems, W::At({0.0f, 0.5f}, {50, 0}, {90, 90}, Color::white(), 48, "Game/Gem"))
        ->raycastTarget = false;
    counter->text =
        W::Label("GemText", gems, W::At({0.5f, 0.5f}, {40, 0}, {200, 80}, Color::white(), 56), "0");
    UI::Button* close = MakeButton("CloseButton", top, {1.0f, 1.0f}, {-90, -80}, {120, 120}, kGrey, "X", 64);
    // The close button has its own group, so the handler can treat it separately from the rest of
    // the shop.
    handler.closeCharacterShopButtonCanvasGroup = close->gameObject()->AddComponent<UI::CanvasGroup>();

    Transform* bottom = canvas->transform()->Find("BottomBand");
    auto* display = canvas->AddComponent<Shop::WingmanLevelUI>();
    BuildLevelDisplay(bottom, display);
    // The chain ends in AddComponent, so equip is the toggle component; the button and image wired
    // below are its siblings on the same object.
    auto* equip = MakeButton("EquipButton", bottom, {0.5f, 0.0f}, {0, 150}, {520, 140}, kGreen, "Equip", 64)
                      ->gameObject()
                      ->AddComponent<Shop::EquipToggleButton>();
    equip->label = TextOf(equip->GetComponent<UI::Button>());
    equip->buttonImage = equip->GetComponent<UI::Image>();
    equip->skillText = W::Label("SkillText", bottom, W::At({0.5f, 0.0f}, {0, 290}, {900, 70}, kGold, 50),
                                "OFFLINE EARNINGS ON");

    handler.characterShopCanvasGroup = group;
    // The field receives the whole rig rather than just the camera object, so switching it also
    // switches the spawner and the models beneath it.
    handler.characterShopCanvasCamera = preview.rig;
    handler.currencyCounterInCharacterShop = counter;
    // The shop starts closed in two ways, transparent and inactive, so opening it takes both
    // activating the canvas and raising the group's alpha.
    group->SetAlpha(0.0f);
    canvas->SetActive(false);
}

/// The pilot-shop button of the slingshot view, under the back button.
void BuildShopButton(Handlers::GameplayHandler& handler, Transform* levelCanvas) {
    UI::Button* button =
        MakeButton("PilotShopButton", levelCanvas, {0.0f, 1.0f}, {150, -220}, {220, 110}, kGold, "Pilot", 50);
    handler.characterShopButtonCanvasGroup = button->gameObject()->AddComponent<UI::CanvasGroup>();
    // Starts hidden; the handler reaches it through the canvas group assigned above.
    button->gameObject()->SetActive(false);
}

/// The home screen's wingman offer, until the wingman is bought.
void BuildOffer(Transform* hud) {
    UI::Image* card = W::Panel("WingmanOffer", hud,
                               W::At({0.0f, 0.5f}, {160, 120}, {290, 330}, kPanel, 48, "UI/RoundedRect"));
    W::Label("OfferTitle", card->transform(), W::At({0.5f, 1.0f}, {0, -40}, {250, 56}, kGold, 40), "WINGMAN");
    W::Label("OfferText", card->transform(), W::At({0.5f, 1.0f}, {0, -95}, {280, 40}, Color::white(), 26),
             "Earns coins");
    W::Label("OfferText2", card->transform(), W::At({0.5f, 1.0f}, {0, -130}, {280, 40}, Color::white(), 26),
             "while you're away");
    UI::Button* buy =
        MakeButton("BuyWingman", card->transform(), {0.5f, 0.0f}, {0, 70}, {210, 100}, kGreen, "3", 50);
    // The icon lies on top of the buy button, so it must not catch raycasts, or taps on the gem
    // would miss the button.
    W::Panel("GemIcon", buy->transform(),
             W::At({0.5f, 0.5f}, {55, 0}, {60, 60}, Color::white(), 48, "Game/Gem"))
        ->raycastTarget = false;
    // Moves the price left to make room for the gem, which spans 25 to 85 from the centre of a
    // button whose right edge is at 105.
    TextOf(buy)->rectTransform()->SetAnchoredPosition({-25, 0});
    auto* purchase = buy->gameObject()->AddComponent<Shop::CharacterPurchaseButton>();
    purchase->button = buy;
    // Lists the whole card, not just the button, so the title and texts disappear with it after
    // the purchase.
    purchase->disableOnPurchase.emplace_back(card->gameObject());
}

}  // namespace

void PilotShopBuilder::RegisterTemplates() {
    // The check makes repeated calls harmless, as Build calls this each time it runs.
    if (!Engine::Templates::IsRegistered(StandingPilotTemplate))
        Engine::Templates::Register(StandingPilotTemplate, BuildStandingPilot);
}

void PilotShopBuilder::Build(Handlers::GameplayHandler& handler, Transform* levelCanvas, Transform* hud) {
    // The template and the layer name come first, because BuildPreview looks up both by name.
    RegisterTemplates();
    EnsurePreviewLayer();
    // Lives until the end of Build and so spans all the steps below, in which components are added
    // first and have their fields wired afterwards.
    Engine::ActivationBatch batch;
    const Preview preview = BuildPreview(handler);
    BuildShop(handler, preview);
    BuildShopButton(handler, levelCanvas);
    // The HUD is optional: without one the shop and its button are still built, and just the offer
    // card is left out.
    if (hud != nullptr) BuildOffer(hud);
}

}  // namespace Game::Content::LiveOps
