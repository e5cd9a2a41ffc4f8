#pragma once

// The publisher team page's list and its four actions. One in-flight value covers the page: while
// any action runs, the cards' and rows' controls are disabled. Each action gives none on success,
// else the French message, and reloads the list when it changed it.
//
//   auto confirming = scope.notifier(adminTeamActionsProvider).confirmRequest(code, request.id);
//   if (const auto error = co_await confirming) Toast::error(this, u"Confirmation impossible"_s, *error);

#include <QCoro/QCoroTask>

#include "features/admin/team/models/admin_team_records.h"
#include "platform/state/state.h"

#include <QString>

#include <optional>

namespace tavik::admin {

extern const FutureProvider<AdminTeamList> adminTeamProvider;

struct AdminTeamActionsState {
    bool isCreating = false;
    std::optional<QString> confirmingRequestId{};
    std::optional<QString> cancellingRequestId{};
    std::optional<QString> togglingUserId{};

    bool isBusy() const { return isCreating || confirmingRequestId || cancellingRequestId || togglingUserId; }
    bool operator==(const AdminTeamActionsState&) const = default;
};

// The message of a server code of the team's actions ("Code incorrect."...), the generic text
// for any other.
QString adminTeamMessageFor(const std::optional<QString>& code);

class AdminTeamActionsNotifier : public Notifier<AdminTeamActionsState> {
  public:
    AdminTeamActionsState build(Ref& ref) override;

    QCoro::Task<std::optional<QString>> createRequest(QString email, QString firstName, QString lastName,
                                                      std::optional<QString> notes,
                                                      std::optional<QString> phone);
    QCoro::Task<std::optional<QString>> confirmRequest(QString code, QString requestId);
    QCoro::Task<std::optional<QString>> cancelRequest(QString requestId);
    QCoro::Task<std::optional<QString>> setUserActive(bool active, QString userId);

  private:
    QString failure(const std::exception_ptr& error, const QString& operation);
    void reloadTeam();
};

extern const NotifierProvider<AdminTeamActionsNotifier> adminTeamActionsProvider;

}  // namespace tavik::admin
