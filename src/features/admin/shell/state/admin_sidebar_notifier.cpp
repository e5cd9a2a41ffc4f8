/*
 * Keeps the expanded flag in memory and mirrors it to the preference store. build() answers true
 * at once and queues hydrate(), which replaces that value if one was stored; toggle() changes the
 * state first and writes it afterwards.
 */
#include "features/admin/shell/state/admin_sidebar_notifier.h"

#include "core/state/stored_flag.h"
#include "platform/storage/preference_store_provider.h"

#include <QMetaObject>

namespace tavik::admin {

AdminSidebarNotifier::AdminSidebarNotifier() = default;
AdminSidebarNotifier::~AdminSidebarNotifier() = default;

bool AdminSidebarNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    // Receiver of the queued call below. Destroying it, with the notifier or when build() runs
    // again, drops a hydrate() still waiting, which would otherwise run on a dead object.
    context_ = std::make_unique<QObject>();
    // Read right after creation, awaited by nobody: the menu draws expanded meanwhile.
    QMetaObject::invokeMethod(
        context_.get(), [this] { hydrate(); }, Qt::QueuedConnection);
    return true;
}

void AdminSidebarNotifier::hydrate() {
    if (!mounted() || !store_) {
        return;
    }
    // An empty result leaves the current state alone, so a device with nothing stored stays
    // expanded.
    if (const std::optional<bool> stored = readStoredFlag(
            store_.get(), kKey,
            QStringLiteral("AdminSidebarNotifier: lecture du stockage des préférences impossible"))) {
        setState(*stored);
    }
}

void AdminSidebarNotifier::toggle() {
    if (!mounted()) {
        return;
    }
    const bool expanded = !state();
    setState(expanded);
    persist(expanded);
}

void AdminSidebarNotifier::persist(bool expanded) {
    writeStoredFlag(store_.get(), kKey, expanded,
                    QStringLiteral("AdminSidebarNotifier: écriture du stockage des préférences impossible"));
}

const NotifierProvider<AdminSidebarNotifier> adminSidebarExpandedProvider{"adminSidebarExpandedProvider"};

}  // namespace tavik::admin
