#pragma once

// The state behind the new account wizard: whether a creation is under way, the messages by field
// (in the order found, so that the page shows the step of the first) and a message for the whole
// form. The typed texts stay in the page. `submit` never throws.

#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "features/staff/clients_pro/utils/create_client_pro_checks.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

struct CreateClientProFormState {
    bool isSubmitting = false;
    ClientProFieldErrors fieldErrors{};
    std::optional<QString> globalError{};

    QString toString() const;
    bool operator==(const CreateClientProFormState&) const = default;
};

size_t qHash(const CreateClientProFormState& state, size_t seed = 0);

class CreateClientProFormNotifier : public Notifier<CreateClientProFormState> {
  public:
    CreateClientProFormState build(Ref& ref) override;

    // True once the account is created (the state is then left as it is: the page goes); false
    // after a failure, whose messages are in the state. The establishment is the current one.
    QCoro::Task<bool> submit(ClientProCreation values);
    // The local check's faults; drops the global message and keeps the busy flag.
    void setFieldErrors(ClientProFieldErrors errors);
    // Forgets every message; keeps the busy flag.
    void clearErrors();
};

// Starts afresh with each visit of the wizard and goes with it.
extern const NotifierProvider<CreateClientProFormNotifier> createClientProFormNotifierProvider;

}  // namespace tavik::clients_pro
