/*
 * Connects static game events to the calls bound in a component's configuredEvent, for as long as
 * the component is enabled. The low frame rate variant first checks the config switch and the last
 * recorded average; the launch variant passes its event straight on.
 */
#include "Game/Others/ActionDoers/ActionDoer.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/Others/Others/AverageFPSDetector.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"

namespace Game::Others::ActionDoers {

using Others::AverageFPSDetector;

void OnDetectedLowFPSActionDoer::OnEnable() {
    GameBehaviour::OnEnable();
    // The average passed in is ignored: CheckForInvokeAction() reads the recorded value, so this
    // event and the skipped prewarm, which brings no average, share one path.
    AverageFPSDetector::onRecordFPSFinished.Subscribe(this, [this](float) { CheckForInvokeAction(); });
    Handlers::LevelPrewarmHandler::onSkippedLevelPrewarm.Subscribe(this, [this] { CheckForInvokeAction(); });
}

void OnDetectedLowFPSActionDoer::OnDisable() {
    // The events are static and can outlive this component, while their handlers capture this, so
    // both have to be removed here.
    AverageFPSDetector::onRecordFPSFinished.Unsubscribe(this);
    Handlers::LevelPrewarmHandler::onSkippedLevelPrewarm.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void OnDetectedLowFPSActionDoer::CheckForInvokeAction() {
    if (!Core::Config::ABConfigsHandler::lowFPSOptimizationsConfig.checkForOptimizations) return;
    // The comparison is strict: with a threshold of 15 an average of 14 runs the calls and 15 does
    // not.
    if (AverageFPSDetector::LastRecordedAverageFPS < static_cast<float>(lowFPSThreshold))
        InvokeConfiguredEvent();
}

void OnPlaneDragHandlerAboutToLaunchPlaneActionDoer::OnEnable() {
    GameBehaviour::OnEnable();
    UI::Handlers::Others::PlaneDragHandler::onAboutToLaunchPlane.Subscribe(
        this, [this] { InvokeConfiguredEvent(); });
}

void OnPlaneDragHandlerAboutToLaunchPlaneActionDoer::OnDisable() {
    UI::Handlers::Others::PlaneDragHandler::onAboutToLaunchPlane.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

}  // namespace Game::Others::ActionDoers
