/*
 * Makes a message window from a template, or fills one that exists, and takes it down when OK is
 * pressed. Create and Setup both set the message before the punch starts, but only Setup stores a
 * close callback. The _closed flag makes the OK path run once per window.
 */
#include "Game/UI/Canvases/ConfirmationWindowCanvas.h"

#include "Game/Core/DI/DiResolver.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"

namespace Game::UI::Canvases {

ConfirmationWindowCanvas* ConfirmationWindowCanvas::Create(const Engine::Template& windowTemplate,
                                                           const std::string& message) {
    Engine::GameObject* go = Engine::Templates::Instantiate(windowTemplate.name(), nullptr, false);
    if (go == nullptr) return nullptr;
    auto* window = go->GetComponentInChildren<ConfirmationWindowCanvas>(true);
    if (window == nullptr) {
        Engine::Debug::LogError("[ConfirmationWindowCanvas] the template has no confirmation window");
        // The instance already exists here, so it is removed before the null return; the caller
        // gets no pointer with which to do it.
        Engine::Object::Destroy(go);
        return nullptr;
    }
    window->SetMessage(message);
    window->ShowWindow();
    return window;
}

void ConfirmationWindowCanvas::Setup(const std::string& message, std::function<void()> onClosed) {
    _onClosed = std::move(onClosed);
    SetMessage(message);
    ShowWindow();
}

void ConfirmationWindowCanvas::SetMessage(const std::string& message) {
    if (Engine::UI::Text* text = messageText.get()) text->SetText(message);
}

void ConfirmationWindowCanvas::ShowWindow() {
    Engine::Transform* t = windowObject ? windowObject->transform() : transform();
    Utils::Others::Extensions::DoPunchSequence(t, 0.25f, 0.2f);
}

void ConfirmationWindowCanvas::OnPressedOkButton() {
    // A second press that arrives before the object is gone must not change the game state again.
    if (_closed) return;
    _closed = true;
    using Core::GameStates::GameState;
    if (auto* machine = Core::DI::DiResolver::Resolve<Core::GameStates::IGameStateMachine>())
        if (machine->Is(GameState::Paused)) machine->ChangeState(GameState::InFlight);
    // Moved to a local because the callback must outlive the member once the window is destroyed.
    // It is called last, after the state change and the removal.
    std::function<void()> onClosed = std::move(_onClosed);
    Engine::Object::Destroy(gameObject());
    if (onClosed) onClosed();
}

void ConfirmationWindowCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(windowObject);
    map.Remap(messageText);
    // A clone starts open and without a callback, so the original's callback is not run a second
    // time through the copy.
    _onClosed = nullptr;
    _closed = false;
}

}  // namespace Game::UI::Canvases
