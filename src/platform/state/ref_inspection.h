#pragma once

// Looking into the container from a build without creating anything: for code that must only use
// a value some screen already holds (never start a request of its own for it).

#include <QObject>
#include <QPointer>

namespace tavik {

class Ref;
class ProviderBase;

namespace detail {
class ContainerImpl;
}  // namespace detail

// Whether the container of `ref`'s build holds `provider` now; false once the build is gone.
bool refContainerHolds(const Ref& ref, const ProviderBase& provider);

// Invalidates providers of a build's container after that build has ended (what a disposal
// leaves behind once an answer it waited for arrives); does nothing once the container is gone.
class LateInvalidator {
  public:
    LateInvalidator() = default;
    void invalidate(const ProviderBase& provider) const;

  private:
    friend LateInvalidator lateInvalidatorOf(const Ref& ref);
    detail::ContainerImpl* container_ = nullptr;
    QPointer<QObject> alive_;
};

// Taken while the build runs (an empty handle once it is gone).
LateInvalidator lateInvalidatorOf(const Ref& ref);

}  // namespace tavik
