#include "features/staff/stocks/state/manual_movement_form_notifiers.h"

#include "core/api/app_exception.h"
#include "core/models/record_text.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/decimal_text.h"
#include "features/staff/stocks/data/stock_movements_api.h"

#include <functional>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

const QString kQuantiteInvalide = u"Saisissez une quantité valide (supérieure à 0)"_s;

// A typed number above zero; "nan", "inf", "1e999" or text give none.
std::optional<double> positiveNumber(const QString& text) {
    const std::optional<double> value = parseTypedDecimal(text);
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    return value;
}

// What a failed call leaves on the form.
struct ManualFailure {
    std::optional<QString> quantite{};  // set only by a 422
    std::optional<QString> prix{};
    bool fieldsFromServer = false;
    std::optional<QString> global{};
};

std::optional<QString> firstMessage(const ValidationException& e, const QString& field) {
    const QStringList messages = e.messagesFor(field);
    return messages.isEmpty() ? std::nullopt : std::optional<QString>(messages.first());
}

ManualFailure manualFailureOf(std::exception_ptr error, bool withPrice, const QString& where) {
    ManualFailure failure;
    try {
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        failure.fieldsFromServer = true;
        failure.quantite = firstMessage(e, u"quantite"_s);
        if (withPrice) {
            failure.prix = firstMessage(e, u"prix_unitaire"_s);
        }
        if (!failure.quantite && !failure.prix) {
            failure.global = e.message();
        }
    } catch (const NetworkException&) {
        failure.global = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException& e) {
        if (e.statusCode() == 403) {
            failure.global = u"Action non autorisée."_s;
        } else if (e.statusCode() == 404) {
            failure.global = u"Article introuvable."_s;
        } else {
            failure.global = e.message();
        }
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in "_s + where + u".submit"_s, log_names::kTavik,
                           std::current_exception());
        failure.global = u"Une erreur est survenue, réessayez"_s;
    }
    return failure;
}

// The number of containers typed beside a chosen format: none without a format or with an empty
// text; `invalid` when the text is not a number above 0.
struct ContainersTyped {
    std::optional<double> value{};
    bool invalid = false;
};

ContainersTyped containersTyped(const std::optional<QString>& formatId, const QString& text) {
    if (!formatId || text.trimmed().isEmpty()) {
        return {};
    }
    const std::optional<double> value = positiveNumber(text);
    return {.value = value, .invalid = !value};
}

const QString kConteneursInvalides = u"Nombre de conteneurs invalide (supérieur à 0)"_s;

// Sends the movement for the current restaurant: none once recorded, else what the form shows.
QCoro::Task<std::optional<ManualFailure>> sendManualMovement(
    Ref& ref, std::function<QCoro::Task<StockMovement>(StockMovementsApi&, QString)> send, bool withPrice,
    QString where) {
    const std::optional<QString> restoId = ref.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        co_return ManualFailure{.global = u"Restaurant non sélectionné"_s};
    }
    const std::shared_ptr<StockMovementsApi> api = ref.read(stockMovementsApiProvider);
    std::exception_ptr error;
    try {
        auto sending = send(*api, *restoId);
        co_await sending;
        co_return std::nullopt;
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    co_return manualFailureOf(error, withPrice, where);
}

}  // namespace

QString EntreeManuelleFormState::toString() const {
    return recordText(u"EntreeManuelleFormState", Json::object({{"is_submitting", isSubmitting},
                                                                {"quantite_error", quantiteError},
                                                                {"prix_unitaire_error", prixUnitaireError},
                                                                {"global_error", globalError}}));
}

QString SortieManuelleFormState::toString() const {
    return recordText(u"SortieManuelleFormState", Json::object({{"is_submitting", isSubmitting},
                                                                {"quantite_error", quantiteError},
                                                                {"motif_detail_error", motifDetailError},
                                                                {"global_error", globalError}}));
}

EntreeManuelleFormState EntreeManuelleFormNotifier::build(Ref&) {
    return {};
}

void EntreeManuelleFormNotifier::clearErrors() {
    const EntreeManuelleFormState& s = state();
    if (s.quantiteError || s.prixUnitaireError || s.globalError) {
        setState({.isSubmitting = s.isSubmitting});
    }
}

