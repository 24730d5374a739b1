/*
 * Finds or makes the object that idle clones are parked under, and trims their names.
 */
#include "Halvorn/ObjectPooling/PoolContainer.h"

namespace Halvorn::ObjectPooling {

Engine::GameObject* PoolContainer::Ensure(Engine::Ref<Engine::GameObject>& slot, std::string_view name) {
    // A container already marked for destruction still answers through slot, so it is replaced
    // too; clones parked there would go with it.
    if (Engine::GameObject* container = slot.get(); container != nullptr && !container->IsDestroying()) {
        return container;
    }
    Engine::GameObject* container = Engine::GameObject::Create(std::string(name));
    Engine::Object::DontDestroyOnLoad(container);
    slot = container;
    return container;
}

std::string PoolContainer::WithoutCloneSuffix(std::string_view name) {
    constexpr std::string_view suffix = "(Clone)";
    while (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    return std::string(name);
}

}  // namespace Halvorn::ObjectPooling
