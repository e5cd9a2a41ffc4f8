#pragma once

// The establishment e-mail field of the onboarding flow: filled from the restaurant record, typed
// by the user, checked and saved on the restaurant.
//
//   auto& field = scope.notifier(etablissementEmailProvider);
//   field.saisir(texte);
//   if (co_await field.validerEtEnregistrer()) { /* next step */ }

#include "core/utils/etablissement_email.h"
#include "core/utils/json.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>

namespace tavik {

// Saves identity keys ({"email": ...}) of a restaurant; fails with the AppException kind of the
// answer. The default sends a PATCH to the restaurant's identity path through the shared client;
// the restaurant settings controller stands behind it once it exists, so that its loaded record is
// replaced by the server's answer.
using RestoIdentiteSaver = std::function<QCoro::Task<>(const QString& restoId, const Json& identite)>;
extern const Provider<RestoIdentiteSaver> restoIdentiteSaverProvider;

class EtablissementEmailNotifier : public Notifier<EtablissementEmailEtat> {
  public:
    // Starts afresh whenever the current restaurant changes.
    EtablissementEmailEtat build(Ref& ref) override;

    // The user typed `texte`: the error is cleared.
    void saisir(const QString& texte);
    // The restaurant record was read; nothing happens when already filled for `restoId`. What the
    // user typed stays.
    void hydraterDepuisEtablissement(const QString& email, const QString& restoId);
    // Reading the restaurant record failed; ignored once the fields were filled.
    void signalerLectureImpossible();
    // True when the address is valid and saved (at once, without a request, when it is the one
    // already saved for this restaurant); otherwise false with the message in `erreur`.
    QCoro::Task<bool> validerEtEnregistrer();
};

extern const NotifierProvider<EtablissementEmailNotifier> etablissementEmailProvider;

}  // namespace tavik
