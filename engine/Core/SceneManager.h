#pragma once
// Scenes are registered as builders: functions that fill a new scene with objects. Loading a
// scene (single mode) happens at the end of the current frame, after the deferred destroys: the
// old scenes' objects are destroyed (except DontDestroyOnLoad ones), the new scene becomes the
// active one, its builder runs, then Awake/OnEnable run for the built objects (once every object
// exists), then activeSceneChanged and sceneLoaded fire. Start follows in the next frame.
//
// LoadSceneAsync prepares over a few frames (progress up to 0.9), waits for allowSceneActivation
// and activates like LoadScene at the end of a frame. Loads queue up in request order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Core/AsyncOperation.h"
#include "engine/Core/Event.h"
#include "engine/Core/Scene.h"

namespace Engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene scene)>;

    /// path like "Scenes/GameStart"; the scene's name is the last part without extension.
    /// buildIndex -1 registers a scene without build index. Re-registering replaces.
    static void RegisterScene(std::string path, int buildIndex, Builder builder);
    static bool IsRegistered(std::string_view nameOrPath);

    /// Queues a load at the end of this frame; false (with an error) for an unknown scene.
    static bool LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// nullptr (with an error) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    /// Loaded scenes, not counting the DontDestroyOnLoad scene.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    /// The loaded scene registered at buildIndex, or an invalid scene.
    static Scene GetSceneByBuildIndex(int buildIndex);
    static int sceneCountInBuildSettings();
    static std::string GetScenePathByBuildIndex(int buildIndex);

    /// Frames an asynchronous load takes to reach 0.9 (default 4).
    static void SetAsyncLoadFrames(int frames);

    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    /// (previous active scene, new active scene)
    static inline Event<Scene, Scene> activeSceneChanged;

    // Engine-internal.
    static void ProcessLoads();
    static Scene dontDestroyOnLoadScene();
    static void Reset();
};

}  // namespace Engine
