#pragma once
// DebugMenuOverlay: the screen of the SDK debug menu in a developer run. F1 shows or hides it over
// everything: one column per custom page (its title, then its buttons, in the order they were
// added). The page list is read again each time it opens, so pages added later appear. Nothing of
// it exists in a normal run.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class RectTransform;
}

namespace Platform::PublisherSdk {

class DebugPages;

class DebugMenuOverlay : public Engine::Behaviour {
public:
    static constexpr int SortingOrder = 30000;

    /// Makes the persistent overlay for pages (which must outlive it), hidden.
    static DebugMenuOverlay* Create(DebugPages& pages);

    void Toggle(bool on);
    bool isOpen() const { return _open; }
    /// Presses a shown button by its page title and label (as the mouse would); false when not shown.
    bool PressShown(const std::string& pageTitle, const std::string& label);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Rebuild();

    DebugPages* _pages = nullptr;
    Engine::Ref<Engine::UI::RectTransform> _content;
    bool _open = false;
};

}  // namespace Platform::PublisherSdk
