/*
 * Keeps the registered scenes, the loaded ones and a queue of load requests in one shared state.
 * LoadScene and LoadSceneAsync only look up a registration and queue it; ProcessLoads takes
 * requests from the front and hands them to LoadNow, which unloads old scenes for a Single load,
 * runs the builder and raises the events. A Scene is just a number that FindScene turns into
 * storage on each call, so it reads as invalid once the storage is gone. Handle 0 stands for no
 * scene.
 */
#include "engine/Core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/ObjectLifetime.h"

namespace Engine {

namespace {

struct Registration {
    std::string path;
    std::string name;
    int buildIndex = -1;
    SceneManager::Builder builder;
};

struct LoadRequest {
    // Stays valid while queued: the registry holds its entries by pointer, RegisterScene updates
    // them in place, and Reset empties queue and registry together.
    const Registration* scene;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    int steps = 0;
};

struct SceneState {
    std::vector<std::unique_ptr<Registration>> registry;
    std::vector<std::unique_ptr<Detail::SceneData>> loaded;
    std::unique_ptr<Detail::SceneData> dontDestroy;
    int activeHandle = 0;
    int nextHandle = 1;
    Detail::SceneData* building = nullptr;
    std::deque<LoadRequest> queue;
    int asyncFrames = 4;
};

SceneState& M() {
    // The lifecycle lists must outlive the scenes, whose objects leave them as they die at exit:
    // statics die in reverse order of construction, so build the lists first.
    static const bool listsFirst = ObjectLifetime::batching() || true;
    (void)listsFirst;
    static SceneState state;
    return state;
}

// Takes the part after the last '/' and drops its last extension: "Levels/Main.v2.scene" becomes
// "Main.v2". A name whose only dot is in front, like ".test", is kept whole.
std::string NameFromPath(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

// Two passes, so an exact path wins over an equal name registered earlier; among equal names the
// first registered wins.
const Registration* FindRegistration(std::string_view nameOrPath) {
    for (auto& r : M().registry)
        if (r->path == nameOrPath) return r.get();
    for (auto& r : M().registry)
        if (r->name == nameOrPath) return r.get();
    return nullptr;
}

const Registration* FindRegistration(int buildIndex) {
    if (buildIndex < 0) return nullptr;
    for (auto& r : M().registry)
        if (r->buildIndex == buildIndex) return r.get();
    return nullptr;
}

Detail::SceneData* NewScene(std::string name, std::string path, int buildIndex) {
    SceneState& m = M();
    auto data = std::make_unique<Detail::SceneData>();
    data->handle = m.nextHandle++;
    data->name = std::move(name);
    data->path = std::move(path);
    data->buildIndex = buildIndex;
    Detail::SceneData* raw = data.get();
    m.loaded.push_back(std::move(data));
    return raw;
}

void Unload(Detail::SceneData* scene) {
    SceneState& m = M();
    // The scene is still listed and may still be the active one here, so objects created during
    // the teardown or by listeners can land in it; hence the second pass after the event.
    ObjectLifetime::DestroySceneObjects(scene);
    // Listeners still read the scene's name; it reads as not loaded.
    scene->loaded = false;
    SceneManager::sceneUnloaded.Invoke(Scene(scene->handle));
    ObjectLifetime::DestroySceneObjects(scene);  // what the listeners made there
    auto it = std::find_if(m.loaded.begin(), m.loaded.end(), [scene](auto& p) { return p.get() == scene; });
    if (it == m.loaded.end()) return;
    if (m.activeHandle == scene->handle) m.activeHandle = 0;
    m.loaded.erase(it);
}

void LoadNow(const Registration& reg, LoadSceneMode mode) {
    SceneState& m = M();
    Scene previous(m.activeHandle);
    // Tests the list afresh each time, so a scene that appears during an unload, such as an
    // "Untitled" one made for a listener's object, is unloaded too.
    if (mode == LoadSceneMode::Single) {
        while (!m.loaded.empty()) Unload(m.loaded.back().get());
    }
    Detail::SceneData* scene = NewScene(reg.name, reg.path, reg.buildIndex);
    // An additive load becomes the active scene only when nothing was active.
    if (mode == LoadSceneMode::Single || m.activeHandle == 0) m.activeHandle = scene->handle;
    {
        ActivationBatch batch;  // Awake/OnEnable once the builder has made everything
        // Put back afterwards instead of cleared, so a load run from inside a builder returns to
        // the outer scene.
        Detail::SceneData* outer = m.building;
        m.building = scene;
        try {
            if (reg.builder) reg.builder(Scene(scene->handle));
        } catch (...) {
            // A builder that throws doesn't undo the load: the scene stays with what was made so
            // far, and the code below raises the events as for any other load.
            Debug::LogException(std::current_exception());
        }
        m.building = outer;
    }
    Scene loaded(scene->handle);
    // Handles are compared, not names, so a Single load that reloads the same scene counts as a
    // change too. This event comes before sceneLoaded.
    if (!(previous == Scene(m.activeHandle)))
        SceneManager::activeSceneChanged.Invoke(previous, Scene(m.activeHandle));
    SceneManager::sceneLoaded.Invoke(loaded, mode);
}

// Always returns true, so LoadScene's result tells that the scene was found, not that it has
// loaded.
bool Enqueue(const Registration* reg, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
    M().queue.push_back({reg, mode, std::move(op), 0});
    return true;
}

}  // namespace

// ---- SceneData and lookups --------------------------------------------------------------------

namespace Detail {

SceneData::SceneData() = default;
SceneData::~SceneData() = default;

SceneData* SceneForNewObjects() {
    SceneState& m = M();
    if (m.building != nullptr) return m.building;
    if (SceneData* active = FindScene(m.activeHandle)) return active;
    // Made without a registration or events, so objects created before any load still have a
    // scene.
    SceneData* untitled = NewScene("Untitled", "", -1);
    m.activeHandle = untitled->handle;
    return untitled;
}

SceneData* FindScene(int handle) {
    if (handle == 0) return nullptr;
    SceneState& m = M();
    for (auto& s : m.loaded)
        if (s->handle == handle) return s.get();
    if (m.dontDestroy && m.dontDestroy->handle == handle) return m.dontDestroy.get();
    return nullptr;
}

SceneData* DontDestroyOnLoadScene() {
    SceneState& m = M();
    // Held outside the loaded list, so a Single load doesn't unload it and sceneCount, GetSceneAt
    // and GetSceneByName don't see it; FindScene checks it separately.
    if (!m.dontDestroy) {
        m.dontDestroy = std::make_unique<SceneData>();
        m.dontDestroy->handle = m.nextHandle++;
        m.dontDestroy->name = "DontDestroyOnLoad";
        m.dontDestroy->dontDestroyOnLoad = true;
    }
    return m.dontDestroy.get();
}

std::vector<SceneData*> AllScenes() {
    SceneState& m = M();
    std::vector<SceneData*> out;
    out.reserve(m.loaded.size() + 1);
    for (auto& s : m.loaded) out.push_back(s.get());
    if (m.dontDestroy) out.push_back(m.dontDestroy.get());
    return out;
}

}  // namespace Detail

// ---- Scene ------------------------------------------------------------------------------------

Detail::SceneData* Scene::data() const {
    return Detail::FindScene(_handle);
}
bool Scene::IsValid() const {
    return data() != nullptr;
}

const std::string& Scene::name() const {
    static const std::string empty;
    auto* d = data();
    return d != nullptr ? d->name : empty;
}

const std::string& Scene::path() const {
    static const std::string empty;
    auto* d = data();
    return d != nullptr ? d->path : empty;
}

int Scene::buildIndex() const {
    auto* d = data();
    return d != nullptr ? d->buildIndex : -1;
}

bool Scene::isLoaded() const {
    auto* d = data();
    return d != nullptr && d->loaded;
}

int Scene::rootCount() const {
    auto* d = data();
    return d != nullptr ? static_cast<int>(d->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* d = data())
        for (auto& r : d->roots) out.push_back(r.get());
    return out;
}

// ---- SceneManager -----------------------------------------------------------------------------

void SceneManager::RegisterScene(std::string path, int buildIndex, Builder builder) {
    SceneState& m = M();
    if (buildIndex >= 0) {
        for (auto& r : m.registry)
            if (r->buildIndex == buildIndex && r->path != path) {
                Debug::LogWarning("Scene " + path + " takes build index " + std::to_string(buildIndex) +
                                  " from " + r->path);
                // An index belongs to one scene at most; the former holder stays registered and
                // can still be loaded by name or path.
                r->buildIndex = -1;
            }
    }
    for (auto& r : m.registry) {
        if (r->path == path) {
            // Updated in place, so requests already queued for this path will run the new builder.
            r->buildIndex = buildIndex;
            r->builder = std::move(builder);
            return;
        }
    }
    auto reg = std::make_unique<Registration>();
    // Must come before the next line, which moves path away.
    reg->name = NameFromPath(path);
    reg->path = std::move(path);
    reg->buildIndex = buildIndex;
    reg->builder = std::move(builder);
    m.registry.push_back(std::move(reg));
}

bool SceneManager::IsRegistered(std::string_view nameOrPath) {
    return FindRegistration(nameOrPath) != nullptr;
}

bool SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    const Registration* reg = FindRegistration(nameOrPath);
    if (reg == nullptr) {
        Debug::LogError("Scene '" + std::string(nameOrPath) +
                        "' couldn't be loaded because it is not registered");
        return false;
    }
    return Enqueue(reg, mode, nullptr);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const Registration* reg = FindRegistration(buildIndex);
    if (reg == nullptr) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because no scene is registered there");
        return false;
    }
    return Enqueue(reg, mode, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath,
                                                             LoadSceneMode mode) {
    const Registration* reg = FindRegistration(nameOrPath);
    if (reg == nullptr) {
        Debug::LogError("Scene '" + std::string(nameOrPath) +
                        "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Enqueue(reg, mode, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const Registration* reg = FindRegistration(buildIndex);
    if (reg == nullptr) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because no scene is registered there");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Enqueue(reg, mode, op);
    return op;
}

void SceneManager::ProcessLoads() {
    SceneState& m = M();
    while (!m.queue.empty()) {
        LoadRequest& r = m.queue.front();
        if (!r.op) {
            // Copied before pop_front, which destroys what r refers to. LoadNow may queue further
            // requests; synchronous ones that reach the front run in this same call.
            LoadRequest req = r;
            m.queue.pop_front();
            LoadNow(*req.scene, req.mode);
            continue;
        }
        AsyncOperation& op = *r.op;
        // With asyncFrames at 4, successive calls raise the progress to 0.225, 0.45, 0.675 and
        // 0.9. The call that reaches 0.9 goes on below and may activate the scene at once.
        if (op._progress < 0.9f) {
            ++r.steps;
            op._progress =
                r.steps >= m.asyncFrames ? 0.9f : 0.9f * static_cast<float>(r.steps) / m.asyncFrames;
            if (op._progress < 0.9f) return;  // one step per frame
        }
        // A load waiting for permission keeps its place at the front, so all requests behind it
        // wait too, synchronous ones included.
        if (!op._allowActivation) return;
        LoadRequest req = r;
        m.queue.pop_front();
        LoadNow(*req.scene, req.mode);
        // Set after LoadNow, so a caller that sees the operation done finds the builder already
        // run. The copied request keeps the operation alive even if no caller holds it.
        req.op->_progress = 1.0f;
        req.op->_done = true;
        req.op->completed.Invoke(req.op.get());
        return;  // the next queued load starts in the next frame
    }
}

Scene SceneManager::GetActiveScene() {
    return Scene(Detail::FindScene(M().activeHandle) != nullptr ? M().activeHandle : 0);
}

bool SceneManager::SetActiveScene(Scene scene) {
    Detail::SceneData* d = scene.data();
    if (d == nullptr || d->dontDestroyOnLoad) {
        Debug::LogError("SetActiveScene needs a loaded scene");
        return false;
    }
    Scene previous = GetActiveScene();
    // Choosing the scene that is already active succeeds without an event.
    if (previous == scene) return true;
    M().activeHandle = scene.handle();
    activeSceneChanged.Invoke(previous, scene);
    return true;
}

int SceneManager::sceneCount() {
    return static_cast<int>(M().loaded.size());
}

Scene SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= sceneCount()) return Scene();
    return Scene(M().loaded[static_cast<size_t>(index)]->handle);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    // A single pass in load order, by name or path at once, so among scenes that match the
    // earliest loaded is returned.
    for (auto& s : M().loaded)
        if (s->name == name || s->path == name) return Scene(s->handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    if (buildIndex < 0) return Scene();
    for (auto& s : M().loaded)
        if (s->buildIndex == buildIndex) return Scene(s->handle);
    return Scene();
}

// Counts the entries that have an index, not the highest index: scenes at 0 and 5 give 2.
int SceneManager::sceneCountInBuildSettings() {
    int n = 0;
    for (auto& r : M().registry)
        if (r->buildIndex >= 0) ++n;
    return n;
}

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
    const Registration* reg = FindRegistration(buildIndex);
    return reg != nullptr ? reg->path : std::string();
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    // The value is read at each step, so a change also affects a load in progress. With 1, the
    // first call already reaches 0.9.
    M().asyncFrames = std::max(1, frames);
}

Scene SceneManager::dontDestroyOnLoadScene() {
    return Scene(Detail::DontDestroyOnLoadScene()->handle);
}

void SceneManager::Reset() {
    SceneState& m = M();
    m.queue.clear();
    while (!m.loaded.empty()) {
        Detail::SceneData* s = m.loaded.back().get();
        ObjectLifetime::DestroySceneObjects(s);
        // Removed by pointer, since destroying the objects may have added another scene behind it;
        // the loop then takes that one as well. Unlike Unload, this raises no sceneUnloaded.
        std::erase_if(m.loaded, [s](auto& p) { return p.get() == s; });
    }
    if (m.dontDestroy) {
        ObjectLifetime::DestroySceneObjects(m.dontDestroy.get());
        m.dontDestroy.reset();
    }
    m.registry.clear();
    // nextHandle is left alone, so a Scene kept from before the reset can't match a later one.
    m.activeHandle = 0;
    m.building = nullptr;
    m.asyncFrames = 4;
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

}  // namespace Engine
