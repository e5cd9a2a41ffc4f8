#pragma once

// Records a settlement made outside the application: an invoice paid by the restaurant's own
// means, a credit note refunded by the supplier, or a credit note deducted from a later invoice
// (no money moves). Closes with true once recorded.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "features/staff/achats/factures/widgets/paiement/sur_paiement_banner.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik::achats {

class ChampDate;
class PaiementSheetCard;
class SurPaiementBanner;

enum class RecordPaiementMode { paiementFacture, remboursementAvoir, imputationAvoir };

class RecordPaiementSheet : public QWidget {
    Q_OBJECT
  public:
    RecordPaiementSheet(Scope scope, Facture facture, RecordPaiementMode mode, QWidget* parent = nullptr);

    const QString& idempotencyKey() const { return idempotencyKey_; }
    const QDateTime& datePaiement() const { return datePaiement_; }
    KitTextField* montant() const { return montant_; }
    ChampDate* date() const { return date_; }
    KitDropDown* moyen() const { return moyen_; }
    KitTextField* reference() const { return reference_; }
    KitTextField* notes() const { return notes_; }
    TavikSheetFooter* footer() const { return footer_; }
    SurPaiementBanner* banniere() const { return banniere_; }

    QCoro::Task<> pickDate();
    QCoro::Task<> onSubmit();

  private:
    bool estAvoir() const { return mode_ != RecordPaiementMode::paiementFacture; }
    void showHelp();
    void setEnvoi(bool enCours);

    Scope scope_;
    Facture facture_;
    RecordPaiementMode mode_;
    double restant_ = 0;
    double engage_ = 0;
    double engageable_ = 0;
    QDateTime datePaiement_;
    QString idempotencyKey_;
    QString selectedMoyen_;
    bool envoi_ = false;
    std::optional<SurPaiementDetails> surPaiement_;
    PaiementSheetCard* card_ = nullptr;
    KitTextField* montant_ = nullptr;
    QLabel* aide_ = nullptr;
    QPointer<SurPaiementBanner> banniere_;
    ChampDate* date_ = nullptr;
    KitDropDown* moyen_ = nullptr;
    KitTextField* reference_ = nullptr;
    KitTextField* notes_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

// Shows the sheet centred; true once the payment is recorded.
QCoro::Task<bool> showRecordPaiementSheet(QWidget* context, Scope scope, Facture facture,
                                          RecordPaiementMode mode);

}  // namespace tavik::achats
