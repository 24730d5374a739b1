#pragma once

namespace Halvorn::ObjectPooling {

/// The process-wide tables of the scene pools (one set per pool kind and component type) can be
/// cleared together, so each test starts clean. Pool kinds register their reset on first use.
class PoolStatics {
public:
    using ResetFunction = void (*)();
    /// Adds a reset to ResetAll (once per function).
    static void Register(ResetFunction reset);
    /// Forgets every pool, every instance entry and every container (the objects are left alone:
    /// an engine reset destroys them).
    static void ResetAll();
};

}  // namespace Halvorn::ObjectPooling
