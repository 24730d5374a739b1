/*
 * Keeps the process-wide table of signals by type behind the templated Get, whose cached pointers
 * stop counting once Reset raises the generation.
 */
#include "Halvorn/SignalHub/SignalHub.h"

#include <unordered_map>

namespace Halvorn::SignalHub {

namespace {

std::unordered_map<std::type_index, std::unique_ptr<ISignal>>& Signals() {
    static std::unordered_map<std::type_index, std::unique_ptr<ISignal>> signals;
    return signals;
}

}  // namespace

ISignal* SignalHub::Find(std::type_index type) {
    auto it = Signals().find(type);
    return it != Signals().end() ? it->second.get() : nullptr;
}

ISignal& SignalHub::Store(std::type_index type, std::unique_ptr<ISignal> signal) {
    return *Signals().emplace(type, std::move(signal)).first->second;
}

size_t SignalHub::signalCount() {
    return Signals().size();
}

void SignalHub::Reset() {
    ++_generation;
    // Owner bindings first: they only hold weak links, but nothing should outlive the reset.
    SignalHubSelfDestroy::Instance().Reset();
    // The signals die in a local map, so a destructor that calls Get meets an empty table, not one
    // being torn down.
    auto old = std::move(Signals());
    Signals().clear();
    old.clear();
}

}  // namespace Halvorn::SignalHub
