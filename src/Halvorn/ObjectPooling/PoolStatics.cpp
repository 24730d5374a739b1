/*
 * Runs the registered reset functions in the order they were added; ResetAll keeps the list, so a
 * second call runs them all again.
 */
#include "Halvorn/ObjectPooling/PoolStatics.h"

#include <algorithm>
#include <vector>

namespace Halvorn::ObjectPooling {

namespace {
std::vector<PoolStatics::ResetFunction>& Resets() {
    static std::vector<PoolStatics::ResetFunction> resets;
    return resets;
}
}  // namespace

void PoolStatics::Register(ResetFunction reset) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void PoolStatics::ResetAll() {
    for (ResetFunction reset : Resets()) reset();
}

}  // namespace Halvorn::ObjectPooling
