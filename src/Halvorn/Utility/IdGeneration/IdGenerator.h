#pragma once

#include <cstdint>

namespace Halvorn::Utility::IdGeneration {

/// Process-wide numeric identifiers: 1, 2, 3, ... in call order, so 0 is never handed out and an
/// identifier is never reused within a run. Not stored; every run starts again at 1. Main thread
/// only, hence no lock.
class IdGenerator {
public:
    /// The next identifier.
    static int32_t GetNewId();
    /// Back to the start-of-run state (the next id is 1 again); for tests.
    static void Reset() { _id = 0; }

private:
    inline static int32_t _id = 0;
};

}  // namespace Halvorn::Utility::IdGeneration
