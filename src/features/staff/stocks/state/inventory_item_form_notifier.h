#pragma once

// The logic of the stock article form: what the pickers and the switch chose, the save and the
// barcodes attached once a new article exists. The text fields stay in the form itself, which
// passes their values to `submit`.

#include "core/models/inventory_item.h"
#include "core/state/form_notifier.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "features/staff/stocks/models/barcode_draft.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QStringList>

#include <optional>

namespace tavik {
class InventoryItemsApi;
}  // namespace tavik

namespace tavik::stocks {

// The messages by the server's field names, beside the choices the form keeps.
struct InventoryItemFormState : FormState<> {
    bool actif = true;
    std::optional<QString> unite{};  // a unit code
    std::optional<catalogue::LigneCompte> ligneCompteStock{};
    std::optional<achats::Fournisseur> fournisseur{};
    std::optional<catalogue::LigneCompte> ligneCompteAchat{};
    std::optional<catalogue::Tva> tva{};

    bool operator==(const InventoryItemFormState&) const = default;
    QString toString() const;
};

size_t qHash(const InventoryItemFormState& state, size_t seed = 0);

// What became of the barcodes entered before the article existed.
struct PendingBarcodesReport {
    int associatedCount = 0;
    QStringList failedCodes{};  // in the order they were entered
    bool itemResolved = false;  // the new article was found, so attaching was tried

    bool isComplete() const { return itemResolved && failedCodes.isEmpty(); }
};

class InventoryItemFormNotifier : public FormNotifier<InventoryItemFormState> {
  public:
    // Each setter changes its own field only (the messages stay).
    void setUnite(std::optional<QString> unite);
    void setActif(bool actif);
    void setFournisseur(achats::Fournisseur fournisseur);
    void setTva(catalogue::Tva tva);
    void setLigneCompteAchat(catalogue::LigneCompte ligne);
    void setLigneCompteStock(catalogue::LigneCompte ligne);
    // The unit and active flag of an edited article (the record carries only the ids of the others).
    void prefill(const InventoryItem& item);

    // Creates the article (`editing` none) or updates it. An update sends the stock quantity the
    // article was loaded with, whatever `quantiteActuelle` says. True when saved (the state then
    // stays submitting: the form closes); false with the field or global messages otherwise.
    // Nothing is thrown.
    QCoro::Task<bool> submit(std::optional<InventoryItem> editing, QString libelle,
                             std::optional<double> quantiteReappro, std::optional<double> seuilReappro,
                             QString unite, double quantiteActuelle);

    // Attaches, one after the other, the barcodes entered while creating the article just created
    // (found by label when the server gave no id). A failed code never stops the others.
    QCoro::Task<PendingBarcodesReport> associateBarcodesAfterCreate(QList<BarcodeDraft> drafts,
                                                                    QString libelle);

    // The id the last creation through this notifier answered with.
    const std::optional<QString>& createdItemId() const { return createdItemId_; }

  private:
    // The newest article of the restaurant whose label matches, trimmed and case aside.
    static QCoro::Task<std::optional<QString>> resolveCreatedItemId(std::shared_ptr<InventoryItemsApi> api,
                                                                    QString restoId, QString libelle);
    void update(const std::function<void(InventoryItemFormState&)>& change);

    std::optional<QString> createdItemId_;
};

// Dropped as soon as nothing watches it: each opening of the form starts afresh.
extern const NotifierProvider<InventoryItemFormNotifier> inventoryItemFormNotifierProvider;

}  // namespace tavik::stocks
