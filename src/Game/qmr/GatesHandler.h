#pragma once
// GatesHandler: the alternative gate layouts of a level. When it is created it hides them all and,
// when the remote MathGatesConfig is on, shows the one its index names for this kind of level (a
// negative index shows none). An index past the list is reported and shows none.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Game::Core::Config::ABConfigs {
struct MathGatesConfig;
}

namespace Game::qmr {

class GatesHandler : public Engine::Clonable<GatesHandler, Core::GameBehaviour> {
public:
    enum class Level { sabana = 0, house = 1, western = 2 };

    Level level = Level::sabana;
    /// One object per layout.
    std::vector<Engine::Ref<Engine::GameObject>> gates;

    /// The layout the configuration picks for this level kind, -1 for none.
    int ChooseLayout(const Core::Config::ABConfigs::MathGatesConfig& config) const;
    /// Hides every layout, then shows the chosen one.
    void ApplyLayout(const Core::Config::ABConfigs::MathGatesConfig& config);
    /// The layout shown (-1: none).
    int shownLayout() const { return _shown; }

    void OnCloned(const Engine::CloneMap& map) override {
        for (auto& gate : gates) map.Remap(gate);
    }

protected:
    void Awake() override;

private:
    int _shown = -1;
};

}  // namespace Game::qmr
