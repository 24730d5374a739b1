/*
 * Fills a page with level windows and scrolls it to one of them. Setup instantiates a window for
 * each level that has a registered template, numbers it globally and then asks for a scroll;
 * enabling the page later asks again. ScrollToCurrent picks the target and starts a routine, which
 * waits a frame, measures the layout and hands the computed position to a tween. The page must be
 * active for the scroll to start, so a Setup on an inactive page leaves that to OnEnable.
 */
#include "Game/UI/Others/UniversesCanvasUniverse.h"

#include <algorithm>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/UI/Others/LevelWindow.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"

namespace Game::UI::Others {

void UniversesCanvasUniverse::Setup(std::shared_ptr<Data::UniverseData> universe, int globalUniverseIndex) {
    universeData = std::move(universe);
    universeIndex = globalUniverseIndex;
    Engine::Transform* parent = levelWindowsParent.get() ? levelWindowsParent.get() : transform();
    // The layout choice decides which of the level's two template names is used for every window
    // of the page.
    const bool layout1 = Core::Config::ABConfigsHandler::universesUI.screenUI == 1;
    if (universeData) {
        const auto& levels = universeData->LevelDatasList();
        for (size_t j = 0; j < levels.size(); ++j) {
            const auto& level = levels[j];
            // A skipped level still uses up its j, so the levels after it keep their global
            // numbers.
            if (!level) continue;
            const std::string& name = layout1 ? level->levelWindowTemplate2 : level->levelWindowTemplate;
            if (name.empty() || !Engine::Templates::IsRegistered(name)) {
                Engine::Debug::LogWarning("[UniversesCanvasUniverse] level \"" + level->levelName +
                                          "\" has no window template \"" + name + "\"");
                continue;
            }
            Engine::GameObject* go = objectResolver != nullptr
                                         ? objectResolver->Instantiate(Engine::Template(name), parent)
                                         : Engine::Templates::Instantiate(name, parent);
            auto* window = go != nullptr ? go->GetComponent<LevelWindow>() : nullptr;
            if (window == nullptr) continue;
            // With six levels per universe, the third level (j = 2) of universe index 3 gets
            // number 2 + 6 * 3 = 20.
            window->Setup(level, static_cast<int>(j) + LEVELS_PER_UNIVERSE * universeIndex);
            Engine::Ref<LevelWindow> ref(window);
            if (std::find(levelWindowsList.begin(), levelWindowsList.end(), ref) == levelWindowsList.end())
                levelWindowsList.push_back(ref);
        }
    }
    ScrollToCurrent();
}

void UniversesCanvasUniverse::OnEnable() {
    GameBehaviour::OnEnable();
    // Before Setup there are no windows, and Setup does its own scroll at the end.
    if (!levelWindowsList.empty()) ScrollToCurrent();
}

void UniversesCanvasUniverse::ScrollToCurrent(LevelWindow* forceCurrentWindow) {
    if (scrollRect.get() == nullptr || levelWindowsList.empty() || !isActiveAndEnabled()) return;
    LevelWindow* target = forceCurrentWindow;
    // Without a forced window, the first one in list order whose levelPlacement is 0 is the
    // target; if none has it, the page stays where it is.
    if (target == nullptr)
        for (const auto& ref : levelWindowsList)
            if (LevelWindow* w = ref.get(); w != nullptr && w->levelPlacement == 0) {
                target = w;
                break;
            }
    if (target == nullptr) return;
    if (auto* rect = target->GetComponent<Engine::UI::RectTransform>()) StartRoutine(ScrollToTarget(rect));
}

// For h = 200, v = 1000 and c = 3000, a window at y = -1000 gives 1 - (100 + 1000 - 500 - 500) /
// 2000 = 0.95. One at y = -2600 gives 0.15, so windows further down give smaller values. At y =
// -100 the raw result is 1.4, which the clamp brings to 1.
float UniversesCanvasUniverse::ScrollTargetPosition(float h, float y, float v, float c) {
    // Content no taller than its viewport has nowhere to scroll.
    if (c - v <= 0.0f) return 0.0f;
    return std::clamp(1.0f - (h / 2.0f - y - v / 2.0f - ScrollTargetOffset) / (c - v), 0.0f, 1.0f);
}

Engine::Routine UniversesCanvasUniverse::ScrollToTarget(Engine::UI::RectTransform* target) {
    if (target == nullptr) co_return;
    // The target may be destroyed during the wait, so it is held by Ref and looked up again
    // afterwards.
    Engine::Ref<Engine::UI::RectTransform> ref(target);
    Engine::Debug::Log("--- scroll to target: " + target->gameObject()->name());
    // Sizes and positions are read after this frame, since the windows may have been made in the
    // very call that started the routine.
    co_await Engine::NextFrame{};
    Engine::UI::ScrollRect* scroll = scrollRect.get();
    Engine::UI::RectTransform* rect = ref.get();
    if (scroll == nullptr || rect == nullptr) co_return;
    Engine::UI::RectTransform* viewport = scroll->viewport();
    Engine::UI::RectTransform* content = scroll->content();
    if (viewport == nullptr || content == nullptr) co_return;
    const float end = ScrollTargetPosition(rect->rect().height, rect->anchoredPosition().y,
                                           viewport->rect().height, content->rect().height);
    // The tween goes on after the routine has ended, so its callbacks check a Ref of their own.
    Engine::Ref<Engine::UI::ScrollRect> scrollRef(scroll);
    Engine::Tweening::Tweens::To(
        [scrollRef] {
            auto* s = scrollRef.get();
            return s != nullptr ? s->verticalNormalizedPosition() : 0.0f;
        },
        [scrollRef](float value) {
            if (auto* s = scrollRef.get()) s->SetVerticalNormalizedPosition(value);
        },
        end, ScrollSeconds)
        .SetTarget(scroll);
}

}  // namespace Game::UI::Others
