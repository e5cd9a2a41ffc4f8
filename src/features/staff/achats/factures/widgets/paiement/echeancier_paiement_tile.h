#pragma once

// One payment of the schedule: a check box when it can be exported with others, the supplier, its
// status, the invoice number, the dates and the bank's reason, the amount, then its actions (a
// "Confirmer" button for a transfer to confirm, and a menu by status and rights). The row shows and
// calls back; the page runs the actions.

#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QMenu;

namespace tavik::achats {

struct EcheancierTileActions {
    std::function<void()> openFacture;
    std::function<void()> replanifier;
    std::function<void()> exporter;
    std::function<void()> confirmer;
    std::function<void()> annuler;
    std::function<void()> contrePasser;
    std::function<void()> reouvrir;
    std::function<void()> abandonner;
};

class EcheancierPaiementTile : public QWidget {
    Q_OBJECT
  public:
    EcheancierPaiementTile(PaiementFournisseur paiement, bool manage, bool execute, bool busy, bool selected,
                           std::function<void(bool)> onSelection, EcheancierTileActions actions,
                           QWidget* parent = nullptr);

    const PaiementFournisseur& paiement() const { return paiement_; }
    const QList<EntreeMenuPaiement>& entrees() const { return entrees_; }
    // Runs the entry of that value, as choosing it in the menu does.
    void choisir(const QString& valeur);
    QCheckBox* selection() const { return selection_; }
    QMenu* menu() const { return menu_; }

    // "Prévu le : …", "Initié le : …" or "Date : …".
    static QString ligneDate(const PaiementFournisseur& paiement);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PaiementFournisseur paiement_;
    EcheancierTileActions actions_;
    QList<EntreeMenuPaiement> entrees_;
    QCheckBox* selection_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace tavik::achats
