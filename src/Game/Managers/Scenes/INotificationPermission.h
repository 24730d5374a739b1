#pragma once
// The platform's permission to show notifications, as the scene flow asks for it once per
// install at the first scene change. The notifications feature registers its implementation in
// the container; without one, nothing is asked.

#include <string>

namespace Game::Managers::Scenes {

class INotificationPermission {
public:
    virtual ~INotificationPermission() = default;

    /// Starts the platform's request (answered on a later frame).
    virtual void RequestPermission() = 0;
    virtual bool IsRequestPending() const = 0;
    /// The status's name once answered ("Granted", "Denied", ...).
    virtual std::string StatusName() const = 0;
};

}  // namespace Game::Managers::Scenes
