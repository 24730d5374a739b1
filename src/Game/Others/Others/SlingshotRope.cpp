/*
 * Builds a rope's particles from its blueprint and, on each step, ties the end particles to their
 * attachments before the simulation advances. Regenerate has to run before Step has any effect,
 * since a rope without particles is skipped. Attachments are passed in anew each step and not
 * kept.
 */
#include "Game/Others/Others/SlingshotRope.h"

#include <algorithm>

namespace Game::Others::Others {

float RopeBlueprint::ParticleSpacing() const {
    if (!(thickness > 0.0f) || !(resolution > 0.0f)) return 0.0f;
    // With the default 0.015 thickness and 0.02 resolution the spacing is 0.75; a zero, negative
    // or NaN input has already given 0.
    return thickness / resolution;
}

void SlingshotRope::Regenerate(const Engine::Transform* space) {
    simulation.Clear();
    if (!blueprint || blueprint->path.size() < 2) return;
    auto toWorld = [space](Engine::Vector3 p) { return space != nullptr ? space->TransformPoint(p) : p; };
    const Engine::Vector3 a = toWorld(blueprint->path.front().position);
    const Engine::Vector3 b = toWorld(blueprint->path.back().position);
    // Points between the first and last do not shape the rope, and the first point's mass serves
    // for the whole of it.
    simulation.Build(a, b, blueprint->ParticleSpacing(), blueprint->path.front().mass, MaxParticles);
}

int SlingshotRope::ParticleOfGroup(int group) const {
    const int count = simulation.particleCount();
    if (count == 0) return -1;
    return group == RopeBlueprint::FirstParticleGroup ? 0 : count - 1;
}

void SlingshotRope::Follow(const RopeAttachment* attachment, int group) {
    const int index = ParticleOfGroup(group);
    if (index < 0) return;
    const Engine::Transform* target = attachment != nullptr ? attachment->target.get() : nullptr;
    if (target == nullptr) {
        simulation.SetPinned(index, false);
        return;
    }
    simulation.SetPinned(index, true);
    simulation.SetParticlePosition(index, target->position(), true);
}

void SlingshotRope::Step(float dt, Engine::Vector3 gravity, const RopeAttachment* first,
                         const RopeAttachment* second) {
    if (simulation.particleCount() == 0) return;
    // Each group follows the attachment that names it, whichever slot holds it.
    const RopeAttachment* byGroup[2] = {nullptr, nullptr};
    // If both attachments name the same group, the second wins and the other group is freed.
    for (const RopeAttachment* a : {first, second})
        if (a != nullptr && (a->particleGroup == 0 || a->particleGroup == 1)) byGroup[a->particleGroup] = a;
    Follow(byGroup[0], RopeBlueprint::FirstParticleGroup);
    Follow(byGroup[1], RopeBlueprint::SecondParticleGroup);
    simulation.gravity = gravity;
    simulation.Step(dt);
}

}  // namespace Game::Others::Others
