#pragma once

// The state holder of one order wizard: starts a new order or loads a draft to modify, edits the
// basket, moves between the three steps and saves the order. One per wizard argument, released
// when the wizard closes; what is awaited after that writes nothing.

#include "core/models/inventory_item.h"
#include "core/state/form_notifier.h"
#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/bc/models/ligne_bon_commande_request.h"
#include "features/staff/achats/bc/state/bon_commande_form_args.h"
#include "features/staff/achats/bc/state/bon_commande_form_state.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <optional>

namespace tavik::achats {

class BonCommandeFormNotifier : public FormNotifier<BonCommandeFormState> {
  public:
    explicit BonCommandeFormNotifier(BonCommandeFormArgs args) : args_(std::move(args)) {}

    // The order loaded for modification; none in a creation wizard.
    const std::optional<BonCommande>& loadedBonCommande() const { return loadedBonCommande_; }
    bool isDisposed() const { return !mounted(); }

    QCoro::Task<> initWithArgs(BonCommandeFormArgs args);

    BonCommandeFormState setFournisseur(Fournisseur fournisseur);
    // An article already in the basket changes nothing.
    void addLigne(const InventoryItem& item);
    // Appends the articles at or under their threshold not yet in the basket, in the given order.
    void prefillFromAlerts(const QList<InventoryItem>& items);
    // The same once per basket.
    void autoPrefillFromAlerts(const QList<InventoryItem>& items);
    void removeAlertLines(const QSet<QString>& inventoryItemIds);
    // Out-of-range indexes change nothing; the values are not checked.
    void updateQtyByUnite(int index, double quantite);
    void updateQtyByConteneur(int index, double conteneurs);
    void updatePrix(int index, double prix);
    void removeLigneAt(int index);
    BonCommandeFormState setLivraisonDate(std::optional<QDateTime> date);
    BonCommandeFormState toggleMail();
    BonCommandeFormState toggleSms();
    BonCommandeFormState toggleTelecharger();
    BonCommandeFormState setNote(std::optional<QString> note);

    void goNext();
    void goPrevious();
    bool canSubmitStep3() const;
    // The saved order, or none (nothing sent, or a failure told in globalError).
    QCoro::Task<std::optional<BonCommande>> submit(bool isBrouillon);
    BonCommandeFormState clearEntryRefused();
    BonCommandeFormState clearGlobalError();

    // A basket line seeded from an article: its reorder quantity (0 without) and default container.
    static LigneBonCommandeDraft ligneDepuisArticle(const InventoryItem& item);
    // Stock at or under the threshold, an absent threshold counting 0.
    static bool estSousSeuil(const InventoryItem& item);
    static LigneBonCommandeRequest toRequest(const LigneBonCommandeDraft& ligne);
    // formatSmartDateFr of the date's ISO text; none for none.
    static std::optional<QString> formatLivraisonDate(const std::optional<QDateTime>& date,
                                                      const QDateTime& now);

  private:
    QCoro::Task<> initModify(QString bonCommandeId);
    void resetAfterSubmit(const QString& bonCommandeId);
    // The wizard's words for a failed save; an order the server kept anyway becomes the last saved.
    QString saveFailureMessage(const std::exception_ptr& error, bool isModify);
    template <class Edit>
    void editLigne(int index, Edit edit);
    QDateTime now() const;

    BonCommandeFormArgs args_;
    std::optional<BonCommande> loadedBonCommande_;
};

extern const NotifierProviderFamily<BonCommandeFormNotifier, BonCommandeFormArgs>
    bonCommandeFormNotifierProvider;

// One supplier's stock articles, in the server's order: the wizard's catalogue.
extern const FutureProviderFamily<QList<InventoryItem>, QString> stockByFournisseurProvider;

}  // namespace tavik::achats
