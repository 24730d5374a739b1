#pragma once
// Canvas: the root of a UI hierarchy drawn over the 3D view. A root canvas (no canvas above it)
// covers the game screen: each frame its RectTransform is sized to the screen divided by its
// scale factor (set by a CanvasScaler, else scaleFactor) and scaled back up, so world positions
// under it are screen pixels (origin bottom-left) and local sizes are reference units.
//
// A nested canvas draws inside its parent canvas, in hierarchy order, unless overrideSorting
// gives it a sortingOrder of its own. Canvases draw by sortingOrder, then in creation order;
// inside a canvas, later siblings draw on top. Screen-space camera and world-space canvases are
// laid out and drawn like overlay canvases (the game uses overlay canvases only); the world
// camera is kept for callers that convert points through it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/UI/UIBehaviour.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Clonable<Canvas, UIBehaviour> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Only drawn-order relevant for root canvases and nested ones with overrideSorting.
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    int sortingLayerID = 0;
    float referencePixelsPerUnit = 100.0f;
    float planeDistance = 100.0f;

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// Reference units to screen pixels (root canvases; nested ones report their root's).
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    /// The camera screen points are converted through (may be null); not used for drawing.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);

    uint32_t uiRoles() const override { return RoleCanvas; }
    bool isRootCanvas() const;
    /// The topmost enabled canvas of this hierarchy (itself for a root).
    Canvas* rootCanvas() const;
    /// The sorting order this canvas draws at (its own, or the one it inherits).
    int renderOrder() const;
    /// The screen rectangle in pixels (root canvases cover the screen).
    Rect pixelRect() const;

    /// Enabled canvases in creation order.
    static const std::vector<Canvas*>& allCanvases();
    /// Changes whenever a canvas is enabled or disabled or a UI object changes parent.
    static uint64_t hierarchyVersion() { return _hierarchyVersion; }
    static void BumpHierarchyVersion() { ++_hierarchyVersion; }
    /// Sizes root canvases to the screen (through their scalers) and runs pending layout.
    static void ForceUpdateCanvases();
    /// Sizes every root canvas to the screen; the UI system calls it each frame.
    static void UpdateRootCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void FitToScreen();
    void RefreshRoot() const;

    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
    Ref<Component> _worldCamera;  // a Camera
    uint64_t _registration = 0;   // creation order among enabled canvases
    // The scaler on this object, as of its component count; a copy looks again.
    struct ScalerCache {
        Ref<CanvasScaler> scaler;
        bool found = false;
        int componentCount = -1;
        ScalerCache() = default;
        ScalerCache(const ScalerCache&) {}
        ScalerCache& operator=(const ScalerCache&) {
            scaler = nullptr;
            found = false;
            componentCount = -1;
            return *this;
        }
    };
    ScalerCache _scalerCache;
    // The topmost enabled canvas above, as of version; a copy starts without one.
    struct RootCache {
        Ref<Canvas> root;
        uint64_t version = 0;
        RootCache() = default;
        RootCache(const RootCache&) {}
        RootCache& operator=(const RootCache&) { return *this; }
    };
    mutable RootCache _rootCache;

    static inline std::vector<Canvas*> _enabled;  // non-owning: removed in OnDisable
    static inline uint64_t _hierarchyVersion = 1;
    static inline uint64_t _nextRegistration = 1;
};

}  // namespace Engine::UI
