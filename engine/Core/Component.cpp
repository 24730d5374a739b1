/*
 * Takes the transform, name and tag of a component from its game object, so a rename through one
 * component renames the whole object. With no game object, the component uses its own name, a null
 * transform and the tag "Untagged".
 */
#include "engine/Core/Component.h"

#include "engine/Core/GameObject.h"

namespace Engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return _gameObject != nullptr ? _gameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    return _gameObject != nullptr ? _gameObject->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (_gameObject != nullptr)
        _gameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

const std::string& Component::tag() const {
    // Static because tag() returns a reference, which must stay valid after the call.
    static const std::string untagged = "Untagged";
    return _gameObject != nullptr ? _gameObject->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return this->tag() == tag;
}

}  // namespace Engine
