/*
 * Holds the single generator that Random's static calls share.
 */
#include "engine/Core/Random.h"

namespace Engine {

RandomStream& Random::Stream() {
    static RandomStream stream;
    return stream;
}

}  // namespace Engine
