#pragma once

// The restaurant's schedule of supplier payments: what is late, due within seven days and to
// confirm, a status filter, one row per payment with its actions, and the export of the selected
// scheduled transfers in one SEPA file.

#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitButton;
class LazyColumn;
}  // namespace tavik

namespace tavik::achats {

class EcheancierPaiementsPage : public QWidget {
    Q_OBJECT
  public:
    explicit EcheancierPaiementsPage(Scope scope, QWidget* parent = nullptr);

    const QSet<QString>& selection() const { return selection_; }
    bool exportEnCours() const { return exportEnCours_; }
    QList<PaiementFournisseur> paiementsCharges() const;

    QCoro::Task<> onExportGroupe();
    QCoro::Task<> onConfirmer(PaiementFournisseur paiement);
    QCoro::Task<> onAnnuler(PaiementFournisseur paiement);
    QCoro::Task<> onContrePasser(PaiementFournisseur paiement);
    QCoro::Task<> onReplanifier(PaiementFournisseur paiement);
    QCoro::Task<> onExportUnitaire(PaiementFournisseur paiement);
    QCoro::Task<> onPspReouvrir(PaiementFournisseur paiement);
    QCoro::Task<> onPspAbandonner(PaiementFournisseur paiement);

  private:
    using ErrorMapper = std::function<QString(const AppException&)>;

    void showState();
    void showHeader();
    void showCards();
    void showChips();
    void showList();
    QList<PaiementFournisseur> selectionnes() const;
    void invalidateList();
    // Runs one call with the payment marked busy; true when it succeeded and the page is shown.
    QCoro::Task<bool> runAction(QString id, std::function<QCoro::Task<>()> action, ErrorMapper frError);
    // Opens the file, else offers to save it; false when neither worked.
    QCoro::Task<bool> openPain001Bytes(QByteArray bytes);
    void setOccupe(const QString& id, bool occupe);

    Scope scope_;
    QString restoId_;
    AsyncValue<QList<PaiementFournisseur>> value_;
    QSet<QString> selection_;
    QHash<QString, bool> occupes_;
    bool exportEnCours_ = false;
    bool manage_ = true;
    bool execute_ = true;
    KitButton* export_ = nullptr;
    QWidget* cartes_ = nullptr;
    QList<QPushButton*> puces_;
    QVBoxLayout* listeHost_ = nullptr;
    QPointer<QWidget> listeContenu_;
    LazyColumn* colonne_ = nullptr;
};

}  // namespace tavik::achats
