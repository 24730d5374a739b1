#pragma once
// TopBarABHandler: picks the main-menu top bar's layout by indexPanel of mainMenuTopBarConfig.
// 0 keeps the scene's default (v0); 1 to 5 hide v0 and show only that layout; any other value is
// outside the record and keeps the default, logged.

#include <array>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace Game::UI::Handlers {

class TopBarABHandler : public Engine::Clonable<TopBarABHandler, Engine::Behaviour> {
public:
    using Layout = std::vector<Engine::Ref<Engine::GameObject>>;
    /// v0 to v5.
    std::array<Layout, 6> layouts;

    /// Applies indexPanel (Start does this with the record's value).
    void Apply(int indexPanel);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};

}  // namespace Game::UI::Handlers
