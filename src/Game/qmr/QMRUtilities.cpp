/*
 * Switches lists of objects on or off, reduces text to letters and digits, and fades a canvas
 * group together with its input flags.
 */
#include "Game/qmr/QMRUtilities.h"

#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"

#include <cctype>

namespace Game::qmr {

void QMRUtilities::SetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool state) {
    for (const auto& ref : objects)
        if (Engine::GameObject* go = ref.get()) go->SetActive(state);
}

std::string QMRUtilities::CleanFormat(const std::string* str) {
    if (str == nullptr) return {};
    std::string clean;
    for (char c : *str) {
        // The character functions are undefined for negative values, which a plain char may hold
        // for bytes above 127.
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) clean += static_cast<char>(std::tolower(u));
    }
    return clean;
}

void QMRUtilities::Fade(Engine::UI::CanvasGroup* group, bool on, float seconds) {
    if (group == nullptr) return;
    // An older fade left running would compete for the alpha and could finish last with the
    // opposite flags.
    Engine::Tweening::Tweens::Kill(group);
    Engine::Ref<Engine::UI::CanvasGroup> ref(group);
    Engine::Tweening::Tweens::Fade(group, on ? 1.0f : 0.0f, seconds).SetLink(group).OnComplete([ref, on] {
        if (Engine::UI::CanvasGroup* g = ref.get()) {
            g->SetInteractable(on);
            g->SetBlocksRaycasts(on);
        }
    });
}

}  // namespace Game::qmr
