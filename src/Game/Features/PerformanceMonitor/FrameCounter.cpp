/*
 * Measures the real frame rate and reports it about once a second, on screen, in the log or both.
 * Install creates the object and, for the display, its overlay canvas and label; Update then feeds
 * the sliding average each frame, emptying it first if the scene or the render settings have
 * changed.
 */
#include "Game/Features/PerformanceMonitor/FrameCounter.h"

#include <cstdio>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/RenderPipelineSettings.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Features::PerformanceMonitor {

// Returns null when neither output is wanted, so an ordinary run carries no counter.
FrameCounter* FrameCounter::Install() {
    bool show = Engine::Application::isDevToolsRun();
    bool log = Engine::Application::logFrameRate();
    if (!show && !log) return nullptr;
    Engine::GameObject* go = Engine::GameObject::Create("FrameCounter");
    Engine::Object::DontDestroyOnLoad(go);
    auto* counter = go->AddComponent<FrameCounter>();
    counter->show = show;
    counter->log = log;
    if (show) {
        go->AddComponent<Engine::UI::RectTransform>();
        auto* canvas = go->AddComponent<Engine::UI::Canvas>();
        canvas->renderMode = Engine::UI::RenderMode::ScreenSpaceOverlay;
        // A high sorting order keeps the label above canvases with lower ones.
        canvas->SetSortingOrder(32000);
        Engine::GameObject* textObject = Engine::GameObject::Create("Fps", go->transform());
        auto* rect = textObject->AddComponent<Engine::UI::RectTransform>();
        rect->Set({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -24.0f}, {320.0f, 60.0f});
        auto* text = textObject->AddComponent<Engine::UI::Text>();
        text->SetFontSize(40.0f);
        text->SetColor(Engine::Color(1.0f, 1.0f, 0.3f, 1.0f));
        text->SetText("-- fps");
        counter->label = text;
    }
    return counter;
}

// Stores the new values before returning true, so one change causes one reset. Only the settings'
// name and render scale are compared.
bool FrameCounter::DrawingChanged() {
    const int scene = Engine::SceneManager::GetActiveScene().handle();
    const Engine::RenderPipelineSettings& settings = Engine::RenderPipelineSettings::current();
    if (scene == _sceneHandle && settings.name == _settingsName && settings.renderScale == _renderScale)
        return false;
    _sceneHandle = scene;
    _settingsName = settings.name;
    _renderScale = settings.renderScale;
    return true;
}

void FrameCounter::Update() {
    // The reset comes before this frame is added, so the new average starts with it.
    if (DrawingChanged()) _counter.Reset();
    _counter.Update(Engine::Time::unscaledDeltaTime());
    _sinceReport += Engine::Time::unscaledDeltaTime();
    if (_sinceReport < 1.0) return;
    // Starts again from zero instead of subtracting a second, so a 5-second stall gives one
    // report, not several in a row.
    _sinceReport = 0.0;
    char fps[32];
    std::snprintf(fps, sizeof fps, "%.1f", static_cast<double>(_counter.CurrentFps()));
    // The label is null when the run only logs.
    if (Engine::UI::Text* text = label.get()) text->SetText(std::string(fps) + " fps");
    if (log)
        Engine::Debug::Log("[FrameCounter] " + std::string(fps) + " fps, scene \"" +
                           Engine::SceneManager::GetActiveScene().name() + "\"");
}

}  // namespace Game::Features::PerformanceMonitor
