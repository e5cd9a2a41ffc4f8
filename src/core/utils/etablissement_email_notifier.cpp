/*
 * Fills, checks and saves the establishment e-mail held in one EtablissementEmailEtat, which
 * build() resets when the current restaurant changes. The record's address arrives through
 * hydraterDepuisEtablissement, typing through saisir, and a failed reading through
 * signalerLectureImpossible, which blocks saving until a later reading succeeds.
 * validerEtEnregistrer then checks the text and sends it through the saver that
 * restoIdentiteSaverProvider supplies.
 */
#include "core/utils/etablissement_email_notifier.h"

#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/api/endpoints.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/onboarding_error_message.h"

using namespace Qt::StringLiterals;

namespace tavik {

namespace {

// Arguments by reference, copied before the first suspension.
QCoro::Task<> patchIdentite(const std::shared_ptr<ApiClient>& sharedClient, const QString& restoId,
                            const Json& identite) {
    // Locals live in the coroutine frame, so client, path and body stay alive across co_await
    // whatever becomes of the caller's arguments.
    const std::shared_ptr<ApiClient> client = sharedClient;
    const QString path = Endpoints::restoIdentite(restoId);
    const Json body = identite;
    auto request = client->patch(path, body);
    co_await request;
}

}  // namespace

const Provider<RestoIdentiteSaver> restoIdentiteSaverProvider{
    "restoIdentiteSaverProvider", [](Ref& ref) -> RestoIdentiteSaver {
        std::shared_ptr<ApiClient> client = ref.watch(apiClientProvider);
        return [client](const QString& restoId, const Json& identite) {
            return patchIdentite(client, restoId, identite);
        };
    }};

const NotifierProvider<EtablissementEmailNotifier> etablissementEmailProvider{"etablissementEmailProvider"};

EtablissementEmailEtat EtablissementEmailNotifier::build(Ref& ref) {
    ref.watch(currentRestoIdProvider);
    return {};
}

void EtablissementEmailNotifier::saisir(const QString& texte) {
    setState(state().copyWith({.saisie = texte, .toucheParLUtilisateur = true, .effacerErreur = true}));
}

void EtablissementEmailNotifier::hydraterDepuisEtablissement(const QString& email, const QString& restoId) {
    const EtablissementEmailEtat& etat = state();
    // A successful save also sets these two fields, so a record that arrives late for the same
    // restaurant cannot overwrite what was just saved.
    if (etat.hydrate && etat.hydrateePour == restoId) {
        return;
    }
    const QString e = email.trimmed();
    // `enregistree` takes the record's address even when the typed text is kept, so the next save
    // compares against what the restaurant holds.
    setState(etat.copyWith({
        .saisie = etat.toucheParLUtilisateur ? etat.saisie : e,
        .enregistree = e,
        .hydrate = true,
        .hydrateePour = restoId,
        .lectureImpossible = false,
        .effacerErreur = true,
    }));
}

void EtablissementEmailNotifier::signalerLectureImpossible() {
    const EtablissementEmailEtat& etat = state();
    if (etat.hydrate || etat.lectureImpossible) {
        return;
    }
    setState(etat.copyWith({.lectureImpossible = true}));
}

QCoro::Task<bool> EtablissementEmailNotifier::validerEtEnregistrer() {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        setState(state().copyWith(
            {.erreur = u"Aucun établissement n'est rattaché à ce compte : contactez le support Tavik."_s}));
        co_return false;
    }
    if (state().lectureImpossible) {
        setState(state().copyWith(
            {.erreur = u"Impossible de lire les informations de votre établissement, réessayez."_s}));
        co_return false;
    }
    const QString texte = state().saisie.trimmed();
    if (const std::optional<QString> message = validerEmailEtablissement(texte, true)) {
        setState(state().copyWith({.erreur = *message}));
        co_return false;
    }
    // Both sides are trimmed, so a saved address retyped with a blank after it needs no request.
    if (state().hydrate && state().hydrateePour == *restoId && texte == state().enregistree) {
        co_return true;
    }

    setState(state().copyWith({.enCours = true, .effacerErreur = true}));
    const RestoIdentiteSaver save = ref().read(restoIdentiteSaverProvider);
    // The handlers only note the message; the state is written further down, after the mounted()
    // check, for success and failure alike.
    std::optional<QString> erreur;
    try {
        const Json identite = Json::object({{"email", texte}});
        auto saving = save(*restoId, identite);
        co_await saving;
    } catch (const AppException& e) {
        erreur = onboardingErrorMessage(e);
    } catch (...) {
        ErrorReporter::log(u"enregistrement email etablissement"_s, log_names::kTavik,
                           std::current_exception());
        erreur = u"Impossible d'enregistrer l'adresse e-mail, réessayez."_s;
    }
    // The notifier may have gone while the request ran. No state is written then, and the answer
    // is false even if the save went through.
    if (!mounted()) {
        co_return false;
    }
    if (erreur) {
        setState(state().copyWith({.erreur = *erreur, .enCours = false}));
        co_return false;
    }
    // Records `texte`, the text that was sent, and leaves `saisie` alone: the user may have typed
    // something else during the save.
    setState(state().copyWith(
        {.enregistree = texte, .enCours = false, .hydrate = true, .hydrateePour = *restoId}));
    co_return true;
}

}  // namespace tavik
