/*
 * Maps names to factory functions and builds objects from them on request. Both Instantiate
 * overloads open an activation batch, let Build look up and run the factory, then place the new
 * root. Template handles carry a name rather than a factory, so each check goes back to the one
 * shared registry.
 */
#include "engine/Core/Templates.h"

#include <map>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"

namespace Engine {

namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
    static std::map<std::string, Templates::Factory, std::less<>> registry;
    return registry;
}

GameObject* Build(std::string_view name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Debug::LogError("Template '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    GameObject* root = nullptr;
    try {
        root = it->second();
    } catch (...) {
        // A throwing factory leaves root null, so the check below also reports it: two log
        // entries, and the caller gets nullptr.
        Debug::LogException(std::current_exception());
    }
    if (root == nullptr) {
        Debug::LogError("Template '" + std::string(name) + "' built nothing");
        return nullptr;
    }
    // A template "Enemy" gives a root named "Enemy(Clone)", whatever name the factory chose.
    root->SetName(std::string(name) + "(Clone)");
    return root;
}

}  // namespace

bool Template::IsValid() const {
    return Templates::IsRegistered(_name);
}

// Registering a name again replaces its factory, also for Template handles handed out earlier.
void Templates::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

bool Templates::IsRegistered(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

Template Templates::Get(std::string_view name) {
    if (!IsRegistered(name)) {
        Debug::LogWarning("Template '" + std::string(name) + "' is not registered");
        return Template();
    }
    return Template(std::string(name));
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent, bool worldPositionStays) {
    // Declared first so that its scope covers both the build and the parenting, and ends on
    // return.
    ActivationBatch batch;
    GameObject* root = Build(name);
    if (root != nullptr && parent != nullptr) root->transform()->SetParent(parent, worldPositionStays);
    return root;
}

GameObject* Templates::Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    ActivationBatch batch;
    GameObject* root = Build(name);
    if (root == nullptr) return nullptr;
    // The pose is set while the root is still where the factory left it; parenting then passes
    // true for worldPositionStays to keep that pose in world space.
    root->transform()->SetPositionAndRotation(position, rotation);
    if (parent != nullptr) root->transform()->SetParent(parent, true);
    return root;
}

// Template handles still held turn invalid until their name is registered again.
void Templates::Clear() {
    Registry().clear();
}

}  // namespace Engine
