/*
 * Tracks the enabled canvases, finds the root of each and keeps root canvases sized to the screen.
 * OnEnable and OnDisable maintain a shared list and raise a shared hierarchy version, which tells
 * canvases that a remembered root may be out of date. UpdateRootCanvases goes through that list;
 * for each root, FitToScreen first lets the scaler write the scale factor, then derives the
 * RectTransform from it. ForceUpdateCanvases does the same on demand and adds pending layout.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/ScratchCopy.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Screen.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/UISystem.h"

namespace Engine::UI {

const std::vector<Canvas*>& Canvas::allCanvases() {
    return _enabled;
}

void Canvas::OnEnable() {
    UISystem::EnsureInstalled();
    _registration = _nextRegistration++;
    _enabled.push_back(this);
    // Must come before isRootCanvas below: with an unchanged version it could answer from a root
    // remembered before this canvas was enabled.
    BumpHierarchyVersion();
    if (isRootCanvas()) FitToScreen();
}

void Canvas::OnDisable() {
    std::erase(_enabled, this);
    BumpHierarchyVersion();
}

void Canvas::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    if (isRootCanvas()) FitToScreen();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root != nullptr && root != this ? root->_scaleFactor : _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    // FitToScreen divides the screen size by this factor, so it stays at 1e-4 or above; NaN fails
    // the comparison and ends at the floor too.
    _scaleFactor = factor > 1e-4f ? factor : 1e-4f;
}

Camera* Canvas::worldCamera() const {
    return static_cast<Camera*>(_worldCamera.get());
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
}

namespace {
Canvas* EnabledCanvasOn(const GameObject* go) {
    return go->FindComponent<Canvas>([](const Canvas* c) { return c->enabled(); });
}
}  // namespace

void Canvas::RefreshRoot() const {
    // Asked for every canvas each frame: the answer holds until the canvas hierarchy changes.
    if (_rootCache.version == _hierarchyVersion && _rootCache.root) return;
    _rootCache.version = _hierarchyVersion;
    // Starts from this canvas, so one with no enabled canvas above it is its own root. The climb
    // goes on past the first hit because the last one found is the topmost.
    Canvas* root = const_cast<Canvas*>(this);
    GameObject* go = gameObject();
    for (GameObject* p = go != nullptr ? go->parentObject() : nullptr; p != nullptr; p = p->parentObject()) {
        if (Canvas* c = EnabledCanvasOn(p)) root = c;
    }
    _rootCache.root = root;
}

bool Canvas::isRootCanvas() const {
    RefreshRoot();
    return _rootCache.root.get() == this;
}

Canvas* Canvas::rootCanvas() const {
    RefreshRoot();
    return _rootCache.root.get();
}

int Canvas::renderOrder() const {
    if (isRootCanvas() || overrideSorting) return _sortingOrder;
    GameObject* go = gameObject();
    // Climbs to the nearest enabled canvas that sets an order: under a root at 0, a plain canvas
    // inside one that overrides with 5 gets 5.
    for (GameObject* p = go->parentObject(); p != nullptr; p = p->parentObject()) {
        if (Canvas* c = p->FindComponent<Canvas>(
                [](const Canvas* c) { return c->enabled() && (c->overrideSorting || c->isRootCanvas()); }))
            return c->_sortingOrder;
    }
    return _sortingOrder;
}

Rect Canvas::pixelRect() const {
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::FitToScreen() {
    // A world-space canvas keeps the size and place its owner gave it, also when it wakes or moves.
    if (renderMode == RenderMode::WorldSpace) return;
    // Each frame for every root canvas: the scaler is looked up again only when the object's
    // components change.
    const int count = gameObject()->componentCount();
    // A scaler that was found and has since gone also forces a new lookup, since swapping one
    // component for another leaves the count the same.
    if (count != _scalerCache.componentCount || (_scalerCache.found && !_scalerCache.scaler)) {
        CanvasScaler* found = GetComponent<CanvasScaler>();
        _scalerCache.scaler = found;
        _scalerCache.found = found != nullptr;
        _scalerCache.componentCount = count;
    }
    if (CanvasScaler* scaler = _scalerCache.scaler.get(); scaler != nullptr && scaler->enabled())
        scaler->ApplyTo(*this);
    RectTransform* rt = rectTransform();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float s = _scaleFactor;
    // On a 1620 x 2880 screen with factor 1.5 the size is 1080 x 1920 units and the centre (810,
    // 1440); the local scale of 1.5 set below brings it back to the full screen.
    const Vector2 size(w / s, h / s);
    const Vector2 center(w * 0.5f, h * 0.5f);
    if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero() ||
        rt->pivot() != Vector2(0.5f, 0.5f) || rt->sizeDelta().x != size.x || rt->sizeDelta().y != size.y ||
        rt->anchoredPosition().x != center.x || rt->anchoredPosition().y != center.y) {
        rt->Set(Vector2::zero(), Vector2::zero(), Vector2(0.5f, 0.5f), center, size);
    }
    if (rt->localScale() != Vector3(s, s, 1.0f)) rt->SetLocalScale(Vector3(s, s, 1.0f));
    if (rt->localRotation() != Quaternion::identity()) rt->SetLocalRotation(Quaternion::identity());
}

void Canvas::UpdateRootCanvases() {
    // Copy: a scaler may not add canvases, but a canvas may be disabled by nothing here.
    struct Site;
    ScratchCopy<Canvas*, Site> canvases(_enabled);
    for (Canvas* c : canvases) {
        if (c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace &&
            c->gameObject()->activeInHierarchy())
            c->FitToScreen();
    }
}

void Canvas::ForceUpdateCanvases() {
    // Sizing goes first so that layout works from the new canvas sizes.
    UpdateRootCanvases();
    LayoutRebuilder::RebuildPending();
}

}  // namespace Engine::UI
