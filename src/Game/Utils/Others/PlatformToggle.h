#pragma once
// PlatformToggle: keeps its object active only on the platforms ticked for it. The game runs as
// the Android build, so the object stays active exactly when isAndroid is set and isIos is not;
// once deactivated it gets no frames and stays off.

#include <string>

#include "engine/Core/Behaviour.h"

namespace Game::Utils::Others {

class PlatformToggle : public Engine::Clonable<PlatformToggle, Engine::Behaviour> {
public:
    bool isIos = false;
    bool isAndroid = false;
    std::string currentPlatform;

    static std::string GetPlatform() { return "Android"; }
    bool ShouldShowAndroid() const { return !isIos; }
    void OnSelectionChanged();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Game::Utils::Others
