/*
 * Changes mark the mesh or the layout dirty, and the work happens later: mesh() rebuilds on
 * demand, while layout goes through LayoutRebuilder. The tint takes a separate path: cross-fades
 * write it directly and the mesh stays as it is. One tween handle, _fade, is shared by the fades
 * and killed on disable and destroy.
 */
#include "engine/UI/Graphic.h"

#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransformUtility.h"

namespace Engine::UI {

// The mesh, its dirty flag, the depth and the running fade start from their defaults, so a copy
// builds its own mesh.
Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other),
      raycastTarget(other.raycastTarget),
      raycastPadding(other.raycastPadding),
      _color(other._color),
      _tint(other._tint) {}

void Graphic::SetColor(Color c) {
    if (c == _color) return;
    _color = c;
    SetVerticesDirty();
}

void Graphic::SetTintColor(Color c) {
    _tint = c;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // The old fade must stop before the tint is set, or its next step would overwrite the new
    // value.
    _fade.Kill();
    if (!useAlpha) target.a = _tint.a;
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        _tint = target;
        return;
    }
    // Both lambdas test this handle, because the tween can outlive the graphic.
    Ref<Graphic> self(this);
    _fade = Tweening::Tweens::To([self] { return self ? self->_tint : Color::white(); },
                                 [self](Color c) {
                                     if (self) self->_tint = c;
                                 },
                                 target, duration)
                .SetEase(Tweening::Ease::Linear)
                .SetUpdate(ignoreTimeScale)
                .SetTarget(this)
                .SetLink([self] { return static_cast<bool>(self); });
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = _tint;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, raycastPadding,
                                                              nullptr);
}

const UIMesh& Graphic::mesh() {
    if (_meshDirty || NeedsRebuild()) {
        // Cleared before populating, so a SetVerticesDirty made inside OnPopulateMesh survives
        // until the next call.
        _meshDirty = false;
        _mesh.Clear();
        OnPopulateMesh(_mesh);
    }
    return _mesh;
}

void Graphic::OnPopulateMesh(UIMesh& m) {
    const Rect r = rectTransform()->rect();
    m.AddQuad(r, Rect(0.0f, 0.0f, 1.0f, 1.0f), _color, nullptr);
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    _fade.Kill();
    SetLayoutDirty();
}

void Graphic::OnDestroy() {
    _fade.Kill();
    UIBehaviour::OnDestroy();
}

void Graphic::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    SetAllDirty();
}

}  // namespace Engine::UI
