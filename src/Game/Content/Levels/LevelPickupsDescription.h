#pragma once
// What a level file places for play along the corridor, under its "pickups" member: coin groups,
// a coin spawn area, the math-gate layouts, the collectible groups and the coin generator ahead
// of the plane. Positions are along the corridor: z in metres from the slingshot's side of the
// level, x as an offset from the corridor's centre line at that z, heights above the ground (or
// the water) below. Every list may be empty; a level without "pickups" has none.

#include <string>
#include <vector>

#include "engine/Math/Vector3.h"

namespace Game::Content::Levels {

struct LevelPickupsDescription {
    /// A row of coins: "Line" (along the flight), "Arc" (rising and falling), "Wall" (across).
    struct CoinGroup {
        std::string shape = "Line";
        float z = 100.0f;
        float x = 0.0f;
        float height = 14.0f;
        int count = 5;
        /// Metres between coins.
        float spacing = 7.0f;
        /// Each coin's value (decimal digits).
        std::string value = "5";

        static void Fields(auto& self, auto& v) {
            v("shape", self.shape);
            v("z", self.z);
            v("x", self.x);
            v("height", self.height);
            v("count", self.count);
            v("spacing", self.spacing);
            v("value", self.value);
        }
    };

    /// A box filled with coin groups when the level starts (see CurrencySpawnArea).
    struct SpawnArea {
        float z = 0.0f;
        float length = 0.0f;
        float width = 40.0f;
        float height = 30.0f;
        /// Lowest point above the ground.
        float bottom = 6.0f;
        float step = 20.0f;
        bool floored = false;
        bool random = true;
        int amount = 4;
        /// The coin group template ("CoinGroup_Line", "CoinGroup_Arc", "CoinGroup_Wall").
        std::string group = "CoinGroup_Line";

        static void Fields(auto& self, auto& v) {
            v("z", self.z);
            v("length", self.length);
            v("width", self.width);
            v("height", self.height);
            v("bottom", self.bottom);
            v("step", self.step);
            v("floored", self.floored);
            v("random", self.random);
            v("amount", self.amount);
            v("group", self.group);
        }
    };

    /// One gate: "Money" (multiplicator), "Push" (push, duration, rocket) or "Shield" (duration).
    struct Gate {
        std::string kind = "Money";
        float z = 300.0f;
        float x = 0.0f;
        float height = 14.0f;
        float width = 14.0f;
        float multiplicator = 2.0f;
        Engine::Vector3 push{0.0f, 0.3f, 0.5f};
        float duration = 1.0f;
        bool rocket = true;
        bool destroyOnPickup = true;
        std::string text;

        static void Fields(auto& self, auto& v) {
            v("kind", self.kind);
            v("z", self.z);
            v("x", self.x);
            v("height", self.height);
            v("width", self.width);
            v("multiplicator", self.multiplicator);
            v("push", self.push);
            v("duration", self.duration);
            v("rocket", self.rocket);
            v("destroyOnPickup", self.destroyOnPickup);
            v("text", self.text);
        }
    };

    struct GateLayout {
        std::vector<Gate> gates;
        static void Fields(auto& self, auto& v) { v("gates", self.gates); }
    };

    struct CollectibleItem {
        int id = 0;
        float z = 200.0f;
        float x = 0.0f;
        float height = 12.0f;
        static void Fields(auto& self, auto& v) {
            v("id", self.id);
            v("z", self.z);
            v("x", self.x);
            v("height", self.height);
        }
    };

    struct CollectibleGroup {
        /// 1 or 2 (the remote configuration's group ids).
        int id = 1;
        bool persistent = false;
        int rewardAmount = 1;
        std::vector<CollectibleItem> items;
        static void Fields(auto& self, auto& v) {
            v("id", self.id);
            v("persistent", self.persistent);
            v("rewardAmount", self.rewardAmount);
            v("items", self.items);
        }
    };

    /// A live-event collectable of an event level; the list's order is the collectables' identity.
    struct EventCollectable {
        float z = 200.0f;
        float x = 0.0f;
        float height = 14.0f;
        static void Fields(auto& self, auto& v) {
            v("z", self.z);
            v("x", self.x);
            v("height", self.height);
        }
    };

    std::vector<CoinGroup> coinGroups;
    std::vector<SpawnArea> spawnAreas;
    /// "sabana", "house" or "western": which index of the gates configuration picks the layout.
    std::string gatesLevel = "sabana";
    std::vector<GateLayout> gateLayouts;
    std::vector<CollectibleGroup> collectibleGroups;
    /// Coin groups the generator places ahead of the flying plane; empty: no generator.
    std::vector<std::string> pathGroups;
    /// Only in an event level: its collectables, in their saved order.
    std::vector<EventCollectable> eventCollectables;

    static void Fields(auto& self, auto& v) {
        v("coinGroups", self.coinGroups);
        v("spawnAreas", self.spawnAreas);
        v("gatesLevel", self.gatesLevel);
        v("gateLayouts", self.gateLayouts);
        v("collectibleGroups", self.collectibleGroups);
        v("pathGroups", self.pathGroups);
        v("eventCollectables", self.eventCollectables);
    }
};

}  // namespace Game::Content::Levels
