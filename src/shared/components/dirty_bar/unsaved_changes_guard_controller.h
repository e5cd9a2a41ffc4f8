#pragma once

// QtCore-only: the application-wide flag of the guarded page on screen.

#include "platform/state/provider.h"

#include <memory>

namespace tavik {

// Whether the guarded editing page on screen holds unsaved changes. It follows the page's guard:
// the page's flag one event-loop turn after the guard appears, each change of it, and false when
// the guard goes. confirmLeaveIfDirty() answered "leave" is remembered until the next navigation
// away asks the guard, so that the user is not asked twice for the same departure.
class UnsavedChangesGuardController {
  public:
    bool isDirty() const { return dirty_; }
    void setDirty(bool dirty) {
        if (dirty != dirty_) {
            leaveApproved_ = false;
        }
        dirty_ = dirty;
    }

    void approveLeave() { leaveApproved_ = dirty_; }
    // True once after approveLeave() while the page is still dirty.
    bool takeLeaveApproval() { return std::exchange(leaveApproved_, false); }

  private:
    bool dirty_ = false;
    bool leaveApproved_ = false;
};

extern const Provider<std::shared_ptr<UnsavedChangesGuardController>> unsavedChangesGuardProvider;

}  // namespace tavik
