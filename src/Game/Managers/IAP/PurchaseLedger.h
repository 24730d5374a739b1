#pragma once
// The purchase ledger, "purchases.json" in the data folder: what the game did with each store
// transaction, so that every purchase is credited exactly once even when the game is killed
// between the store's answer and its acknowledgement.
//
// A transaction is first recorded as "crediting" together with a fingerprint of the save file as
// it is on disk before the credit; the credit is then written in one save, the entry marked
// "delivered", and only then is the store told to finish it. At the next start, before anything
// writes the save, Recover compares each "crediting" entry with the save file: a changed file means
// the credit reached it (the entry becomes "delivered"), an unchanged one means it did not (the entry
// is dropped, so the store's redelivery credits it). The file is written whole through a temporary
// file; a damaged one is set aside as "purchases.json.corrupt-<n>" and the ledger starts empty.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Managers::IAP {

class PurchaseLedger {
public:
    static constexpr const char* FileName = "purchases.json";

    enum class State { Crediting, Delivered };

    struct Entry {
        std::string transactionId;
        std::string productId;
        State state = State::Crediting;
        bool restored = false;
        /// Fingerprint of the save file before the credit.
        std::string saveBefore;
    };

    /// Reads the ledger of the folder; an empty folder keeps it in memory only.
    void Load(const std::filesystem::path& dataFolder);
    /// Settles the entries left "crediting" by an earlier run against the save file's fingerprint
    /// now; returns how many were found credited and how many not.
    std::pair<int, int> Recover(const std::string& saveFingerprintNow);
    /// Whether an earlier run left an entry "crediting" (only then is the save worth fingerprinting).
    bool HasUnsettled() const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [](const Entry& e) { return e.state == State::Crediting; });
    }

    const Entry* Find(std::string_view transactionId) const;
    /// Records the transaction as being credited; false when the ledger could not be written (then
    /// nothing may be credited).
    bool BeginCredit(const std::string& transactionId, const std::string& productId, bool restored,
                     const std::string& saveBefore);
    /// Marks a crediting entry delivered; false when it could not be written.
    bool MarkDelivered(std::string_view transactionId);
    /// Forgets a crediting entry whose credit was abandoned before anything was written.
    void Drop(std::string_view transactionId);

    /// The coin amount a coin pack's button showed when its purchase started (kept until the pack is
    /// credited, also across a restart).
    void SetQuote(const std::string& productId, const std::string& coins);
    std::optional<std::string> Quote(std::string_view productId) const;
    void ClearQuote(std::string_view productId);

    const std::vector<Entry>& entries() const { return _entries; }
    const std::filesystem::path& file() const { return _file; }

    /// A short fingerprint of a file's bytes ("missing" without a file).
    static std::string Fingerprint(const std::filesystem::path& file);

private:
    bool Save() const;
    bool Read(const std::string& text, std::string& error);
    Entry* FindMutable(std::string_view transactionId);

    std::filesystem::path _file;
    std::vector<Entry> _entries;
    std::map<std::string, std::string, std::less<>> _quotes;
};

}  // namespace Game::Managers::IAP
