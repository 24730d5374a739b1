#pragma once
// What a curve (or a clip) does outside its keyed range. The numbers are those stored in
// content files, so they must not change.

namespace Engine {

enum class WrapMode : int {
    /// Whatever the owner's default is; a curve treats it as ClampForever.
    Default = 0,
    /// Hold the end value (curves); a clip stops.
    Once = 1,
    Clamp = 1,
    /// Repeat the keyed range.
    Loop = 2,
    /// Play the keyed range forwards, then backwards, and so on.
    PingPong = 4,
    /// Hold the end value forever.
    ClampForever = 8,
};

}  // namespace Engine
