#pragma once

// The piece's block of the entry form: the supplier, the number, the invoice a credit note
// corrects, the dates and the VAT period with the way back to the month it follows.

#include "features/staff/achats/factures/models/achat_enums.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tavik::achats {

class ChampSelecteur;
class NouvelleFactureDraft;

class SaisiePieceBlock : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> chooseFournisseur;
        std::function<void(const QString&)> numeroEdited;
        std::function<void()> chooseFactureOrigine;
        std::function<void(bool emission)> chooseDate;
        std::function<void()> choosePeriodeTva;
        std::function<void()> resetPeriodeTva;
    };

    SaisiePieceBlock(AchatDocumentKind kind, bool edition, Actions actions, QWidget* parent = nullptr);

    void display(const NouvelleFactureDraft& draft, bool enregistrementEnCours);

    QLineEdit* numero() const { return numero_; }
    // The selectors whose errors the form shows (no due date on a credit note).
    ChampSelecteur* fournisseur() const { return champFournisseur_; }
    ChampSelecteur* dateEmission() const { return champDateEmission_; }
    ChampSelecteur* dateEcheance() const { return champDateEcheance_; }

  private:
    Actions actions_;
    bool edition_ = false;
    ChampSelecteur* champFournisseur_ = nullptr;
    QLineEdit* numero_ = nullptr;
    ChampSelecteur* champOrigine_ = nullptr;
    ChampSelecteur* champDateEmission_ = nullptr;
    ChampSelecteur* champDateEcheance_ = nullptr;
    ChampSelecteur* champPeriode_ = nullptr;
    QWidget* periodeManuelle_ = nullptr;
};

}  // namespace tavik::achats
