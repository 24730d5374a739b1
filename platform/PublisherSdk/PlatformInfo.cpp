// Placeholder so the platform library has a translation unit until its services land.
namespace Platform {
int PlatformVersion() { return 1; }
}  // namespace Platform
