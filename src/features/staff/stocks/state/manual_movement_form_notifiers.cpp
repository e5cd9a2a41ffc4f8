/*
 * Checks and sends the manual stock entries and exits. Each submit validates its typed text and
 * stops at the first problem, then gives sendMovement a callable that builds its own request.
 * sendMovement adds what both share: the current restaurant, the API and the translation of
 * failures into messages. A refusal made here and one from the server thus reach the same state
 * fields.
 */
#include "features/staff/stocks/state/manual_movement_form_notifiers.h"

#include "core/api/app_exception.h"
#include "core/models/record_text.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/decimal_text.h"
#include "features/staff/stocks/data/stock_movements_api.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

const QString kQuantiteInvalide = u"Saisissez une quantité valide (supérieure à 0)"_s;

// A typed number above zero; "nan", "inf", "1e999" or text give none.
std::optional<double> positiveNumber(const QString& text) {
    // "2.5" gives 2.5, while "0" and "-2" give none. The comparison below is false for a NaN, so
    // turning away such text rests on parseTypedDecimal.
    const std::optional<double> value = parseTypedDecimal(text);
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    return value;
}

// A 422 gives the quantity's message, and the price's for an entry (the server's others are not
// shown), or its own message when it names neither.
FormFailure<FormFieldErrors> manualFailureOf(const std::exception_ptr& error, bool withPrice,
                                             const QString& where) {
    FormFailure<FormFieldErrors> failure;
    try {
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        // Both fields are looked up before deciding, so an entry can show a quantity and a price
        // message together.
        for (const QString& field :
             withPrice ? QStringList{u"quantite"_s, u"prix_unitaire"_s} : QStringList{u"quantite"_s}) {
            const QStringList messages = e.messagesFor(field);
            if (!messages.isEmpty()) {
                failure.fieldErrors.insert(field, messages.first());
            }
        }
        // The general message is a fallback: one field message is enough to leave it out.
        if (failure.fieldErrors.isEmpty()) {
            failure.globalError = e.message();
        }
    } catch (const NetworkException&) {
        failure.globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException& e) {
        // These two statuses get fixed wording in place of the server's; other statuses keep its
        // message.
        if (e.statusCode() == 403) {
            failure.globalError = u"Action non autorisée."_s;
        } else if (e.statusCode() == 404) {
            failure.globalError = u"Article introuvable."_s;
        } else {
            failure.globalError = e.message();
        }
    } catch (...) {
        // The submitter's name tells the log which of the two forms failed, since both share this
        // function.
        ErrorReporter::log(u"Unhandled exception in "_s + where + u".submit"_s, log_names::kTavik,
                           std::current_exception());
        failure.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    return failure;
}

// The number of containers typed beside a chosen format: none without a format or with an empty
// text; `invalid` when the text is not a number above 0.
struct ContainersTyped {
    std::optional<double> value{};
    bool invalid = false;
};

// With a format chosen, "3" gives the value 3, "0" gives no value and invalid, and a blank gives
// no value without being invalid. Without a format the text is not even read, so a leftover "abc"
// blocks nothing.
ContainersTyped containersTyped(const std::optional<QString>& formatId, const QString& text) {
    if (!formatId || text.trimmed().isEmpty()) {
        return {};
    }
    const std::optional<double> value = positiveNumber(text);
    return {.value = value, .invalid = !value};
}

const QString kConteneursInvalides = u"Nombre de conteneurs invalide (supérieur à 0)"_s;

}  // namespace

// Runs the part of a save common to both movements. The callers have already checked their input,
// so the restaurant is the one condition left before the request. The template is defined in this
// source file, where both submits that use it can instantiate it.
template <class S>
template <class Send>
QCoro::Task<bool> ManualMovementFormNotifier<S>::sendMovement(Send send, bool withPrice, QString submitter) {
    auto keep = this->retain();
    const std::optional<QString> restoId = this->ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        this->failSubmit(u"Restaurant non sélectionné"_s);
        co_return false;
    }
    // The first lambda is not a coroutine: it passes on the task that send returns. The second
    // carries the price flag and the name along to manualFailureOf.
    auto sending = this->submitReading([api = this->ref().read(stockMovementsApiProvider), restoId = *restoId,
                                        send] { return send(*api, restoId); },
                                       [withPrice, submitter](const std::exception_ptr& error) {
                                           return manualFailureOf(error, withPrice, submitter);
                                       });
    co_return co_await sending;
}

