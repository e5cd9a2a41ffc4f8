/*
 * Keeps the sidebar's expanded flag in memory and in the device's preferences. build returns the
 * expanded default at once and queues hydrate, which replaces it when a stored value is found;
 * toggle changes the state first and writes it afterwards.
 */
#include "features/staff/shell/state/staff_sidebar_notifier.h"

#include "core/state/stored_flag.h"
#include "platform/storage/preference_store_provider.h"

#include <QMetaObject>

namespace tavik::shell {

QString SidebarState::toString() const {
    return QStringLiteral("SidebarState(isExpanded: %1)").arg(isExpanded ? u"true" : u"false");
}

StaffSidebarNotifier::StaffSidebarNotifier() = default;
StaffSidebarNotifier::~StaffSidebarNotifier() = default;

SidebarState StaffSidebarNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    // The queued hydrate belongs to this object: when it is destroyed or replaced by another
    // build, Qt drops a call that has not run yet, so the lambda does not run on a notifier that
    // is gone.
    context_ = std::make_unique<QObject>();
    // Read right after creation, not awaited by anyone.
    QMetaObject::invokeMethod(
        context_.get(), [this] { hydrate(); }, Qt::QueuedConnection);
    return SidebarState{};
}

void StaffSidebarNotifier::hydrate() {
    if (!mounted() || !store_) {
        return;
    }
    // The test is on presence, not on the value: a stored false enters the branch and retracts the
    // sidebar, while an empty result leaves the default.
    if (const std::optional<bool> stored = readStoredFlag(
            store_.get(), kKey,
            QStringLiteral("StaffSidebarNotifier: lecture de la préférence sidebar_expanded impossible"))) {
        setState(SidebarState{*stored});
    }
}

void StaffSidebarNotifier::toggle() {
    if (!mounted()) {
        return;
    }
    const bool expanded = !state().isExpanded;
    setState(SidebarState{expanded});
    persist(expanded);
}

void StaffSidebarNotifier::persist(bool expanded) {
    writeStoredFlag(
        store_.get(), kKey, expanded,
        QStringLiteral("StaffSidebarNotifier: écriture de la préférence sidebar_expanded impossible"));
}

const NotifierProvider<StaffSidebarNotifier> staffSidebarExpandedProvider{"staffSidebarExpandedProvider"};

}  // namespace tavik::shell
