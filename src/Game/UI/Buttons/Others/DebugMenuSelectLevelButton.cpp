/*
 * Jumps to the level given to Setup when its button is clicked. Setup stores the level and labels
 * the button, Start subscribes to the click, and OnClick reads the stored level only then, so
 * Setup may come before or after Start and may be repeated. The level's index is looked up at
 * click time through levelProgress.
 */
#include "Game/UI/Buttons/Others/DebugMenuSelectLevelButton.h"

#include "Game/Data/ILevelProgressSource.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace Game::UI::Buttons::Others {

void DebugMenuSelectLevelButton::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    // The progress source is the universes manager seen through another interface; if it does not
    // implement that one, the pointer is null and clicks do nothing.
    levelProgress =
        dynamic_cast<Data::ILevelProgressSource*>(resolver.Resolve<Managers::Universes::IUniversesManager>());
}

void DebugMenuSelectLevelButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(levelNameText);
}

void DebugMenuSelectLevelButton::Setup(std::shared_ptr<Data::LevelData> level) {
    levelData = std::move(level);
    // A null level is accepted: it clears the label and makes the click do nothing.
    if (Engine::UI::Text* text = levelNameText.get())
        text->SetText(levelData != nullptr ? levelData->levelName : "");
}

void DebugMenuSelectLevelButton::Start() {
    if (Engine::UI::Button* b = button.get()) b->onClick.Subscribe(this, [this] { OnClick(); });
}

void DebugMenuSelectLevelButton::OnClick() {
    if (levelData == nullptr || persistentDataManager == nullptr || scenesManager == nullptr ||
        levelProgress == nullptr)
        return;
    const int index = levelData->GetLevelIndex(*levelProgress);
    // A negative index means the level was not found, so neither the counter nor the scene is
    // touched.
    if (index < 0) {
        Engine::Debug::LogWarning("[DebugMenu] level \"" + levelData->levelName + "\" is in no universe");
        return;
    }
    // The counter is set before the level change is requested, so the change already starts with
    // the new value.
    persistentDataManager->SetCurrentLevelCounter(index);
    scenesManager->GoToLevelIndexLevel(index);
}

}  // namespace Game::UI::Buttons::Others
