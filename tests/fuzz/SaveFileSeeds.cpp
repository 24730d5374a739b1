// Writes valid save files into the folder given as the only argument: the fuzzer's seeds.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "game/PersistentData/PersistentDataSamples.h"

using Game::Managers::PersistentData;
using Game::Managers::PersistentDataSerializer;

namespace {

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
              WriteSeed(folder + "/twenty-levels", levels);
    return ok ? 0 : 1;
}
