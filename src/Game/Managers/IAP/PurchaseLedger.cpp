/*
 * Keeps store transactions and quoted coin amounts in memory and mirrors both to one JSON file.
 * Load comes first, since it sets the path that Save writes to; Recover then settles what an
 * earlier run left half done, comparing entries with a Fingerprint of the save file. For a new
 * purchase, BeginCredit puts the entry on disk before the credit, and MarkDelivered or Drop closes
 * it afterwards. The methods that change _entries or _quotes rewrite the whole file through Save.
 */
#include "Game/Managers/IAP/PurchaseLedger.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Core/AtomicFile.h"
#include "engine/Core/Debug.h"

namespace Game::Managers::IAP {

namespace {

// These two words are part of the file format: Read accepts exactly them and rejects the whole
// ledger on another, so both places must change together.
const char* StateName(PurchaseLedger::State state) {
    return state == PurchaseLedger::State::Delivered ? "delivered" : "crediting";
}

}  // namespace

void PurchaseLedger::Load(const std::filesystem::path& dataFolder) {
    _entries.clear();
    _quotes.clear();
    _file = dataFolder.empty() ? std::filesystem::path() : dataFolder / FileName;
    std::error_code ec;
    if (_file.empty() || !std::filesystem::exists(_file, ec)) return;
    if (!std::filesystem::is_regular_file(_file, ec)) {
        // A pipe or device would block the start; it is no ledger.
        std::optional<std::filesystem::path> aside = Engine::AtomicFile::SetAside(_file, ec);
        Engine::Debug::LogError(
            "[IAP] purchase ledger " + _file.string() + " is not a regular file; " +
            (aside ? "set aside as " + aside->string() : "left as it is: " + ec.message()));
        return;
    }
    // A file that exists but cannot be opened gives empty text, which Read rejects, so it ends up
    // on the same path as a damaged one.
    std::ifstream in(_file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!in.bad() && Read(text, error)) return;
    // Read may have stored several entries before it met the bad one; a half-read ledger is not
    // kept.
    _entries.clear();
    _quotes.clear();
    std::optional<std::filesystem::path> aside = Engine::AtomicFile::SetAside(_file, ec);
    Engine::Debug::LogError(
        "[IAP] purchase ledger " + _file.string() + " is damaged (" +
        (error.empty() ? std::string("unreadable") : error) + "); " +
        (aside ? "set aside as " + aside->string() : "could not be set aside: " + ec.message()) +
        "; the store's unfinished purchases will be delivered again");
}

bool PurchaseLedger::Read(const std::string& text, std::string& error) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // A missing key or a wrong type makes the JSON calls throw, and the catch below turns that
    // into the error text for Load. Only restored, saveBefore and quotes may be absent.
    try {
        for (const auto& item : root.at("transactions")) {
            Entry e;
            e.transactionId = item.at("transactionId").get<std::string>();
            e.productId = item.at("productId").get<std::string>();
            std::string state = item.at("state").get<std::string>();
            if (state == "delivered")
                e.state = State::Delivered;
            else if (state == "crediting")
                e.state = State::Crediting;
            else
                throw std::runtime_error("unknown state '" + state + "'");
            e.restored = item.value("restored", false);
            e.saveBefore = item.value("saveBefore", std::string());
            if (e.transactionId.empty() || e.productId.empty()) throw std::runtime_error("empty id");
            _entries.push_back(std::move(e));
        }
        if (root.contains("quotes"))
            for (const auto& [product, coins] : root.at("quotes").items())
                _quotes[product] = coins.get<std::string>();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool PurchaseLedger::Save() const {
    // A ledger without a file lives in memory only; this must count as success, or BeginCredit
    // would refuse every purchase.
    if (_file.empty()) return true;
    nlohmann::json root;
    // Set even when there are no entries, because Read fails on a file without the transactions
    // key.
    root["transactions"] = nlohmann::json::array();
    for (const Entry& e : _entries)
        root["transactions"].push_back({{"transactionId", e.transactionId},
                                        {"productId", e.productId},
                                        {"state", StateName(e.state)},
                                        {"restored", e.restored},
                                        {"saveBefore", e.saveBefore}});
    root["quotes"] = nlohmann::json::object();
    for (const auto& [product, coins] : _quotes) root["quotes"][product] = coins;
    std::string error = Engine::AtomicFile::Write(_file, root.dump(2) + "\n");
    if (error.empty()) return true;
    Engine::Debug::LogError("[IAP] cannot write the purchase ledger: " + error);
    return false;
}

// Walks the entries once and leaves the delivered ones alone. With A crediting and its fingerprint
// unchanged, B crediting and its fingerprint different, and C delivered, A is erased, B becomes
// delivered and the result is {1, 1}.
std::pair<int, int> PurchaseLedger::Recover(const std::string& saveFingerprintNow) {
    int credited = 0;
    int notCredited = 0;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->state != State::Crediting) {
            ++it;
            continue;
        }
        if (it->saveBefore == saveFingerprintNow) {
            Engine::Debug::LogWarning("[IAP] " + it->transactionId + " (" + it->productId +
                                      ") was not credited before the game stopped; it is credited when the "
                                      "store delivers it again");
            // erase returns the entry after the removed one, so the iterator must not be advanced
            // again here.
            it = _entries.erase(it);
            ++notCredited;
        } else {
            Engine::Debug::Log("[IAP] " + it->transactionId + " (" + it->productId +
                               ") reached the save before the game stopped; it is not credited again");
            it->state = State::Delivered;
            ++it;
            ++credited;
        }
    }
    // One write covers all the settled entries; a ledger with nothing to settle is not rewritten.
    if (credited + notCredited > 0) Save();
    return {credited, notCredited};
}

