#include "Halvorn/Utility/IdGeneration/IdGenerator.h"

namespace Halvorn::Utility::IdGeneration {

int32_t IdGenerator::GetNewId() {
    // Wraps past the largest value instead of overflowing (unreachable in practice).
    _id = static_cast<int32_t>(static_cast<uint32_t>(_id) + 1u);
    return _id;
}

}  // namespace Halvorn::Utility::IdGeneration
