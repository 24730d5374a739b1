#pragma once
// Image: draws a sprite, or a plain colour rectangle when it has no sprite. Simple stretches the
// sprite over the rectangle (keeping its aspect with preserveAspect); Sliced keeps the sprite's
// border unstretched (borders shrink together when the rectangle is smaller than them); Tiled
// repeats it at its native size; Filled shows fillAmount of it, cut horizontally, vertically or
// radially from fillOrigin. A sprite that is missing (no texture) draws nothing and is logged
// once per image. As a layout element an image prefers its sprite's size.

#include <memory>

#include "engine/UI/Graphic.h"
#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/Sprite.h"

namespace Engine::UI {

class Image : public Clonable<Image, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return _type; }
    void SetType(Type type);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    /// Clamped to [0, 1].
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    /// Scales sliced borders and tiles.
    float pixelsPerUnitMultiplier() const { return _ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);

    /// Sprite pixels per canvas unit (the sprite's ppu over the canvas's reference ppu).
    float pixelsPerUnit() const;
    /// Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();

    // ILayoutElement
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    void Simple(UIMesh& mesh, const Rect& r, const Texture2D* tex) const;
    void Sliced(UIMesh& mesh, const Rect& r, const Texture2D* tex) const;
    void Tiled(UIMesh& mesh, const Rect& r, const Texture2D* tex) const;
    void Filled(UIMesh& mesh, const Rect& r, const Texture2D* tex) const;
    Rect DrawingRect() const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    int _fillOrigin = 0;
    float _ppuMultiplier = 1.0f;
    bool _loggedMissing = false;
};

}  // namespace Engine::UI
