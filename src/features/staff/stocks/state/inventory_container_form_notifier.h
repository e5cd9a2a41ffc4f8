#pragma once

// The save of the container modal: one state per opening of the modal.

#include "core/models/inventory_item.h"
#include "core/state/form_notifier.h"
#include "features/staff/stocks/models/inventory_container_type.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::stocks {

// The server's message about the capacity is the one field message ("contenance"); any other
// failure is the form's.
struct InventoryContainerFormState : FormState<> {
    std::optional<QString> contenanceError() const {
        return formErrorFor(fieldErrors, QStringLiteral("contenance"));
    }

    bool operator==(const InventoryContainerFormState&) const = default;
    QString toString() const;
};

class InventoryContainerFormNotifier : public FormNotifier<InventoryContainerFormState> {
  public:
    // Creates (`editing` none) or updates the container of `article`. The capacity is read with a
    // comma or a point (unreadable text counts 0). True when saved: the state then stays
    // submitting, since the modal closes at once. False when a save already runs, without a
    // current restaurant, or on any failure, whose message lands in the state.
    QCoro::Task<bool> submit(QString contenanceText, QString nom,
                             std::optional<InventoryContainerType> editing, InventoryItem article,
                             bool isDefault);
};

extern const NotifierProvider<InventoryContainerFormNotifier> inventoryContainerFormNotifierProvider;

}  // namespace tavik::stocks
