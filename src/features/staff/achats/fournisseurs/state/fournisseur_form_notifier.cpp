#include "features/staff/achats/fournisseurs/state/fournisseur_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

FournisseurFormState FournisseurFormNotifier::build(Ref&) {
    return {};
}

std::optional<QString> FournisseurFormNotifier::nullIfBlank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

void FournisseurFormNotifier::setFieldErrors(QMap<QString, QString> errors) {
    setState(FournisseurFormState{.isSubmitting = false, .fieldErrors = std::move(errors)});
}

void FournisseurFormNotifier::clearFieldError(const QString& key) {
    if (!state().fieldErrors.contains(key)) {
        return;
    }
    FournisseurFormState next = state();
    next.fieldErrors.remove(key);
    setState(std::move(next));
}

QCoro::Task<bool> FournisseurFormNotifier::submit(FournisseurFormTexts texts,
                                                  std::optional<Fournisseur> editing) {
    auto keep = retain();
    setState(FournisseurFormState{.isSubmitting = true});
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        setState(FournisseurFormState{.globalError = u"Restaurant non sélectionné"_s});
        co_return false;
    }
    const FournisseurSaisie saisie{
        .nom = texts.nom.trimmed(),
        .siret = nullIfBlank(texts.siret),
        .iban = nullIfBlank(texts.iban),
        .bic = nullIfBlank(texts.bic),
        .description = nullIfBlank(texts.description),
        .telephone = nullIfBlank(texts.telephone),
        .email = nullIfBlank(texts.email),
        .tvaIntraCommunautaire = nullIfBlank(texts.tvaIntraCommunautaire),
        .rcs = nullIfBlank(texts.rcs),
        .adresse = nullIfBlank(texts.adresse),
    };
    const std::shared_ptr<FournisseursApi> api = ref().read(fournisseursApiProvider);
    FournisseurFormState failed;
    try {
        if (editing) {
            auto saving = api->update(editing->id, saisie, *restoId, editing->actif);
            co_await saving;
        } else {
            auto saving = api->create(saisie, *restoId);
            co_await saving;
        }
        co_return true;
    } catch (const ValidationException& e) {
        failed.fieldErrors = mapValidationErrors(e);
    } catch (const ForbiddenException&) {
        failed.globalError = u"Action non autorisée"_s;
    } catch (const NotFoundException&) {
        failed.globalError = u"Fournisseur introuvable"_s;
    } catch (const NetworkException&) {
        failed.globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException& e) {
        failed.globalError = e.message();
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in FournisseurFormNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        failed.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    if (mounted()) {
        setState(std::move(failed));
    }
    co_return false;
}

const NotifierProvider<FournisseurFormNotifier> fournisseurFormNotifierProvider{
    "fournisseurFormNotifierProvider", AutoDispose};

}  // namespace tavik::achats
