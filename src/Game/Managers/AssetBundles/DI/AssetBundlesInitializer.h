#pragma once
// Attaches the content download to its events when the container's entry points initialise, and
// detaches it when the container is disposed (the event subscriber only handles game components).

#include "Game/Managers/AssetBundles/IAssetBundlesManager.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Game::Managers::AssetBundles::DI {

class AssetBundlesInitializer final : public Engine::IInitializable, public Engine::IDisposable {
public:
    explicit AssetBundlesInitializer(Engine::Resolver& resolver)
        : _manager(resolver.Resolve<IAssetBundlesManager>()) {}

    void Initialize() override {
        if (_manager != nullptr) _manager->SubscribeToEvents();
    }
    void Dispose() override {
        if (_manager != nullptr) _manager->UnsubscribeFromEvents();
    }

private:
    IAssetBundlesManager* _manager;
};

}  // namespace Game::Managers::AssetBundles::DI
