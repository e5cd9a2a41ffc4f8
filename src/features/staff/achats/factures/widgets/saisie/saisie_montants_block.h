#pragma once

// The "Montants" block of the entry form: the HT (following the bases, or typed, with its way
// back to the sum), the TTC, their errors, and the warning where bases, VAT and TTC disagree.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class KitNotice;
}

namespace tavik::achats {

class ChampMontant;
class NouvelleFactureDraft;

class SaisieMontantsBlock : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void(const QString&)> htEdited;
        std::function<void()> resetHt;
        std::function<void(const QString&)> ttcEdited;
    };

    SaisieMontantsBlock(bool avoir, Actions actions, QWidget* parent = nullptr);

    // Whether the fields can be typed in.
    void display(const NouvelleFactureDraft& draft, bool enregistrementEnCours);
    // The message under the HT and under the TTC, none to clear it.
    void setErreurHt(const std::optional<QString>& erreur);
    void setErreurTtc(const std::optional<QString>& erreur);
    // The amounts, the HT's help and the warning, as the draft now gives them.
    void displayMontants(const NouvelleFactureDraft& draft, bool enregistrementEnCours);

    ChampMontant* ht() const { return ht_; }
    ChampMontant* ttc() const { return ttc_; }
    // Each amount with its caption, help and message.
    QWidget* colonneHt() const { return colonneHt_; }
    QLabel* erreurHt() const { return htErreur_; }
    QLabel* erreurTtc() const { return ttcErreur_; }
    QWidget* colonneTtc() const { return colonneTtc_; }

  private:
    Actions actions_;
    QWidget* colonneHt_ = nullptr;
    QWidget* colonneTtc_ = nullptr;
    ChampMontant* ht_ = nullptr;
    QLabel* htAide_ = nullptr;
    QLabel* htErreur_ = nullptr;
    QPushButton* htReset_ = nullptr;
    ChampMontant* ttc_ = nullptr;
    QLabel* ttcErreur_ = nullptr;
    KitNotice* bandeauCoherence_ = nullptr;
};

}  // namespace tavik::achats
