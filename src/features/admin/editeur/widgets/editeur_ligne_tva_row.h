#pragma once

// The row of one VAT line of a purchase piece: rate, base and VAT fields with the padlock that
// makes the VAT follow base × rate, the regime and nature lists, the delete button, and under it
// the gap with the proposal (padlock open) and the notice that the user's confirmation of the
// line will lapse. The row edits the draft it is given (owned by the page) and reports every
// change it makes; on a desktop-wide window it stands on one line, else on two.

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::editeur {

class EditeurLigneTvaDraft;

class EditeurLigneTvaRow : public QWidget {
    Q_OBJECT
  public:
    EditeurLigneTvaRow(EditeurLigneTvaDraft* draft, std::function<void()> onChanged,
                       std::function<void()> onSupprimer, bool lectureSeule, bool large,
                       QWidget* parent = nullptr);

    QLineEdit* taux() const { return taux_; }
    QLineEdit* base() const { return base_; }
    QLineEdit* tva() const { return tva_; }
    QToolButton* cadenas() const { return cadenas_; }
    KitDropDown* regime() const { return regime_; }
    KitDropDown* nature() const { return nature_; }
    QLabel* ecart() const { return ecart_; }
    QLabel* chute() const { return chute_; }

  private:
    void apresChangement(bool tvaAuto);
    void majEtat();

    EditeurLigneTvaDraft* draft_;
    std::function<void()> onChanged_;
    bool lectureSeule_;
    QLineEdit* taux_;
    QLineEdit* base_;
    QLineEdit* tva_;
    QToolButton* cadenas_;
    KitDropDown* regime_;
    KitDropDown* nature_;
    QLabel* ecart_;
    QLabel* chute_;
};

}  // namespace tavik::editeur
