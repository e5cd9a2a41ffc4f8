#pragma once

// The state behind the new consumer sheet: whether a creation is under way and the server's
// messages, by field or for the whole form. `submit` never throws.

#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

struct CreateConsommateurFormState {
    bool isSubmitting = false;
    QMap<QString, QString> fieldErrors{};  // by the request's key ("nom", "email"...)
    std::optional<QString> globalError{};

    QString toString() const;
    bool operator==(const CreateConsommateurFormState&) const = default;
};

class CreateConsommateurFormNotifier : public Notifier<CreateConsommateurFormState> {
  public:
    CreateConsommateurFormState build(Ref& ref) override;

    // True once the consumer is created; false after a failure, whose messages are in the state.
    // The texts come trimmed, an empty one for a field left blank.
    QCoro::Task<bool> submit(QString idClientPro, QString email, QString nom, QString prenom,
                             QString telephone);
    // Forgets the server's messages; keeps the busy flag.
    void clearErrors();

  private:
    std::shared_ptr<ClientsProApi> api_;
};

// Starts afresh with each sheet and goes with it.
extern const NotifierProvider<CreateConsommateurFormNotifier> createConsommateurFormNotifierProvider;

}  // namespace tavik::clients_pro
