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
                                                                    {"contenance_error", contenanceError},
                                                                    {"global_error", globalError}}));
}

InventoryContainerFormState InventoryContainerFormNotifier::build(Ref&) {
    return {};
}

QCoro::Task<bool> InventoryContainerFormNotifier::submit(QString contenanceText, QString nom,
                                                         std::optional<InventoryContainerType> editing,
                                                         InventoryItem article, bool isDefault) {
    if (state().isSubmitting) {
        co_return false;
    }
    auto keep = retain();
    setState({.isSubmitting = true});
    const double contenance = parseTypedDecimal(contenanceText).value_or(0.0);
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        InventoryContainerFormState next = state();
        next.isSubmitting = false;
        next.globalError = u"Restaurant non sélectionné"_s;
        setState(next);
        co_return false;
    }
    const std::shared_ptr<InventoryContainerTypesApi> api = ref().read(inventoryContainerTypesApiProvider);
    const InventoryContainerValues values{.nom = nom,
                                          .contenance = contenance,
                                          .isDefault = isDefault,
                                          .inventoryItemId = article.id,
                                          .idResto = *restoId};
    // What the failure leaves: the capacity message (none: unchanged) and the global one.
    std::optional<std::optional<QString>> contenanceError;
    QString globalError;
    try {
        if (editing) {
            auto saving = api->update(editing->id, values);
            co_await saving;
        } else {
            auto saving = api->create(values);
            co_await saving;
        }
        co_return true;
    } catch (const ValidationException& e) {
        const QStringList messages = e.messagesFor(u"contenance"_s);
        if (!messages.isEmpty()) {
            contenanceError = std::optional<QString>(messages.first());
        } else {
            contenanceError = std::optional<QString>();
            globalError = e.message();
        }
    } catch (const NetworkException&) {
        globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException& e) {
        globalError = e.message();
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in InventoryContainerFormNotifier.submit"_s,
                           log_names::kTavik, std::current_exception());
        globalError = u"Une erreur est survenue, réessayez"_s;
    }
    if (mounted()) {
        InventoryContainerFormState next = state();
        next.isSubmitting = false;
        if (contenanceError) {
            next.contenanceError = *contenanceError;
        }
        next.globalError = globalError.isNull() ? std::nullopt : std::optional<QString>(globalError);
        setState(next);
    }
    co_return false;
}

using namespace Qt::StringLiterals;

const NotifierProvider<InventoryContainerFormNotifier> inventoryContainerFormNotifierProvider{
    "inventoryContainerFormNotifierProvider", AutoDispose};

}  // namespace tavik::stocks
