#include "shared/components/dirty_bar/unsaved_changes_guard_controller.h"

namespace tavik {

const Provider<std::shared_ptr<UnsavedChangesGuardController>> unsavedChangesGuardProvider{
    "unsavedChangesGuardProvider", [](Ref&) { return std::make_shared<UnsavedChangesGuardController>(); }};

}  // namespace tavik
