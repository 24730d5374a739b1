#pragma once
// LuckydropManager: one lucky-drop attempt per level-scene start, at most one drop every
// dropEachXmin minutes ("LastLuckyDropTime", stored UTC text; older local texts still read; an
// unreadable one counts as never dropped). A drop time after now (the clock went back) restarts
// the wait from now, so it lasts one interval, not the hours the clock moved. The panel variant
// goes through the popup queue; the parachute variant falls across spawnArea, and a pressed
// parachute opens the panel.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/DateTime.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class RectTransform;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}

namespace Game::qmr {

class LuckydropCanvas;
class LuckydropRV;

class LuckydropManager : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    /// The parachute drop's template.
    Engine::Template luckydropRVTemplate;
    Engine::Ref<LuckydropCanvas> luckydropRVTemplateV2;
    Engine::Ref<Engine::UI::RectTransform> spawnArea;
    Engine::DateTime lastDropDate;
    std::string lastDropKey = "LastLuckyDropTime";

    void Inject(Engine::Resolver& resolver) override;
    /// The drop attempt; true when a drop was made.
    bool TrySpawnLuckyDrop();
    /// The stored drop time (UTC), or the earliest date when none can be read.
    Engine::DateTime ReadLastDropDate() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool EnqueuePanel();
    bool SpawnParachute();
    void StoreDropTime(Engine::DateTime utc);
};

}  // namespace Game::qmr
