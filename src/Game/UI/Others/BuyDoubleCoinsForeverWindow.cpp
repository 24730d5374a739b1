/*
 * Points a cloned window's layout reference at the clone's own group, and from Start runs the
 * layout's update routine when that group is present.
 */
#include "Game/UI/Others/BuyDoubleCoinsForeverWindow.h"

#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace Game::UI::Others {

void BuyDoubleCoinsForeverWindow::OnCloned(const Engine::CloneMap& map) {
    map.Remap(windowVerticalLayoutGroup);
}

void BuyDoubleCoinsForeverWindow::Start() {
    if (Engine::UI::VerticalLayoutGroup* layout = windowVerticalLayoutGroup.get())
        StartRoutine(Utils::Others::Extensions::UpdateRoutine(layout));
}

}  // namespace Game::UI::Others
