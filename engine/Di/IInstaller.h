#pragma once
// An installer groups the registrations of one feature: it adds them to a builder in one call.

namespace Engine {

class ContainerBuilder;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void Install(ContainerBuilder& builder) = 0;
};

}  // namespace Engine
