/*
 * Reads the event token table from a JSON resource and finds tokens by scanning it in file order,
 * so the first of two entries with the same name wins.
 */
#include "Game/qmr/EventTokens.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Game::qmr {

std::string EventTokens::GetTokenForEvent(std::string_view eventName) const {
    for (const TokenEntry& entry : tokens)
        if (entry.eventName == eventName) return entry.androidToken;
    return {};
}

std::shared_ptr<EventTokens> EventTokens::FromResource(const std::string& path) {
    auto table = std::make_shared<EventTokens>();
    auto json = Engine::Resources::Load(path);
    // A missing or non-array "tokens" also ends in an empty table, never a null pointer, so the
    // result can be searched without a check.
    if (!json || !json->contains("tokens") || !(*json)["tokens"].is_array()) return table;
    for (const auto& item : (*json)["tokens"]) {
        if (!item.is_object() || !item.contains("eventName") || !item["eventName"].is_string()) {
            Engine::Debug::LogWarning("[EventTokens] an entry of " + path + " has no event name; skipped");
            continue;
        }
        TokenEntry entry;
        entry.eventName = item["eventName"].get<std::string>();
        // A token that is absent or not a string stays empty; the entry is kept.
        if (item.contains("iosToken") && item["iosToken"].is_string()) entry.iosToken = item["iosToken"];
        if (item.contains("androidToken") && item["androidToken"].is_string())
            entry.androidToken = item["androidToken"];
        table->tokens.push_back(std::move(entry));
    }
    return table;
}

}  // namespace Game::qmr
