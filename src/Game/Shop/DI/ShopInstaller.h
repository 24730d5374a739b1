#pragma once
// Registers the shop's two services as singletons: IShopEvents (ShopEvents) and
// IShopTicketUpgradesService (ShopTicketUpgradesService).

#include "engine/Di/IInstaller.h"

namespace Game::Shop::DI {

class ShopInstaller final : public Engine::IInstaller {
public:
    void Install(Engine::ContainerBuilder& builder) override;
};

}  // namespace Game::Shop::DI
