#pragma once

// Whether the back office's side menu is expanded (270 px) or retracted (60 px) on wide windows;
// a per-device choice kept under "admin_sidebar_expanded". Expanded until the stored value has
// been read, right after creation; a toggle made before that read is overwritten by it.
//
//   scope.notifier(adminSidebarExpandedProvider).toggle();

#include "platform/state/state.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tavik {
class PreferenceStore;
}

namespace tavik::admin {

class AdminSidebarNotifier : public Notifier<bool> {
  public:
    static inline const QString kKey = QStringLiteral("admin_sidebar_expanded");

    AdminSidebarNotifier();
    ~AdminSidebarNotifier() override;

    bool build(Ref& ref) override;
    // Flips the state and stores it; a failed write is logged and keeps the new state.
    void toggle();

  private:
    void hydrate();
    void persist(bool expanded);

    std::shared_ptr<PreferenceStore> store_;
    std::unique_ptr<QObject> context_;
};

// Kept for the application's life.
extern const NotifierProvider<AdminSidebarNotifier> adminSidebarExpandedProvider;

}  // namespace tavik::admin
