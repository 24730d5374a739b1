#pragma once
// Base of everything a canvas draws (images, texts). A graphic builds its mesh in local space
// when something it depends on changed (SetVerticesDirty) and keeps it until the next change;
// the canvas draws it every frame in hierarchy order, tinted by its colour, its cross-fade tint
// and the alpha of the canvas groups above it, clipped by the masks above it.
//
// Raycasts: a graphic with raycastTarget is hit by a pointer inside its rectangle (grown by
// raycastPadding); what blocks it (groups, masks, raycasters, sorting) is decided by the canvas.

#include "engine/Math/Color.h"
#include "engine/Math/Vector4.h"
#include "engine/Tweening/Tween.h"
#include "engine/UI/UIBehaviour.h"
#include "engine/UI/UIMesh.h"

namespace Engine::UI {

class Graphic : public UIBehaviour {
public:
    Color color() const { return _color; }
    void SetColor(Color c);
    /// Pointers hit this graphic.
    bool raycastTarget = true;
    /// Grows (negative values shrink) the hit area: left, bottom, right, top.
    Vector4 raycastPadding;

    /// The tint set by cross-fades (and selectable transitions), multiplied into the colour.
    Color tintColor() const { return _tint; }
    void SetTintColor(Color c);
    /// Fades the tint to target over duration seconds (real time when ignoreTimeScale); useAlpha
    /// false keeps the tint's alpha. A new fade replaces a running one.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void SetVerticesDirty() { _meshDirty = true; }
    /// Asks the layout system to lay this object out again.
    void SetLayoutDirty();
    void SetAllDirty();

    /// Whether the screen point (pixels) lies on this graphic.
    virtual bool Raycast(Vector2 screenPoint) const;
    /// The mesh, rebuilt first when dirty.
    const UIMesh& mesh();
    uint32_t uiRoles() const override { return RoleGraphic; }
    /// Draw position among all canvas items of the last walk (higher draws later).
    int depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    /// Fills the mesh in local space; the default is one quad of the rectangle in colour.
    virtual void OnPopulateMesh(UIMesh& mesh);
    /// Whether the mesh must be rebuilt although nobody marked it (font atlas changed, ...).
    virtual bool NeedsRebuild() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    void OnTransformParentChanged() override;

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    UIMesh _mesh;
    bool _meshDirty = true;
    int _depth = 0;
    Tweening::Tween _fade;
};

}  // namespace Engine::UI