QCoro::Task<bool> EntreeManuelleFormNotifier::submit(EntreeManuelleInput input) {
    if (state().isSubmitting) {
        co_return false;
    }
    const bool busy = state().isSubmitting;
    const std::optional<double> quantite = positiveNumber(input.quantite);
    if (!quantite) {
        setState({.isSubmitting = busy, .quantiteError = kQuantiteInvalide});
        co_return false;
    }
    std::optional<double> prix;
    if (!input.prixUnitaire.trimmed().isEmpty()) {
        prix = parseTypedDecimal(input.prixUnitaire);
        if (!prix || *prix < 0) {
            setState(
                {.isSubmitting = busy, .prixUnitaireError = u"Saisissez un prix valide (positif ou zéro)"_s});
            co_return false;
        }
    }
    const ContainersTyped containers = containersTyped(input.containerTypeId, input.nbConteneurs);
    if (containers.invalid) {
        setState({.isSubmitting = busy, .globalError = kConteneursInvalides});
        co_return false;
    }
    auto keep = retain();
    setState({.isSubmitting = true});
    auto sending = sendManualMovement(
        ref(),
        [input, quantite, prix, containers](StockMovementsApi& api, QString restoId) {
            return api.entreeManuelle({.restoId = restoId,
                                       .itemId = input.item.id,
                                       .quantite = *quantite,
                                       .motif = input.motif.trimmed(),
                                       .prixUnitaire = prix,
                                       .containerTypeId = input.containerTypeId,
                                       .nbConteneurs = containers.value});
        },
        true, u"EntreeManuelleFormNotifier"_s);
    const std::optional<ManualFailure> failure = co_await sending;
    if (!failure) {
        co_return true;
    }
    if (mounted()) {
        EntreeManuelleFormState next = state();
        next.isSubmitting = false;
        if (failure->fieldsFromServer) {
            next.quantiteError = failure->quantite;
            next.prixUnitaireError = failure->prix;
        }
        next.globalError = failure->global;
        setState(next);
    }
    co_return false;
}

SortieManuelleFormState SortieManuelleFormNotifier::build(Ref&) {
    return {};
}

void SortieManuelleFormNotifier::clearErrors() {
    const SortieManuelleFormState& s = state();
    if (s.quantiteError || s.motifDetailError || s.globalError) {
        setState({.isSubmitting = s.isSubmitting});
    }
}

QCoro::Task<bool> SortieManuelleFormNotifier::submit(SortieManuelleInput input) {
    if (state().isSubmitting) {
        co_return false;
    }
    const bool busy = state().isSubmitting;
    const std::optional<double> quantite = positiveNumber(input.quantite);
    if (!quantite) {
        setState({.isSubmitting = busy, .quantiteError = kQuantiteInvalide});
        co_return false;
    }
    const QString detail = input.motifDetail.trimmed();
    if (input.motifIsAutre && detail.isEmpty()) {
        setState({.isSubmitting = busy, .motifDetailError = u"Précisez le motif"_s});
        co_return false;
    }
    const ContainersTyped containers = containersTyped(input.containerTypeId, input.nbConteneurs);
    if (containers.invalid) {
        setState({.isSubmitting = busy, .globalError = kConteneursInvalides});
        co_return false;
    }
    auto keep = retain();
    setState({.isSubmitting = true});
    auto sending = sendManualMovement(
        ref(),
        [input, quantite, detail, containers](StockMovementsApi& api, QString restoId) {
            return api.sortieManuelle({.restoId = restoId,
                                       .itemId = input.item.id,
                                       .quantite = *quantite,
                                       .motif = input.motif,
                                       .motifDetail = detail,
                                       .containerTypeId = input.containerTypeId,
                                       .nbConteneurs = containers.value});
        },
        false, u"SortieManuelleFormNotifier"_s);
    const std::optional<ManualFailure> failure = co_await sending;
    if (!failure) {
        co_return true;
    }
    if (mounted()) {
        SortieManuelleFormState next = state();
        next.isSubmitting = false;
        if (failure->fieldsFromServer) {
            next.quantiteError = failure->quantite;
        }
        next.globalError = failure->global;
        setState(next);
    }
    co_return false;
}

const NotifierProvider<EntreeManuelleFormNotifier> entreeManuelleFormNotifierProvider{
    "entreeManuelleFormNotifierProvider", AutoDispose};
const NotifierProvider<SortieManuelleFormNotifier> sortieManuelleFormNotifierProvider{
    "sortieManuelleFormNotifierProvider", AutoDispose};

}  // namespace tavik::stocks
