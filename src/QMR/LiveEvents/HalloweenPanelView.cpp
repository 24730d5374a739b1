/*
 * Drives a seasonal event's intro from a one-time offer to the event level. Start hides the panel
 * and queues it if the current event key is not marked yet; it is opened through Show, which keeps
 * a callback for the end of the panel. Close and the play routine both clear the open flag, hand
 * that callback back and hide the canvas group, in that order. Inject has to come before the play
 * path, since CanPlay is false without a live event manager.
 */
#include "QMR/LiveEvents/HalloweenPanelView.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/Others/LiveEventData.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"

namespace QMR::LiveEvents {

using Game::Core::Config::ABConfigsHandler;
using Game::Utils::LiveOps::PanelState;

void HalloweenPanelView::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Game::Managers::Scenes::IScenesManager>();
    liveEventManager = resolver.Resolve<Game::Managers::LiveEvent::ILiveEventManager>();
}

void HalloweenPanelView::OnEnable() {
    GameBehaviour::OnEnable();
    if (auto* b = closeButton.get()) b->onClick.Subscribe(this, [this] { Close(); });
    if (auto* b = playButton.get()) b->onClick.Subscribe(this, [this] { PlayEvent(); });
}

void HalloweenPanelView::OnDisable() {
    // Undoes the subscriptions of OnEnable, so switching the panel off and on does not leave a
    // click handled twice.
    for (auto* b : {closeButton.get(), playButton.get()})
        if (b != nullptr) b->onClick.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void HalloweenPanelView::Start() {
    PanelState::SetVisible(panelCanvasGroup.get(), false);
    const std::string key = ShownKey(ABConfigsHandler::seasonalEventConfig.eventKey);
    if (Engine::PlayerPrefs::HasKey(key)) return;
    // Marked before it is seen: the intro is offered once, even if the game stops while queued.
    Engine::PlayerPrefs::SetInt(key, 1);
    Engine::PlayerPrefs::Save();
    if (auto* queue = Game::Managers::PanelQueue::PanelQueueManager::Instance()) queue->Enqueue(this);
}

bool HalloweenPanelView::CanShow() {
    return ABConfigsHandler::seasonalEventConfig.enabled;
}

void HalloweenPanelView::Show(std::function<void()> onClosed) {
    onClose = std::move(onClosed);
    _open = true;
    PanelState::SetVisible(panelCanvasGroup.get(), true);
    // Set once per opening; PlayEvent asks CanPlay again because the finish date can pass while
    // the panel is open.
    if (auto* b = playButton.get()) b->SetInteractable(CanPlay());
}

void HalloweenPanelView::Close() {
    // Cleared before the callback is handed back, so code run from it already sees IsOpen as
    // false.
    _open = false;
    PanelState::HandBack(onClose);
    PanelState::SetVisible(panelCanvasGroup.get(), false);
}

bool HalloweenPanelView::CanPlay() const {
    // Started only before its finish date, and only with a level to go to.
    if (liveEventManager == nullptr || !liveEventManager->CanStartEvent()) return false;
    auto* data = liveEventManager->LiveEventData();
    return data != nullptr && data->eventLevelData != nullptr;
}

void HalloweenPanelView::PlayEvent() {
    // After the finish date the event can no longer be started.
    if (!CanPlay()) {
        Close();
        return;
    }
    liveEventManager->EventStarts();
    StartRoutine(PlayEventRoutine());
}

Engine::Routine HalloweenPanelView::PlayEventRoutine() {
    _open = false;
    PanelState::HandBack(onClose);
    PanelState::SetVisible(panelCanvasGroup.get(), false);
    co_await Engine::WaitForSeconds(0.5f);
    // Read again after the half-second wait; with no data or no level the routine ends without a
    // scene change.
    auto* data = liveEventManager != nullptr ? liveEventManager->LiveEventData() : nullptr;
    if (scenesManager != nullptr && data != nullptr && data->eventLevelData)
        scenesManager->GoToLevel(data->eventLevelData);
}

}  // namespace QMR::LiveEvents
