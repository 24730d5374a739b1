/*
 * Turns plane files into registered templates in two stages. At start-up the catalogue is read,
 * and each plane it names is loaded, parsed and handed on for registration; a failure on the way
 * is logged and leaves that plane out. Registration converts the physical half of the description
 * to settings at once and keeps the rest in a closure, which dresses each plane the template
 * builds. The functions keep no state of their own: what lives on is the closure with its shared
 * materials and description.
 */
#include "Game/Content/Planes/PlaneTemplates.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/GliderBuilder.h"
#include "Game/Content/Planes/PilotBuilder.h"
#include "Game/Content/Planes/PlaneBoostsBuilder.h"
#include "Game/Content/Planes/PlaneVisualBuilder.h"
#include "Game/Content/Planes/SolarPanelBuilder.h"
#include "Game/Content/Store/PlaneSkinsBuilder.h"
#include "Game/Utils/Serialization/JsonFields.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Serialization/JsonText.h"

namespace Game::Content::Planes {

namespace {

using Json = nlohmann::ordered_json;
using Game::Utils::Serialization::JsonFields;

// Fields binds the JSON key "planes" to the list; JsonFields::Read fills the struct through it.
struct Catalogue {
    std::vector<std::string> planes;
    static void Fields(auto& self, auto& v) { v("planes", self.planes); }
};

// Gives log messages a path a person can open. The loads themselves pass the relative path to
// Resources, so this result never decides which file is read.
std::string FilePath(const std::string& relative) {
    const auto& roots = Engine::Resources::roots();
    return roots.empty() ? relative : (roots.front() / relative).string();
}

/// A lift or drag share as a plane file gives it; anything but a positive number flies the tier
/// as tuned (logged).
float AeroScale(float value, const std::string& plane, const char* key) {
    // The finite test matters for infinity, which would pass the comparison alone. Zero is refused
    // as well, so a file cannot switch lift or drag off this way.
    if (std::isfinite(value) && value > 0.0f) return value;
    Engine::Debug::LogWarning("[Planes] " + plane + ": \"" + key + "\" must be a positive number, got " +
                              std::to_string(value) + "; 1 is used");
    return 1.0f;
}

}  // namespace

int PlaneTemplates::RegisterAll() {
    // Added before the catalogue is read, so the switch is there even when the catalogue fails and
    // 0 is returned. The check answers with an empty string for a plane that exists and with the
    // complaint otherwise.
    Engine::AppRunner::AddDeveloperSwitch(
        {PlaneSwitch, "NAME", "every level flies the plane template NAME (content/Planes)",
         [](const std::string& value) {
             return Exists(value) ? std::string() : "needs a plane of content/Planes, got '" + value + "'";
         }});
    std::optional<std::string> text = Engine::Resources::LoadText(CatalogueResource, ".json");
    if (!text) {
        Engine::Debug::LogError("[Planes] plane catalogue not found: " +
                                FilePath(std::string(CatalogueResource) + ".json"));
        return 0;
    }
    Catalogue catalogue;
    // One handler covers both malformed JSON and fields that do not fit. It returns before the
    // first registration, so a bad catalogue registers nothing.
    try {
        JsonFields::Read(Engine::JsonText::ParseOrderedOrThrow(*text), catalogue);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[Planes] plane catalogue " +
                                FilePath(std::string(CatalogueResource) + ".json") +
                                " is unreadable: " + e.what());
        return 0;
    }
    // Counts successful loads, not distinct names: a plane listed twice is loaded, registered and
    // counted twice.
    int registered = 0;
    for (const std::string& name : catalogue.planes) {
        if (std::optional<PlaneModelDescription> plane = Load(name)) {
            Register(*plane);
            ++registered;
        }
    }
    return registered;
}

bool PlaneTemplates::Exists(std::string_view name) {
    const std::string path = "Planes/" + std::string(name);
    // The order matters: a name that leads out of the folder is turned down before the file lookup
    // sees it.
    return Engine::Resources::IsSafeRelativePath(path) && Engine::Resources::Exists(path);
}

std::optional<PlaneModelDescription> PlaneTemplates::Load(std::string_view name) {
    std::string path = "Planes/" + std::string(name);
    std::string file = FilePath(path + ".json");
    if (!Exists(name)) {
        Engine::Debug::LogError("[Planes] plane file not found: " + file);
        return std::nullopt;
    }
    std::optional<std::string> text = Engine::Resources::LoadText(path, ".json");
    // Preset for the case where the file exists but yields no text, since Parse, which would set
    // the reason, is then not called.
    std::string error = "cannot be read";
    std::optional<PlaneModelDescription> plane = text ? Parse(*text, error) : std::nullopt;
    if (!plane) {
        Engine::Debug::LogError("[Planes] plane file " + file + " is unreadable: " + error);
        return std::nullopt;
    }
    // The name must be settled before the id, which falls back to it. A file Foo.json with neither
    // gets "Foo" for both; with the name "Bar" and no id it gets "Bar" for both, and the template
    // is then called "Bar", not "Foo".
    if (plane->name.empty()) plane->name = std::string(name);
    if (plane->id.empty()) plane->id = plane->name;
    return plane;
}

