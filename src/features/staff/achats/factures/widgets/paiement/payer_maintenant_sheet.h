#pragma once

// Pays one invoice's supplier now by bank transfer: through the restaurant's payment provider (the
// bank's consent page opened in the browser, then the payment read every 3 s until the bank has
// executed it or asks for a confirmation), or with a SEPA credit-transfer file to import into the
// bank. Acts on a new payment, or takes up the scheduled one it is given.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "features/staff/achats/factures/widgets/paiement/sur_paiement_banner.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class AppException;
class KitButton;
class Timer;
}  // namespace tavik

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik::achats {

class PaiementSheetCard;
class SurPaiementBanner;

enum class PayerMaintenantResult {
    railInitiated,
    generated,
    createdExportFailed,
    reprendreProgramme,
    swapToExterne
};

class PayerMaintenantSheet : public QWidget {
    Q_OBJECT
  public:
    PayerMaintenantSheet(Scope scope, Facture facture, std::optional<PaiementFournisseur> paiementRepris,
                         QWidget* parent = nullptr);
    ~PayerMaintenantSheet() override;

    const QString& idempotencyKey() const { return idempotencyKey_; }
    const std::optional<QString>& paiementId() const { return paiementId_; }
    bool enAttente() const { return enAttente_; }
    const std::optional<QString>& motifEchec() const { return motifEchec_; }
    bool railOffert() const;
    KitTextField* montant() const { return montant_; }
    SurPaiementBanner* banniere() const { return banniere_; }

    QCoro::Task<> onPayerVirement();
    QCoro::Task<> onGenerer();
    QCoro::Task<> onReouvrir();
    QCoro::Task<> onRetryInitier();
    void onFermerAttente();

  private:
    void showState();
    void showForm();
    void showWaiting();
    void showBlocked(bool sansFournisseur);
    void showHelp();
    void fermer(std::optional<PayerMaintenantResult> result);
    bool busy() const { return generationEnCours_ || virementEnCours_; }
    // The payment to pay now: the one taken up, or a new one scheduled for `montant`. None when
    // the server refused it (the sheet says why; `origine` names the step in the log) or when the
    // sheet closed meanwhile.
    QCoro::Task<std::optional<QString>> paiementAPayer(double montant, const char* origine);
    QCoro::Task<bool> initierEtOuvrir(QString id);
    void startPolling();
    QCoro::Task<> pollStatut();
    void reportPlanifierError(const AppException& error);
    // The checks before a planning: the amount and the restaurant; none when refused.
    std::optional<double> montantValide();

    Scope scope_;
    Facture facture_;
    std::optional<PaiementFournisseur> paiementRepris_;
    QString restoId_;
    QString idempotencyKey_;
    double engageable_ = 0;
    bool generationEnCours_ = false;
    bool virementEnCours_ = false;
    bool enAttente_ = false;
    std::optional<QString> paiementId_;
    Timer* pollTimer_ = nullptr;
    bool pollEnVol_ = false;
    std::optional<QString> motifEchec_;
    std::optional<QString> codeEchec_;
    bool relanceEnCours_ = false;
    std::optional<SurPaiementDetails> surPaiement_;
    AsyncValue<Fournisseur> fournisseur_;
    std::optional<VirementCapabilities> capacites_;

    PaiementSheetCard* card_ = nullptr;
    QWidget* chargement_ = nullptr;
    QWidget* erreurFournisseur_ = nullptr;
    QPointer<QWidget> bloque_;
    QPointer<QWidget> attente_;
    QWidget* form_ = nullptr;
    QLabel* beneficiaire_ = nullptr;
    QLabel* iban_ = nullptr;
    QLabel* bic_ = nullptr;
    KitTextField* montant_ = nullptr;
    QLabel* aide_ = nullptr;
    QPointer<SurPaiementBanner> banniere_;
    KitTextField* reference_ = nullptr;
    KitTextField* notes_ = nullptr;
    QWidget* boutonsFichier_ = nullptr;
    QWidget* boutonsRail_ = nullptr;
    KitButton* generer_ = nullptr;
    QPushButton* annulerFichier_ = nullptr;
    KitButton* payer_ = nullptr;
    KitButton* telecharger_ = nullptr;
    QPushButton* annulerRail_ = nullptr;
    QLabel* plafond_ = nullptr;
};

QCoro::Task<std::optional<PayerMaintenantResult>> showPayerMaintenantSheet(
    QWidget* context, Scope scope, Facture facture, std::optional<PaiementFournisseur> paiementRepris);

}  // namespace tavik::achats
