// Arbitrary bytes through the stream reader and the save-record mapping. Neither may crash, hang,
// leak or trip a sanitizer; a graph the stream reader accepts must be writable back; a record
// the mapping accepts must write and read back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "engine/Core/Debug.h"
#include "engine/Serialization/NrbfReader.h"
#include "engine/Serialization/NrbfWriter.h"

using Game::Managers::PersistentDataSerializer;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    Engine::NrbfReadResult stream = Engine::NrbfReader::Read(bytes);
    if (stream.ok()) {
        std::vector<uint8_t> rewritten;
        Engine::NrbfWriter::Write(stream.graph, rewritten);
    }
    Game::Managers::PersistentDataReadResult read = PersistentDataSerializer::Deserialize(bytes);
    if (!read.data) return 0;
    std::vector<uint8_t> saved;
    if (!PersistentDataSerializer::Serialize(*read.data, saved)) std::abort();
    Game::Managers::PersistentDataReadResult again = PersistentDataSerializer::Deserialize(saved);
    if (!again.data) std::abort();
    std::vector<uint8_t> savedAgain;
    if (!PersistentDataSerializer::Serialize(*again.data, savedAgain) || savedAgain != saved) std::abort();
    return 0;
}
