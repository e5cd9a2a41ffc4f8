/*
 * Declares four modal sheets and the coroutine that opens each of them. A caller awaits an opener,
 * which builds the sheet with the current choice, shows it and returns an optional result. Three
 * of the results are wrapped so that "no choice" differs from "dismissed"; the supplier comes back
 * bare, since its sheet does not offer that option.
 */
#pragma once

// The choosers of the purchase entry form: the expense category (class-6 accounts), the supplier
// (with "Nouveau fournisseur"), the purchase order and, for a credit note, the invoice it corrects.
// Each closes with its selection, or with nothing when it is closed; a selection may hold no
// choice ("Aucune").

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/bc/models/bon_commande_selection.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/facture_origine_choisie.h"
#include "features/staff/achats/factures/widgets/pickers/saisie_picker_frame.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

namespace tavik::achats {

using catalogue::LigneCompte;

// Three outcomes reach the caller: no selection when the sheet was dismissed, a selection with an
// empty account for "Aucune", and a selection holding the account that was tapped. Testing only
// the outer optional would confuse the last two.
struct CategorieAchatSelection {
    std::optional<LigneCompte> compte;
    bool operator==(const CategorieAchatSelection&) const = default;
};

// Same two levels as above: an empty origine is a deliberate answer, to be applied as such.
struct FactureOrigineSelection {
    std::optional<FactureOrigineChoisie> origine;
    bool operator==(const FactureOrigineSelection&) const = default;
};

// Sheet for the accounts of class 6, filtered for purchases and by the search text.
class CategorieAchatPickerSheet : public SaisiePickerFrame {
    Q_OBJECT
  public:
    CategorieAchatPickerSheet(Scope scope, std::optional<LigneCompte> compteActuel,
                              QWidget* parent = nullptr);

  private:
    void display();

    Scope scope_;
    // Serves to mark the current tile and is also passed to the account filter. It does not change
    // while the sheet is open.
    std::optional<LigneCompte> compteActuel_;
    QString recherche_;
    // Last state received, kept because a keystroke redraws from it between two provider updates.
    AsyncValue<QList<LigneCompte>> comptes_;
};

// The only one of these sheets that can add to its own list while open.
class FournisseurPickerSheet : public SaisiePickerFrame {
    Q_OBJECT
  public:
    FournisseurPickerSheet(Scope scope, std::optional<Fournisseur> fournisseurActuel,
                           QWidget* parent = nullptr);

  private:
    void display();
    // Runs across two waits, during which the sheet may be closed. Code added after a wait must
    // check that the widget still exists before touching a member.
    QCoro::Task<> createFournisseur();

    Scope scope_;
    std::optional<Fournisseur> fournisseurActuel_;
    QString recherche_;
    // Also the reference for spotting a newly created supplier, through the ids it held before the
    // creation.
    AsyncValue<QList<Fournisseur>> fournisseurs_;
};

class BonCommandePickerSheet : public SaisiePickerFrame {
    Q_OBJECT
  public:
    BonCommandePickerSheet(Scope scope, QString fournisseurId, std::optional<BonCommande> bonCommandeActuel,
                           QWidget* parent = nullptr);

  private:
    // Takes the state as an argument, as nothing but the provider triggers a redraw here.
    void display(const AsyncValue<QList<BonCommande>>& valeur);

    Scope scope_;
    // Kept for the lifetime of the sheet, because a retry must name the same provider instance as
    // the subscription.
    QString fournisseurId_;
    std::optional<BonCommande> actuel_;
};

class FactureOriginePickerSheet : public SaisiePickerFrame {
    Q_OBJECT
  public:
    FactureOriginePickerSheet(Scope scope, QString fournisseurId,
                              std::optional<FactureOrigineChoisie> origineActuelle,
                              QWidget* parent = nullptr);

  private:
    void display(const AsyncValue<QList<Facture>>& valeur);

    Scope scope_;
    QString fournisseurId_;
    // Compared by achatId with the invoices listed; empty when the credit note had no origin yet.
    std::optional<FactureOrigineChoisie> actuelle_;
};

// Open a chooser over `context`'s window.
QCoro::Task<std::optional<CategorieAchatSelection>> chooseCategorieAchat(QWidget* context, Scope scope,
                                                                         std::optional<LigneCompte> actuel);
QCoro::Task<std::optional<Fournisseur>> chooseFournisseurAchat(QWidget* context, Scope scope,
                                                               std::optional<Fournisseur> actuel);
QCoro::Task<std::optional<BonCommandeSelection>> chooseBonCommandeAchat(QWidget* context, Scope scope,
                                                                        QString fournisseurId,
                                                                        std::optional<BonCommande> actuel);
QCoro::Task<std::optional<FactureOrigineSelection>> chooseFactureOrigine(
    QWidget* context, Scope scope, QString fournisseurId, std::optional<FactureOrigineChoisie> actuelle);

}  // namespace tavik::achats
