#pragma once

// The payments of one purchase on its page: the card that pays, schedules or records a settlement
// (or asks to validate an electronic draft first), the card of the payments recorded with each
// one's menu, and every action they start. Each action reloads the purchase and its lists once it
// succeeded; the cards are then built again from the fresh record.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "features/staff/achats/factures/widgets/paiement/payer_maintenant_sheet.h"
#include "features/staff/achats/factures/widgets/paiement/record_paiement_sheet.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tavik::achats {

class PaiementsEnregistresCard;

class FacturePaiements : public QObject {
    Q_OBJECT
  public:
    FacturePaiements(Scope scope, QString achatId, QWidget* page);

    // The payment card, the card asking to validate an electronic draft, or null.
    QWidget* carteReglement(const Facture& facture);
    // Null unless the purchase is validated.
    QWidget* cartePaiementsEnregistres(const Facture& facture);

    bool occupe(const QString& paiementId) const { return occupes_.value(paiementId, false); }

    QCoro::Task<> onEnregistrerPaiement(Facture facture,
                                        RecordPaiementMode mode = RecordPaiementMode::paiementFacture);
    QCoro::Task<> onProgrammer(Facture facture);
    QCoro::Task<> onPayerMaintenant(Facture facture);
    QCoro::Task<> openPayerMaintenant(Facture facture, std::optional<PaiementFournisseur> repris);
    void refuseVirementSurAvoir();
    // The menu entry of that value ("confirmer", "replanifier", "export", "annuler",
    // "contre-passer", "psp-reouvrir", "psp-abandonner") on one payment.
    void onPaiementMenuSelected(const Facture& facture, const PaiementFournisseur& paiement,
                                const QString& valeur);
    QCoro::Task<> onConfirmerPaiement(Facture facture, PaiementFournisseur paiement);
    QCoro::Task<> onReplanifierPaiement(PaiementFournisseur paiement);
    QCoro::Task<> onAnnulerPaiement(PaiementFournisseur paiement);
    QCoro::Task<> onContrePasserPaiement(PaiementFournisseur paiement);
    QCoro::Task<> onPspAbandonner(PaiementFournisseur paiement);
    QCoro::Task<> onPspReouvrir(PaiementFournisseur paiement);
    QCoro::Task<> onExportSepaPaiement(Facture facture, PaiementFournisseur paiement);

  private:
    using ErrorMapper = std::function<QString(const AppException&)>;

    QCoro::Task<> runPaiementAction(QString id, std::function<QCoro::Task<>()> call, QString description,
                                    QString titre, ErrorMapper errorMapper = {});
    void setOccupe(const QString& id, bool occupe);
    void recharger(const Facture& facture);
    bool manage() const;
    bool execute() const;

    Scope scope_;
    QString achatId_;
    QPointer<QWidget> page_;
    QHash<QString, bool> occupes_;
    QString typeCourant_;  // the kind of the purchase shown, for the lists' refresh
    QPointer<PaiementsEnregistresCard> enregistres_;
};

}  // namespace tavik::achats
