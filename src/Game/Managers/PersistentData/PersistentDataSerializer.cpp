#include "Game/Managers/PersistentData/PersistentDataSerializer.h"

#include "Game/Managers/PersistentData/PersistentDataSerializationBinder.h"
#include "Game/Managers/PersistentData/PersistentDataStreamFormat.h"
#include "engine/Serialization/NrbfReader.h"
#include "engine/Serialization/NrbfWriter.h"

namespace Game::Managers {

namespace {

// Objects plus elements a save record may hold: far beyond any real save (a few thousand).
constexpr size_t kReadBudget = size_t{1} << 22;
// Object and string records of a save file: a real one holds a few thousand; a file with hundreds
// of thousands (a flood of timer keys) is refused before it costs the start-up seconds.
constexpr size_t kMaxRecords = size_t{1} << 18;

}  // namespace

bool PersistentDataSerializer::Serialize(const PersistentData& data, std::vector<uint8_t>& out,
                                         std::string* error) {
    Engine::NrbfGraph graph;
    graph.Reserve(64 + 16 * data.levelDatasList.size());
    PersistentDataStreamFormat::Builder builder(graph);
    graph.root = std::get<Engine::NrbfObjectRef>(builder.Record(data));
    return Engine::NrbfWriter::Write(graph, out, error);
}

PersistentDataReadResult PersistentDataSerializer::Deserialize(std::span<const uint8_t> bytes) {
    PersistentDataReadResult result;
    Engine::NrbfReadOptions options;
    options.bindTypeName = &PersistentDataSerializationBinder::BindTypeName;
    options.maxRecords = kMaxRecords;
    Engine::NrbfReadResult stream = Engine::NrbfReader::Read(bytes, options);
    if (!stream.ok()) {
        result.error = "not a readable object stream: " + stream.error;
        return result;
    }
    PersistentDataStreamFormat::Parser parser(stream.graph, result.warnings, kReadBudget);
    PersistentData data;
    if (!parser.Record(Engine::NrbfValue(stream.graph.root), data)) {
        result.error = "not a save record: " + parser.error();
        return result;
    }
    result.data = std::move(data);
    result.repaired = parser.repaired();
    return result;
}

}  // namespace Game::Managers
