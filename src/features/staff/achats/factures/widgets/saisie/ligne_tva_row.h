#pragma once

// One VAT line of the entry form: "Ligne N", its nature and remove actions; the rate, the base and
// the VAT with its padlock; the note of an import line and the line's error.

#include "features/staff/achats/factures/models/achat_enums.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace tavik {
class IconButton;
}

namespace tavik::achats {

class ChampMontant;
class ChampSelecteurBoite;
class LigneTvaDraft;

class LigneTvaRow : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> chooseTaux;
        std::function<void(const QString&)> baseModifiee;
        std::function<void(const QString&)> tvaSaisie;
        std::function<void()> toggleLock;
        std::function<void()> chooseNature;
        std::function<void()> supprimer;
    };

    LigneTvaRow(Actions actions, QWidget* parent = nullptr);

    // Shows the line as it now is.
    void display(const LigneTvaDraft& ligne, int numero, const std::optional<QString>& erreur,
                 bool supprimable, bool enregistrementEnCours);

    ChampMontant* base() const { return base_; }
    ChampMontant* tva() const { return tva_; }
    ChampSelecteurBoite* taux() const { return taux_; }
    IconButton* cadenas() const { return cadenas_; }
    IconButton* suppression() const { return supprimer_; }
    QPushButton* nature() const { return nature_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    Actions actions_;
    bool enErreur_ = false;
    QLabel* titre_;
    QPushButton* nature_;
    IconButton* supprimer_;
    QBoxLayout* champs_;
    ChampSelecteurBoite* taux_;
    ChampMontant* base_;
    ChampMontant* tva_;
    IconButton* cadenas_;
    QLabel* note_;
    QLabel* erreur_;
};

// "Aucune TVA", "5,5 %", "20 % · Intracom.", or "Taux" without a rate.
QString libelleTauxLigne(AchatRegimeTva regime, const std::optional<QString>& taux);

}  // namespace tavik::achats
