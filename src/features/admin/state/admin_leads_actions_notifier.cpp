/*
 * Runs the two actions on a prospect through the same steps: name the lead in the state, send the
 * request, invalidate the lists, go back to idle, and return a message or none. Failures go
 * through messageFor, so the returned tasks report them as text and not as exceptions. Both
 * actions share one state, and each setState replaces it whole.
 */
#include "features/admin/state/admin_leads_actions_notifier.h"

#include "features/admin/data/admin_api.h"
#include "features/admin/state/admin_action_message.h"
#include "features/admin/state/admin_providers.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr AdminCodeMessage kLeadCodes[] = {
    {"LEAD_NOT_FOUND", "Cette demande n'existe plus — la liste a été actualisée."},
    {"SUPER_ADMIN_REQUIRED", "La suppression définitive est réservée au responsable Tavik."},
    {"TAVIK_STAFF_REQUIRED", "Accès réservé à l'équipe Tavik."},
    {"USER_INACTIVE", "Votre compte est désactivé."},
};

}  // namespace

AdminLeadsActionsState AdminLeadsActionsNotifier::build(Ref&) {
    return {};
}

std::optional<QString> AdminLeadsActionsNotifier::messageFor(const std::exception_ptr& error,
                                                             const QString& operation) {
    const QString message = adminActionMessage(error, kLeadCodes, operation);
    // A lead that is gone means the lists on screen are stale, and the message says they were
    // refreshed, so they are invalidated on this failure too. An error without a code compares
    // unequal.
    if (adminErrorCode(error) == u"LEAD_NOT_FOUND"_s && mounted()) {
        adminLeadsProvider.forEachMember([this](const auto& member) { ref().invalidate(member); });
    }
    return message;
}

QCoro::Task<std::optional<QString>> AdminLeadsActionsNotifier::setStatut(QString id, QString status) {
    // The handle sits in the coroutine's frame, so it is held across the await until the action
    // ends.
    const std::shared_ptr<void> keep = retain();
    setState({id, std::nullopt});
    const std::shared_ptr<AdminApi> api = ref().read(adminApiProvider);
    std::optional<QString> message;
    try {
        auto sending = api->setLeadStatus(id, status);
        co_await sending;
        if (mounted()) {
            // A new status can move the lead from one filter's page to another, so no single page
            // is singled out.
            adminLeadsProvider.forEachMember([this](const auto& member) { ref().invalidate(member); });
        }
    } catch (...) {
        message = messageFor(std::current_exception(), u"AdminLeadsActionsNotifier.setStatut"_s);
    }
    // Reached after success and failure alike, since the catch lets nothing out: the lead does not
    // stay marked as busy. mounted() is asked again because the notifier may have gone during the
    // await.
    if (mounted()) {
        setState({});
    }
    co_return message;
}

QCoro::Task<std::optional<QString>> AdminLeadsActionsNotifier::supprimer(QString id) {
    const std::shared_ptr<void> keep = retain();
    // The id goes in the second field, so watchers see a deletion running and not a change of
    // status.
    setState({std::nullopt, id});
    const std::shared_ptr<AdminApi> api = ref().read(adminApiProvider);
    std::optional<QString> message;
    try {
        auto sending = api->deleteLead(id);
        co_await sending;
        if (mounted()) {
            adminLeadsProvider.forEachMember([this](const auto& member) { ref().invalidate(member); });
        }
    } catch (...) {
        message = messageFor(std::current_exception(), u"AdminLeadsActionsNotifier.supprimer"_s);
    }
    if (mounted()) {
        setState({});
    }
    co_return message;
}

const NotifierProvider<AdminLeadsActionsNotifier> adminLeadsActionsProvider{"adminLeadsActionsProvider"};

}  // namespace tavik::admin
