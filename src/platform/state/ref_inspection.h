#pragma once

// Looking into the container from a build without creating anything: for code that must only use
// a value some screen already holds (never start a request of its own for it).

namespace tavik {

class Ref;
class ProviderBase;

// Whether the container of `ref`'s build holds `provider` now; false once the build is gone.
bool refContainerHolds(const Ref& ref, const ProviderBase& provider);

}  // namespace tavik
