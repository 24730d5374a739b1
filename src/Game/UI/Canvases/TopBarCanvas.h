#pragma once
// TopBarCanvas: the strip above the play area with the wallet counters. It fades out when a
// launch is lined up (Launch) and back in on the upgrade screen (Idle), and brings the counters
// back into view when a flight ends (crash report or finish line): canvasCurrencies is not under
// canvasTopBar, so the counters can show while the bar is away. On a new player's first attempt
// (FirstLaunchMenus) it stays hidden until the launch, so tap to fly shows alone.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/GameStates/GameState.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::UI::Canvases {

class TopBarCanvas : public Engine::Clonable<TopBarCanvas, Core::GameBehaviour>,
                     public Core::IEventSubscriberDeclarator,
                     public Engine::IInjectable {
public:
    static constexpr float BarFadeSeconds = 0.25f;
    static constexpr float CurrenciesFadeSeconds = 0.5f;

    Engine::Ref<Engine::UI::CanvasGroup> canvasTopBar;
    Engine::Ref<Engine::UI::CanvasGroup> canvasCurrencies;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    void Show();
    void Hide();
    void ShowCurrencies();
    void FadeCurrencies(bool on);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    void OnPlaneReachedFinishLine(int distance);
    void OnCrashDistance(Engine::BigInteger distance, float normalized, bool record);

    bool _subscribed = false;
};

}  // namespace Game::UI::Canvases
