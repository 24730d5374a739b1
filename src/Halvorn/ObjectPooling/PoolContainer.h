#pragma once

#include <string>
#include <string_view>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace Halvorn::ObjectPooling {

/// The object idle clones wait under: one per pool kind, made when first needed (and again when it
/// was destroyed), kept across scene loads.
class PoolContainer {
public:
    /// The live container held in slot, made (and marked to survive scene loads) when absent.
    static Engine::GameObject* Ensure(Engine::Ref<Engine::GameObject>& slot, std::string_view name);
    /// name without the suffix that cloning adds ("Coin(Clone)" -> "Coin").
    static std::string WithoutCloneSuffix(std::string_view name);
};

}  // namespace Halvorn::ObjectPooling
