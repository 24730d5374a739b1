#pragma once
// The save record as an MS-NRBF stream. Writing lays the record out with the class, library and
// member names of the game's save format (members in record order; properties under their hidden
// storage-field names; big amounts, lists, the key-timer dictionary and enumerations in the
// platform's own serialised forms). Reading maps type names from the earlier class nesting
// (PersistentDataSerializationBinder), matches members by name, ignores members it does not know
// (with a warning), gives members the stream lacks the values of a new record, and refuses a
// stream whose structure is not a save record.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Managers/PersistentData/PersistentData.h"

namespace Game::Managers {

struct PersistentDataReadResult {
    /// The record read; nothing when the stream is not a readable save record.
    std::optional<PersistentData> data;
    /// Why the stream was refused.
    std::string error;
    /// Things read past, such as members this version does not know.
    std::vector<std::string> warnings;
    /// The record loaded only by skipping unknown members or filling missing ones (what a damaged
    /// member name looks like): the file holds more than the record, so it is worth keeping.
    bool repaired = false;
};

class PersistentDataSerializer {
public:
    /// Full name of the game's script library, as the library records carry it.
    static constexpr std::string_view GameLibraryName =
        "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    /// Replaces out with the stream of data; false (with a reason) only on an internal mistake.
    static bool Serialize(const PersistentData& data, std::vector<uint8_t>& out,
                          std::string* error = nullptr);
    static PersistentDataReadResult Deserialize(std::span<const uint8_t> bytes);
};

}  // namespace Game::Managers
