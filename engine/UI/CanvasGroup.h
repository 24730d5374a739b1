#pragma once
// A group setting for everything under its object: alpha multiplies the drawn colour, and
// interactable and blocksRaycasts switch off the selectables and pointer hits below it. Groups
// combine down the hierarchy (alpha multiplies, the flags must all be on) until a group with
// ignoreParentGroups, which starts over from its own values.

#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class CanvasGroup : public Clonable<CanvasGroup, UIBehaviour> {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other);
    ~CanvasGroup() override;

    float alpha() const { return _alpha; }
    /// Clamped to [0, 1].
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    uint32_t uiRoles() const override { return RoleCanvasGroup; }
    /// The combined alpha of the groups over go (1 without groups).
    static float GroupAlpha(const GameObject* go);
    /// Whether the groups over go let its selectables react.
    static bool AllowsInteraction(const GameObject* go);
    /// Whether the groups over go let pointers hit it.
    static bool AllowsRaycasts(const GameObject* go);
    /// Changes whenever a group's interactable or ignoreParentGroups flag changes, or a group is
    /// enabled or disabled (selectables re-check their state then).
    static uint64_t interactionVersion() { return _interactionVersion; }
    /// Whether any group ignores its parents: while none does, a group that stops pointers
    /// stops them for everything below it (a pointer's walk skips such subtrees).
    static bool anyIgnoresParents() { return _ignoringParents > 0; }

protected:
    void OnEnable() override { ++_interactionVersion; }
    void OnDisable() override { ++_interactionVersion; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
    bool _countedIgnoring = false;
    void CountIgnoring(bool on);
    static inline uint64_t _interactionVersion = 1;
    static inline int _ignoringParents = 0;
};

}  // namespace Engine::UI
