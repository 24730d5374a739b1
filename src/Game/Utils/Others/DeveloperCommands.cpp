/*
 * Runs developer commands that reach it by two routes: debug menu buttons, through static events
 * subscribed while the component is enabled, and keys polled in Update, which are only passed on
 * as events. The injected managers may be null, and the commands that use them check first.
 */
#include "Game/Utils/Others/DeveloperCommands.h"

#include <cmath>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/UI/Buttons/Others/DebugMenuButtons.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Input.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"

namespace Game::Utils::Others {

using UI::Buttons::Others::DebugMenuGetCoinsButton;
using UI::Buttons::Others::ToggleTimescaleButton;

// This equals (2^53 - 1) x 2^971, a number with all 53 significant bits set. It therefore converts
// to a double exactly, whereas 2^1024 itself would be out of range.
Engine::BigInteger DeveloperCommands::LotsOfCoins() {
    return Engine::BigInteger::Pow(Engine::BigInteger(2), 1024) -
           Engine::BigInteger::Pow(Engine::BigInteger(2), 971);
}

void DeveloperCommands::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    transitionsManager = resolver.Resolve<Managers::Transitions::ITransitionsManager>();
}

void DeveloperCommands::OnEnable() {
    GameBehaviour::OnEnable();
    _subscriptions.push_back(DebugMenuGetCoinsButton::onPressed.Subscribe([this] { GetLotsOfCoins(); }));
    _subscriptions.push_back(ToggleTimescaleButton::onPressed.Subscribe([this] { ToggleTimeScale(); }));
}

void DeveloperCommands::OnDisable() {
    // The button events are static and their handlers capture this, so the subscriptions must not
    // outlast the enabled state; OnEnable makes new ones.
    _subscriptions.clear();
    GameBehaviour::OnDisable();
}

void DeveloperCommands::GetLotsOfCoins() {
    AddCurrency(LotsOfCoins());
}

void DeveloperCommands::AddCurrency(const Engine::BigInteger& amount) {
    if (persistentDataManager != nullptr) persistentDataManager->AddCoinsAmount(amount, true);
}

void DeveloperCommands::ToggleTimeScale() {
    // Any scale other than about 1 goes back to 1, so 10 and 0 both become 1; the tolerance
    // absorbs float rounding.
    const float scale = std::fabs(Engine::Time::timeScale() - 1.0f) <= 0.001f ? 10.0f : 1.0f;
    Engine::Time::SetTimeScale(scale);
    Engine::Debug::Log("[DeveloperCommands] time scale " + std::to_string(static_cast<int>(scale)));
}

void DeveloperCommands::Update() {
    // This gate covers the keys only; the debug menu buttons work regardless.
    if (!keysEnabled) return;
    using Engine::Input;
    using Engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) onPressedLeftArrow.Invoke();
    if (Input::GetKeyDown(KeyCode::RightArrow)) onPressedRightArrow.Invoke();
    if (Input::GetKeyDown(KeyCode::U)) onPressedU.Invoke();
    if (Input::GetKeyDown(KeyCode::F)) onPressedF.Invoke();
    if (Input::GetKeyDown(KeyCode::A)) onPressedA.Invoke();
}

void DeveloperCommands::OnPressedM() {
    StartRoutine(BackFromVipLevelRoutine());
}

Engine::Routine DeveloperCommands::BackFromVipLevelRoutine() {
    // The level change waits for the transition to finish; without a transitions manager it
    // follows at once.
    if (transitionsManager != nullptr) co_await transitionsManager->PlayTransitionOutRoutine(0.5f);
    if (scenesManager == nullptr) co_return;
    // With no remembered level, no level is loaded.
    if (auto level = scenesManager->LevelBeforeEnteringVIPLevelLevelData()) scenesManager->GoToLevel(level);
}

}  // namespace Game::Utils::Others
