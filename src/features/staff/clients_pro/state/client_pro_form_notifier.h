#pragma once

// The request state of an account's form, one class for both: the new account wizard (whose page
// shows the step of the first faulty field, so the messages keep the order found) and an account's
// profile tab. The typed texts stay in the page. `submit` never throws.

#include "core/state/form_notifier.h"
#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

struct ClientProFormState : FormState<OrderedFormFieldErrors> {
    // "ClientProFormState(isSubmitting: false, fieldErrors: {siret: …}, globalError: null)".
    QString toString() const;
};
// The names each form gives its state and notifier.
using CreateClientProFormState = ClientProFormState;
using UpdateClientProFormState = ClientProFormState;

class ClientProFormNotifier : public FormNotifier<ClientProFormState> {
  public:
    // The new account form.
    ClientProFormNotifier() = default;
    // The profile form of that account.
    explicit ClientProFormNotifier(QString clientProId) : clientProId_(std::move(clientProId)) {}

    // True once the account is created in the current establishment (the state is then left as
    // it is: the page goes); false after a failure, whose messages are in the state.
    QCoro::Task<bool> submit(ClientProCreation values);
    // True once this account's profile is saved (its overview and the accounts list then reload,
    // the state starts afresh); false after a failure, whose messages are in the state.
    QCoro::Task<bool> submit(ClientProUpdate values);

  private:
    QString clientProId_;
};
using CreateClientProFormNotifier = ClientProFormNotifier;
using UpdateClientProFormNotifier = ClientProFormNotifier;

// The new account form: starts afresh with each visit of the wizard and goes with it.
extern const NotifierProvider<ClientProFormNotifier> createClientProFormNotifierProvider;
// An account's profile form, keyed on the account's id; goes with the tab that watches it.
extern const NotifierProviderFamily<ClientProFormNotifier, QString> updateClientProFormNotifierProvider;

}  // namespace tavik::clients_pro
