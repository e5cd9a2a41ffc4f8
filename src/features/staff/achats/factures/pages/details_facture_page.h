#pragma once

// One purchase (supplier invoice or credit note): a header band, the duplicate warning, and the
// cards grid (summary, declared VAT, the electronic piece, payments, actions of a draft, product
// lines, documents).

#include "features/staff/achats/factures/models/facture.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavik {
class ElidedLabel;
class MasonryLayout;
class Spinner;
}  // namespace tavik

namespace tavik::achats {

class DoublonBandeau;
class FacturePaiements;
class FactureDocumentsCard;
class PieceElectroniqueTuile;

class DetailsFacturePage : public QWidget {
    Q_OBJECT
  public:
    DetailsFacturePage(Scope scope, QString id, QWidget* parent = nullptr);

    bool validationEnCours() const { return validationEnCours_; }
    bool suppressionEnCours() const { return suppressionEnCours_; }
    FacturePaiements* paiements() const { return paiements_; }

    QCoro::Task<> confirmValider(Facture facture);
    QCoro::Task<> confirmSupprimer(Facture facture);
    QCoro::Task<> openModification(Facture facture);

  private:
    void showState(const AsyncValue<Facture>& value);
    void showContent(QWidget* content);
    void showBanner(const Facture* facture);
    QWidget* buildContent(const Facture& facture);
    QWidget* buildCardActions(const Facture& facture);
    void refreshActions();
    void eteindreBadgeNouvelle(const Facture& facture);
    void invalidateListes(const std::optional<Facture>& facture);
    QCoro::Task<> onValiderFacture(Facture facture);
    QCoro::Task<> onSupprimerFacture(Facture facture);

    Scope scope_;
    QString id_;
    QLabel* kicker_ = nullptr;
    ElidedLabel* titre_ = nullptr;
    QVBoxLayout* bandeauHost_ = nullptr;
    QVBoxLayout* contentHost_ = nullptr;
    QWidget* content_ = nullptr;
    MasonryLayout* masonry_ = nullptr;
    QPointer<DoublonBandeau> bandeau_;
    QPointer<FactureDocumentsCard> documents_;
    QPointer<PieceElectroniqueTuile> tuile_;
    FacturePaiements* paiements_ = nullptr;  // the payment cards and their actions
    QPointer<QWidget> validateRow_;
    QPointer<QWidget> deleteRow_;
    QPointer<Spinner> validateSpinner_;
    QPointer<Spinner> deleteSpinner_;
    std::optional<Facture> shown_;
    bool validationEnCours_ = false;
    bool suppressionEnCours_ = false;
    bool nouvelleTraitee_ = false;
    int bandeConstruite_ = -1;  // the width band the shown cards were built for
};

}  // namespace tavik::achats
