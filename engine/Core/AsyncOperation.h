#pragma once
// AsyncOperation: the progress of an asynchronous scene load. progress runs 0 to 0.9 while the
// scene is being prepared, holds at 0.9 while allowSceneActivation is false, and is 1 once the
// scene is active (isDone). completed fires then.

#include "engine/Core/Event.h"

namespace Engine {

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    int priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }

    Event<AsyncOperation*> completed;

private:
    friend class SceneManager;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    int _priority = 0;
};

}  // namespace Engine
