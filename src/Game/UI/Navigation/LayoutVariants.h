#pragma once
// The A/B layout pickers of the home screen (the design gives them no namespace):
//   NavigationBarABHandler   which navigation bar variant shows (navigationBarConfig), hiding
//                            the objects a bar replaces and lifting or shrinking others by deltaUpY
//   FloatingButtonsHandler   which arrangement of the floating buttons shows (floatingButtonConfig),
//                            lifting two waves of other elements
//   LoadingScreensABHandler  which loading artwork covers a scene change (loadingScreensConfig):
//                            one of the record's screenIndex values at random, each time it shows
// An index outside the list (negative, or not below its length) takes the first variant; a
// disabled record shows none and moves nothing.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"

class NavigationBarABHandler : public Engine::Clonable<NavigationBarABHandler, Engine::Behaviour> {
public:
    std::vector<Engine::Ref<Engine::GameObject>> navBarDisabledObjects;
    float deltaUpY = 50.0f;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> moveUpObjects;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> shrinkUpObjects;
    Engine::Ref<Engine::GameObject> navigationBarDefault;
    std::vector<Engine::Ref<Engine::GameObject>> navigationBarsObjectList;

    /// What Start does with the record's values.
    void Apply(bool enabled, int indexVisual);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};

class FloatingButtonsHandler : public Engine::Clonable<FloatingButtonsHandler, Engine::Behaviour> {
public:
    Engine::Ref<Engine::GameObject> floatingButtonsDefault;
    std::vector<Engine::Ref<Engine::GameObject>> floatingButtonsObjectList;
    float deltaUpY = 50.0f;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> moveUpObjects;
    float deltaUpY2 = 50.0f;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> moveUpObjectsSecondWave;

    void Apply(bool enabled, int indexVisual);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};

struct LoadingScreenObject {
    std::vector<Engine::Ref<Engine::GameObject>> objetcs;
};

class LoadingScreensABHandler : public Engine::Clonable<LoadingScreensABHandler, Engine::Behaviour> {
public:
    std::vector<LoadingScreenObject> loadingScreens;

    /// Shows the artwork at index (every other one hidden; an index outside the list shows none).
    void Show(int index);
    int shownIndex() const { return _shown; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    int _shown = -1;
};
