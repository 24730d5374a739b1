#pragma once
// The store's own side of the purchases, kept in "store_state.json" of the data folder: the
// transactions paid for but not yet finished by the game, the non-consumables owned and the
// subscriptions' expiry times (store clock, Unix seconds). Written whole through a temporary file
// and a rename; a file that cannot be read is moved aside as "store_state.json.corrupt-<n>".

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Store/StoreTypes.h"

namespace Platform::Store {

class StoreState {
public:
    static constexpr const char* FileName = "store_state.json";

    /// Reads the file of the folder (an empty folder keeps the state in memory only).
    void Load(const std::filesystem::path& dataFolder);
    /// Writes the file; false (logged) when it could not be written.
    bool Save() const;

    std::vector<Transaction> unfinished;
    std::set<std::string> owned;
    std::map<std::string, int64_t> subscriptionExpiries;
    int64_t nextSerial = 1;

    const std::filesystem::path& file() const { return _file; }

private:
    void SetAside(const std::string& reason);
    bool Read(const std::string& text, std::string& error);

    std::filesystem::path _file;
};

}  // namespace Platform::Store
