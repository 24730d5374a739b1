#pragma once
// Slides a container up from below its resting position (opening) or back down (closing) along
// the popup curves of the UI settings, on real time, snapped to whole units; an optional shadow
// image fades with it on game time. The duration is the time of the curve's last key.

#include <functional>

#include "Halvorn/UIFramework/UISettings.h"
#include "Halvorn/UIFramework/UITransition.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Corvane::UI::Navbar {

class CustomSlideScreenTransition
    : public Engine::Clonable<CustomSlideScreenTransition, Halvorn::UIFramework::UITransition> {
public:
    Engine::Ref<Engine::UI::RectTransform> container;
    Engine::Ref<Engine::UI::Image> shadow;
    bool isCloseAnimation = false;
    std::shared_ptr<Halvorn::UIFramework::UISettings> uiSettings;

    /// The target passed in is not used; the container is.
    void Animate(Engine::Transform* target, std::function<void()> onTransitionCompleteCallback) override;
    void Cancel(Engine::Transform* target) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    Engine::Vector2 _restingPosition;
    float _shadowValue = 1.0f;
    bool _recorded = false;
};

}  // namespace Corvane::UI::Navbar
