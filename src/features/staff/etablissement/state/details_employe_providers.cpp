/*
 * Loads one employee's record, activity, permission catalogue and sessions from the staff API, and
 * sends permission switches back to it. The loads are keyed by employee id, the activity load by
 * id and period together. The chosen period sits in its own provider and becomes query bounds just
 * before the activity request. A permission switch changes the shown catalogue first, then sends,
 * and is undone on a refusal.
 */
#include "features/staff/etablissement/state/details_employe_providers.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/toast/toast_notifier.h"
#include "core/utils/business_day.h"
#include "core/utils/date_format.h"

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

const FutureProviderFamily<UserModel, QString> userDetailProvider{
    "userDetailProvider", AutoDispose, [](Ref& ref, const QString& id) -> QCoro::Task<UserModel> {
        auto loading = ref.read(employesTerminauxApiProvider)->getUserById(id);
        co_return co_await loading;
    }};

QString UserActivityDateRange::toString() const {
    const auto shown = [](const std::optional<QDateTime>& d) {
        return d ? d->toString(Qt::ISODateWithMs) : u"null"_s;
    };
    return u"UserActivityDateRange(start: %1, end: %2)"_s.arg(shown(start), shown(end));
}

const NotifierProvider<UserActivityDateRangeNotifier> userActivityDateRangeProvider{
    "userActivityDateRangeProvider"};

ActivityQueryBounds bornesQueryActivite(const UserActivityDateRange& range) {
    if (!range.start || !range.end) {
        return {};
    }
    // A UTC instant is moved to local time before its day is taken: at UTC+1, 23:30 UTC on the 1st
    // is already the 2nd. A value in another time spec keeps the day it carries.
    const auto localDay = [](const QDateTime& d) {
        return d.timeSpec() == Qt::UTC ? d.toLocalTime().date() : d.date();
    };
    const PlageHoraire plage =
        bornesHoraires(localDay(*range.start), localDay(*range.end), ConventionJournee::commerciale6h);
    return {isoAvecOffset(plage.debut), isoAvecOffset(plage.fin)};
}

size_t qHash(const UserActivityKey& key, size_t seed) {
    // An absent bound hashes as -1, like the instant one millisecond before the epoch; equality
    // still tells the two apart. Equal instants give equal milliseconds whatever their zone, which
    // matches how QDateTime compares them.
    const auto ms = [](const std::optional<QDateTime>& d) { return d ? d->toMSecsSinceEpoch() : qint64(-1); };
    return qHashMulti(seed, key.userId, ms(key.range.start), ms(key.range.end));
}

const FutureProviderFamily<UserActivityList, UserActivityKey> userActivityProvider{
    "userActivityProvider", AutoDispose,
    [](Ref& ref, const UserActivityKey& key) -> QCoro::Task<UserActivityList> {
        const ActivityQueryBounds bounds = bornesQueryActivite(key.range);
        auto loading =
            ref.read(employesTerminauxApiProvider)->getUserActivity(key.userId, bounds.debut, bounds.fin);
        co_return co_await loading;
    }};

QCoro::Task<UserPermissionCatalog> UserPermissionsCatalogController::build(Ref& ref) {
    auto loading = ref.read(employesTerminauxApiProvider)->getUserPermissionsCatalog(userId_);
    co_return co_await loading;
}

QCoro::Task<> UserPermissionsCatalogController::toggle(QString code, bool allowed) {
    if (!state().hasValue()) {
        co_return;
    }
    auto keep = retain();
    // Read before the new value is shown, since the next line overwrites it. Without an earlier
    // value there is nothing to put back.
    const std::optional<bool> before = state().value().allowedOf(code);
    setData(state().value().withItemAllowed(code, allowed));
    // The API and the toasts are looked up before the wait, so ref() is not needed once the call
    // resumes.
    const std::shared_ptr<EmployesTerminauxApi> api = ref().read(employesTerminauxApiProvider);
    ToastNotifier& toasts = ref().notifier(toastNotifierProvider);
    std::optional<QString> refusal;
    try {
        auto sending = api->togglePermissionForUser(userId_, code, allowed);
        co_await sending;
    } catch (const AppException& e) {
        refusal = e.code() == u"FORBIDDEN"_s ? u"Vous n'avez pas les droits pour modifier cette permission."_s
                                             : e.message();
    } catch (const std::exception&) {
        refusal = unexpectedFailureMessage();
    }
    if (!refusal || !mounted()) {
        co_return;
    }
    // Put back only if the item still shows what this call set. Off, switched on here, then
    // switched off again while the request ran: off is shown, not on, so the refusal leaves it
    // alone.
    if (before && state().hasValue() && state().value().allowedOf(code) == allowed) {
        setData(state().value().withItemAllowed(code, *before));
    }
    toasts.show(ToastConfig::error(u"Modification refusée"_s, *refusal));
}

const AsyncNotifierProviderFamily<UserPermissionsCatalogController, QString>
    userPermissionsCatalogControllerProvider{"userPermissionsCatalogControllerProvider", AutoDispose};

const FutureProviderFamily<UserActiveSessions, QString> userActiveSessionsProvider{
    "userActiveSessionsProvider", AutoDispose,
    [](Ref& ref, const QString& id) -> QCoro::Task<UserActiveSessions> {
        auto loading = ref.read(employesTerminauxApiProvider)->getActiveSessions(id);
        co_return co_await loading;
    }};

}  // namespace tavik::etablissement
