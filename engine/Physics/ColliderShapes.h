#pragma once
// Internal to engine/Physics: builds the Bullet shape of a collider record from its dimensions
// (already multiplied by the Transform's scale). Each builder replaces record.shape and sets
// record.shapeLocal; the caller tells the world afterwards (BulletWorld::ColliderShapeChanged).
// Degenerate sizes are clamped to a millimetre-scale minimum so Bullet never sees zero or NaN.

#include <memory>
#include <vector>

#include "engine/Physics/PhysicsRecords.h"

namespace Engine {

struct ColliderShapes {
    static void BuildBox(ColliderRecord& c, Vector3 center, Vector3 halfExtents);
    static void BuildSphere(ColliderRecord& c, Vector3 center, float radius);
    /// Gives the record's sphere a new center and radius without a new shape; false when the
    /// record holds no sphere.
    static bool ResizeSphere(ColliderRecord& c, Vector3 center, float radius);
    /// height is the full length tip to tip along axis (0 x, 1 y, 2 z).
    static void BuildCapsule(ColliderRecord& c, Vector3 center, float radius, float height, int axis);
    /// Triangles (or their convex hull) scaled by scale; an empty mesh gives a tiny sphere.
    static void BuildMesh(ColliderRecord& c, std::shared_ptr<const CollisionMesh> geometry, Vector3 scale,
                          bool convex);
    /// Samples in metres, row-major (index z * columns + x), one cellSize.x / cellSize.z apart;
    /// sample (0, 0) sits at the Transform's origin. The record keeps the samples.
    static void BuildHeightfield(ColliderRecord& c, int columns, int rows, std::vector<float> heights,
                                 Vector3 cellSize);
    /// Volume in cubic metres, for sharing a body's mass between its colliders.
    static float Volume(const ColliderRecord& c);
};

}  // namespace Engine
