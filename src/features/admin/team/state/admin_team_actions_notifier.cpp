/*
 * Loads the team list and runs the four actions that change it. Each action follows the same path:
 * publish which operation runs, await the API call, reload the list on success or turn the
 * exception into a message, then return to the idle state. Callers get the outcome from the
 * returned optional, while the widgets follow the published state. The actions do not return the
 * new list; it reaches the page through adminTeamProvider once that is invalidated.
 */
#include "features/admin/team/state/admin_team_actions_notifier.h"

#include "core/api/error_texts.h"
#include "features/admin/state/admin_action_message.h"
#include "features/admin/team/data/admin_team_api.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Shared by adminTeamMessageFor() and failure(), so a code added here is known to both. The
// messages are UTF-8 and must be decoded as such, because of their accents.
constexpr AdminCodeMessage kTeamCodes[] = {
    {"SUPER_ADMIN_REQUIRED", "Action réservée au CEO Tavik."},
    {"ADMIN_TEAM_CEO_EMAIL_MISSING",
     "Votre compte CEO n'a pas d'adresse email — impossible d'envoyer le code de confirmation."},
    {"ADMIN_TEAM_EMAIL_ALREADY_USED", "Cet email est déjà utilisé par un compte actif."},
    {"ADMIN_TEAM_REQUEST_ALREADY_PENDING", "Une demande est déjà en attente pour cet email."},
    {"ADMIN_TEAM_REQUEST_THROTTLED", "Patientez 2 minutes avant une nouvelle demande pour cet email."},
    {"RATE_LIMITED", "Trop de demandes en peu de temps — patientez avant de réessayer."},
    {"ADMIN_TEAM_EMAIL_SEND_FAILED", "L'email n'a pas pu être envoyé, la demande a été annulée — réessayez."},
    {"ADMIN_TEAM_REQUEST_NOT_FOUND", "Demande introuvable — la liste a été actualisée."},
    {"ADMIN_TEAM_REQUEST_NOT_PENDING", "Cette demande n'est plus en attente."},
    {"ADMIN_TEAM_CODE_EXPIRED", "Code expiré (24 h), recréez la demande."},
    {"ADMIN_TEAM_REQUEST_CANCELLED",
     "Les 5 tentatives sont épuisées — la demande a été annulée, recréez-la."},
    {"ADMIN_TEAM_CODE_INVALID", "Code incorrect."},
    {"ADMIN_TEAM_CANNOT_MODIFY_SELF", "Impossible de modifier votre propre compte."},
    {"ADMIN_TEAM_USER_NOT_FOUND", "Utilisateur introuvable — la liste a été actualisée."},
    {"ADMIN_TEAM_TARGET_NOT_STAFF", "Ce compte n'est pas un employé Tavik."},
    {"ADMIN_TEAM_TARGET_SUPER_ADMIN", "Impossible de modifier un compte CEO."},
};

// After these refusals of a code the request changed on the server: the card must follow.
bool requestChangedOnServer(const std::optional<QString>& code) {
    // A wrong code belongs here although the request may still be pending: it uses up an attempt,
    // so a card showing 5 left has to be rebuilt with 4.
    static const QStringList codes{u"ADMIN_TEAM_CODE_INVALID"_s, u"ADMIN_TEAM_CODE_EXPIRED"_s,
                                   u"ADMIN_TEAM_REQUEST_CANCELLED"_s, u"ADMIN_TEAM_REQUEST_NOT_PENDING"_s,
                                   u"ADMIN_TEAM_REQUEST_NOT_FOUND"_s};
    return code && codes.contains(*code);
}

}  // namespace

// An exception from getTeam() is not caught here; it leaves the task and becomes the error value
// that the page shows. Invalidating the provider is what makes it fetch again.
const FutureProvider<AdminTeamList> adminTeamProvider{
    "adminTeamProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AdminTeamList> {
        const std::shared_ptr<AdminTeamApi> api = ref.read(adminTeamApiProvider);
        co_return co_await api->getTeam();
    }};

// An absent code matches no entry and gives the generic text, as an unknown one does.
QString adminTeamMessageFor(const std::optional<QString>& code) {
    for (const AdminCodeMessage& known : kTeamCodes) {
        if (code && *code == QLatin1StringView(known.code)) {
            return QString::fromUtf8(known.message);
        }
    }
    return unexpectedFailureMessage();
}

// The initial state is idle: nothing is being created and the three ids are empty.
AdminTeamActionsState AdminTeamActionsNotifier::build(Ref&) {
    return {};
}

