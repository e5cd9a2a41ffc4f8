#pragma once

// The request state of an account's profile form: whether a save runs, the messages by field and
// a message for the whole form. One per account; the typed texts stay in the tab. `submit` never
// throws.

#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "features/staff/clients_pro/utils/create_client_pro_checks.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::clients_pro {

struct UpdateClientProFormState {
    bool isSubmitting = false;
    ClientProFieldErrors fieldErrors{};
    std::optional<QString> globalError{};

    QString toString() const;
    bool operator==(const UpdateClientProFormState&) const = default;
};

size_t qHash(const UpdateClientProFormState& state, size_t seed = 0);

class UpdateClientProFormNotifier : public Notifier<UpdateClientProFormState> {
  public:
    explicit UpdateClientProFormNotifier(QString clientProId) : clientProId_(std::move(clientProId)) {}
    UpdateClientProFormState build(Ref&) override { return {}; }

    // True once saved (the overview and the accounts list then reload); false after a failure,
    // whose messages are in the state.
    QCoro::Task<bool> submit(ClientProUpdate values);
    void setFieldErrors(ClientProFieldErrors errors);
    void clearErrors();

  private:
    QString clientProId_;
};

// Keyed on the account's id; goes with the tab that watches it.
extern const NotifierProviderFamily<UpdateClientProFormNotifier, QString> updateClientProFormNotifierProvider;

}  // namespace tavik::clients_pro
