#pragma once
// Scene: a value handle on a loaded scene (like a mainstream engine's scene struct). It stays
// comparable after the scene is unloaded, but reads as invalid then.

#include <string>
#include <vector>

namespace Engine {

class GameObject;
namespace Detail {
struct SceneData;
}

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene() = default;

    bool IsValid() const;
    const std::string& name() const;
    const std::string& path() const;
    /// -1 for scenes not registered with a build index.
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int handle() const { return _handle; }

    bool operator==(const Scene& other) const { return _handle == other._handle; }

    // Engine-internal.
    explicit Scene(int handle) : _handle(handle) {}
    Detail::SceneData* data() const;

private:
    int _handle = 0;
};

}  // namespace Engine
