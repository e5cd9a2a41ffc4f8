#pragma once

// Saving the publisher information: the SIREN's length checked here, the PATCH, and the server's
// field errors placed on the identity fields. Kept for the application's life, so that a failed
// save's messages are still shown when the page opens again.
//
//   auto saving = scope.notifier(adminTavikInfosSaveNotifierProvider).submit(infos);
//   if (const std::optional<AdminTavikInfos> saved = co_await saving) reseed(*saved);

#include <QCoro/QCoroTask>

#include "core/state/form_notifier.h"
#include "features/admin/models/admin_tavik_infos.h"
#include "platform/state/state.h"

#include <QString>

#include <optional>

namespace tavik {
class ValidationException;
}

namespace tavik::admin {

// The document, read again each time the page opens.
extern const FutureProvider<AdminTavikInfos> adminTavikInfosProvider;

// The messages by "raisonSociale", "siren", "adresse", "hebergeur".
using AdminTavikInfosSaveState = FormState<>;

// The server's field errors on the identity fields; the changelog's are dropped.
QMap<QString, QString> mapAdminTavikInfosErrors(const ValidationException& error);

class AdminTavikInfosSaveNotifier : public FormNotifier<AdminTavikInfosSaveState> {
  public:
    // The saved document, or none (the state says why).
    QCoro::Task<std::optional<AdminTavikInfos>> submit(AdminTavikInfos infos);
};

extern const NotifierProvider<AdminTavikInfosSaveNotifier> adminTavikInfosSaveNotifierProvider;

}  // namespace tavik::admin
