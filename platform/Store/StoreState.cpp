/*
 * Keeps the store's state in memory and mirrors it to one JSON file. Load resets the state,
 * settles the file's path and passes the text to Read; when that fails it resets again and has the
 * file moved aside. Save writes the same keys that Read demands, so the two must be changed
 * together. Before Load has set a path, Save writes nothing and still reports success.
 */
#include "platform/Store/StoreState.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Core/AtomicFile.h"
#include "engine/Core/Debug.h"

namespace Platform::Store {

void StoreState::Load(const std::filesystem::path& dataFolder) {
    unfinished.clear();
    owned.clear();
    subscriptionExpiries.clear();
    nextSerial = 1;
    _file = dataFolder.empty() ? std::filesystem::path() : dataFolder / FileName;
    std::error_code ec;
    // A folder without the file is a normal first start: the lists stay empty and the serial stays
    // 1.
    if (_file.empty() || !std::filesystem::exists(_file, ec)) return;
    if (!std::filesystem::is_regular_file(_file, ec)) {
        // A pipe or device would block the start.
        SetAside("not a regular file");
        return;
    }
    std::ifstream in(_file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!in.bad() && Read(text, error)) return;
    // Read may have added entries before it failed, for example the unfinished transactions when
    // "owned" is missing. Clearing again keeps a half-read state out of use.
    unfinished.clear();
    owned.clear();
    subscriptionExpiries.clear();
    nextSerial = 1;
    SetAside(error.empty() ? "unreadable" : error);
}

// Fills the members directly and does not undo them on failure; Load clears them before and after.
bool StoreState::Read(const std::string& text, std::string& error) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // A missing key, a wrong type and the two checks thrown here all end in the one catch, whose
    // message becomes the reason in the log.
    try {
        for (const auto& entry : root.at("unfinished")) {
            Transaction t;
            t.transactionId = entry.at("transactionId").get<std::string>();
            t.productId = entry.at("productId").get<std::string>();
            t.restored = entry.at("restored").get<bool>();
            t.purchasedAt = entry.at("purchasedAt").get<int64_t>();
            if (t.transactionId.empty() || t.productId.empty()) throw std::runtime_error("empty id");
            unfinished.push_back(std::move(t));
        }
        for (const auto& id : root.at("owned")) owned.insert(id.get<std::string>());
        for (const auto& [id, expiry] : root.at("subscriptions").items())
            subscriptionExpiries[id] = expiry.get<int64_t>();
        nextSerial = root.at("nextSerial").get<int64_t>();
        if (nextSerial < 1) throw std::runtime_error("bad serial");
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool StoreState::Save() const {
    // Memory-only state has nothing to write, so this counts as success.
    if (_file.empty()) return true;
    nlohmann::json root;
    // Created even when there are no transactions, since Read rejects a file that lacks the key.
    root["unfinished"] = nlohmann::json::array();
    for (const Transaction& t : unfinished)
        root["unfinished"].push_back({{"transactionId", t.transactionId},
                                      {"productId", t.productId},
                                      {"restored", t.restored},
                                      {"purchasedAt", t.purchasedAt}});
    root["owned"] = owned;
    // Needed for the same reason as the empty array above: with no subscriptions the loop would
    // never create the key.
    root["subscriptions"] = nlohmann::json::object();
    for (const auto& [id, expiry] : subscriptionExpiries) root["subscriptions"][id] = expiry;
    root["nextSerial"] = nextSerial;
    std::string error = Engine::AtomicFile::Write(_file, root.dump(2) + "\n");
    if (error.empty()) return true;
    Engine::Debug::LogError("[Store] " + error);
    return false;
}

// Only moves the file and logs the outcome; emptying the lists is left to Load.
void StoreState::SetAside(const std::string& reason) {
    std::error_code ec;
    if (auto aside = Engine::AtomicFile::SetAside(_file, ec)) {
        Engine::Debug::LogError("[Store] damaged " + _file.string() + " (" + reason + ") moved to " +
                                aside->string() + "; the store starts empty");
        return;
    }
    Engine::Debug::LogError("[Store] damaged " + _file.string() + " (" + reason +
                            ") could not be set aside; the store starts empty");
}

}  // namespace Platform::Store
