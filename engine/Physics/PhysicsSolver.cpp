/*
 * Solves Bullet constraint groups so that a joint's rows can see its two bodies with altered
 * inverse masses. solveGroup publishes this solver in g_active and hands over to Bullet, which
 * calls convertJoints during setup; there the finished rows are rescaled and a row function is
 * chosen. While iterating, SolveScaledRow finds its multipliers through g_active and the row's
 * index in the joint pool, so the table has to match the pool of the group being solved.
 */
#include "engine/Physics/PhysicsSolver.h"

#include <cmath>

#include "engine/Physics/PhysicsRecords.h"

namespace Engine {

namespace {

// The solver whose group is being solved (main thread only); the row function has no context.
PhysicsSolver* g_active = nullptr;

// A scale of 4 gives 0.25. Zero, negative, infinite and NaN scales give 1, which leaves the real
// mass in force.
float InverseScale(float scale) {
    return std::isfinite(scale) && scale > 0.0f ? 1.0f / scale : 1.0f;
}

}  // namespace

// The base constructor has already run, so this captures the row function Bullet chose and lets
// convertJoints put it back later.
PhysicsSolver::PhysicsSolver() : _plainRowSolver(getActiveConstraintRowSolverGeneric()) {}

btScalar PhysicsSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                   btPersistentManifold** manifolds, int numManifolds,
                                   btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                   btDispatcher* dispatcher) {
    PhysicsSolver* outer = g_active;
    g_active = this;
    btScalar result = btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer,
        dispatcher);
    g_active = outer;
    return result;
}

void PhysicsSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info) {
    // Must come first: it fills the row pool, including the effective masses and bias terms
    // rescaled below.
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    _anyScaled = false;
    bool scaled = false;
    for (int i = 0; i < numConstraints && !scaled; ++i) {
        void* user = constraints[i]->getUserConstraintPtr();
        // Bullet initialises the user pointer to -1, so both that and null mean there is no
        // JointRecord to read.
        if (user == nullptr || user == reinterpret_cast<void*>(-1)) continue;
        const JointSettings& s = static_cast<const JointRecord*>(user)->settings;
        scaled = InverseScale(s.massScale) != 1.0f || InverseScale(s.connectedMassScale) != 1.0f;
    }
    if (!scaled) {
        // The setter's choice outlasts a group, so an earlier group's scaled function has to be
        // replaced here.
        setConstraintRowSolverGeneric(_plainRowSolver);
        return;
    }
    int rows = m_tmpSolverNonContactConstraintPool.size();
    for (int i = 0; i < rows; ++i) {
        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
        // For joint rows Bullet keeps the owning constraint in this field, not a contact point.
        // One constraint can own several rows.
        auto* constraint = static_cast<btTypedConstraint*>(row.m_originalContactPoint);
        void* user = constraint != nullptr ? constraint->getUserConstraintPtr() : nullptr;
        if (user == nullptr || user == reinterpret_cast<void*>(-1)) continue;
        const JointSettings& s = static_cast<const JointRecord*>(user)->settings;
        float sa = InverseScale(s.massScale), sb = InverseScale(s.connectedMassScale);
        if (sa == 1.0f && sb == 1.0f) continue;
        if (!_anyScaled) {
            // Resetting the whole table at the first scaled row clears the previous group's values
            // and leaves unscaled joints at 1.
            _rowScales.assign(static_cast<size_t>(rows), RowScale{});
            _anyScaled = true;
        }
        _rowScales[static_cast<size_t>(i)] = {sa, sb};
        // The row's effective mass with the scaled bodies; the bias it already holds was
        // computed with the old one, so it is rescaled alike.
        const btRigidBody& a = constraint->getRigidBodyA();
        const btRigidBody& b = constraint->getRigidBodyB();
        // Two bodies of mass 1 on a purely linear unit row give 1 / (1 + 1) = 0.5. With sa = 0.5
        // the sum is 1.5, after is 0.667 and the bias grows by 1.333.
        btScalar before = row.m_jacDiagABInv;
        btScalar sum =
            sa * (a.getInvMass() * row.m_contactNormal1.length2() +
                  (a.getInvInertiaTensorWorld() * row.m_relpos1CrossNormal).dot(row.m_relpos1CrossNormal)) +
            sb * (b.getInvMass() * row.m_contactNormal2.length2() +
                  (b.getInvInertiaTensorWorld() * row.m_relpos2CrossNormal).dot(row.m_relpos2CrossNormal));
        btScalar after = std::fabs(sum) > SIMD_EPSILON ? 1.0f / sum : 0.0f;
        row.m_rhs = before != 0.0f ? row.m_rhs * (after / before) : 0.0f;
        row.m_jacDiagABInv = after;
        // These vectors already contain the inverse inertia, so the angular scale goes in once
        // here and SolveScaledRow must not apply it again.
        row.m_angularComponentA *= sa;
        row.m_angularComponentB *= sb;
    }
    setConstraintRowSolverGeneric(_anyScaled ? &PhysicsSolver::SolveScaledRow : _plainRowSolver);
}

btScalar PhysicsSolver::SolveScaledRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    // Projected Gauss-Seidel on one row, with per-row multipliers of the bodies' inverse masses.
    RowScale scale;
    if (PhysicsSolver* solver = g_active) {
        const btConstraintArray& pool = solver->m_tmpSolverNonContactConstraintPool;
        // Bullet also runs friction rows through this function. They live in another pool, so they
        // fail the range test and keep multipliers of 1.
        if (pool.size() > 0 && &c >= &pool[0] && &c < &pool[0] + pool.size()) {
            scale = solver->_rowScales[static_cast<size_t>(&c - &pool[0])];
        }
    }
    btScalar delta = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
    btScalar velA = c.m_contactNormal1.dot(a.internalGetDeltaLinearVelocity()) +
                    c.m_relpos1CrossNormal.dot(a.internalGetDeltaAngularVelocity());
    btScalar velB = c.m_contactNormal2.dot(b.internalGetDeltaLinearVelocity()) +
                    c.m_relpos2CrossNormal.dot(b.internalGetDeltaAngularVelocity());
    delta -= (velA + velB) * c.m_jacDiagABInv;
    btScalar total = btScalar(c.m_appliedImpulse) + delta;
    // The limits bound the accumulated impulse, not one iteration's share: with 8 applied, a delta
    // of 5 and a limit of 10, delta becomes 2 and the total 10.
    if (total < c.m_lowerLimit) {
        delta = c.m_lowerLimit - btScalar(c.m_appliedImpulse);
        total = c.m_lowerLimit;
    } else if (total > c.m_upperLimit) {
        delta = c.m_upperLimit - btScalar(c.m_appliedImpulse);
        total = c.m_upperLimit;
    }
    c.m_appliedImpulse = total;
    a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass() * scale.a, c.m_angularComponentA,
                           delta);
    b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass() * scale.b, c.m_angularComponentB,
                           delta);
    // Dividing by the effective mass turns the impulse back into a velocity change, the residual
    // Bullet expects from a row function.
    return c.m_jacDiagABInv != 0.0f ? delta / c.m_jacDiagABInv : 0.0f;
}

}  // namespace Engine
