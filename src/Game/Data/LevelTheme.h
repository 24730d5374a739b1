#pragma once
// The level themes. Each theme is one bit, so a configuration key can name a set of themes: a
// themed entry whose key holds every bit of a level's theme applies to that level.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Data {

enum class LevelTheme : int32_t {
    Unknown = 0,
    Sabana = 1,
    House = 2,
    Western = 4,
    Sea = 8,
    Farm = 16,
    City = 32,
    SabanaTutorial = 64,
    CityTutorial = 128,
    Office = 256,
    Block = 512,
    Desert = 1024,
    Mountain = 2048,
    Viking = 4096,
    WarZone = 8192,
    GiantGarden = 16384,
    ToyStore = 32768,
    Beach = 65536,
    DarkCity = 131072,
    Clouds = 262144,
    FuturisticDesert = 524288,
    Zoo = 1048576,
    Jurassic = 2097152,
    Planeception = 4194304,
    Bank = 8388608,
    Underwater = 16777216,
    SweetLand = 33554432,
    NightCity = 67108864,
};

constexpr LevelTheme operator|(LevelTheme a, LevelTheme b) {
    return static_cast<LevelTheme>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr LevelTheme operator&(LevelTheme a, LevelTheme b) {
    return static_cast<LevelTheme>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
/// Whether set holds every bit of theme (a level of theme is served by an entry keyed set).
constexpr bool ContainsAllBits(LevelTheme set, LevelTheme theme) {
    return (static_cast<int32_t>(theme) & ~static_cast<int32_t>(set)) == 0;
}

}  // namespace Game::Data

template <>
struct Game::Utils::Serialization::EnumNames<Game::Data::LevelTheme> {
    using LevelTheme = Game::Data::LevelTheme;
    static constexpr bool isFlags = true;
    static constexpr std::array<std::pair<LevelTheme, std::string_view>, 28> values{{
        {LevelTheme::Unknown, "Unknown"},
        {LevelTheme::Sabana, "Sabana"},
        {LevelTheme::House, "House"},
        {LevelTheme::Western, "Western"},
        {LevelTheme::Sea, "Sea"},
        {LevelTheme::Farm, "Farm"},
        {LevelTheme::City, "City"},
        {LevelTheme::SabanaTutorial, "SabanaTutorial"},
        {LevelTheme::CityTutorial, "CityTutorial"},
        {LevelTheme::Office, "Office"},
        {LevelTheme::Block, "Block"},
        {LevelTheme::Desert, "Desert"},
        {LevelTheme::Mountain, "Mountain"},
        {LevelTheme::Viking, "Viking"},
        {LevelTheme::WarZone, "WarZone"},
        {LevelTheme::GiantGarden, "GiantGarden"},
        {LevelTheme::ToyStore, "ToyStore"},
        {LevelTheme::Beach, "Beach"},
        {LevelTheme::DarkCity, "DarkCity"},
        {LevelTheme::Clouds, "Clouds"},
        {LevelTheme::FuturisticDesert, "FuturisticDesert"},
        {LevelTheme::Zoo, "Zoo"},
        {LevelTheme::Jurassic, "Jurassic"},
        {LevelTheme::Planeception, "Planeception"},
        {LevelTheme::Bank, "Bank"},
        {LevelTheme::Underwater, "Underwater"},
        {LevelTheme::SweetLand, "SweetLand"},
        {LevelTheme::NightCity, "NightCity"},
    }};
};
