/*
 * Saves one container from the modal's typed values. The submit reads the capacity, looks up the
 * current restaurant, then hands a create or an update to the base notifier's submitReading, with
 * containerFailure as the translator of whatever the request throws. Messages end up in the state,
 * either under "contenance" or as the form's own, and the caller learns the outcome from the
 * returned bool.
 */
#include "features/staff/stocks/state/inventory_container_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/models/record_text.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/decimal_text.h"
#include "features/staff/stocks/data/inventory_container_types_api.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

QString InventoryContainerFormState::toString() const {
    return recordText(u"InventoryContainerFormState", Json::object({{"is_submitting", isSubmitting},
                                                                    {"contenance_error", contenanceError()},
                                                                    {"global_error", globalError}}));
}

namespace {

// A refused capacity is told under its field; any other refusal of the values as the server words it.
FormFailure<FormFieldErrors> containerFailure(const std::exception_ptr& error) {
    FormFailure<FormFieldErrors> failure;
    try {
        // Rethrowing is how the pointer's exception type is found again. Handlers are tried from
        // top to bottom, so the specific kinds must stay above AppException.
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        const QStringList messages = e.messagesFor(u"contenance"_s);
        if (!messages.isEmpty()) {
            // Further messages about the capacity are dropped, as the field shows one.
            failure.fieldErrors = {{u"contenance"_s, messages.first()}};
        } else {
            failure.globalError = e.message();
        }
    } catch (const NetworkException&) {
        failure.globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException& e) {
        failure.globalError = e.message();
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in InventoryContainerFormNotifier.submit"_s,
                           log_names::kTavik, std::current_exception());
        failure.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    return failure;
}

}  // namespace

QCoro::Task<bool> InventoryContainerFormNotifier::submit(QString contenanceText, QString nom,
                                                         std::optional<InventoryContainerType> editing,
                                                         InventoryItem article, bool isDefault) {
    // Stops a second tap before it touches the state of the save already running.
    if (state().isSubmitting) {
        co_return false;
    }
    auto keep = retain();
    // Text such as "abc" is not refused here: 0.0 goes out with the request, and an answer about
    // it comes back through containerFailure.
    const double contenance = parseTypedDecimal(contenanceText).value_or(0.0);
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        failSubmit(u"Restaurant non sélectionné"_s);
        co_return false;
    }
    const InventoryContainerValues values{.nom = nom,
                                          .contenance = contenance,
                                          .isDefault = isDefault,
                                          .inventoryItemId = article.id,
                                          .idResto = *restoId};
    // The lambda owns copies of the API pointer, the id and the values, so nothing in it refers to
    // this function's parameters while the request is pending. The presence of an id chooses
    // update over create.
    auto saving = submitReading(
        [api = ref().read(inventoryContainerTypesApiProvider),
         editingId = editing ? std::optional<QString>(editing->id) : std::nullopt,
         values]() -> QCoro::Task<> {
            if (editingId) {
                auto updating = api->update(*editingId, values);
                co_await updating;
            } else {
                auto creating = api->create(values);
                co_await creating;
            }
        },
        containerFailure);
    co_return co_await saving;
}

using namespace Qt::StringLiterals;

const NotifierProvider<InventoryContainerFormNotifier> inventoryContainerFormNotifierProvider{
    "inventoryContainerFormNotifierProvider", AutoDispose};

}  // namespace tavik::stocks
