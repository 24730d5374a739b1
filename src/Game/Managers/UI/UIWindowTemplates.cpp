#include "Game/Managers/UI/UIWindowTemplates.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/Camera.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/Text.h"

namespace Game::Managers::UI {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using namespace Engine::UI;

RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Set(anchorMin, anchorMax, pivot, position, size);
    return rt;
}

RectTransform* Stretch(const std::string& name, Engine::Transform* parent) {
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<GraphicRaycaster>();
    return go;
}

Text* MakeLabel(RectTransform* rt, const std::string& text, float size) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->raycastTarget = false;
    return label;
}

GameObject* BuildProgressBarWindow() {
    GameObject* root = MakeCanvas("ProgressBarWindowCanvas", UIWindowTemplates::ProgressBarSortingOrder);
    auto* cover = Stretch("Cover", root->transform())->gameObject()->AddComponent<Image>();
    cover->SetColor(Color(0.09f, 0.13f, 0.22f, 1.0f));
    auto* window = root->AddComponent<DefaultProgressBarWindow>();
    RectTransform* back = MakeRect("Bar", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, -200}, {window->fullWidth, 48});
    back->gameObject()->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.2f));
    RectTransform* fill = MakeRect("Fill", back, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>()->SetColor(Color(1.0f, 0.78f, 0.2f, 1.0f));
    RectTransform* label = MakeRect("Percentage", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0, -120}, {400, 80});
    window->fill = fill;
    window->label = MakeLabel(label, "0%", 56);
    window->SetPercentage(0.0f);
    return root;
}

GameObject* BuildConfirmationWindow() {
    GameObject* root = MakeCanvas("ConfirmationWindowCanvas", UIWindowTemplates::ConfirmationSortingOrder);
    Stretch("Dim", root->transform())->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
    RectTransform* panel =
        MakeRect("Panel", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 520});
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(0.97f, 0.95f, 0.9f, 1.0f));
    RectTransform* message = MakeRect("Message", panel, {0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -60});
    auto* window = root->AddComponent<DefaultConfirmationWindow>();
    window->messageText = MakeLabel(message, "", 48);
    window->messageText->SetColor(Color(0.15f, 0.15f, 0.2f, 1.0f));
    window->messageText->SetEnableWordWrapping(true);
    RectTransform* ok = MakeRect("OkButton", panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {320, 120});
    ok->gameObject()->AddComponent<Image>()->SetColor(Color(0.3f, 0.75f, 0.35f, 1.0f));
    auto* button = ok->gameObject()->AddComponent<Button>();
    RectTransform* okLabel = Stretch("Label", ok);
    MakeLabel(okLabel, "OK", 56);
    Engine::Ref<DefaultConfirmationWindow> ref(window);
    button->onClick.Subscribe(window, [ref] {
        if (auto* w = ref.get()) w->Close();
    });
    return root;
}

GameObject* BuildGetCurrencySequence() {
    GameObject* root =
        MakeCanvas("GetCurrencySequenceCanvas", UIWindowTemplates::ConfirmationSortingOrder - 10);
    root->AddComponent<DefaultGetCurrencySequence>();
    return root;
}

}  // namespace

void DefaultProgressBarWindow::SetPercentage(float percentage) {
    _percentage = Engine::Mathf::Clamp01(percentage);
    if (RectTransform* bar = fill.get()) bar->SetSizeDelta({fullWidth * _percentage, 0.0f});
    if (Text* text = label.get())
        text->SetText(std::to_string(static_cast<int>(_percentage * 100.0f + 1e-4f)) + "%");
}

void DefaultConfirmationWindow::Setup(const std::string& message, std::function<void()> onClosed) {
    if (Text* text = messageText.get()) text->SetText(message);
    _onClosed = std::move(onClosed);
    transform()->SetLocalScale(Engine::Vector3(0.8f, 0.8f, 1.0f));
    Engine::Tweening::Tweens::Scale(transform(), 1.0f, 0.2f)
        .SetEase(Engine::Tweening::Ease::OutBack)
        .SetUpdate(true);
}

void DefaultConfirmationWindow::Close() {
    if (_closed) return;
    _closed = true;
    std::function<void()> onClosed = std::move(_onClosed);
    Engine::Object::Destroy(gameObject());
    if (onClosed) onClosed();
}

Engine::Routine DefaultGetCurrencySequence::DoGetCurrencySequenceRoutine(
    Engine::Template currencyIconTemplate, Engine::BigInteger currencyAmount,
    Engine::Vector3 worldMoveToPosition, bool) {
    const int64_t amount = std::max<int64_t>(0, currencyAmount.ToInt64());
    const int icons = static_cast<int>(std::min<int64_t>(amount, maxIcons));
    Vector2 target(540.0f, 1800.0f);
    if (Engine::Camera* camera = Engine::Camera::main())
        target = RectTransformUtility::WorldToScreenPoint(camera, worldMoveToPosition);
    Engine::Tweening::Tween last;
    for (int i = 0; i < icons; ++i) {
        GameObject* icon = Engine::Templates::Instantiate(currencyIconTemplate.name(), transform(), false);
        if (icon == nullptr) break;
        auto* rt = icon->GetComponent<RectTransform>();
        Engine::Transform* t = rt != nullptr ? static_cast<Engine::Transform*>(rt) : icon->transform();
        t->SetPosition(Engine::Vector3(540.0f + 30.0f * static_cast<float>(i - icons / 2), 960.0f, 0.0f));
        last = Engine::Tweening::Tweens::Move(t, Engine::Vector3(target.x, target.y, 0.0f), flySeconds)
                   .SetEase(Engine::Tweening::Ease::InBack)
                   .SetDelay(0.05f * static_cast<float>(i))
                   .SetUpdate(true);
    }
    if (last) co_await last.WaitForCompletion();
    Engine::Object::Destroy(gameObject());
}

void UIWindowTemplates::Register() {
    if (!Engine::Templates::IsRegistered(ConfirmationWindow))
        Engine::Templates::Register(ConfirmationWindow, BuildConfirmationWindow);
    if (!Engine::Templates::IsRegistered(ProgressBarWindow))
        Engine::Templates::Register(ProgressBarWindow, BuildProgressBarWindow);
    if (!Engine::Templates::IsRegistered(GetCurrencySequence))
        Engine::Templates::Register(GetCurrencySequence, BuildGetCurrencySequence);
}

}  // namespace Game::Managers::UI
