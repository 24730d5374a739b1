/*
 * Reads the layout file into per-element overrides and style names, and merges them over the
 * values the builders pass in. Get loads on first use and keeps the result, including the empty
 * layout of a missing or damaged file, so the warning is not repeated for each element. FromText
 * checks each entry by itself, and a bad field is simply left unset. Element then copies the
 * built-in values and replaces only the fields that are set.
 */
#include "Game/Content/Screens/ScreenLayout.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Serialization/JsonText.h"
#include "engine/UI/RectTransform.h"

namespace Game::Content::Screens {

namespace {

// A function-local static is created on first call, so the layout does not depend on the start-up
// order of other globals. An empty pointer means not loaded yet.
std::unique_ptr<ScreenLayout>& Current() {
    static std::unique_ptr<ScreenLayout> layout;
    return layout;
}

// A missing key is normal and gives nothing without a warning; only a value that is present but is
// not two numbers is logged. Both cases return nullopt, which later leaves the built-in vector in
// place.
std::optional<Engine::Vector2> ReadVector(const nlohmann::json& e, const char* key, const std::string& name) {
    auto it = e.find(key);
    if (it == e.end()) return std::nullopt;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return Engine::Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
    Engine::Debug::LogWarning("[ScreenLayout] \"" + name + "\": \"" + key +
                              "\" is not [x, y]; built-in value kept");
    return std::nullopt;
}

}  // namespace

const ScreenLayout& ScreenLayout::Get() {
    auto& layout = Current();
    if (!layout) layout = std::make_unique<ScreenLayout>(Load());
    return *layout;
}

// Destroys the held layout, so a reference obtained earlier from Get must not be used afterwards.
void ScreenLayout::Reset() {
    Current().reset();
}

ScreenLayout ScreenLayout::Load() {
    auto text = Engine::Resources::LoadText(ResourcePath, ".json");
    if (!text) {
        Engine::Debug::LogWarning(std::string("[ScreenLayout] \"") + ResourcePath +
                                  ".json\" is missing; the built-in layout is used");
        return {};
    }
    ScreenLayout layout = FromText(*text);
    return layout;
}

ScreenLayout ScreenLayout::FromText(std::string_view text) {
    ScreenLayout layout;
    // Unparsable text is turned into a discarded value, so a single test below covers both broken
    // JSON and JSON of the wrong shape.
    nlohmann::json root =
        Engine::JsonText::Parse(text).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    // The order of the tests matters: root["elements"] may only be indexed once root is known to
    // be an object that holds the key. A file without "elements" is refused as a whole, even if it
    // has "styles".
    if (root.is_discarded() || !root.is_object() || !root.contains("elements") ||
        !root["elements"].is_object()) {
        Engine::Debug::LogWarning("[ScreenLayout] the layout file is damaged; the built-in layout is used");
        return layout;
    }
    // Set as soon as the outline of the file is accepted; single bad entries further down do not
    // clear it.
    layout._fromFile = true;
    for (const auto& [name, e] : root["elements"].items()) {
        if (!e.is_object()) {
            Engine::Debug::LogWarning("[ScreenLayout] \"" + name + "\" is not an object; built-in kept");
            continue;
        }
        Overrides o;
        o.anchorMin = ReadVector(e, "anchorMin", name);
        o.anchorMax = ReadVector(e, "anchorMax", name);
        o.pivot = ReadVector(e, "pivot", name);
        o.position = ReadVector(e, "position", name);
        o.size = ReadVector(e, "size", name);
        if (auto it = e.find("color"); it != e.end()) {
            Engine::Color c;
            if (it->is_string() && Engine::Color::TryParseHtml(it->get<std::string>().c_str(), c))
                o.color = c;
            else
                Engine::Debug::LogWarning("[ScreenLayout] \"" + name + "\": bad colour; built-in kept");
        }
        if (auto it = e.find("fontSize"); it != e.end()) {
            // Both limits are excluded: 0 and 1000 are refused, 999 is taken.
            if (it->is_number() && it->get<float>() > 0.0f && it->get<float>() < 1000.0f)
                o.fontSize = it->get<float>();
            else
                Engine::Debug::LogWarning("[ScreenLayout] \"" + name + "\": bad font size; built-in kept");
        }
        // An empty text still counts as given and replaces the built-in sprite, which leaves a
        // panel in plain colour.
        if (auto it = e.find("sprite"); it != e.end() && it->is_string()) o.sprite = it->get<std::string>();
        layout._elements[name] = std::move(o);
    }
    if (auto it = root.find("styles"); it != root.end()) {
        if (!it->is_object()) {
            Engine::Debug::LogWarning("[ScreenLayout] \"styles\" is not an object; built-in styles kept");
        } else {
            for (const auto& [key, value] : it->items()) {
                if (value.is_string())
                    layout._styles[key] = value.get<std::string>();
                else
                    Engine::Debug::LogWarning("[ScreenLayout] style \"" + key +
                                              "\" is not a text; built-in kept");
            }
        }
    }
    return layout;
}

// With choices {"icons", "labels"}, a file value of "labels" returns "labels", while no value or
// an unknown one returns "icons". With no choices at all the result is an empty string.
std::string ScreenLayout::Style(const std::string& key, std::initializer_list<const char*> choices) const {
    const char* fallback = choices.size() > 0 ? *choices.begin() : "";
    auto it = _styles.find(key);
    if (it == _styles.end()) return fallback;
    for (const char* choice : choices)
        if (it->second == choice) return it->second;
    Engine::Debug::LogWarning("[ScreenLayout] style \"" + key + "\" has no look \"" + it->second + "\"; \"" +
                              fallback + "\" is used");
    return fallback;
}

// If the file gives only a position, the result has that position and the caller's anchors, size,
// colour, font size and sprite. The result is a copy, so callers may change it freely.
LayoutElement ScreenLayout::Element(const std::string& name, const LayoutElement& builtIn) const {
    LayoutElement e = builtIn;
    auto it = _elements.find(name);
    if (it == _elements.end()) return e;
    const Overrides& o = it->second;
    if (o.anchorMin) e.anchorMin = *o.anchorMin;
    if (o.anchorMax) e.anchorMax = *o.anchorMax;
    if (o.pivot) e.pivot = *o.pivot;
    if (o.position) e.position = *o.position;
    if (o.size) e.size = *o.size;
    if (o.color) e.color = *o.color;
    if (o.fontSize) e.fontSize = *o.fontSize;
    if (o.sprite) e.sprite = *o.sprite;
    return e;
}

// Covers the rectangle only; colour, font size and sprite are left to the caller, and a null rt is
// ignored.
void ScreenLayout::Apply(Engine::UI::RectTransform* rt, const LayoutElement& e) {
    if (rt == nullptr) return;
    rt->Set(e.anchorMin, e.anchorMax, e.pivot, e.position, e.size);
}

}  // namespace Game::Content::Screens
