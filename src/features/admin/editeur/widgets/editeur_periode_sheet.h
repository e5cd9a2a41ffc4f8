#pragma once

// Creates a VAT period or corrects the bounds, periodicity and notes of one. Bounds are typed
// as the tax file has them: a partial period is a normal case. On creation the deadline read in
// the tax account may be given; on correction it is never sent (the deadline card confirms it).
// Closes with the period the server sent back.

#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "platform/state/scope.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavik {
class KitForm;
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

class EditeurBandeauErreur;
class EditeurSelecteur;

class EditeurPeriodeSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;

    EditeurPeriodeSheet(Scope scope, std::optional<EditeurPeriodeTva> periode, QWidget* parent = nullptr);

    // The bounds as a range picker would give them (tests and the picker share this).
    void setBornes(const QDate& debut, const QDate& fin);
    void setEcheance(const QDate& date);

    QPushButton* boutonBornes() const { return bornes_; }
    QLabel* erreurBornes() const { return erreurBornes_; }
    QWidget* avisReconfirmation() const { return avis_; }
    QCheckBox* caseEcheance() const { return caseEcheance_; }
    QPushButton* boutonEcheance() const { return echeance_; }
    EditeurSelecteur* selecteurFrequence() const { return frequence_; }
    KitTextField* champNotes() const;
    EditeurBandeauErreur* erreurEnregistrement() const { return erreur_; }
    TavikSheetFooter* footer() const { return footer_; }
    bool enregistrementEnCours() const { return enregistrement_; }

    // As tall as its content at its width, within the window (the column scrolls).
    QSize sizeHint() const override;
    int heightForWidth(int largeur) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool bornesChangees() const;
    void majVue();
    void chooseBornes();
    void chooseEcheance();
    void setEnregistrement(bool enCours);
    void enregistrer();

    Scope scope_;
    std::optional<EditeurPeriodeTva> periode_;
    EditeurFrequenceTva frequenceChoisie_;
    std::optional<QDate> debut_;
    std::optional<QDate> fin_;
    bool saisirEcheance_ = false;
    std::optional<QDate> dateEcheance_;
    bool enregistrement_ = false;
    QWidget* corps_;
    EditeurSelecteur* frequence_;
    QPushButton* bornes_;
    QLabel* erreurBornes_;
    QWidget* avis_ = nullptr;
    QCheckBox* caseEcheance_ = nullptr;
    QPushButton* echeance_ = nullptr;
    // The bounds and the notes, the bounds' check and the messages under each.
    KitForm* form_;
    EditeurBandeauErreur* erreur_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
