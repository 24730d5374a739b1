#pragma once
// Templates (prefabs): named factories that build a game object hierarchy. Instantiate runs the
// factory with lifecycle calls held back, places the root under parent, then lets Awake/OnEnable
// run once the whole hierarchy exists and is configured. The root is named "<name>(Clone)".

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;

/// A reference to a registered template, as a field holds it; empty when the name is unknown.
class Template {
public:
    Template() = default;
    explicit Template(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    bool operator==(const Template&) const = default;

private:
    std::string _name;
};

class Templates {
public:
    /// The factory returns the root it built (a fresh object in the active scene).
    using Factory = std::function<GameObject*()>;

    static void Register(std::string name, Factory factory);
    static bool IsRegistered(std::string_view name);
    static Template Get(std::string_view name);
    /// nullptr (with an error) for an unknown name or a factory that built nothing.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    static void Clear();
};

}  // namespace Engine
