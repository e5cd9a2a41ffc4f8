#pragma once

// Issuing a credit note on a sales invoice: what the invoice is worth and what remains creditable,
// the cases where nothing may be credited, the lines to cancel (twenty a page, chosen across pages)
// or a free amount, the reason, a last confirmation, then creation and issue in one go. Under the
// form, the invoice's credit notes, where a draft left by a failed issue can be issued or
// abandoned. `AvoirFactureBouton` opens the sheet from an invoice row.

#include "features/staff/clients_pro/avoirs/models/avoir_b2b.h"
#include "features/staff/clients_pro/avoirs/utils/avoir_regles.h"
#include "features/staff/clients_pro/models/facture_b2b.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::clients_pro {

class AvoirsFactureListe : public QWidget {
    Q_OBJECT
  public:
    AvoirsFactureListe(Scope scope, QString factureId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<AvoirB2B>>& value);

    Scope scope_;
    QString factureId_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};

// One credit note of the list; a draft has "Abandonner" and "Émettre".
class LigneAvoir : public QWidget {
    Q_OBJECT
  public:
    LigneAvoir(Scope scope, AvoirB2B avoir, QString factureId, QWidget* parent = nullptr);

  private:
    void emettre();
    void abandonner();
    void setOccupe(bool occupe);

    Scope scope_;
    AvoirB2B avoir_;
    QString factureId_;
    QPushButton* emettre_ = nullptr;
    QPushButton* abandonner_ = nullptr;
};

class EmettreAvoirSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr qsizetype kPageSize = 20;

    EmettreAvoirSheet(Scope scope, FactureB2B facture, QWidget* parent = nullptr);

    ModeAvoir mode() const { return mode_; }
    void setMode(ModeAvoir mode);
    // Ticks or unticks the line of that index, as a click on its box does.
    void choisirLigne(int index, bool choisie);
    const QSet<int>& lignesChoisies() const { return lignesChoisies_; }
    void pageSuivante();
    void pagePrecedente();
    QPlainTextEdit* motifField() const { return motif_; }
    QLineEdit* montantField() const { return montant_; }
    TavikSheetFooter* footer() const { return footer_; }
    // The total of the chosen lines as shown ("Montant de l'avoir").
    QString totalShown() const;

  private:
    QWidget* buildRecap();
    QWidget* buildModeSelector();
    QWidget* buildLignes();
    QWidget* buildMontant();
    void rebuildPage();
    void refreshTotals();
    void showErreurs();
    void confirmerPuisEmettre();
    void setEnvoi(bool enCours);

    Scope scope_;
    FactureB2B facture_;
    QList<AvoirLigneSource> lignes_;
    std::optional<QString> blocage_;
    ModeAvoir mode_ = ModeAvoir::lignes;
    QSet<int> lignesChoisies_;
    qsizetype debutPage_ = 0;
    bool envoiEnCours_ = false;
    std::optional<QString> erreurLignes_;
    std::optional<QString> erreurMontant_;
    std::optional<QString> erreurMotif_;

    QAbstractButton* close_ = nullptr;
    QList<QPushButton*> modeButtons_;
    QWidget* lignesPart_ = nullptr;
    QWidget* montantPart_ = nullptr;
    QVBoxLayout* pageRows_ = nullptr;
    QWidget* pageContent_ = nullptr;
    QList<QCheckBox*> pageBoxes_;
    QLabel* compte_ = nullptr;
    QLabel* total_ = nullptr;
    QWidget* lignesFrame_ = nullptr;
    QLabel* erreurLignesLabel_ = nullptr;
    QLineEdit* montant_ = nullptr;
    QLabel* erreurMontantLabel_ = nullptr;
    QPlainTextEdit* motif_ = nullptr;
    QLabel* erreurMotifLabel_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

QCoro::Task<> showEmettreAvoirSheet(QWidget* context, Scope scope, FactureB2B facture);

// The credit note button of an invoice row, or an empty space of its width.
class AvoirFactureBouton : public QWidget {
    Q_OBJECT
  public:
    AvoirFactureBouton(Scope scope, FactureB2B facture, QWidget* parent = nullptr);

    // Null when the user may not issue a credit note on this invoice.
    QAbstractButton* button() const { return button_; }

  private:
    QAbstractButton* button_ = nullptr;
};

}  // namespace tavik::clients_pro
