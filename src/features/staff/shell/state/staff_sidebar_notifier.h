#pragma once

// Whether the staff sidebar is expanded (270 px) or retracted (60 px) on the desktop layout; a
// per-device choice kept under "sidebar_expanded". Expanded until the stored value has been read,
// right after creation.
//
//   scope.notifier(staffSidebarExpandedProvider).toggle();

#include "platform/state/state.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tavik {
class PreferenceStore;
}

namespace tavik::shell {

struct SidebarState {
    bool isExpanded = true;

    // "SidebarState(isExpanded: true)".
    QString toString() const;
    bool operator==(const SidebarState&) const = default;
};

class StaffSidebarNotifier : public Notifier<SidebarState> {
  public:
    static inline const QString kKey = QStringLiteral("sidebar_expanded");

    StaffSidebarNotifier();
    ~StaffSidebarNotifier() override;

    SidebarState build(Ref& ref) override;
    // Flips the state and stores it; a failed write is logged and keeps the new state.
    void toggle();

  private:
    void hydrate();
    void persist(bool expanded);

    std::shared_ptr<PreferenceStore> store_;
    std::unique_ptr<QObject> context_;
};

// Kept for the application's life.
extern const NotifierProvider<StaffSidebarNotifier> staffSidebarExpandedProvider;

}  // namespace tavik::shell
