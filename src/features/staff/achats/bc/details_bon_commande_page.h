#pragma once

// One purchase order: the hero with its dates and status, the actions its status allows with the
// e-mail sending banner, the stock entries recorded against it, its lines with what is left to
// receive, and the supplier's bank details captured when it was sent.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/receptions_core/models/reception.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;
class QLabel;

namespace tavik {
class MasonryLayout;
}

namespace tavik::achats {

class DetailsBonCommandePage : public QWidget {
    Q_OBJECT
  public:
    DetailsBonCommandePage(Scope scope, QString bonCommandeId, QWidget* parent = nullptr);

    const QString& bonCommandeId() const { return id_; }

  private:
    void showOrder(const AsyncValue<BonCommande>& value);
    void showReceptions();
    void render(const BonCommande& bon);
    void fill(QVBoxLayout* holder, QWidget* content);
    QWidget* buildCardHero(const BonCommande& bon);
    QWidget* buildHeroStats(const BonCommande& bon);
    QWidget* buildCardActions(const BonCommande& bon);
    QWidget* buildBandeauEnvoi(const BonCommande& bon, QWidget* parent);
    QWidget* buildCardLignes(const BonCommande& bon);
    QWidget* buildCardReceptions(const BonCommande& bon);
    QWidget* buildCardCoordonnees(const BonCommande& bon);
    void relayout();

    void onDownloadPdf();
    void onSendEmail(const BonCommande& bon);
    void onCloturerReliquat();
    void onCancel();
    void onDelete();
    void reloadAll();
    void refreshActions();

    Scope scope_;
    QString id_;
    QLabel* titre_ = nullptr;
    KitPageStates* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* error_ = nullptr;
    QWidget* content_ = nullptr;
    MasonryLayout* grid_ = nullptr;
    QVBoxLayout* hero_ = nullptr;
    QVBoxLayout* actions_ = nullptr;
    QVBoxLayout* receptions_ = nullptr;
    QVBoxLayout* lignes_ = nullptr;
    QVBoxLayout* coordonnees_ = nullptr;
    QVBoxLayout* receptionsList_ = nullptr;
    std::optional<BonCommande> shown_;
    QString receptionsShown_;
    bool listeningReceptions_ = false;

    bool downloading_ = false;
    bool sending_ = false;
    bool cancelling_ = false;
    bool deleting_ = false;
    bool closingRemainder_ = false;
    bool ibanShown_ = false;
    bool bicShown_ = false;
    bool detailTechniqueOpen_ = false;
};

}  // namespace tavik::achats
