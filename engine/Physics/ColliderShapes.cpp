/*
 * Builds Bullet collision shapes into a collider's record, replacing what was there. Sizes are
 * cleaned first, so zero, negative or non-finite input still gives a valid shape. The builders end
 * in Adopt, which stores the shape with its kind and centre offset. Data that Bullet merely points
 * to, such as mesh buffers and height samples, is kept in the same record so that it lives as long
 * as the shape.
 */
#include "engine/Physics/ColliderShapes.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kMinSize = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

// Sizes lose their sign and get a lower bound: -2 becomes 2, while 0 and NaN become 0.0001.
float Sane(float v) {
    return std::isfinite(v) ? std::max(std::fabs(v), kMinSize) : kMinSize;
}
Vector3 Sane(Vector3 v) {
    return {Sane(v.x), Sane(v.y), Sane(v.z)};
}
Vector3 SaneCenter(Vector3 v) {
    return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f,
            std::isfinite(v.z) ? v.z : 0.0f};
}

// Assigning the shape frees the previous one. The user pointer leads from a Bullet shape back to
// its record.
void Adopt(ColliderRecord& c, std::unique_ptr<btCollisionShape> shape, ShapeKind kind, Vector3 center) {
    shape->setUserPointer(&c);
    c.shape = std::move(shape);
    c.kind = kind;
    c.shapeLocal = {SaneCenter(center), Quaternion::identity()};
}

}  // namespace

void ColliderShapes::BuildBox(ColliderRecord& c, Vector3 center, Vector3 halfExtents) {
    Vector3 h = Sane(halfExtents);
    // Once the smallest half extent is below 0.16 the margin shrinks with it: 0.1 gives 0.025.
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // Bullet keeps the margin inside the box; small boxes need a smaller one.
    box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({h.x, h.y, h.z})));
    c.innerShape.reset();
    c.meshInterface.reset();
    c.geometry.reset();
    Adopt(c, std::move(box), ShapeKind::Box, center);
}

void ColliderShapes::BuildSphere(ColliderRecord& c, Vector3 center, float radius) {
    c.innerShape.reset();
    c.meshInterface.reset();
    c.geometry.reset();
    Adopt(c, std::make_unique<btSphereShape>(Sane(radius)), ShapeKind::Sphere, center);
}

bool ColliderShapes::ResizeSphere(ColliderRecord& c, Vector3 center, float radius) {
    // The kind is checked because the cast below is unchecked. The shape object stays the same, so
    // pointers to it remain valid.
    if (c.kind != ShapeKind::Sphere || !c.shape) return false;
    static_cast<btSphereShape*>(c.shape.get())->setUnscaledRadius(Sane(radius));
    c.shapeLocal = {SaneCenter(center), Quaternion::identity()};
    return true;
}

void ColliderShapes::BuildCapsule(ColliderRecord& c, Vector3 center, float radius, float height, int axis) {
    float r = Sane(radius);
    float h = std::isfinite(height) ? std::fabs(height) : 0.0f;
    // Bullet takes the length between the cap centres, not tip to tip. Radius 0.5 and height 2
    // give 1; a height of 0.8 gives 0, a plain sphere of diameter 1.
    float cylinder = std::max(0.0f, h - 2.0f * r);
    std::unique_ptr<btCollisionShape> shape;
    switch (axis) {
        case 0:
            shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            break;
        case 2:
            shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        default:
            shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
    }
    c.innerShape.reset();
    c.meshInterface.reset();
    c.geometry.reset();
    Adopt(c, std::move(shape), ShapeKind::Capsule, center);
}