std::optional<PlaneModelDescription> PlaneTemplates::Parse(std::string_view text, std::string& error) {
    // Exceptions stop here and become a reason in error, which is left untouched on success. An
    // empty name or id stays empty, because the text alone does not tell the file name.
    try {
        PlaneModelDescription plane;
        JsonFields::Read(Engine::JsonText::ParseOrderedOrThrow(text), plane);
        return plane;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

void PlaneTemplates::ApplyDeveloperPlane(std::vector<std::string>& tiers) {
    if (!Engine::Application::isDevToolsRun()) return;
    std::optional<std::string> plane = Engine::Application::developerSwitch(PlaneSwitch);
    if (!plane || plane->empty()) return;
    // Entries are overwritten in place, so the number of tiers stays the same.
    for (std::string& tier : tiers) tier = *plane;
}

PlaneTemplateSettings PlaneTemplates::ToSettings(const PlaneModelDescription& d) {
    // Starts from the defaults, so settings that are not copied below, such as mainDrag or
    // maxAngularVelocity, keep their default values.
    PlaneTemplateSettings s;
    s.name = d.name;
    // Repeats the fallback in Load, because a description can also come straight from Parse or
    // from code.
    s.id = d.id.empty() ? d.name : d.id;
    s.fakeMaxSpeedInKilometersPerHour = d.fakeMaxSpeedInKilometersPerHour;
    s.engineThrust = d.engineThrust;
    s.fuselageSize = d.fuselageSize;
    s.mainMass = d.mainMass;
    s.enginePosition = d.enginePosition;
    s.liftScale = AeroScale(d.liftScale, d.name, "liftScale");
    s.dragScale = AeroScale(d.dragScale, d.name, "dragScale");
    s.seaPlane = d.seaPlane;
    // A glider gets no blade parent even if its file gives blades, and the visual pass then draws
    // none.
    s.propeller = d.propeller.blades > 0 && d.glider.empty();
    // A non-empty list replaces the default parts as a whole, with no merging by name: a file that
    // lists just two wings gets no tail or wheels. An empty list keeps the defaults.
    if (!d.parts.empty()) {
        s.parts.clear();
        // The braces fill PlanePartSettings by position, so this order must follow its
        // declaration. Swapping neighbours of one type, such as wing and fakeWing, would still
        // compile.
        for (const auto& p : d.parts)
            s.parts.push_back(
                {p.name, p.position, p.size, p.mass, p.wing, p.fakeWing, p.drag, p.angularDrag});
    }
    return s;
}

void PlaneTemplates::Register(const PlaneModelDescription& description) {
    // One set of materials per template: every copy of the plane shares it (and batches).
    auto materials = std::make_shared<ContentMaterials>();
    // The closure outlives the caller's reference, so it holds its own copy, shared and read-only
    // for all planes built from it.
    auto look = std::make_shared<const PlaneModelDescription>(description);
    PlaneTemplateBuilder::Register(ToSettings(description), [materials, look](const PlaneParts& parts) {
        // Filled by the visual builder and then passed to the skin controller, so Attach has to
        // run first.
        std::vector<Engine::MeshRenderer*> body;
        PlaneVisualBuilder::Attach(parts, *look, *materials, &body);
        // Skins repaint the main colour; the set is the level's, found when the plane starts.
        Store::PlaneSkinsBuilder::AttachController(parts.root, body);
        PlaneBoostsBuilder::AttachRockets(parts, *materials);
        PlaneBoostsBuilder::AttachGoldenWings(parts, *materials);
        PlaneBoostsBuilder::AttachFlightEffects(parts);
        if (!look->solarPanelShape.empty()) SolarPanelBuilder::Attach(parts, look->solarPanelShape);
        // The glider takes precedence: a description with both a glider and a pilot family gets no
        // separate pilot.
        if (!look->glider.empty()) {
            GliderBuilder::Build(parts, *materials, look->glider, look->gliderSeat);
        } else if (!look->pilotFamily.empty()) {
            // Without a given seat the pilot sits just above the fuselage top and a little behind
            // its centre: a fuselage 0.7 high gives y = 0.35 + 0.08 = 0.43.
            Engine::Vector3 seat =
                look->pilotSeat.value_or(Engine::Vector3(0.0f, look->fuselageSize.y * 0.5f + 0.08f, -0.15f));
            PilotBuilder::Build(parts, *materials, seat, look->pilotFamily);
        }
    });
}

}  // namespace Game::Content::Planes
