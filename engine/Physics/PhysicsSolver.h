#pragma once
// Internal to engine/Physics: Bullet's sequential-impulse solver plus per-joint mass scales.
// A joint may make its body (massScale) or its connected body (connectedMassScale) look heavier
// to the rows of that joint only: their inverse masses and inertias are divided by the scale
// when the joint's rows are set up and solved. Contacts and other joints see the real masses.
// The plain Bullet row solver runs while no joint uses a scale other than 1.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace Engine {

class PhysicsSolver final : public btSequentialImpulseConstraintSolver {
public:
    PhysicsSolver();

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

protected:
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override;

private:
    struct RowScale {
        float a = 1.0f;  // multiplier of body A's inverse mass and inertia
        float b = 1.0f;
    };
    static btScalar SolveScaledRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);

    btSingleConstraintRowSolver _plainRowSolver;
    std::vector<RowScale> _rowScales;  // by index in the joint row pool
    bool _anyScaled = false;
};

}  // namespace Engine