void ColliderShapes::BuildMesh(ColliderRecord& c, std::shared_ptr<const CollisionMesh> geometry,
                               Vector3 scale, bool convex) {
    Vector3 s{std::isfinite(scale.x) ? scale.x : 1.0f, std::isfinite(scale.y) ? scale.y : 1.0f,
              std::isfinite(scale.z) ? scale.z : 1.0f};
    bool usable =
        geometry != nullptr && !geometry->vertices.empty() && (convex || geometry->indices.size() >= 3);
    // A tiny sphere stands in for a mesh without usable data, so the record still has a shape. The
    // kind is set afterwards because BuildSphere marks it as a sphere.
    if (!usable) {
        BuildSphere(c, Vector3::zero(), kMinSize);
        c.kind = convex ? ShapeKind::ConvexMesh : ShapeKind::Mesh;
        c.geometry = std::move(geometry);
        return;
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false skips updating the bounds for each point; recalcLocalAabb does it once
        // after scaling.
        for (const Vector3& v : geometry->vertices) hull->addPoint(ToBt(v), false);
        hull->optimizeConvexHull();
        hull->setLocalScaling(ToBt(s));
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        c.innerShape.reset();
        c.meshInterface.reset();
        c.geometry = std::move(geometry);
        Adopt(c, std::move(hull), ShapeKind::ConvexMesh, Vector3::zero());
        return;
    }
    // The BVH is built once per geometry and scaled by a wrapper, so scale changes are cheap.
    bool sameGeometry = c.geometry == geometry && c.innerShape != nullptr && c.kind == ShapeKind::Mesh;
    // The geometry pointer is compared, not its contents, so a mesh edited in place would keep its
    // old BVH.
    if (!sameGeometry) {
        c.meshInterface.reset();
        c.innerShape.reset();
        // Leftover indices are dropped: 7 indices make 2 triangles. Bullet reads the vertex and
        // index buffers in place, so c.geometry has to keep them alive.
        size_t triangles = geometry->indices.size() / 3;
        auto mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triangles),
            reinterpret_cast<int*>(const_cast<uint32_t*>(geometry->indices.data())),
            static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(geometry->vertices.size()),
            const_cast<btScalar*>(&geometry->vertices[0].x), static_cast<int>(sizeof(Vector3)));
        auto bvh = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        c.meshInterface = std::move(mesh);
        c.innerShape = std::move(bvh);
        c.geometry = std::move(geometry);
    }
    auto scaled = std::make_unique<btScaledBvhTriangleMeshShape>(
        static_cast<btBvhTriangleMeshShape*>(c.innerShape.get()), ToBt(s));
    Adopt(c, std::move(scaled), ShapeKind::Mesh, Vector3::zero());
}

void ColliderShapes::BuildHeightfield(ColliderRecord& c, int columns, int rows, std::vector<float> heights,
                                      Vector3 cellSize) {
    bool usable = columns >= 2 && rows >= 2 &&
                  heights.size() >= static_cast<size_t>(columns) * static_cast<size_t>(rows);
    // Falls back to a flat field of 2 by 2 samples, the smallest that has a cell.
    if (!usable) {
        columns = rows = 2;
        heights.assign(4, 0.0f);
    }
    float minH = Mathf::Infinity, maxH = Mathf::NegativeInfinity;
    for (float& h : heights) {
        if (!std::isfinite(h)) h = 0.0f;
        minH = std::min(minH, h);
        maxH = std::max(maxH, h);
    }
    // Gives a flat field a little thickness, so its height range is not empty.
    if (maxH - minH < kMinSize) maxH = minH + kMinSize;
    c.innerShape.reset();
    c.meshInterface.reset();
    c.geometry.reset();
    // Bullet keeps a pointer to the samples, so they move into the record before the shape is made
    // and must not be resized while it exists.
    c.heights = std::move(heights);
    auto field =
        std::make_unique<btHeightfieldTerrainShape>(columns, rows, c.heights.data(), minH, maxH, 1, false);
    Vector3 cell{Sane(cellSize.x), std::isfinite(cellSize.y) && cellSize.y != 0.0f ? cellSize.y : 1.0f,
                 Sane(cellSize.z)};
    field->setLocalScaling(ToBt(cell));
    field->buildAccelerator();
    // Bullet centres the field on its bounds; our origin is the first sample.
    Vector3 center{0.5f * static_cast<float>(columns - 1) * cell.x, 0.5f * (minH + maxH) * cell.y,
                   0.5f * static_cast<float>(rows - 1) * cell.z};
    // For 3 by 3 samples, cells of (2, 1, 2) and heights from 0 to 4, the centre is (2, 2, 2),
    // which puts the first sample's corner at the origin.
    Adopt(c, std::move(field), ShapeKind::Heightfield, center);
}

// Measures the built shape, so scale and cleaned sizes are included; without a shape it returns 0.
float ColliderShapes::Volume(const ColliderRecord& c) {
    if (!c.shape) return 0.0f;
    switch (c.kind) {
        case ShapeKind::Box: {
            btVector3 h = static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case ShapeKind::Sphere: {
            float r = static_cast<const btSphereShape*>(c.shape.get())->getRadius();
            return 4.18879f * r * r * r;
        }
        case ShapeKind::Capsule: {
            const auto* cap = static_cast<const btCapsuleShape*>(c.shape.get());
            float r = cap->getRadius();
            // The cylinder plus two half spheres: radius 0.5 and half height 0.5 give 0.785 +
            // 0.524, about 1.31.
            return 3.14159265f * r * r * (2.0f * cap->getHalfHeight()) + 4.18879f * r * r * r;
        }
        // Meshes and heightfields use the volume of their bounding box, an upper estimate rather
        // than the enclosed volume.
        default: {
            btVector3 mn, mx;
            c.shape->getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 d = mx - mn;
            return std::max(0.0f, d.x() * d.y() * d.z());
        }
    }
}

}  // namespace Engine
