#include "features/admin/shell/state/admin_sidebar_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store_provider.h"

#include <QMetaObject>

namespace tavik::admin {

AdminSidebarNotifier::AdminSidebarNotifier() = default;
AdminSidebarNotifier::~AdminSidebarNotifier() = default;

bool AdminSidebarNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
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
    try {
        if (const std::optional<bool> stored = store_->getBool(kKey)) {
            setState(*stored);
        }
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("AdminSidebarNotifier: lecture du stockage des préférences impossible"),
            log_names::kTavik, std::current_exception());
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
    if (!store_) {
        return;
    }
    try {
        store_->setBool(kKey, expanded);
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("AdminSidebarNotifier: écriture du stockage des préférences impossible"),
            log_names::kTavik, std::current_exception());
    }
}

const NotifierProvider<AdminSidebarNotifier> adminSidebarExpandedProvider{"adminSidebarExpandedProvider"};

}  // namespace tavik::admin
