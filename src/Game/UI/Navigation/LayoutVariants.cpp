/*
 * Applies the A/B records to the layout: each handler hides what is showing, then activates the
 * variant its index picks. The bar and button handlers do so in Start and shift other elements
 * relative to where they stand, so every further enabled Apply adds the shift again. The loading
 * handler draws anew on each enable and moves nothing.
 */
#include "Game/UI/Navigation/LayoutVariants.h"

#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Random.h"

namespace {

// Null for an empty list or an unset entry; the callers then leave the default hidden but still
// move the other elements. With three variants, -1 and 3 both give entry 0.
Engine::GameObject* Pick(const std::vector<Engine::Ref<Engine::GameObject>>& list, int index) {
    if (list.empty()) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) index = 0;
    return list[static_cast<size_t>(index)].get();
}

void Lift(const std::vector<Engine::Ref<Engine::UI::RectTransform>>& list, float dy) {
    for (const auto& ref : list)
        if (Engine::UI::RectTransform* rt = ref.get())
            rt->SetAnchoredPosition(rt->anchoredPosition() + Engine::Vector2(0.0f, dy));
}

}  // namespace

void NavigationBarABHandler::Start() {
    const auto& config = Game::Core::Config::ABConfigsHandler::navigationBarConfig;
    Apply(config.enabled, config.indexVisual);
}

void NavigationBarABHandler::Apply(bool enabled, int indexVisual) {
    // Hidden before the pick because the default may itself be the chosen variant, which must end
    // up active.
    if (Engine::GameObject* bar = navigationBarDefault.get()) bar->SetActive(false);
    if (!enabled) return;
    if (Engine::GameObject* chosen = Pick(navigationBarsObjectList, indexVisual)) {
        // The chosen bar becomes the default, so a later Apply hides this one and not the bar it
        // replaced.
        navigationBarDefault = chosen;
        chosen->SetActive(true);
    }
    for (const auto& ref : navBarDisabledObjects)
        if (Engine::GameObject* go = ref.get()) go->SetActive(false);
    Lift(moveUpObjects, deltaUpY);
    // Only the lower offset rises, so the top edge stays and the element gets shorter: with
    // deltaUpY 50, a height of 800 becomes 750.
    for (const auto& ref : shrinkUpObjects)
        if (Engine::UI::RectTransform* rt = ref.get())
            rt->SetOffsetMin(rt->offsetMin() + Engine::Vector2(0.0f, deltaUpY));
}

void NavigationBarABHandler::OnCloned(const Engine::CloneMap& map) {
    for (auto& r : navBarDisabledObjects) map.Remap(r);
    for (auto& r : moveUpObjects) map.Remap(r);
    for (auto& r : shrinkUpObjects) map.Remap(r);
    map.Remap(navigationBarDefault);
    for (auto& r : navigationBarsObjectList) map.Remap(r);
}

void FloatingButtonsHandler::Start() {
    const auto& config = Game::Core::Config::ABConfigsHandler::floatingButtonConfig;
    Apply(config.enabled, config.indexVisual);
}

void FloatingButtonsHandler::Apply(bool enabled, int indexVisual) {
    if (Engine::GameObject* current = floatingButtonsDefault.get()) current->SetActive(false);
    if (!enabled) return;
    if (Engine::GameObject* chosen = Pick(floatingButtonsObjectList, indexVisual)) {
        floatingButtonsDefault = chosen;
        chosen->SetActive(true);
    }
    Lift(moveUpObjects, deltaUpY);
    // The waves are independent; an element listed in both rises by the sum, 100 with the default
    // distances.
    Lift(moveUpObjectsSecondWave, deltaUpY2);
}

void FloatingButtonsHandler::OnCloned(const Engine::CloneMap& map) {
    map.Remap(floatingButtonsDefault);
    for (auto& r : floatingButtonsObjectList) map.Remap(r);
    for (auto& r : moveUpObjects) map.Remap(r);
    for (auto& r : moveUpObjectsSecondWave) map.Remap(r);
}

void LoadingScreensABHandler::OnEnable() {
    const auto& indices = Game::Core::Config::ABConfigsHandler::loadingScreensConfig.screenIndex;
    // The draw is over positions in the list, so a repeated value weighs more: {1, 1, 3} gives
    // screen 1 two times in three. An empty list means screen 0.
    Show(indices.empty()
             ? 0
             : indices[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(indices.size())))]);
}

void LoadingScreensABHandler::Show(int index) {
    // Every screen is hidden before one is shown, so an object shared by two screens stays visible
    // when either is chosen.
    for (auto& screen : loadingScreens)
        for (auto& ref : screen.objetcs)
            if (Engine::GameObject* go = ref.get()) go->SetActive(false);
    _shown = -1;
    if (index < 0 || index >= static_cast<int>(loadingScreens.size())) {
        Engine::Debug::LogWarning("[LoadingScreens] no loading screen " + std::to_string(index));
        return;
    }
    _shown = index;
    for (auto& ref : loadingScreens[static_cast<size_t>(index)].objetcs)
        if (Engine::GameObject* go = ref.get()) go->SetActive(true);
}

void LoadingScreensABHandler::OnCloned(const Engine::CloneMap& map) {
    for (auto& screen : loadingScreens)
        for (auto& ref : screen.objetcs) map.Remap(ref);
}
