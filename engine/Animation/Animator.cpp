/*
 * Plays a shared controller while keeping the mutable part here: one value per parameter, one
 * playback record per layer and a list of queued state requests. Play and the cross-fade calls
 * only queue; Update then begins the queued requests, advances each layer's clip time, fires the
 * events passed, finishes a fade or looks for a transition, and writes the pose last. Values and
 * layer records match the controller by index, so Rebind has to rebuild them whenever the
 * controller is swapped. State index -1 stands for no state throughout.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Animation/AnimationSystem.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"

namespace Engine {

namespace {
constexpr float kEmptyStateLength = 1.0f;
}

// Each byte is mixed in by xor and then a multiply that wraps modulo 2^32. The cast to uint8_t
// gives the same hash whether char is signed or not; the result may be negative as an int.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Accepts either form, so both "Show" and "Base Layer.Show" match a state Show in the layer Base
// Layer.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

// Returns a reference, so the case without a controller needs a static empty list to refer to.
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return _controller ? _controller->parameters : none;
}

// Exact match by linear search; with duplicate names the first one wins. A result of 0 or more
// implies that a controller is set, which callers rely on when they index its parameters.
int Animator::Find(std::string_view name) const {
    if (!_controller) return -1;
    const auto& params = _controller->parameters;
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Animator::ParameterIndex(std::string_view name, AnimatorControllerParameterType type) const {
    const int index = Find(name);
    if (index < 0 || _controller->parameters[static_cast<size_t>(index)].type != type) {
        Debug::LogWarning("[Animator] Parameter '" + std::string(name) + "' does not exist", this);
        return -1;
    }
    return index;
}

// The flag stays up over any number of updates until a transition with a condition on it fires, or
// ResetTrigger or Rebind clears it.
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger); i >= 0)
        _values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger); i >= 0)
        _values[static_cast<size_t>(i)].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, AnimatorControllerParameterType::Bool); i >= 0)
        _values[static_cast<size_t>(i)].b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, AnimatorControllerParameterType::Float); i >= 0)
        _values[static_cast<size_t>(i)].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, AnimatorControllerParameterType::Int); i >= 0)
        _values[static_cast<size_t>(i)].i = value;
}

// Unlike the setters, the getters neither check the type nor log: a missing name gives false or
// zero. On a trigger this tells whether it is still waiting to be used.
bool Animator::GetBool(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 ? _values[static_cast<size_t>(i)].b : false;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}

// Rebuilds _values in the order of the controller's parameters, since indexes from Find are used
// on both lists. Those lists must therefore keep the same length and order until the next Rebind.
// Pending requests are dropped because their layer and state indexes belong to the old binding. A
// layer without states keeps current at -1 and is skipped by Update; otherwise defaultState is
// clamped, so 5 in a layer of three states becomes 2.
void Animator::Rebind() {
    _requests.clear();
    _values.clear();
    _layers.clear();
    _bound = true;
    if (!_controller) return;
    for (const auto& p : _controller->parameters)
        _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& layer : _controller->layers) {
        LayerState st;
        if (!layer.states.empty())
            st.current = std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
        _layers.push_back(st);
    }
}

// Without keepAnimatorStateOnDisable each enable rebinds, which resets parameters and also drops
// requests queued while disabled. The first enable rebinds in either case unless SetController has
// already done so.
void Animator::OnEnable() {
    AnimationSystem::EnsureInstalled();
    _enabled.push_back(this);
    if (!_bound || !keepAnimatorStateOnDisable) Rebind();
}

// Must undo the push in OnEnable, as the list holds raw pointers. Layer times and values are left
// alone, which is what lets a kept state resume.
void Animator::OnDisable() {
    std::erase(_enabled, this);
}

int Animator::layerCount() const {
    return _controller ? static_cast<int>(_controller->layers.size()) : 0;
}

// The bounds check the other methods lean on: -1 for "no state" and any index outside the layer
// come back as nullptr.
const AnimatorState* Animator::StateAt(int layer, int index) const {
    if (!_controller || layer < 0 || layer >= layerCount()) return nullptr;
    const auto& states = _controller->layers[static_cast<size_t>(layer)].states;
    if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<size_t>(index)];
}

// Always above zero, because a missing state, a missing clip or a clip of no length counts as one
// second. Callers divide by it without a check of their own.
float Animator::StateLength(int layer, int index) const {
    const AnimatorState* s = StateAt(layer, index);
    if (s == nullptr || !s->motion || s->motion->length() <= 0.0f) return kEmptyStateLength;
    return s->motion->length();
}

// Searches layers in order and takes the first state whose short name or "Layer.State" name
// matches; a layer of 0 or more limits the search to that layer. Nothing changes in playback until
// Update picks the request up, and an unknown name leaves earlier requests in place.
void Animator::Queue(std::string_view state, int layer, float duration, bool normalized, float offset) {
    if (!_controller) return;
    int foundLayer = -1;
    int found = -1;
    for (int l = 0; l < layerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        const auto& states = _controller->layers[static_cast<size_t>(l)].states;
        for (size_t i = 0; i < states.size(); ++i) {
            const std::string full = _controller->layers[static_cast<size_t>(l)].name + "." + states[i].name;
            if (states[i].name == state || full == state) {
                foundLayer = l;
                found = static_cast<int>(i);
                break;
            }
        }
        if (found >= 0) break;
    }
    if (found < 0) {
        Debug::LogWarning("[Animator] State '" + std::string(state) + "' could not be found", this);
        return;
    }
    PendingRequest r;
    r.layer = foundLayer;
    r.state = found;
    r.duration = duration;
    r.normalizedDuration = normalized;
    r.normalizedOffset = offset;
    // A later request for the same layer replaces an earlier one.
    std::erase_if(_requests, [&](const PendingRequest& q) { return q.layer == foundLayer; });
    _requests.push_back(r);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Queue(state, layer, 0.0f, false, normalizedTime);
}

// Hashes each state's short and full name until one matches, then queues it by name within that
// layer, so a state of the same name in an earlier layer is not picked instead.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!_controller) return;
    for (int l = 0; l < layerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        for (const auto& s : _controller->layers[static_cast<size_t>(l)].states) {
            if (StringToHash(s.name) == stateNameHash ||
                StringToHash(_controller->layers[static_cast<size_t>(l)].name + "." + s.name) ==
                    stateNameHash) {
                Queue(s.name, l, 0.0f, false, normalizedTime);
                return;
            }
        }
    }
    Debug::LogWarning("[Animator] State hash " + std::to_string(stateNameHash) + " could not be found", this);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    Queue(state, layer, normalizedDuration, true, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float normalizedTimeOffset) {
    Queue(state, layer, seconds, false, normalizedTimeOffset);
}

// Enters a state at once, or starts a fade when seconds is positive and the layer already has a
// state. A new fade during a running one replaces the incoming state and restarts the blend at
// zero, while current stays the outgoing state.
void Animator::Begin(int layer, int state, float seconds, float normalizedOffset) {
    LayerState& st = _layers[static_cast<size_t>(layer)];
    const float start = normalizedOffset * StateLength(layer, state);
    if (seconds <= 0.0f || st.current < 0) {
        st.current = state;
        st.time = start;
        st.next = -1;
        st.blend = st.blendLength = 0.0f;
        // FireEvents leaves out the start of its range, so the range begins just before the entry
        // time. Without that, an event at 0 would be missed when a state is entered at 0.
        FireEvents(layer, state, start - 1e-6f, start);
        return;
    }
    st.next = state;
    st.nextTime = start;
    st.blend = 0.0f;
    st.blendLength = seconds;
    FireEvents(layer, state, start - 1e-6f, start);
}

// All conditions must hold, so an empty list passes; a condition on an unknown parameter fails. If
// and IfNot read the flag that bools and triggers share, and the comparisons use the int or the
// float according to the parameter's type.
bool Animator::Conditions(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        const int i = Find(c.parameter);
        if (i < 0) return false;
        const auto type = _controller->parameters[static_cast<size_t>(i)].type;
        const Value& v = _values[static_cast<size_t>(i)];
        const float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only the triggers this transition names; bools keep their value.
void Animator::Consume(const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions) {
        const int i = Find(c.parameter);
        if (i >= 0 && _controller->parameters[static_cast<size_t>(i)].type ==
                          AnimatorControllerParameterType::Trigger) {
            _values[static_cast<size_t>(i)].b = false;
        }
    }
}

// Takes at most one transition per update, any-state ones first and then the state's own, each in
// list order. During a fade nothing is tested, so triggers set meanwhile wait until it has ended.
void Animator::EvaluateTransitions(int layer, float previousTime) {
    LayerState& st = _layers[static_cast<size_t>(layer)];
    if (st.current < 0 || st.next >= 0) return;
    const auto& layerData = _controller->layers[static_cast<size_t>(layer)];
    const float length = StateLength(layer, st.current);
    const float before = previousTime / length;
    const float now = st.time / length;
    // Compares loop counts shifted by the exit time. With exitTime 0.75, going from 1.7 to 1.8
    // gives floor 0 and then 1, so the point was passed; from 1.8 to 1.9 both give 1. From 1
    // upwards exitTime is an absolute threshold that stays reached. When time stands still, as in
    // Update(0), being past the point is enough.
    auto exitReached = [&](const AnimatorStateTransition& t) {
        if (!t.hasExitTime) return true;
        if (t.exitTime >= 1.0f) return now >= t.exitTime;
        // Below 1 the exit point comes round once per loop.
        return std::floor(now - t.exitTime) > std::floor(before - t.exitTime) ||
               (before == now && now >= t.exitTime);
    };
    auto tryFire = [&](const AnimatorStateTransition& t, bool anyState) {
        if (t.destination < 0 || t.destination >= static_cast<int>(layerData.states.size())) return false;
        if (anyState && !t.canTransitionToSelf && t.destination == st.current) return false;
        if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
        if (!exitReached(t) || !Conditions(t)) return false;
        // Triggers are spent only once every test has passed, and before Begin, whose events may
        // set the same trigger again; clearing afterwards would lose that.
        Consume(t);
        // A relative duration scales with the source state: 0.25 of a 2 second state is 0.5
        // seconds.
        const float seconds = t.hasFixedDuration ? t.duration : t.duration * length;
        Begin(layer, t.destination, seconds, t.offset);
        return true;
    };
    for (const auto& t : layerData.anyStateTransitions)
        if (tryFire(t, true)) return;
    const AnimatorState* state = StateAt(layer, st.current);
    if (state == nullptr) return;
    for (const auto& t : state->transitions)
        if (tryFire(t, false)) return;
}

// Fires the events in the range after from, up to and including to, so consecutive frames neither
// skip nor repeat one on the boundary. Standing still or moving backwards fires none.
void Animator::FireEvents(int layer, int stateIndex, float from, float to) {
    const AnimatorState* state = StateAt(layer, stateIndex);
    if (state == nullptr || !state->motion || state->motion->events().empty() || to <= from) return;
    const AnimationClip& clip = *state->motion;
    const float length = clip.length();
    std::vector<const AnimationEvent*> due;
    for (const AnimationEvent& e : clip.events()) {
        if (clip.isLooping() && length > 0.0f) {
            // Every loop passes the event once.
            const float k0 = std::floor((from - e.time) / length);
            const float k1 = std::floor((to - e.time) / length);
            // Counts the passes: with a 1 second loop and an event at 0.25, going from 0.9 to 2.3
            // gives k0 = 0 and k1 = 2, so it is due twice. The cap of 16 per event bounds the work
            // after a huge step.
            for (float k = k0; k < k1 && k < k0 + 16; ++k) due.push_back(&e);
        } else if (from < e.time && e.time <= to) {
            due.push_back(&e);
        }
    }
    if (due.empty()) return;
    // Receivers run arbitrary code, so before each event the loop checks that this animator still
    // exists and is enabled, and otherwise drops the rest.
    Ref<Animator> self(this);
    for (const AnimationEvent* e : due) {
        if (!self || !isActiveAndEnabled()) return;
        AnimationEvent copy = *e;  // the clip may be changed by a receiver
        if (copy.callback) copy.callback();
        animationEvent.Invoke(copy);
        for (Component* c : gameObject()->GetComponents<Component>()) {
            if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c)) r->OnAnimationEvent(copy);
        }
    }
}

void Animator::Update(float deltaTime) {
    if (!_controller) return;
    if (!_bound) Rebind();
    std::vector<PendingRequest> requests;
    // Swapped out first because events fired by Begin may call Play; such requests land in the
    // empty member list and wait for the next update.
    requests.swap(_requests);
    for (const auto& r : requests) {
        if (r.layer >= static_cast<int>(_layers.size())) continue;
        const LayerState& st = _layers[static_cast<size_t>(r.layer)];
        // A normalised fade is measured against the state being left: 0.25 of a 2 second state
        // takes 0.5 seconds.
        const float seconds =
            r.normalizedDuration ? r.duration * StateLength(r.layer, st.current) : r.duration;
        Begin(r.layer, r.state, seconds, r.normalizedOffset);
    }
    // Only the delta is clamped at zero; a negative speed still gives a negative step.
    const float dt = std::max(0.0f, deltaTime) * speed;
    for (int l = 0; l < static_cast<int>(_layers.size()); ++l) {
        LayerState& st = _layers[static_cast<size_t>(l)];
        if (st.current < 0) continue;
        const AnimatorState* state = StateAt(l, st.current);
        const float previous = st.time;
        st.time += dt * (state != nullptr ? state->speed : 1.0f);
        // Events come before the transition test, so those reached this frame are heard before the
        // state is left.
        FireEvents(l, st.current, previous, st.time);
        if (st.next >= 0) {
            const AnimatorState* next = StateAt(l, st.next);
            const float previousNext = st.nextTime;
            st.nextTime += dt * (next != nullptr ? next->speed : 1.0f);
            FireEvents(l, st.next, previousNext, st.nextTime);
            st.blend += dt;
            // The incoming state takes over with its own elapsed time, so its clip does not jump.
            // Its transitions are first tested on the next update.
            if (st.blend >= st.blendLength) {
                st.current = st.next;
                st.time = st.nextTime;
                st.next = -1;
                st.blend = st.blendLength = 0.0f;
            }
        } else {
            EvaluateTransitions(l, previous);
        }
    }
    ApplyPose();
}

// Layers are written in ascending order. Outside a fade the clip is sampled directly; times go
// through WrapTime because the stored ones keep growing over loops.
void Animator::ApplyPose() {
    GameObject* root = gameObject();
    for (int l = 0; l < static_cast<int>(_layers.size()); ++l) {
        const LayerState& st = _layers[static_cast<size_t>(l)];
        const AnimatorState* current = StateAt(l, st.current);
        const AnimatorState* next = st.next >= 0 ? StateAt(l, st.next) : nullptr;
        if (next == nullptr) {
            if (current != nullptr && current->motion)
                current->motion->SampleAnimation(root, current->motion->WrapTime(st.time));
            continue;
        }
        // Cross-fade: blend the values both clips drive; the others come from whichever drives them.
        const float w = st.blendLength > 0.0f ? Mathf::Clamp01(st.blend / st.blendLength) : 1.0f;
        // Keyed by path and property so that both clips add into one slot. At w = 0.25, values 10
        // and 20 give 7.5 + 5 = 12.5 over weight 1. If only the incoming clip drives it, 5 / 0.25
        // gives the full 20.
        std::map<std::pair<std::string, int>, std::pair<float, float>> values;  // value, weight
        auto collect = [&](const AnimatorState* s, float time, float weight) {
            if (s == nullptr || !s->motion) return;
            const float t = s->motion->WrapTime(time);
            for (const auto& b : s->motion->curves()) {
                auto& slot = values[{b.path, static_cast<int>(b.property)}];
                slot.first += b.curve.Evaluate(t) * weight;
                slot.second += weight;
            }
        };
        collect(current, st.time, 1.0f - w);
        collect(next, st.nextTime, w);
        for (const auto& [key, v] : values) {
            // At the very start of a fade the incoming clip weighs 0; a property only it drives is
            // left untouched instead of dividing by zero.
            if (v.second <= 0.0f) continue;
            AnimationClip::Apply(AnimationClip::Resolve(root, key.first),
                                 static_cast<AnimatedProperty>(key.second), v.first / v.second);
        }
    }
}

// A bad layer or a layer without a state gives the default info. During a fade this still
// describes the outgoing state.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return info;
    const LayerState& st = _layers[static_cast<size_t>(layer)];
    const AnimatorState* s = StateAt(layer, st.current);
    if (s == nullptr) return info;
    const float length = StateLength(layer, st.current);
    info.shortNameHash = StringToHash(s->name);
    info.fullPathHash = StringToHash(_controller->layers[static_cast<size_t>(layer)].name + "." + s->name);
    info.tagHash = StringToHash(s->tag);
    info.normalizedTime = st.time / length;
    info.speed = s->speed;
    // Both speeds shorten it: a 2 second clip at state speed 2 and animator speed 1 reports 1. The
    // lower bound turns a speed of zero into a very large length instead of a division by zero.
    info.length = length / std::max(1e-6f, std::fabs(s->speed * speed));
    info.loop = s->motion && s->motion->isLooping();
    return info;
}

// Outside a fade next is -1, so StateAt finds nothing and the default info is returned.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return info;
    const LayerState& st = _layers[static_cast<size_t>(layer)];
    const AnimatorState* s = StateAt(layer, st.next);
    if (s == nullptr) return info;
    const float length = StateLength(layer, st.next);
    info.shortNameHash = StringToHash(s->name);
    info.fullPathHash = StringToHash(_controller->layers[static_cast<size_t>(layer)].name + "." + s->name);
    info.tagHash = StringToHash(s->tag);
    info.normalizedTime = st.nextTime / length;
    info.speed = s->speed;
    info.length = length;
    info.loop = s->motion && s->motion->isLooping();
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(_layers.size()) &&
           _layers[static_cast<size_t>(layer)].next >= 0;
}

// Lists at most one clip, that of the current state. Its weight falls as a fade runs: 0.1 seconds
// into 0.4 gives 0.75.
std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return out;
    const LayerState& st = _layers[static_cast<size_t>(layer)];
    const AnimatorState* s = StateAt(layer, st.current);
    if (s != nullptr && s->motion) {
        const float w =
            st.next >= 0 && st.blendLength > 0.0f ? 1.0f - Mathf::Clamp01(st.blend / st.blendLength) : 1.0f;
        out.push_back({s->motion, w});
    }
    return out;
}

}  // namespace Engine
