/*
 * Turns the settings into a live UI root and weeds out repeated screen types. BuildUIFrame sets up
 * the object, its canvas and its scaler first, then hands the settings and canvas to the frame.
 * Validate edits the layer lists in place, and BuildUIFrame does not call it.
 */
#include "Halvorn/UIFramework/UISettings.h"

#include <algorithm>
#include <typeindex>

#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Rendering/Screen.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectTransform.h"

namespace Halvorn::UIFramework {

UIFrame* UISettings::BuildUIFrame() {
    Engine::GameObject* go = Engine::GameObject::Create("[UIFrame]");
    go->AddComponent<Engine::UI::RectTransform>();
    // A negative index means no layer has that name, so the fixed index is used instead.
    const int uiLayer = Engine::LayerMask::NameToLayer("UI");
    go->SetLayer(uiLayer >= 0 ? uiLayer : UILayerIndex);
    Engine::Object::DontDestroyOnLoad(go);

    auto* canvas = go->AddComponent<Engine::UI::Canvas>();
    canvas->renderMode = renderMode;
    canvas->SetSortingOrder(orderInLayer);
    canvas->sortingLayerName = sortingLayerName;
    canvas->sortingLayerID = Engine::Animator::StringToHash(sortingLayerName);

    auto* scaler = go->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->screenMatchMode = screenMatchMode;
    scaler->referencePixelsPerUnit = referencePixelsPerUnit;
    // Both sides are cast because integer division would turn 1920/1080 into 1 and class a phone
    // as a tablet. As floats, 1920/1080 is about 1.78 and gives 0, while 2048/1536 is about 1.33
    // and gives 1.
    const float ratio =
        static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width());
    scaler->matchWidthOrHeight = ratio <= MaxScreenRatioForTablet ? 1.0f : 0.0f;

    go->AddComponent<Engine::UI::GraphicRaycaster>();
    auto* frame = go->AddComponent<UIFrame>();
    frame->Construct(*this, canvas);
    Engine::UI::Canvas::UpdateRootCanvases();
    return frame;
}

void UISettings::Validate() {
    // Shared by all layers, so the first listing of a type wins even across layers.
    std::vector<std::type_index> seen;
    for (LayerInfo& layer : layers) {
        for (ScreenInfo& info : layer.Screens) {
            const UIScreenBase* t = info.Template.get();
            if (t == nullptr) continue;
            const std::type_index type = t->screenType();
            if (std::find(seen.begin(), seen.end(), type) != seen.end()) {
                Engine::Debug::LogError("List has a component with the same type " +
                                        UIScreenBase::TypeName(type));
                // Reset rather than erased, which keeps the positions of later entries and the
                // running loop valid.
                info = ScreenInfo{};
                continue;
            }
            seen.push_back(type);
        }
    }
}

}  // namespace Halvorn::UIFramework
