#pragma once
// Cancellation for awaitable tasks. A CancellationTokenSource hands out tokens; Cancel() sets
// every token's IsCancellationRequested and runs the registered callbacks once. A default
// token is never cancelled. GetCancellationTokenOnDestroy ties a token to an object's life.

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Object;

/// Thrown into a task (or routine) that awaits with a cancelled token; ends it quietly.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace Detail {
struct CancelState {
    bool cancelled = false;
    std::vector<std::function<void()>> callbacks;
    void Cancel();
};
}  // namespace Detail

class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancelState> state) : _state(std::move(state)) {}

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    /// False for the default token (which is never cancelled).
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    /// Runs fn on cancellation (at once when already cancelled).
    void Register(std::function<void()> fn) const;
    static CancellationToken None() { return {}; }

private:
    std::shared_ptr<Detail::CancelState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<Detail::CancelState>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() { _state->Cancel(); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    /// A source cancelled with this one or any of tokens.
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<Detail::CancelState> _state;
};

/// A token cancelled when obj is destroyed (already cancelled for a null object).
CancellationToken GetCancellationTokenOnDestroy(const Object* obj);

}  // namespace Engine
