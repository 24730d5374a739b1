#pragma once
// JoystickHandlerBehavior: the root of one joystick variant (a child object of the handler,
// inactive until chosen). When its object becomes active it finds its handler above and its
// graphic below, and at its start hands the graphic to the handler.

#include "Game/Core/Config/ABConfigs/JoystickType.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "Game/UI/Others/Joystick.h"
#include "engine/Core/Ref.h"

namespace Game::UI::Handlers::JoystickHandler {

class JoystickHandlerBehavior final
    : public Engine::Clonable<JoystickHandlerBehavior, Game::Core::GameBehaviour> {
public:
    /// The variant this object stands for, set in the scene.
    Core::Config::ABConfigs::JoystickType joystickType = Core::Config::ABConfigs::JoystickType::Control;
    Engine::Ref<JoystickHandler> joystickHandler;
    Engine::Ref<Others::Joystick> joystick;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(joystickHandler);
        map.Remap(joystick);
    }

protected:
    void Awake() override {
        if (Engine::GameObject* parent = gameObject()->parentObject())
            joystickHandler = parent->GetComponentInParent<JoystickHandler>(true);
        joystick = GetComponentInChildren<Others::Joystick>(true);
    }
    void Start() override {
        if (JoystickHandler* handler = joystickHandler.get()) handler->SetJoystick(joystick.get());
    }
};

}  // namespace Game::UI::Handlers::JoystickHandler
