#pragma once
// PlaneTemplates: the planes of the engine tiers as registered templates. The catalogue
// (content/Planes/Planes.json, {"planes": [names]}) lists the plane files; each file
// (content/Planes/<Name>.json, a PlaneModelDescription) becomes a template of its name that builds
// the physical plane through PlaneTemplateBuilder and then draws its look (PlaneVisualBuilder).
// Level files name these templates per engine tier.
//
// A missing or malformed plane file is logged with its path and that plane is not registered; the
// other planes still are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Content/Planes/PlaneModelDescription.h"
#include "Game/Content/Planes/PlaneTemplateBuilder.h"

namespace Game::Content::Planes {

class PlaneTemplates {
public:
    static constexpr const char* CatalogueResource = "Planes/Planes";
    /// "--plane NAME" in a developer run: every tier of every level flies that plane.
    static constexpr const char* PlaneSwitch = "--plane";

    /// Registers every plane the catalogue lists; returns how many were registered.
    static int RegisterAll();
    /// Whether content/Planes/<name>.json is there (a name that would lead out of the folder is not).
    static bool Exists(std::string_view name);
    /// Reads content/Planes/<name>.json; nothing (logged with the path) when it cannot.
    static std::optional<PlaneModelDescription> Load(std::string_view name);
    /// A description from JSON text; nothing with the reason in error.
    static std::optional<PlaneModelDescription> Parse(std::string_view text, std::string& error);
    /// Registers a template of description.name (replacing one of the same name).
    static void Register(const PlaneModelDescription& description);
    /// In a developer run with "--plane", every entry of tiers becomes that plane.
    static void ApplyDeveloperPlane(std::vector<std::string>& tiers);
    /// The physical settings of a description for the template builder.
    static PlaneTemplateSettings ToSettings(const PlaneModelDescription& description);
};

}  // namespace Game::Content::Planes
