#pragma once
// The drawing backend's side of an asset (buffers of a mesh, a texture object). An asset owns its
// resource and drops it with itself; the resource knows whether its context still exists.

#include <cstdint>

namespace Engine {

class GpuResource {
public:
    virtual ~GpuResource() = default;
    /// The asset version the resource was built from; the backend rebuilds when they differ.
    uint64_t version = 0;
};

}  // namespace Engine
