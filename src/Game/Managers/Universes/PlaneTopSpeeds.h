#pragma once
// The top speed each plane template shows (km/h, whole numbers), by template name. Plane
// templates are factories, so a value that a reordering of levels moves between them must live
// outside them: the plane builders seed their template's speed here when they register it and read
// it back when they build, and the level order rewrites it for the rest of the run.
// Process-wide, like the templates themselves; Reset() empties it (tests).

#include <map>
#include <string>
#include <string_view>

namespace Game::Managers::Universes {

class PlaneTopSpeeds {
public:
    /// The template's speed, or fallback when it has none here.
    static int Get(std::string_view planeTemplate, int fallback = 0) {
        auto it = Table().find(planeTemplate);
        return it != Table().end() ? it->second : fallback;
    }
    static bool Has(std::string_view planeTemplate) { return Table().find(planeTemplate) != Table().end(); }
    static void Set(std::string_view planeTemplate, int kilometersPerHour) {
        Table()[std::string(planeTemplate)] = kilometersPerHour;
    }
    static void Reset() { Table().clear(); }

private:
    static std::map<std::string, int, std::less<>>& Table() {
        static std::map<std::string, int, std::less<>> table;
        return table;
    }
};

}  // namespace Game::Managers::Universes
