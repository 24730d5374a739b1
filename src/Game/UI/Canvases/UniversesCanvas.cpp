/*
 * Builds the universe pages once at start and brings one into view by moving their shared parent
 * sideways. Every page change here goes through SetCurrentUniverseCanvasUniverse: Build jumps with
 * it, the slide methods animate with it, and its event goes out in both cases. The button events
 * open and close the map without changing the page. After a level, OnFinishedLevelRoutine runs as
 * one awaited chain of opening, optional chest, pause and unlock; the unlock depends on the page
 * list, whose order decides which locked level comes next.
 */
#include "Game/UI/Canvases/UniversesCanvas.h"

#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Signals/UniverseScreenVisibilityChangedSignal.h"
#include "Game/UI/Buttons/Others/UniversesMapButtons.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/UI/Others/LevelWindow.h"
#include "Game/UI/Others/UniverseMarkersLine.h"
#include "Game/UI/Others/UniversesCanvasUniverse.h"
#include "Game/Utils/Others/DeveloperCommands.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Text.h"

namespace Game::UI::Canvases {

using Core::Config::ABConfigsHandler;
using Engine::Tweening::Tweens;
using Others::LevelWindow;

void UniversesCanvas::Inject(Engine::Resolver& resolver) {
    // Kept beyond injection because Build creates the pages through it later.
    objectResolver = &resolver;
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void UniversesCanvas::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void UniversesCanvas::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void UniversesCanvas::SubscribeToEvents() {
    // The flag keeps a repeated call from adding the handlers twice, which would run each Toggle,
    // and so its signal, twice per press.
    if (_subscribed) return;
    _subscribed = true;
    using Buttons::Others::OpenUniversesCanvasButton;
    using Buttons::Others::UniversesCanvasBackButton;
    _subscriptions.push_back(
        OpenUniversesCanvasButton::onPressed.Subscribe([this](OpenUniversesCanvasButton*) {
            Toggle(true, 0.0f);
            // The map opens on the page last in view, which can be null when no pages were built,
            // so the scroll is optional.
            if (Page* page = currentUniverseCanvasUniverse.get()) page->ScrollToCurrent();
        }));
    _subscriptions.push_back(UniversesCanvasBackButton::onPressed.Subscribe(
        [this](UniversesCanvasBackButton*) { Toggle(false, 0.0f); }));
}

void UniversesCanvas::UnsubscribeFromEvents() {
    _subscribed = false;
    // Dropping the handles is all the unsubscribing done here. The handlers capture this, so they
    // must not stay subscribed once the canvas is gone.
    _subscriptions.clear();
}

void UniversesCanvas::Start() {
    Build();
}

void UniversesCanvas::Build() {
    if (_built) return;
    // Set before any work, so a build that finds no managers or no template still counts as done
    // and a later call adds nothing.
    _built = true;
    auto level = scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
    // Missing scene manager or level data counts as an ordinary level, so pages are still built
    // then.
    const bool special = level && (level->IsVIPLevelData() || level->IsEventLevelData());
    if (!special && universesManager != nullptr && universeCanvasUniverseTemplate) {
        Engine::Transform* parent = universesParent.get() ? universesParent.get() : transform();
        const auto universes = universesManager->GetLoopedUniverseDatasList();
        for (size_t i = 0; i < universes.size(); ++i) {
            Engine::GameObject* go =
                objectResolver != nullptr
                    ? objectResolver->Instantiate(universeCanvasUniverseTemplate, parent)
                    : Engine::Templates::Instantiate(universeCanvasUniverseTemplate.name(), parent);
            Page* page = go != nullptr ? go->GetComponent<Page>() : nullptr;
            if (page == nullptr) continue;
            if (universesHorizontalLayoutGroup.get() == nullptr) {
                // Side by side, one spacing apart, as a layout group would place them.
                Engine::Vector3 local = go->transform()->localPosition();
                // Page i sits at i spacings: with 1080 units the third page (i = 2) lands at x =
                // 2160. With a layout group the position is left to the group.
                local.x = static_cast<float>(i) * Spacing();
                go->transform()->SetLocalPosition(local);
            }
            // The universe and its global index both come from i, the place in the looped list,
            // and not from the page list, which is shorter if an instance without a Page component
            // was skipped.
            page->Setup(universes[i],
                        universesManager->GetUniverseGlobalIndexFromUnivIndex(static_cast<int>(i)));
            universeCanvasUniversesList.emplace_back(page);
        }
        if (auto* markers = universeMarkersLine.get()) markers->Setup();
        // Also guards the modulo below against a zero count. The remainder folds a growing
        // universe index into the list: with 5 pages, index 7 selects page 2.
        if (!universeCanvasUniversesList.empty()) {
            const int count = static_cast<int>(universeCanvasUniversesList.size());
            const int current = universesManager->GetCurrentUniverseDataIndex() % count;
            // Zero seconds places the page at once. It comes after the markers' Setup, so the
            // event raised inside finds them set up.
            SetCurrentUniverseCanvasUniverse(universeCanvasUniversesList[static_cast<size_t>(current)].get(),
                                             0.0f);
        }
    }
    // Outside the page block, so special levels get their title too.
    if (auto* title = currentUniverseTitle.get(); title != nullptr && universesManager != nullptr)
        title->SetText("Universe " + std::to_string(universesManager->GetCurrentUniverseNumber()));
}

void UniversesCanvas::Toggle(bool on, float seconds) {
    // Updated before the dispatch, so a listener that asks isShown during the signal already gets
    // the new state, although the fade has yet to run.
    _shown = on;
    Halvorn::SignalHub::SignalHub::Get<Signals::UniverseScreenVisibilityChangedSignal>().Dispatch(on);
    Utils::Others::Extensions::DoToggleFadeAndInteractableTween(canvasGroup.get(), on, seconds, true);
}

float UniversesCanvas::Spacing() const {
    if (const auto* group = universesHorizontalLayoutGroup.get()) return group->spacing();
    return pageSpacing;
}

// A page that is null or not in the list changes nothing and raises no event. Otherwise the page
// becomes current immediately, even when the slide still has to play, so listeners and index
// lookups see the target page and not the one being left.
void UniversesCanvas::SetCurrentUniverseCanvasUniverse(Page* page, float seconds) {
    const int index = GetUniverseCanvasUniverseIndex(page);
    if (index < 0) return;
    currentUniverseCanvasUniverse = page;
    if (Engine::Transform* parent = universesParent.get()) {
        // The parent moves the opposite way to the page's own offset: page 2 at 1080 spacing needs
        // x = -2160 to come to the origin.
        const float x = -(static_cast<float>(index) * Spacing());
        if (seconds <= 0.0f) {
            Engine::Vector3 local = parent->localPosition();
            local.x = x;
            parent->SetLocalPosition(local);
        } else {
            Tweens::LocalMoveX(parent, x, seconds);
        }
    }
    onSetCurrentUniverseCanvasUniverse.Invoke(this);
}

void UniversesCanvas::SlideToPreviousUniverseCanvasUniverse() {
    const int index = GetCurrentUniverseCanvasUniverseIndex();
    // Covers both the first page (0) and no current page (-1), so the map does not wrap around to
    // the end.
    if (index <= 0) return;
    SetCurrentUniverseCanvasUniverse(universeCanvasUniversesList[static_cast<size_t>(index - 1)].get());
}

void UniversesCanvas::SlideToNextUniverseCanvasUniverse() {
    const int index = GetCurrentUniverseCanvasUniverseIndex();
    // Stops at the last page: with 5 pages, index 4 gives 5 >= 5 and returns. The cast keeps the
    // comparison signed.
    if (index < 0 || index + 1 >= static_cast<int>(universeCanvasUniversesList.size())) return;
    SetCurrentUniverseCanvasUniverse(universeCanvasUniversesList[static_cast<size_t>(index + 1)].get());
}

int UniversesCanvas::GetUniverseCanvasUniverseIndex(const Page* page) const {
    if (page == nullptr) return -1;
    for (size_t i = 0; i < universeCanvasUniversesList.size(); ++i)
        if (universeCanvasUniversesList[i].get() == page) return static_cast<int>(i);
    return -1;
}

int UniversesCanvas::GetCurrentUniverseCanvasUniverseIndex() const {
    return GetUniverseCanvasUniverseIndex(currentUniverseCanvasUniverse.get());
}

// Searches pages in list order and windows in their order on the page, so the first locked window
// found is the next level only while both lists stay in level order.
LevelWindow* UniversesCanvas::GetNextLockedLevelWindow() const {
    for (const auto& pageRef : universeCanvasUniversesList)
        if (const Page* page = pageRef.get())
            for (const auto& windowRef : page->levelWindowsList)
                if (LevelWindow* window = windowRef.get(); window != nullptr && window->IsLocked())
                    return window;
    return nullptr;
}

UniversesCanvas::Page* UniversesCanvas::GetPageOfWindow(const LevelWindow* window) const {
    for (const auto& pageRef : universeCanvasUniversesList)
        if (Page* page = pageRef.get())
            for (const auto& windowRef : page->levelWindowsList)
                if (windowRef.get() == window) return page;
    return nullptr;
}

Engine::Routine UniversesCanvas::UnlockNextLevelRoutine() {
    LevelWindow* found = GetNextLockedLevelWindow();
    if (found == nullptr) {
        Engine::Debug::Log("[UniversesCanvas] no locked level left to unlock");
        co_return;
    }
    // Held as a Ref because the window can be destroyed during the waits below; it is tested again
    // after them before use.
    Engine::Ref<LevelWindow> window(found);
    // Moves one page forward at most, which suits a next level that opens the following universe.
    // The 0.75 s wait outlasts the 0.5 s slide, so the particles spawn where the window has come
    // to rest.
    if (GetPageOfWindow(found) != currentUniverseCanvasUniverse.get()) {
        SlideToNextUniverseCanvasUniverse();
        co_await Engine::WaitForSeconds{UnlockWaitSeconds};
    }
    if (window.get() == nullptr) co_return;
    if (onUnlockedLevelWindowUIParticleTemplate)
        InstantiateParticleSystemAndDestroyAfterDone(onUnlockedLevelWindowUIParticleTemplate,
                                                     window->transform()->position(),
                                                     Engine::Quaternion::identity(), transform());
    if (ABConfigsHandler::universesUI.screenUI == 1) {
        // Layout 1 scrolls to the window first and waits, so the unlock happens in view. The other
        // layout unlocks without a further wait and needs no second check of the window.
        if (Page* page = currentUniverseCanvasUniverse.get()) page->ScrollToCurrent(window.get());
        co_await Engine::WaitForSeconds{UnlockWaitSeconds};
        if (window.get() == nullptr) co_return;
        window->ToggleLocked(0);
    } else {
        window->ToggleLocked(false);
    }
    Utils::Others::Extensions::DoElasticPunchInTween(window->transform(), 1.0f, 1.0f);
    // levelNumber counts from zero, so a value of 4 is logged as level 5.
    Engine::Debug::Log("[UniversesCanvas] unlocked level " + std::to_string(window->levelNumber + 1));
}

Engine::Routine UniversesCanvas::OnFinishedLevelRoutine(
    Others::ChestRewardController* chestRewardController) {
    // Hidden so that this button cannot close the map in the middle of the sequence.
    if (auto* back = universesCanvasBackButton.get()) back->SetActive(false);
    Toggle(true, OpenAfterLevelSeconds);
    const auto& ui = ABConfigsHandler::universesUI;
    if (ui.chestReward && ui.screenUI == 1 && chestRewardController != nullptr) {
        // Suspends until the reward is claimed, so the unlock never plays under the chest. With a
        // chest, 2 s plus 1 s pass before the unlock; without one, just 1 s.
        co_await chestRewardController->ShowRewardUntilClaimed(ui.coinsReward, ui.gemsReward,
                                                               ui.ticketsReward);
        co_await Engine::WaitForSeconds{2.0f};
    }
    co_await Engine::WaitForSeconds{1.0f};
    // Awaited rather than started on its own, so a caller waiting for this routine also waits for
    // the unlock.
    co_await UnlockNextLevelRoutine();
}

}  // namespace Game::UI::Canvases
