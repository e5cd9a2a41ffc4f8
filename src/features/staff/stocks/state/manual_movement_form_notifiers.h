#pragma once

// The forms of the manual stock entry and exit sheets: local checks in a fixed order, then the
// server call, whose failures become French messages. One state per opening of a sheet.

#include "features/staff/stocks/models/inventory_item.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::stocks {

struct EntreeManuelleFormState {
    bool isSubmitting = false;
    std::optional<QString> quantiteError{};
    std::optional<QString> prixUnitaireError{};
    std::optional<QString> globalError{};
    QString toString() const;
    bool operator==(const EntreeManuelleFormState&) const = default;
};

struct SortieManuelleFormState {
    bool isSubmitting = false;
    std::optional<QString> quantiteError{};
    std::optional<QString> motifDetailError{};
    std::optional<QString> globalError{};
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

class EntreeManuelleFormNotifier : public Notifier<EntreeManuelleFormState> {
  public:
    EntreeManuelleFormState build(Ref& ref) override;
    // True once the server recorded the entry (the state then stays submitting).
    QCoro::Task<bool> submit(EntreeManuelleInput input);
    void clearErrors();
};

class SortieManuelleFormNotifier : public Notifier<SortieManuelleFormState> {
  public:
    SortieManuelleFormState build(Ref& ref) override;
    QCoro::Task<bool> submit(SortieManuelleInput input);
    void clearErrors();
};

extern const NotifierProvider<EntreeManuelleFormNotifier> entreeManuelleFormNotifierProvider;
extern const NotifierProvider<SortieManuelleFormNotifier> sortieManuelleFormNotifierProvider;

}  // namespace tavik::stocks
