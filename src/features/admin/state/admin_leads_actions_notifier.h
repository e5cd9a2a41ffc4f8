#pragma once

// Marking a prospect handled or to handle again, and erasing one for good. Kept for the
// application's life; the state names the lead being acted on, which the open sheet follows.
//
//   auto changing = scope.notifier(adminLeadsActionsProvider).setStatut(id, u"HANDLED"_s);
//   const std::optional<QString> error = co_await changing;   // none on success

#include <QCoro/QCoroTask>

#include "platform/state/state.h"

#include <QString>

#include <optional>

namespace tavik::admin {

struct AdminLeadsActionsState {
    std::optional<QString> statutEnCoursId{};
    std::optional<QString> suppressionEnCoursId{};

    bool isIdle() const { return !statutEnCoursId && !suppressionEnCoursId; }
    bool operator==(const AdminLeadsActionsState&) const = default;
};

class AdminLeadsActionsNotifier : public Notifier<AdminLeadsActionsState> {
  public:
    AdminLeadsActionsState build(Ref& ref) override;

    // None on success, else the French message; the prospects reload after a success.
    QCoro::Task<std::optional<QString>> setStatut(QString id, QString status);
    QCoro::Task<std::optional<QString>> supprimer(QString id);

  private:
    std::optional<QString> messageFor(const std::exception_ptr& error, const QString& operation);
};

extern const NotifierProvider<AdminLeadsActionsNotifier> adminLeadsActionsProvider;

}  // namespace tavik::admin
