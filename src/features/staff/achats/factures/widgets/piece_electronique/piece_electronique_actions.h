#pragma once

// The answers to a purchase's received e-invoice, under its tile: contest (reversible, told to the
// supplier), refuse (final, behind a guard), set aside (internal only) and put back into the
// circuit. Each asks its reason, sends it on the e-invoice, then refreshes the screens; refusing
// and setting aside leave the page for the list, the server having deleted the draft.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "features/staff/achats/factures/utils/actions_einvoice.h"
#include "features/staff/achats/factures/widgets/piece_electronique/motif_einvoice_dialog.h"
#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QPushButton;

namespace tavik::achats {

class PieceElectroniqueActions : public QWidget {
    Q_OBJECT
  public:
    PieceElectroniqueActions(Scope scope, Facture facture, PieceElectronique piece,
                             QWidget* parent = nullptr);

    bool occupe() const { return occupe_; }
    const QList<ActionEinvoice>& actions() const { return actions_; }

    QCoro::Task<> onRefuser();
    QCoro::Task<> onIgnorer();
    QCoro::Task<> onContester();
    QCoro::Task<> onReintegrer();

  private:
    QPushButton* bouton(const QString& texte, KitIcon icone, const QString& nom, bool danger);
    QCoro::Task<> confirmRefus();
    QCoro::Task<> executer(ActionEinvoice action, std::optional<MotifEinvoiceSaisie> saisie,
                           QString description, QString titre, bool supprimeLachatPorteur = false);
    void refreshButtons();

    Scope scope_;
    Facture facture_;
    PieceElectronique piece_;
    QList<ActionEinvoice> actions_;
    QList<QPushButton*> boutons_;
    bool occupe_ = false;
};

}  // namespace tavik::achats
