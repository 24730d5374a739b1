#pragma once
// A clip: keyframed curves that drive simple properties of an object and its children over time,
// plus events at times within it. Curves are addressed by a child path relative to the animated
// object ("" for the object itself, "Panel/Icon" for a grandchild) and a property. Clips are
// shared assets (std::shared_ptr) built in code or by content builders.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math/AnimationCurve.h"
#include "engine/Math/WrapMode.h"

namespace Engine {

class GameObject;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    /// RectTransform anchored position and size (ignored on plain transforms).
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
    /// The object's CanvasGroup alpha.
    CanvasGroupAlpha,
    /// The object's Graphic (image, text) colour channels.
    GraphicColorR,
    GraphicColorG,
    GraphicColorB,
    GraphicColorA,
    /// The object's Image fill amount.
    ImageFillAmount,
    /// The object's active flag (on at values of 0.5 and above).
    ActiveSelf,
};

struct AnimationCurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalScaleX;
    AnimationCurve curve;
};

/// A point in a clip where something should happen. Receivers get the whole event; callback,
/// when set, runs first.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::function<void()> callback;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {});

    std::string name;
    /// Once (stop at the end), Loop, PingPong or ClampForever (hold the end).
    WrapMode wrapMode = WrapMode::Once;
    float frameRate = 60.0f;

    /// Seconds; the last key of any curve, the last event, or what SetLength set.
    float length() const;
    void SetLength(float seconds) { _length = seconds; }
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationCurveBinding>& curves() const { return _curves; }
    const std::vector<AnimationEvent>& events() const { return _events; }

    /// The clip-local time of a playing time (wrapped by wrapMode).
    float WrapTime(float time) const;
    /// Writes every curve's value at clip time into root's hierarchy.
    void SampleAnimation(GameObject* root, float time) const;

    /// Writes one property (missing targets and components are skipped).
    static void Apply(GameObject* target, AnimatedProperty property, float value);
    /// The object a binding path names under root, or null.
    static GameObject* Resolve(GameObject* root, const std::string& path);

private:
    std::vector<AnimationCurveBinding> _curves;
    std::vector<AnimationEvent> _events;
    float _length = -1.0f;
};

}  // namespace Engine
