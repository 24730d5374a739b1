/*
 * Sizes the buffer's CPU storage from a clamped count and stride, so a negative count gives an
 * empty buffer.
 */
#include "engine/Rendering/GraphicsBuffer.h"

#include <algorithm>

namespace Engine {

// The byte size reads the clamped members, so _bytes must stay declared after them.
GraphicsBuffer::GraphicsBuffer(int count, int stride)
    : _count(std::max(count, 0)),
      _stride(std::max(stride, 1)),
      _bytes(static_cast<size_t>(_count) * static_cast<size_t>(_stride)) {}

}  // namespace Engine
