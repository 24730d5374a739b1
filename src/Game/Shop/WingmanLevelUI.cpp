/*
 * Shows the wingman's level and progress and lets the player buy the next level. Refresh does the
 * display work: it reads a fresh snapshot through Read, then sets the slider, texts and button. It
 * runs when the view is enabled, on each progress signal and after each press. A press goes
 * through TryLevelUp, which picks its source the same way Read does, and ends in success or deny
 * effects. Awake must run before those effects, because it stores the resting colours that they
 * start from and that OnDisable puts back.
 */
#include "Game/Shop/WingmanLevelUI.h"

#include <algorithm>

#include "Game/Handlers/GameplayHandler.h"
#include "Game/Handlers/WingmanProgression.h"
#include "Game/Shop/WingmanEffects.h"
#include "Game/Shop/WingmanState.h"
#include "Game/Signals/WingmanProgressChangedSignal.h"
#include "Game/Utils/Others/Constants.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

namespace Game::Shop {

namespace {

std::string Thousands(int value) {
    // The cast widens to long long before negating, since the lowest int has no positive int
    // counterpart.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits left is a multiple of three. For 1234567
        // that is before index 1 (six left) and index 4 (three left), giving 1,234,567; i > 0
        // prevents a leading comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    // The sign is added after grouping so it never counts as a digit: -1234 becomes -1,234.
    return value < 0 ? "-" + out : out;
}

using Signal = Signals::WingmanProgressChangedSignal;

}  // namespace

std::string WingmanLevelUI::ProgressText(int progress, int goal) {
    return Thousands(progress) + " / " + Thousands(goal) + " m";
}

void WingmanLevelUI::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

// Stores the images and their colours before any flash can tint them. A missing slider, fill or
// button leaves its reference empty, and later code skips it.
void WingmanLevelUI::Awake() {
    GameBehaviour::Awake();
    if (auto* slider = progressSlider.get())
        if (auto* fill = slider->fillRect()) _fill = fill->GetComponent<Engine::UI::Image>();
    if (auto* fill = _fill.get()) _fillColor = fill->color();
    if (auto* button = levelUpButton.get()) _buttonImage = button->GetComponent<Engine::UI::Image>();
    if (auto* image = _buttonImage.get()) _buttonColor = image->color();
}

// Called from both Start and OnEnable; the stored id makes the second call do nothing, so one
// signal causes one refresh.
void WingmanLevelUI::Listen() {
    if (!_listener)
        _listener = Halvorn::SignalHub::SignalHub::Get<Signal>().AddListener(this, [this] { Refresh(); });
}

void WingmanLevelUI::Start() {
    GameBehaviour::Start();
    Listen();
}

void WingmanLevelUI::OnEnable() {
    GameBehaviour::OnEnable();
    Listen();
    if (auto* button = levelUpButton.get()) button->onClick.Subscribe(this, [this] { OnPressLevelUp(); });
    Refresh();
}

void WingmanLevelUI::OnDisable() {
    // The listener captures this, so it is removed while the view is disabled. Clearing the id
    // lets the next OnEnable register again.
    if (_listener) Halvorn::SignalHub::SignalHub::Get<Signal>().RemoveListener(*_listener);
    _listener.reset();
    if (auto* button = levelUpButton.get()) button->onClick.Unsubscribe(this);
    RestoreColors();
    GameBehaviour::OnDisable();
}

// The flashes stop before the colours are written, otherwise a running flash could tint the images
// again.
void WingmanLevelUI::RestoreColors() {
    StopRoutine(_fillFlash);
    StopRoutine(_buttonFlash);
    if (auto* fill = _fill.get()) fill->SetColor(_fillColor);
    if (auto* image = _buttonImage.get()) image->SetColor(_buttonColor);
}

// An assigned wingman takes precedence over the scene's handler. The handler is searched for only
// while the reference is empty, so it may appear later than this view. On false, values is left
// untouched.
bool WingmanLevelUI::Read(Values& values) {
    if (wingman != nullptr) {
        values = {wingman->Wing_GetLevel(), wingman->Wing_GetGoal(), wingman->Wing_GetProgress()};
        return true;
    }
    if (!_handler) _handler = Handlers::GameplayHandler::FindInScene();
    auto* handler = _handler.get();
    if (handler == nullptr) return false;
    values = {handler->Wing_GetLevel(), handler->Wing_GetGoal(), handler->Wing_GetProgress()};
    return true;
}

bool WingmanLevelUI::TryLevelUp() {
    if (wingman != nullptr) return wingman->Wing_TryLevelUp(gemCostPerLevel);
    if (!_handler) _handler = Handlers::GameplayHandler::FindInScene();
    auto* handler = _handler.get();
    return handler != nullptr && handler->Wing_TryLevelUp(gemCostPerLevel);
}

void WingmanLevelUI::Refresh() {
    Values v;
    if (!Read(v)) return;
    // A goal below 1 gives an empty bar and avoids dividing by zero. Otherwise the ratio is
    // clamped: 750 of 1000 gives 0.75 and 1200 of 1000 gives 1, while the text still shows the
    // full 1,200.
    float fraction =
        v.goal < 1 ? 0.0f
                   : std::clamp(static_cast<float>(v.progress) / static_cast<float>(v.goal), 0.0f, 1.0f);
    if (auto* slider = progressSlider.get()) slider->SetValue(fraction);
    if (auto* text = levelText.get()) text->SetText("Level " + std::to_string(v.level));
    if (auto* text = progressText.get()) text->SetText(ProgressText(v.progress, v.goal));
    const bool canShow = WingmanState::IsOwned() && v.progress >= v.goal;
    if (auto* button = levelUpButton.get()) {
        button->gameObject()->SetActive(canShow);
        button->SetInteractable(canShow);
        // The pop plays only on the change from not ready to ready, so repeated refreshes while
        // the button stays visible don't restart it.
        if (canShow && !_lastCanShow && gameObject()->activeInHierarchy()) {
            StopRoutine(_buttonPop);
            _buttonPop =
                StartRoutine(WingmanEffects::Punch(button->transform(), Engine::Vector3::one(), 1.08f, 0.2f));
        }
    }
    // Stored even when there is no button, so LevelUpShown reports the condition itself.
    _lastCanShow = canShow;
}

void WingmanLevelUI::OnPressLevelUp() {
    if (TryLevelUp()) {
        // Raised only after the level-up went through, so a refused press leaves the offline
        // earnings unchanged.
        Handlers::WingmanProgression::RaiseOfflineEarningsMultiplier();
        PlaySuccessFX();
    } else {
        PlayDenyFX();
    }
    Refresh();
}

void WingmanLevelUI::PlaySuccessFX() {
    if (audioManager != nullptr) audioManager->PlaySound(Utils::Others::Constants::Audio::UI_BALLOON_POP);
    // The sound comes before this check and plays even when the view is inactive; the animations
    // need an active object to run their routines.
    if (!gameObject()->activeInHierarchy()) return;
    if (auto* text = levelText.get()) {
        StopRoutine(_levelPunch);
        _levelPunch = StartRoutine(
            WingmanEffects::Punch(text->transform(), Engine::Vector3::one(), punchScale, punchDuration));
    }
    if (auto* fill = _fill.get()) {
        StopRoutine(_fillPunch);
        _fillPunch = StartRoutine(
            WingmanEffects::Punch(fill->transform(), Engine::Vector3::one(), punchScale, punchDuration));
        StopRoutine(_fillFlash);
        // Stopping a flash midway can leave the fill tinted, so the resting colour is restored
        // before the next one starts.
        fill->SetColor(_fillColor);
        _fillFlash = StartRoutine(WingmanEffects::Flash(fill, _fillColor, progressFlashColor, flashDuration));
    }
}

void WingmanLevelUI::PlayDenyFX() {
    if (audioManager != nullptr) audioManager->PlaySound(Utils::Others::Constants::Audio::UI_CANCEL);
    if (!gameObject()->activeInHierarchy()) return;
    auto* button = levelUpButton.get();
    if (button == nullptr) return;
    if (auto* rect = button->GetComponent<Engine::UI::RectTransform>()) {
        StopRoutine(_buttonShake);
        _buttonShake = StartRoutine(
            WingmanEffects::Shake(rect, rect->anchoredPosition(), shakeMagnitude, shakeDuration));
    }
    if (auto* image = _buttonImage.get()) {
        StopRoutine(_buttonFlash);
        // Same reset as for the fill: quick repeated presses each flash from the resting colour.
        image->SetColor(_buttonColor);
        _buttonFlash =
            StartRoutine(WingmanEffects::Flash(image, _buttonColor, denyFlashColor, flashDuration));
    }
}

}  // namespace Game::Shop
