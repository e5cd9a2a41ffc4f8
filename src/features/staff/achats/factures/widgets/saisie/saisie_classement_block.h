#pragma once

// The "Classement" block of the entry form: the purchase order and the category, the status the
// piece is saved with, and the error that stopped the last save.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavik {
class KitNotice;
}

namespace tavik::achats {

class ChampSelecteur;
class NouvelleFactureDraft;

class SaisieClassementBlock : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> chooseBonCommande;
        std::function<void()> chooseCategorie;
    };

    SaisieClassementBlock(bool avoir, bool edition, Actions actions, QWidget* parent = nullptr);

    void display(const NouvelleFactureDraft& draft, const std::optional<QString>& erreurGlobale,
                 bool enregistrementEnCours);

  private:
    Actions actions_;
    ChampSelecteur* champBonCommande_ = nullptr;
    ChampSelecteur* champCategorie_ = nullptr;
    KitNotice* bandeauErreur_ = nullptr;
};

}  // namespace tavik::achats
