#pragma once

// Saving the publisher's attestation configuration: local checks, the PUT, the server's field
// errors mapped to the form's fields, and the signature upload. Kept for the application's life:
// the page clears what an earlier visit left when it opens.
//
//   auto saving = scope.notifier(attestationConfigSaveNotifierProvider).submit(body);
//   const std::optional<EditeurAttestationConfig> saved = co_await saving;

#include <QCoro/QCoroTask>

#include "core/state/form_notifier.h"
#include "features/admin/attestation_config/models/editeur_attestation_config.h"
#include "platform/state/state.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik {
class ValidationException;
}

namespace tavik::admin {

// The messages keyed by the form's camel-case field key ("raisonSociale", "siret"...); the
// signature's upload has its own flag beside the save's.
struct AttestationConfigSaveState : FormState<> {
    bool isUploadingSignature = false;
    bool operator==(const AttestationConfigSaveState&) const = default;
};

// The local checks of a body (its keys as sent, values trimmed again), every faulty field at once.
QMap<QString, QString> validateAttestationConfigBody(JsonView body);
// The server's field errors on the form's keys: the first form key found inside each lower-cased
// server key, its first message; unknown keys and empty lists are skipped.
QMap<QString, QString> mapAttestationConfigErrors(const ValidationException& error);

class AttestationConfigSaveNotifier : public FormNotifier<AttestationConfigSaveState> {
  public:
    // None when the body was refused locally or the save failed (the state says why).
    QCoro::Task<std::optional<EditeurAttestationConfig>> submit(Json body);
    // None on failure (the global error says why).
    QCoro::Task<std::optional<EditeurAttestationConfig>> uploadSignature(QByteArray bytes, QString fileName);
};

extern const NotifierProvider<AttestationConfigSaveNotifier> attestationConfigSaveNotifierProvider;
// The stored configuration, or none; read again whenever a page starts watching it.
extern const FutureProvider<std::optional<EditeurAttestationConfig>> attestationConfigProvider;

}  // namespace tavik::admin
