#pragma once
// ScreenLayout: the authored look of the screens, read once from "UI/ScreenLayout"
// (content/UI/ScreenLayout.json): per named element its anchors, pivot, position, size, colour,
// font size and sprite. The builders pass their built-in values and take from the file only the
// fields it gives, so a missing or damaged file (logged once) leaves the built-in layout, and a
// damaged field (logged) keeps the built-in value of that field. "styles" picks between built-in
// looks of a part by name (an unknown name is logged and the first look kept).

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"

namespace Engine::UI {
class RectTransform;
}

namespace Game::Content::Screens {

struct LayoutElement {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    /// Anchored position, canvas units of the 1080x1920 reference screen.
    Engine::Vector2 position{0.0f, 0.0f};
    Engine::Vector2 size{100.0f, 100.0f};
    Engine::Color color = Engine::Color::white();
    float fontSize = 48.0f;
    /// A SpriteLibrary name; empty: a plain colour.
    std::string sprite;
};

class ScreenLayout {
public:
    static constexpr const char* ResourcePath = "UI/ScreenLayout";

    /// The layout of the running game (loaded on first use).
    static const ScreenLayout& Get();
    /// Reads a layout from JSON text (tests); a damaged text gives the empty layout, logged.
    static ScreenLayout FromText(std::string_view json);
    /// Loads again on the next Get (tests).
    static void Reset();

    /// builtIn with the fields the file gives for name.
    LayoutElement Element(const std::string& name, const LayoutElement& builtIn) const;
    bool Has(const std::string& name) const { return _elements.count(name) != 0; }
    /// The look the file's "styles" give for key, one of choices; the first choice when the file
    /// gives none, and (logged) when it gives one not in the list.
    std::string Style(const std::string& key, std::initializer_list<const char*> choices) const;
    bool loadedFromFile() const { return _fromFile; }

    /// Places rt as the element says.
    static void Apply(Engine::UI::RectTransform* rt, const LayoutElement& element);

private:
    struct Overrides {
        std::optional<Engine::Vector2> anchorMin, anchorMax, pivot, position, size;
        std::optional<Engine::Color> color;
        std::optional<float> fontSize;
        std::optional<std::string> sprite;
    };
    static ScreenLayout Load();

    std::map<std::string, Overrides, std::less<>> _elements;
    std::map<std::string, std::string, std::less<>> _styles;
    bool _fromFile = false;
};

}  // namespace Game::Content::Screens
