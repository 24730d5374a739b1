/*
 * Keeps a button's selected flag and look in step, and forwards clicks to OnSelected and then to
 * the controller.
 */
#include "Game/UI/Buttons/Others/NavigationButton.h"

#include "Game/UI/Navigation/NavigationController.h"

namespace Game::UI::Buttons::Others {

void NavigationButton::SetSelected(bool selected) {
    _selected = selected;
    if (Engine::Animator* a = anim.get()) a->SetBool("Selected", selected);
    if (Engine::UI::Image* image = selectedImage.get())
        image->SetColor(selected ? selectedColor : unselectedColor);
}

void NavigationButton::OnClick() {
    // Tested before Select runs, because selecting may change _selected. A null controller still
    // leaves OnSelected working.
    if (!_selected) OnSelected.Invoke();
    if (navController != nullptr) navController->Select(this);
}

void NavigationButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(anim);
    map.Remap(selectedImage);
    navController = nullptr;
}

}  // namespace Game::UI::Buttons::Others
