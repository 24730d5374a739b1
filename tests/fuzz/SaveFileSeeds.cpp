// Writes the fuzzer's seeds into the folder given as the only argument: valid save files, and
// streams heavy with references (many references to one string, one class record repeated through
// class-with-id records, list slots that all point at one record), the shapes that could blow a
// small file up into a huge graph.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "engine/Serialization/NrbfTestBytes.h"
#include "engine/Serialization/NrbfWriter.h"
#include "game/PersistentData/PersistentDataSamples.h"

using Game::Managers::PersistentData;
using Game::Managers::PersistentDataSerializer;

namespace {

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// An object array whose first element is a string and every other one a reference to it.
std::vector<uint8_t> StringReferences(int count) {
    NrbfTest::Bytes b;
    b.header(1).u8(16).i32(1).i32(count).u8(6).i32(2).str(std::string(512, 's'));
    for (int i = 1; i < count; ++i) b.u8(9).i32(2);
    return b.end().data;
}

// One class record of many members, then copies of it through class-with-id records.
std::vector<uint8_t> RepeatedClasses(int members, int copies) {
    NrbfTest::Bytes b;
    b.header(1).u8(16).i32(1).i32(copies + 1);
    b.u8(2).i32(2).str("Wide").i32(members);
    for (int i = 0; i < members; ++i) b.str("m" + std::to_string(i));
    for (int i = 0; i < members; ++i) b.u8(10);
    for (int copy = 0; copy < copies; ++copy) {
        b.u8(1).i32(3 + copy).i32(2);
        for (int i = 0; i < members; ++i) b.u8(9).i32(2);
    }
    return b.end().data;
}

// A save record whose level list slots all point at one level record.
std::vector<uint8_t> SharedLevels(int slots) {
    using namespace Engine;
    const std::string lib(PersistentDataSerializer::GameLibraryName);
    const NrbfMemberType i32 = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    NrbfClassInfo list{
        "System.Collections.Generic.List`1[[Game.Managers.PersistentData+LevelData, " + lib + "]]",
        "",
        {"_items", "_size", "_version"},
        {NrbfMemberType::Object(), i32, i32}};
    NrbfClassInfo level{"Game.Managers.PersistentData+LevelData", lib, {"attemptCount"}, {i32}};
    NrbfClassInfo root{"Game.Managers.PersistentData", lib, {"levelDatasList"}, {NrbfMemberType::Object()}};
    NrbfGraph g;
    NrbfObjectRef one = g.AddClassObject(&level, {int32_t{3}});
    NrbfObjectRef items =
        g.AddArray(NrbfMemberType::Object(), std::vector<NrbfValue>(static_cast<size_t>(slots), one));
    g.root = g.AddClassObject(&root, {g.AddClassObject(&list, {items, int32_t{slots}, int32_t{0}})});
    std::vector<uint8_t> bytes;
    NrbfWriter::Write(g, bytes);
    return bytes;
}

bool WriteSeed(const std::string& path, const PersistentData& record) {
    std::vector<uint8_t> bytes;
    if (!PersistentDataSerializer::Serialize(record, bytes)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    PersistentData fresh;
    PersistentData small = PersistentDataSamples::FullyPopulated(2);
    PersistentData levels;
    levels.levelDatasList.resize(20);
    bool ok = WriteSeed(folder + "/new-record", fresh) && WriteSeed(folder + "/populated", small) &&
              WriteSeed(folder + "/twenty-levels", levels) &&
              WriteBytes(folder + "/string-references", StringReferences(64)) &&
              WriteBytes(folder + "/repeated-classes", RepeatedClasses(32, 16)) &&
              WriteBytes(folder + "/shared-levels", SharedLevels(40));
    return ok ? 0 : 1;
}
