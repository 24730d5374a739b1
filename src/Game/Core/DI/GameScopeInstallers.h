#pragma once
// GameScopeInstallers: an ordered list of installers the game scope runs; empty entries are
// skipped. The boot scene fills two such lists (managers first, then features).

#include <memory>
#include <vector>

#include "engine/Di/IInstaller.h"

namespace Game::Core::DI {

class GameScopeInstallers {
public:
    const std::vector<std::shared_ptr<Engine::IInstaller>>& Installers() const { return installers; }
    void Add(std::shared_ptr<Engine::IInstaller> installer) { installers.push_back(std::move(installer)); }

    std::vector<std::shared_ptr<Engine::IInstaller>> installers;
};

}  // namespace Game::Core::DI
