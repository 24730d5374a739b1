#pragma once
// Engine-internal: the storage behind a Scene handle and the lookups the object model needs.

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::Detail {

struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = true;
    bool dontDestroyOnLoad = false;
    std::vector<std::unique_ptr<GameObject>> roots;  // sibling order

    SceneData();
    ~SceneData();
};

/// Where a new root object goes: the scene being built, else the active scene (made on demand).
SceneData* SceneForNewObjects();
SceneData* FindScene(int handle);
SceneData* DontDestroyOnLoadScene();
/// Loaded scenes in load order, then the DontDestroyOnLoad scene when it exists.
std::vector<SceneData*> AllScenes();

}  // namespace Engine::Detail
