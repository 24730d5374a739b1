/*
 * Loads the build's version and id from a resource on first access and keeps them in one
 * process-wide slot until Reset.
 */
#include "Game/Utils/Others/BuildRuntimeInfo.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Game::Utils::Others {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
std::optional<BuildRuntimeInfo>& Cached() {
    static std::optional<BuildRuntimeInfo> cached;
    return cached;
}
}  // namespace

const BuildRuntimeInfo* BuildRuntimeInfo::Instance() {
    if (!Cached()) Cached() = LoadInfo();
    // The pointer leads into the cache, so it must not be used after Reset.
    return Cached() ? &*Cached() : nullptr;
}

std::optional<BuildRuntimeInfo> BuildRuntimeInfo::LoadInfo() {
    std::optional<nlohmann::json> json;
    if (Engine::Resources::Exists("BuildRuntimeInfoSettings"))
        json = Engine::Resources::Load("BuildRuntimeInfoSettings");
    if (!json || !json->is_object()) {
        Engine::Debug::LogError(
            "You need create asset file before build from context menu \"Assets/Create/Build runtime info "
            "settings\"");
        return std::nullopt;
    }
    BuildRuntimeInfo info;
    // A missing key gives empty text rather than a failed load.
    info.Version = json->value("Version", std::string());
    info.BuildId = json->value("BuildId", std::string());
    return info;
}

void BuildRuntimeInfo::Reset() {
    Cached().reset();
}

}  // namespace Game::Utils::Others
