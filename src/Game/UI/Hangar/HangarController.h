#pragma once
// HangarController: the hangar's captions. When the hangar starts the play button's captions are
// localised and "enter_hangar" is sent; on each snap the plane's name and the play caption
// ("Replay" for a beaten level, "Continue" for the level the player is on) follow the plane in
// front. A point of no level (the trailing point) leaves them as they are.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Data/LevelData.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Text;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}

namespace Game::UI::Hangar {

class PlaneScrollerPoint;

class HangarController : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Text> planeName;
    std::vector<Engine::Ref<Engine::UI::Text>> playLabels;
    std::string replayTxt = "Replay";
    std::string continueTxt = "Continue";

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Universes::IUniversesManager* universesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void OnStopDrag(PlaneScrollerPoint* point);

    /// "SavannaTier1" gives "Savanna Tier1": a space before each capital but the first.
    static std::string SplitAtCapitals(std::string_view id);
    /// The id of the level's first-tier plane: its template's name without the folder and
    /// underscores ("Planes/Savanna_Tier1" gives "SavannaTier1"); empty without a plane.
    static std::string PlaneId(Data::LevelData& level);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _stopDrag;
};

}  // namespace Game::UI::Hangar
