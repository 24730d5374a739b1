/*
 * Builds the debug menu's level list when the window starts. Each entry of the universes manager's
 * flat list gets its own copy of the template button, which is set up with that level and kept in
 * list order. The layout update is started last, once the buttons exist.
 */
#include "Game/UI/Others/DebugMenuLevelSelectWindow.h"

#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/UI/Buttons/Others/DebugMenuSelectLevelButton.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace Game::UI::Others {

using Buttons::Others::DebugMenuSelectLevelButton;

void DebugMenuLevelSelectWindow::Inject(Engine::Resolver& resolver) {
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
}

void DebugMenuLevelSelectWindow::Start() {
    DebugMenuSelectLevelButton* source = debugMenuSelectLevelButtonTemplate.get();
    if (source == nullptr || universesManager == nullptr) return;
    Engine::Transform* parent = selectLevelButtonsParent.get();
    Engine::Resolver* container = Core::DI::DiResolver::container;
    for (const auto& level : universesManager->GetAllLevelDatasList(false)) {
        // Copies are made through the container when there is one and by the plain engine call
        // otherwise, so the list is built either way.
        Engine::GameObject* copy = container != nullptr
                                       ? container->Instantiate(source->gameObject(), parent, false)
                                       : Engine::Object::Instantiate(source->gameObject(), parent, false);
        auto* button = copy != nullptr ? copy->GetComponent<DebugMenuSelectLevelButton>() : nullptr;
        if (button == nullptr) continue;
        // Switched on whatever the template's own state, so the template itself can stay inactive.
        copy->SetActive(true);
        button->Setup(level);
        _buttons.emplace_back(button);
    }
    if (Engine::UI::VerticalLayoutGroup* layout = contentVerticalLayoutGroup.get();
        layout != nullptr && layout->isActiveAndEnabled())
        StartRoutine(Utils::Others::Extensions::UpdateRoutine(layout));
}

}  // namespace Game::UI::Others