QString EntreeManuelleFormState::toString() const {
    return recordText(u"EntreeManuelleFormState", Json::object({{"is_submitting", isSubmitting},
                                                                {"quantite_error", quantiteError()},
                                                                {"prix_unitaire_error", prixUnitaireError()},
                                                                {"global_error", globalError}}));
}

QString SortieManuelleFormState::toString() const {
    return recordText(u"SortieManuelleFormState", Json::object({{"is_submitting", isSubmitting},
                                                                {"quantite_error", quantiteError()},
                                                                {"motif_detail_error", motifDetailError()},
                                                                {"global_error", globalError}}));
}

// The checks run in the order quantity, price, containers, and each returns at once, so one local
// problem is shown at a time and no request leaves before all have passed.
QCoro::Task<bool> EntreeManuelleFormNotifier::submit(EntreeManuelleInput input) {
    if (state().isSubmitting) {
        co_return false;
    }
    const std::optional<double> quantite = positiveNumber(input.quantite);
    if (!quantite) {
        setFieldErrors({{u"quantite"_s, kQuantiteInvalide}});
        co_return false;
    }
    // The price is optional, and a blank differs from zero: a blank sends none, "0" sends 0, and
    // "-1" or unreadable text is refused.
    std::optional<double> prix;
    if (!input.prixUnitaire.trimmed().isEmpty()) {
        prix = parseTypedDecimal(input.prixUnitaire);
        if (!prix || *prix < 0) {
            setFieldErrors({{u"prix_unitaire"_s, u"Saisissez un prix valide (positif ou zéro)"_s}});
            co_return false;
        }
    }
    const ContainersTyped containers = containersTyped(input.containerTypeId, input.nbConteneurs);
    if (containers.invalid) {
        // A bad container count is told as the form's message, unlike the quantity and the price,
        // which have their own fields.
        failSubmit(kConteneursInvalides);
        co_return false;
    }
    // The checked numbers are captured beside the input, so the text is not parsed again; the
    // quantity can be dereferenced because a missing one returned earlier.
    auto sending = sendMovement(
        [input, quantite, prix, containers](StockMovementsApi& api, const QString& restoId) {
            return api.entreeManuelle({.restoId = restoId,
                                       .itemId = input.item.id,
                                       .quantite = *quantite,
                                       .motif = input.motif.trimmed(),
                                       .prixUnitaire = prix,
                                       .containerTypeId = input.containerTypeId,
                                       .nbConteneurs = containers.value});
        },
        true, u"EntreeManuelleFormNotifier"_s);
    co_return co_await sending;
}

// Follows the entry's pattern, with the reason's detail checked where the entry checks its price.
QCoro::Task<bool> SortieManuelleFormNotifier::submit(SortieManuelleInput input) {
    if (state().isSubmitting) {
        co_return false;
    }
    const std::optional<double> quantite = positiveNumber(input.quantite);
    if (!quantite) {
        setFieldErrors({{u"quantite"_s, kQuantiteInvalide}});
        co_return false;
    }
    // Trimmed before the test, so spaces alone do not count as a detail. With another reason the
    // detail may be empty and is sent as it is.
    const QString detail = input.motifDetail.trimmed();
    if (input.motifIsAutre && detail.isEmpty()) {
        setFieldErrors({{u"motif_detail"_s, u"Précisez le motif"_s}});
        co_return false;
    }
    const ContainersTyped containers = containersTyped(input.containerTypeId, input.nbConteneurs);
    if (containers.invalid) {
        failSubmit(kConteneursInvalides);
        co_return false;
    }
    // The false flag leaves the price out of the failure lookup: a refusal naming prix_unitaire
    // alone would show the server's general message.
    auto sending = sendMovement(
        [input, quantite, detail, containers](StockMovementsApi& api, const QString& restoId) {
            return api.sortieManuelle({.restoId = restoId,
                                       .itemId = input.item.id,
                                       .quantite = *quantite,
                                       .motif = input.motif,
                                       .motifDetail = detail,
                                       .containerTypeId = input.containerTypeId,
                                       .nbConteneurs = containers.value});
        },
        false, u"SortieManuelleFormNotifier"_s);
    co_return co_await sending;
}

// Each form has its own provider, so a message or a running save in one does not show in the
// other.
const NotifierProvider<EntreeManuelleFormNotifier> entreeManuelleFormNotifierProvider{
    "entreeManuelleFormNotifierProvider", AutoDispose};
const NotifierProvider<SortieManuelleFormNotifier> sortieManuelleFormNotifierProvider{
    "sortieManuelleFormNotifierProvider", AutoDispose};

}  // namespace tavik::stocks
