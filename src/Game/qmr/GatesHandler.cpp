/*
 * Picks one entry of a list of scene objects by configuration when the component awakes.
 * ChooseLayout does all the range checking, and ApplyLayout indexes the list with its result
 * unchecked, so any new level kind or rule belongs in ChooseLayout.
 */
#include "Game/qmr/GatesHandler.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"

namespace Game::qmr {

void GatesHandler::Awake() {
    ApplyLayout(Core::Config::ABConfigsHandler::mathGatesConfig);
}

int GatesHandler::ChooseLayout(const Core::Config::ABConfigs::MathGatesConfig& config) const {
    if (!config.enabled) return -1;
    int index = 0;
    switch (level) {
        case Level::sabana:
            index = config.sabanaIndex;
            break;
        case Level::house:
            index = config.houseIndex;
            break;
        case Level::western:
            index = config.westernIndex;
            break;
    }
    if (index < 0) return -1;
    // With three gates, 0 to 2 pass, while 3 is logged and becomes -1.
    if (index >= static_cast<int>(gates.size())) {
        Halvorn::Utility::LogWrapper::GameLog::LogError("Careful, index is bigger than array count");
        return -1;
    }
    return index;
}

void GatesHandler::ApplyLayout(const Core::Config::ABConfigs::MathGatesConfig& config) {
    // Hiding comes before the choice, so a result of -1 leaves nothing shown.
    for (const auto& gate : gates)
        if (Engine::GameObject* go = gate.get()) go->SetActive(false);
    _shown = ChooseLayout(config);
    if (_shown < 0) return;
    if (Engine::GameObject* go = gates[static_cast<size_t>(_shown)].get()) go->SetActive(true);
}

}  // namespace Game::qmr
