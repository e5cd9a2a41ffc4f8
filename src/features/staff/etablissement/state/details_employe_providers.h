#pragma once

// One employee: the record, the activity log over a period of business days (one period for the
// whole application), the permission catalogue with its switches, and the open sessions.

#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "platform/state/state.h"

#include <QDateTime>

#include <optional>

namespace tavik::etablissement {

extern const FutureProviderFamily<UserModel, QString> userDetailProvider;

// The period of the activity log; only the calendar days count. Both absent: the whole history.
struct UserActivityDateRange {
    std::optional<QDateTime> start{};
    std::optional<QDateTime> end{};

    QString toString() const;
    bool operator==(const UserActivityDateRange&) const = default;
};

class UserActivityDateRangeNotifier : public Notifier<UserActivityDateRange> {
  public:
    UserActivityDateRange build(Ref&) override { return {}; }
    void setRange(std::optional<QDateTime> start, std::optional<QDateTime> end) {
        setState(UserActivityDateRange{std::move(start), std::move(end)});
    }
};

// Kept for the application's life: a period chosen on one employee applies to the next one.
extern const NotifierProvider<UserActivityDateRangeNotifier> userActivityDateRangeProvider;

// The query bounds of a period: the first day at 06:00 local time to the day after the last at
// 06:00, with their UTC offset; both none unless the period has a start and an end.
struct ActivityQueryBounds {
    std::optional<QString> debut;
    std::optional<QString> fin;
    bool operator==(const ActivityQueryBounds&) const = default;
};
ActivityQueryBounds bornesQueryActivite(const UserActivityDateRange& range);

struct UserActivityKey {
    QString userId;
    UserActivityDateRange range;
    bool operator==(const UserActivityKey&) const = default;
};
size_t qHash(const UserActivityKey& key, size_t seed = 0);

extern const FutureProviderFamily<UserActivityList, UserActivityKey> userActivityProvider;

// The permission catalogue of one employee; a switch shows its change at once and takes it back
// when the server refuses it.
class UserPermissionsCatalogController : public AsyncNotifier<UserPermissionCatalog> {
  public:
    explicit UserPermissionsCatalogController(QString userId) : userId_(std::move(userId)) {}
    QCoro::Task<UserPermissionCatalog> build(Ref& ref) override;
    // Does nothing while no catalogue is shown. On a refusal only this item goes back, and only
    // when no later change of it came meanwhile; the refusal is told in an error toast.
    QCoro::Task<> toggle(QString code, bool allowed);

  private:
    QString userId_;
};

extern const AsyncNotifierProviderFamily<UserPermissionsCatalogController, QString>
    userPermissionsCatalogControllerProvider;

extern const FutureProviderFamily<UserActiveSessions, QString> userActiveSessionsProvider;

}  // namespace tavik::etablissement