// Must be given the exception caught by the action. The operation is added to the class name to
// form a label such as "AdminTeamActionsNotifier.createRequest".
QString AdminTeamActionsNotifier::failure(const std::exception_ptr& error, const QString& operation) {
    return adminActionMessage(error, kTeamCodes, u"AdminTeamActionsNotifier."_s + operation);
}

// Does nothing once the notifier is unmounted, since ref() is only to be used while it is mounted.
// It starts the reload without waiting for it.
void AdminTeamActionsNotifier::reloadTeam() {
    if (mounted()) {
        ref().invalidate(adminTeamProvider);
    }
}

QCoro::Task<std::optional<QString>> AdminTeamActionsNotifier::createRequest(QString email, QString firstName,
                                                                            QString lastName,
                                                                            std::optional<QString> notes,
                                                                            std::optional<QString> phone) {
    // Held in the coroutine frame until the method returns, so it covers the whole wait for the
    // server. The later steps still check mounted() before they touch the state.
    const std::shared_ptr<void> keep = retain();
    // The values follow the order of the struct's fields: creating, confirming id, cancelling id,
    // toggling id. Publishing them before the call disables the controls for the whole request.
    setState({true, std::nullopt, std::nullopt, std::nullopt});
    const std::shared_ptr<AdminTeamApi> api = ref().read(adminTeamApiProvider);
    std::optional<QString> message;
    try {
        auto creating = api->createRequest(email, firstName, lastName, notes, phone);
        co_await creating;
        reloadTeam();
    } catch (...) {
        message = failure(std::current_exception(), u"createRequest"_s);
    }
    // Reached after success and after failure, because the catch block swallows the exception. If
    // it were skipped, isBusy() would stay true and the page's controls would remain disabled.
    if (mounted()) {
        setState({});
    }
    co_return message;
}

// The request id is published as the confirming one, so only that card shows its spinner.
QCoro::Task<std::optional<QString>> AdminTeamActionsNotifier::confirmRequest(QString code,
                                                                             QString requestId) {
    const std::shared_ptr<void> keep = retain();
    setState({false, requestId, std::nullopt, std::nullopt});
    const std::shared_ptr<AdminTeamApi> api = ref().read(adminTeamApiProvider);
    std::optional<QString> message;
    try {
        auto confirming = api->confirmRequest(code, requestId);
        co_await confirming;
        reloadTeam();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        message = failure(error, u"confirmRequest"_s);
        // Other failures, such as a lost connection, leave the cards as they are. The reload can
        // be started from inside the handler because it is a plain call; C++ does not allow
        // co_await in a catch block.
        if (requestChangedOnServer(adminErrorCode(error))) {
            reloadTeam();
        }
    }
    if (mounted()) {
        setState({});
    }
    co_return message;
}

// The id goes in the third position of the state, which makes the cancel button spin and not the
// confirm button.
QCoro::Task<std::optional<QString>> AdminTeamActionsNotifier::cancelRequest(QString requestId) {
    const std::shared_ptr<void> keep = retain();
    setState({false, std::nullopt, requestId, std::nullopt});
    const std::shared_ptr<AdminTeamApi> api = ref().read(adminTeamApiProvider);
    std::optional<QString> message;
    try {
        auto cancelling = api->cancelRequest(requestId);
        co_await cancelling;
        reloadTeam();
    } catch (...) {
        message = failure(std::current_exception(), u"cancelRequest"_s);
    }
    if (mounted()) {
        setState({});
    }
    co_return message;
}

// The flag is the wanted state, not the current one: false deactivates the account. The user id is
// published in the last position, which the member tiles compare with their own.
QCoro::Task<std::optional<QString>> AdminTeamActionsNotifier::setUserActive(bool active, QString userId) {
    const std::shared_ptr<void> keep = retain();
    setState({false, std::nullopt, std::nullopt, userId});
    const std::shared_ptr<AdminTeamApi> api = ref().read(adminTeamApiProvider);
    std::optional<QString> message;
    try {
        auto toggling = api->setUserActive(active, userId);
        co_await toggling;
        reloadTeam();
    } catch (...) {
        message = failure(std::current_exception(), u"setUserActive"_s);
    }
    if (mounted()) {
        setState({});
    }
    co_return message;
}

const NotifierProvider<AdminTeamActionsNotifier> adminTeamActionsProvider{"adminTeamActionsProvider"};

}  // namespace tavik::admin
