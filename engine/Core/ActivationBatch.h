#pragma once
// ActivationBatch: while one lives, objects that become active do not run Awake/OnEnable yet;
// when the outermost batch ends they run, object by object in creation order. Builders of scenes
// and templates use it so that behaviours wake once every object exists and every field is set.

namespace Engine {

class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

    static bool active();
};

}  // namespace Engine
