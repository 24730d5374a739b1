#pragma once
// QMRUtilities: list and text helpers of the second feature layer.

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Game::qmr {

class QMRUtilities {
public:
    /// Sets every existing entry active or inactive.
    static void SetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool state);
    /// Kills the group's tweens and fades its alpha to 1 (on) or 0 over seconds; when the fade
    /// ends, interactable and pointer blocking follow on. A null group does nothing.
    static void Fade(Engine::UI::CanvasGroup* group, bool on, float seconds);
    /// Letters and digits only, lower-cased ("Level_12 Sea" → "level12sea"); nothing for nothing.
    static std::string CleanFormat(const std::string* str);
    static std::string CleanFormat(const std::string& str) { return CleanFormat(&str); }
    /// The list read as a ring: the element at index mod count (non-negative index, non-empty list).
    template <class T>
    static const T& LoopGet(const std::vector<T>& list, int index) {
        return list[static_cast<size_t>(index) % list.size()];
    }
    /// For each index of indexOrder in order, the source element there; out-of-range indices skipped.
    template <class T>
    static std::vector<T> OrderedByIndex(const std::vector<T>& source, const std::vector<int>& indexOrder) {
        std::vector<T> ordered;
        for (int index : indexOrder)
            if (index >= 0 && static_cast<size_t>(index) < source.size())
                ordered.push_back(source[static_cast<size_t>(index)]);
        return ordered;
    }
};

}  // namespace Game::qmr
