#pragma once

// The filing deadline of a VAT period: the card of the VAT return page (the stored date, how far
// it is, where it comes from, whether it was confirmed, the server's justification and
// disagreement, the actions and the milestones), the choice rows of the deadline sheet, and the
// sheet itself, which sends nothing: it closes with an EditeurEcheanceConfirmation.

#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

struct EditeurEcheanceConfirmation {
    EditeurDeadlineSource source = EditeurDeadlineSource::confirmeeEspacePro;
    std::optional<QDate> date;
    std::optional<QString> note;
};

class EditeurEcheanceCarte : public QWidget {
    Q_OBJECT
  public:
    // Without actions (the page is busy) both buttons are disabled.
    EditeurEcheanceCarte(const EditeurPeriodeTva& periode, const QDateTime& maintenant,
                         std::function<void()> confirmer, std::function<void()> corriger,
                         QWidget* parent = nullptr);

    QPushButton* boutonConfirmer() const { return confirmer_; }
    QPushButton* boutonCorriger() const { return corriger_; }

  private:
    QPushButton* confirmer_ = nullptr;
    QPushButton* corriger_;
};

// One choice of the deadline sheet: a radio mark, a semi-bold label and a description.
class EditeurOptionEcheance : public EditeurBlocSelectionnable {
    Q_OBJECT
  public:
    EditeurOptionEcheance(const QString& libelle, const QString& description, std::function<void()> onTap,
                          QWidget* parent = nullptr);
    void setSelectionnee(bool selectionnee);
    bool selectionnee() const { return selectionne(); }

  private:
    QLabel* radio_;
};

class EditeurEcheanceSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;

    EditeurEcheanceSheet(EditeurPeriodeTva periode, bool corriger, QWidget* parent = nullptr);

    bool modeCorrection() const { return corriger_; }
    QDate date() const { return date_; }
    void setDate(const QDate& date);
    EditeurOptionEcheance* optionConfirmer() const { return optionConfirmer_; }
    EditeurOptionEcheance* optionCorriger() const { return optionCorriger_; }
    QPushButton* boutonDate() const { return boutonDate_; }
    KitTextField* champNote() const { return note_; }
    TavikSheetFooter* footer() const { return footer_; }
    EditeurEcheanceConfirmation confirmation() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void setCorriger(bool corriger);
    void chooseDate();

    EditeurPeriodeTva periode_;
    bool corriger_;
    QDate date_;
    QWidget* corps_;
    EditeurOptionEcheance* optionConfirmer_;
    EditeurOptionEcheance* optionCorriger_;
    QPushButton* boutonDate_;
    KitTextField* note_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
