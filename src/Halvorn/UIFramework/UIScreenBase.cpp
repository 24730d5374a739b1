/*
 * Copies a screen's configuration when its template is cloned, and turns type ids into readable
 * names for log messages.
 */
#include "Halvorn/UIFramework/UIScreenBase.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Halvorn::UIFramework {

// CloseRequest is left out; the layer binds it on each screen it creates.
UIScreenBase::UIScreenBase(const UIScreenBase& other)
    : Behaviour(other),
      AnimIn(other.AnimIn),
      AnimOut(other.AnimOut),
      Animator(other.Animator),
      CanvasGroup(other.CanvasGroup),
      RequiresInventoryAbove(other.RequiresInventoryAbove),
      DontShowBlockBackground(other.DontShowBlockBackground),
      IsFullScreen(other.IsFullScreen),
      MoveCamera(other.MoveCamera) {}

// The copied references still point at the template's objects until they are remapped to the
// clone's.
void UIScreenBase::OnCloned(const Engine::CloneMap& map) {
    map.Remap(AnimIn);
    map.Remap(AnimOut);
    map.Remap(Animator);
    map.Remap(CanvasGroup);
}

std::string UIScreenBase::TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter; on failure the raw name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string UIScreenBase::TypeName(const std::type_info& type) {
    return TypeName(std::type_index(type));
}

}  // namespace Halvorn::UIFramework
