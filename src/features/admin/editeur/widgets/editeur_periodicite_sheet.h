#pragma once

// Declares a new filing periodicity: its frequency (quarterly by default), its effective date
// (today by default, picked within five years either side) and an optional motive. Sends nothing
// itself: closes with an EditeurPeriodiciteSaisie, or with nothing when cancelled.

#include "features/admin/editeur/models/editeur_parametres_fiscaux.h"
#include "platform/state/scope.h"

#include <QWidget>

class QPushButton;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

class EditeurSelecteur;

class EditeurPeriodiciteSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;

    explicit EditeurPeriodiciteSheet(QDate aujourdhui, QWidget* parent = nullptr);

    EditeurSelecteur* selecteurFrequence() const { return frequence_; }
    QPushButton* boutonDate() const { return boutonDate_; }
    KitTextField* champMotif() const { return motif_; }
    TavikSheetFooter* footer() const { return footer_; }
    QDate dateEffet() const { return dateEffet_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void chooseDate();
    void majDate();

    EditeurFrequenceTva choix_ = EditeurFrequenceTva::trimestrielle;
    QDate dateEffet_;
    EditeurSelecteur* frequence_;
    QPushButton* boutonDate_;
    KitTextField* motif_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
