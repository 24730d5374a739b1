#pragma once
// What the rest of the game hears of the shop: it opened, it closed, a ticket upgrade was bought.

#include "engine/Core/Event.h"

namespace Game::Shop {

class IShopEvents {
public:
    virtual ~IShopEvents() = default;

    virtual Engine::Event<>& Opened() = 0;
    virtual Engine::Event<>& Closed() = 0;
    /// The ticket fill speed or capacity changed (the ticket counter re-reads them).
    virtual Engine::Event<>& TicketsAdjustmentPurchased() = 0;

    virtual void OnOpened() = 0;
    virtual void OnClosed() = 0;
    virtual void OnTicketsAdjustmentPurchased() = 0;
};

class ShopEvents final : public IShopEvents {
public:
    Engine::Event<>& Opened() override { return _opened; }
    Engine::Event<>& Closed() override { return _closed; }
    Engine::Event<>& TicketsAdjustmentPurchased() override { return _ticketsAdjustmentPurchased; }
    void OnOpened() override { _opened.Invoke(); }
    void OnClosed() override { _closed.Invoke(); }
    void OnTicketsAdjustmentPurchased() override { _ticketsAdjustmentPurchased.Invoke(); }

private:
    Engine::Event<> _opened;
    Engine::Event<> _closed;
    Engine::Event<> _ticketsAdjustmentPurchased;
};

}  // namespace Game::Shop
