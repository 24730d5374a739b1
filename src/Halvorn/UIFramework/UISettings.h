#pragma once
// The settings asset of the screen framework: the canvas it builds and the layers of screens,
// each listing the screen templates it holds. BuildUIFrame makes the one UI canvas and its frame.

#include <memory>
#include <string>
#include <vector>

#include "Halvorn/UIFramework/LayerType.h"
#include "Halvorn/UIFramework/ScriptableCurve.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"

namespace Halvorn::UIFramework {

class UIScreenBase;
class UIFrame;

struct ScreenInfo {
    /// The screen component on the screen's template object (kept inactive by its builder).
    Engine::Ref<UIScreenBase> Template;
    /// Create the screen on its first opening instead of at start-up.
    bool LoadOnDemand = false;
    /// Destroy the screen object after each closing.
    bool DestroyOnClose = false;
    /// The back key may close it.
    bool CloseWithEscape = false;
};

using ScreenTemplateList = std::vector<ScreenInfo>;

struct LayerInfo {
    std::string Name;
    ::Halvorn::UIFramework::LayerType LayerType = ::Halvorn::UIFramework::LayerType::Panel;
    ScreenTemplateList Screens;
};

using LayerList = std::vector<LayerInfo>;

class UISettings {
public:
    Engine::UI::RenderMode renderMode = Engine::UI::RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "UI";
    int orderInLayer = 10000;
    Engine::UI::CanvasScaler::ScreenMatchMode screenMatchMode =
        Engine::UI::CanvasScaler::ScreenMatchMode::Expand;
    Engine::Vector2 referenceResolution{1080.0f, 1920.0f};
    float referencePixelsPerUnit = 100.0f;
    std::shared_ptr<ScriptableCurve> PopupOpenCurve;
    std::shared_ptr<ScriptableCurve> PopupCloseCurve;
    std::shared_ptr<ScriptableCurve> SectionOpenCurve;
    std::shared_ptr<ScriptableCurve> SectionCloseCurve;
    LayerList layers;

    /// Screens whose height/width is at most this count as tablets (the scaler matches height).
    static inline float MaxScreenRatioForTablet = 1.6f;
    /// The engine layer the frame object goes on when no layer is named "UI".
    static constexpr int UILayerIndex = 5;

    /// Builds "[UIFrame]": a persistent canvas with a scaler and a raycaster, and the frame on it.
    UIFrame* BuildUIFrame();

    /// Empties entries whose screen type was already listed (in any layer), logging each as
    /// "List has a component with the same type {0}".
    void Validate();
};

}  // namespace Halvorn::UIFramework
