#pragma once

// The state behind the new consumer sheet: whether a creation is under way and the server's
// messages, by field or for the whole form. `submit` never throws.

#include "core/state/form_notifier.h"
#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavik::clients_pro {

// The messages by the request's key ("nom", "email"...).
struct CreateConsommateurFormState : FormState<> {
    QString toString() const;
};

class CreateConsommateurFormNotifier : public FormNotifier<CreateConsommateurFormState> {
  public:
    // True once the consumer is created; false after a failure, whose messages are in the state.
    // The texts come trimmed, an empty one for a field left blank.
    QCoro::Task<bool> submit(QString idClientPro, QString email, QString nom, QString prenom,
                             QString telephone);
};

// Starts afresh with each sheet and goes with it.
extern const NotifierProvider<CreateConsommateurFormNotifier> createConsommateurFormNotifierProvider;

}  // namespace tavik::clients_pro
