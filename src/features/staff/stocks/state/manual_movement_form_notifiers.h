#pragma once

// The forms of the manual stock entry and exit sheets: local checks in a fixed order, then the
// server call, whose failures become French messages. One state per opening of a sheet.

#include "core/models/inventory_item.h"
#include "core/state/form_notifier.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::stocks {

// The messages by the server's field names: "quantite" and "prix_unitaire".
struct EntreeManuelleFormState : FormState<> {
    std::optional<QString> quantiteError() const {
        return formErrorFor(fieldErrors, QStringLiteral("quantite"));
    }
    std::optional<QString> prixUnitaireError() const {
        return formErrorFor(fieldErrors, QStringLiteral("prix_unitaire"));
    }
    QString toString() const;
    bool operator==(const EntreeManuelleFormState&) const = default;
};

// The messages by "quantite" and "motif_detail".
struct SortieManuelleFormState : FormState<> {
    std::optional<QString> quantiteError() const {
        return formErrorFor(fieldErrors, QStringLiteral("quantite"));
    }
    std::optional<QString> motifDetailError() const {
        return formErrorFor(fieldErrors, QStringLiteral("motif_detail"));
    }
    QString toString() const;
    bool operator==(const SortieManuelleFormState&) const = default;
};

// The typed texts of the entry sheet.
struct EntreeManuelleInput {
    std::optional<QString> containerTypeId{};
    InventoryItem item{};
    QString quantite{};
    QString prixUnitaire{};
    QString motif{};
    QString nbConteneurs{};
};

struct SortieManuelleInput {
    std::optional<QString> containerTypeId{};
    InventoryItem item{};
    QString motif{};  // the wire value
    bool motifIsAutre = false;
    QString motifDetail{};
    QString quantite{};
    QString nbConteneurs{};
};

// What both sheets do once their texts are checked: the movement sent for the current restaurant,
// its refusal read into the form's messages.
template <class S>
class ManualMovementFormNotifier : public FormNotifier<S> {
  protected:
    // `send(api, restoId)` records the movement; a refused price is read only `withPrice`. True
    // once recorded (the state then stays submitting).
    template <class Send>
    QCoro::Task<bool> sendMovement(Send send, bool withPrice, QString submitter);
};

class EntreeManuelleFormNotifier : public ManualMovementFormNotifier<EntreeManuelleFormState> {
  public:
    // True once the server recorded the entry (the state then stays submitting).
    QCoro::Task<bool> submit(EntreeManuelleInput input);
};

class SortieManuelleFormNotifier : public ManualMovementFormNotifier<SortieManuelleFormState> {
  public:
    QCoro::Task<bool> submit(SortieManuelleInput input);
};

extern const NotifierProvider<EntreeManuelleFormNotifier> entreeManuelleFormNotifierProvider;
extern const NotifierProvider<SortieManuelleFormNotifier> sortieManuelleFormNotifierProvider;

}  // namespace tavik::stocks
