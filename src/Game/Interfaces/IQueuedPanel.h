#pragma once
// A panel that must not overlap the other queued panels (offers, lucky drop, offline earnings,
// event panels). The popup queue shows one at a time: higher Priority first, earlier requests
// first among equals.

#include <functional>
#include <string>

namespace Game::Interfaces {

class IQueuedPanel {
public:
    virtual ~IQueuedPanel() = default;

    /// Shows the panel now; the panel runs onClosed once when it has closed.
    virtual void Show(std::function<void()> onClosed) = 0;
    /// Whether the panel may be shown at this moment; asked at each pick.
    virtual bool CanShow() = 0;
    /// Identity of the request: one pending request per key.
    virtual std::string Key() const = 0;
    virtual int Priority() const { return 0; }
};

}  // namespace Game::Interfaces
