#pragma once
// CrashPanelProgressBar: the level's length on the after-crash panel: the bar fills to how far the
// flight got, the plane marker rides its edge, the distance counts up, and the best-distance and
// flag markers show where the record stands (a new record fades in with confetti).

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class ParticleSystem;
}
namespace Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Others {

class CrashPanelProgressBar : public Engine::Clonable<CrashPanelProgressBar, Engine::Behaviour> {
public:
    Engine::Ref<Engine::UI::Text> distanceText;
    Engine::Ref<Engine::UI::Text> newRecordText;
    Engine::Ref<Engine::UI::Text> bestDistanceText;
    Engine::Ref<Engine::UI::Image> fillImage;
    /// Its width scales every marker.
    Engine::Ref<Engine::UI::RectTransform> fillRectTransform;
    Engine::Ref<Engine::UI::RectTransform> planeTransform;
    Engine::Ref<Engine::UI::RectTransform> flagTransform;
    Engine::Ref<Engine::UI::RectTransform> bestDistanceTransform;
    Engine::Ref<Engine::UI::CanvasGroup> flagGroup;
    Engine::Ref<Engine::UI::CanvasGroup> bestDistanceGroup;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::ParticleSystem> confettiParticleSystem;
    float duration = 1.2f;
    int distance = 0;

    /// The fill's target for a progress p (the plane marker's nose sits past the fill).
    static float FillTarget(float p) { return p <= 0.07f ? 0.0f : p - 0.07f; }

    void SetPercentage(float p);
    void SetDistanceText(int d);
    void SetBestDistance(float percentage, float bestDistance, float finishLine, bool newRecord);
    void UpdatePlanePosition();
    void PlayConfetti();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    float BarWidth() const;
    static void PlaceX(Engine::UI::RectTransform* rt, float x);
};

}  // namespace Game::UI::Others
