#pragma once

// The "Montants" block of the entry form: the HT (following the bases, or typed, with its way
// back to the sum), the TTC, their errors, and the warning where bases, VAT and TTC disagree.

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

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

    // The fields' errors and whether they can be typed in.
    void display(const NouvelleFactureDraft& draft, const QHash<QString, QString>& erreurs,
                 bool enregistrementEnCours);
    // The amounts, the HT's help and the warning, as the draft now gives them.
    void displayMontants(const NouvelleFactureDraft& draft, bool enregistrementEnCours);

    ChampMontant* ht() const { return ht_; }
    ChampMontant* ttc() const { return ttc_; }

  private:
    Actions actions_;
    ChampMontant* ht_ = nullptr;
    QLabel* htAide_ = nullptr;
    QLabel* htErreur_ = nullptr;
    QPushButton* htReset_ = nullptr;
    ChampMontant* ttc_ = nullptr;
    QLabel* ttcErreur_ = nullptr;
    KitNotice* bandeauCoherence_ = nullptr;
};

}  // namespace tavik::achats
