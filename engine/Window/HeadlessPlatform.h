#pragma once
// The platform backend of a headless run: the render system with the null backend taking bare
// frames (nothing is gathered, culled or drawn; no display is needed).

#include "engine/Core/AppRunner.h"

namespace Engine {

class HeadlessPlatform final : public WindowBackend {
public:
    explicit HeadlessPlatform(const AppOptions& options);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    bool Open() override;
    bool PumpEvents() override { return true; }
    void Present() override {}

private:
    AppOptions _options;
};

}  // namespace Engine