// The pointer goes into the _entries vector, so it must not be kept across a call that adds or
// removes entries, such as BeginCredit, Drop, Recover or Load.
const PurchaseLedger::Entry* PurchaseLedger::Find(std::string_view transactionId) const {
    for (const Entry& e : _entries)
        if (e.transactionId == transactionId) return &e;
    return nullptr;
}

PurchaseLedger::Entry* PurchaseLedger::FindMutable(std::string_view transactionId) {
    for (Entry& e : _entries)
        if (e.transactionId == transactionId) return &e;
    return nullptr;
}

bool PurchaseLedger::BeginCredit(const std::string& transactionId, const std::string& productId,
                                 bool restored, const std::string& saveBefore) {
    // A known transaction is refused in either state, so false can also mean that it was recorded
    // before, not only that the write failed.
    if (FindMutable(transactionId) != nullptr) return false;
    _entries.push_back({transactionId, productId, State::Crediting, restored, saveBefore});
    if (Save()) return true;
    // The new entry is still the last one; removing it keeps memory in line with the failed write,
    // so a later attempt is not refused as a duplicate.
    _entries.pop_back();
    return false;
}

// False means an unknown id or a failed write. After a failed write the entry stays delivered in
// memory, and calling this again repeats the write.
bool PurchaseLedger::MarkDelivered(std::string_view transactionId) {
    Entry* e = FindMutable(transactionId);
    if (e == nullptr) return false;
    e->state = State::Delivered;
    return Save();
}

void PurchaseLedger::Drop(std::string_view transactionId) {
    std::erase_if(_entries, [&](const Entry& e) { return e.transactionId == transactionId; });
    Save();
}

void PurchaseLedger::SetQuote(const std::string& productId, const std::string& coins) {
    _quotes[productId] = coins;
    Save();
}

std::optional<std::string> PurchaseLedger::Quote(std::string_view productId) const {
    auto it = _quotes.find(productId);
    if (it == _quotes.end()) return std::nullopt;
    return it->second;
}

void PurchaseLedger::ClearQuote(std::string_view productId) {
    auto it = _quotes.find(productId);
    // Returning here spares a file write when the product has no quote.
    if (it == _quotes.end()) return;
    _quotes.erase(it);
    Save();
}

// The result is the length, a colon and 16 hex digits, so a 5000-byte file gives "5000:" and its
// hash. Recover compares these texts for equality, so a change of format would make entries stored
// earlier look like a changed save.
std::string PurchaseLedger::Fingerprint(const std::filesystem::path& file) {
    // A fifo or device in place of the save must not hold the start.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return "missing";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "missing";
    // FNV-1a over the bytes and the length: enough to tell a rewritten save from the same one.
    uint64_t hash = 1469598103934665603ull;
    uint64_t length = 0;
    char buffer[4096];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and ends the loop, but its bytes still count: 5000
        // bytes arrive as 4096 and then 904.
        std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            // Without the cast, a byte of 0x80 or more would be sign-extended where char is
            // signed, and the hash would differ between platforms.
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
        length += static_cast<uint64_t>(n);
    }
    // The longest text is 20 digits, a colon, 16 hex digits and the closing null, 38 characters in
    // all.
    char text[48];
    std::snprintf(text, sizeof text, "%llu:%016llx", static_cast<unsigned long long>(length),
                  static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace Game::Managers::IAP
