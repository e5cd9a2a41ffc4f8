#pragma once

// The customer terms of the current establishment: its terms state (template, draft, mediator,
// what is missing, version in force) and the paged list of its published versions. Both are kept
// while the application runs and loaded again when the current establishment changes.

#include "features/staff/settings/data/conditions_client_api.h"
#include "features/staff/settings/models/conditions_client.h"
#include "features/staff/settings/state/no_resto_selected_error.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::settings {

// No establishment is selected: the terms can be neither read nor changed.
class NoRestoSelectedForConditionsException : public NoRestoSelectedError {};

class ConditionsClientController : public AsyncNotifier<ConditionsClientEtat> {
  public:
    // GET "/restos/{id}/conditions"; without an establishment NoRestoSelectedForConditionsException.
    QCoro::Task<ConditionsClientEtat> build(Ref& ref) override;

    // Each save hands the server's new state back and holds it (no loading in between). A failure
    // reaches the caller and keeps the state. An answer arriving once another establishment is
    // current is handed back but not held: it belongs to the former establishment.
    QCoro::Task<ConditionsClientEtat> saveBrouillon(ConditionsClientApi::Completions completions);
    QCoro::Task<ConditionsClientEtat> saveMediateur(ConditionsClientApi::Completions champs);

    // Publishes the saved draft and gives the new version; the list of versions starts again from
    // its first page and the state is fetched again (its failure becomes the state's error, the
    // publication standing). A refused publication changes nothing.
    QCoro::Task<ConditionsClientVersion> publier();

  private:
    QString restoIdOrThrow() const;
};

class ConditionsClientVersionsController : public AsyncNotifier<ConditionsClientVersionsPage> {
  public:
    // The first page (20 versions, newest first); without an establishment
    // NoRestoSelectedForConditionsException.
    QCoro::Task<ConditionsClientVersionsPage> build(Ref& ref) override;

    // Appends the next page to the list held; nothing when every version is listed or nothing is
    // held. No loading state shows; a failure reaches the caller and keeps the list. A page that
    // arrives once the establishment changed, or while the list is loaded again, is dropped.
    QCoro::Task<> chargerPlus();
};

extern const AsyncNotifierProvider<ConditionsClientController> conditionsClientControllerProvider;
extern const AsyncNotifierProvider<ConditionsClientVersionsController>
    conditionsClientVersionsControllerProvider;

}  // namespace tavik::settings
