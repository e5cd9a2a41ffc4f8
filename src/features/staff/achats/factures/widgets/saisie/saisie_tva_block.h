#pragma once

// The "TVA" block of the entry form: a credit note's mention "net of tax", the switch of a piece
// with VAT, the VAT lines with their total, and how a credit note hands its VAT back.

#include "features/staff/achats/factures/models/achat_enums.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitNotice;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::achats {

class LigneTvaDraft;
class LigneTvaRow;
class NouvelleFactureDraft;

class SaisieTvaBlock : public QWidget {
    Q_OBJECT
  public:
    using LigneAction = std::function<void(const std::shared_ptr<LigneTvaDraft>&)>;
    using LigneTexteAction = std::function<void(const std::shared_ptr<LigneTvaDraft>&, const QString&)>;
    struct Actions {
        std::function<void(bool)> toggleNetDeTaxe;
        std::function<void(bool)> setTvaApplicable;
        std::function<void()> addLigne;
        std::function<void(const std::optional<AchatTvaReversementMode>&)> chooseReversementMode;
        // A line's row: called only while its line still exists.
        LigneAction chooseTaux;
        LigneTexteAction baseEdited;
        LigneTexteAction tvaEdited;
        LigneAction toggleLock;
        LigneAction chooseNature;
        LigneAction removeLigne;
    };

    SaisieTvaBlock(bool avoir, Actions actions, QWidget* parent = nullptr);

    // The switches, the lines (a row for each, in their order) and the credit note's options.
    void display(const NouvelleFactureDraft& draft, const QHash<QString, QString>& erreurs,
                 bool enregistrementEnCours);
    void displayTotal(const NouvelleFactureDraft& draft);

    LigneTvaRow* ligneRow(const QString& id) const { return rows_.value(id); }

  private:
    void displayLignes(const NouvelleFactureDraft& draft, const QHash<QString, QString>& erreurs,
                       bool enregistrementEnCours);

    Actions actions_;
    bool avoir_ = false;
    QWidget* blocNetDeTaxe_ = nullptr;
    ToggleSwitch* netDeTaxeSwitch_ = nullptr;
    QLabel* netDeTaxeSousTitre_ = nullptr;
    KitNotice* bandeauNetDeTaxe_ = nullptr;
    QWidget* blocTvaApplicable_ = nullptr;
    ToggleSwitch* tvaApplicableSwitch_ = nullptr;
    QLabel* tvaApplicableSousTitre_ = nullptr;
    QWidget* blocLignes_ = nullptr;
    QVBoxLayout* lignesHote_ = nullptr;
    QHash<QString, LigneTvaRow*> rows_;
    QPushButton* ajouterTva_ = nullptr;
    QLabel* totalTva_ = nullptr;
    QList<QPushButton*> optionsReversement_;
};

}  // namespace tavik::achats
