#pragma once
// NavigationButton: one button of the bottom bar. A click on an unselected button runs OnSelected;
// every click then selects it through the controller. The selected look is the animator's bool
// "Selected" when there is an animator, else the tint of selectedImage.

#include "engine/Animation/Animator.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/Image.h"

class NavigationController;

namespace Game::UI::Buttons::Others {

class NavigationButton : public Engine::Clonable<NavigationButton, Engine::Behaviour> {
public:
    Engine::Event<> OnSelected;
    /// Non-owning; set by the layout.
    NavigationController* navController = nullptr;
    Engine::Ref<Engine::Animator> anim;
    /// Tinted by the selection when there is no animator.
    Engine::Ref<Engine::UI::Image> selectedImage;
    Engine::Color selectedColor{1.0f, 0.82f, 0.25f, 1.0f};
    Engine::Color unselectedColor{1.0f, 1.0f, 1.0f, 0.55f};

    bool IsSelected() const { return _selected; }
    void SetSelected(bool selected);
    void OnClick();

    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool _selected = false;
};

}  // namespace Game::UI::Buttons::Others
