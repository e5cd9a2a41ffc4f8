#pragma once

// Records one settlement of a purchase piece: the collection date, the amount (proposed from what
// is still due), the means, a reference and notes. An empty, zero or negative amount is refused
// under the form; more than what is due only warns. Closes with the EditeurPaiementInput.

#include "features/admin/editeur/models/editeur_achats_requetes.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavik {
class KitForm;
class KitTextField;
class KitDropDown;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::editeur {

class EditeurLigneDate;

class EditeurPaiementSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 520;

    EditeurPaiementSheet(QString resteDu, std::optional<EditeurMoyenPaiement> moyenParDefaut,
                         QDate aujourdhui, QWidget* parent = nullptr);

    QLineEdit* montant() const;
    KitDropDown* moyen() const { return moyen_; }
    QLineEdit* reference() const;
    QPlainTextEdit* notes() const;
    EditeurLigneDate* date() const { return date_; }
    QLabel* depassement() const { return depassement_; }
    QLabel* erreur() const { return erreur_; }
    TavikSheetFooter* footer() const { return footer_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void valider();
    void chooseDate();
    void majDate();
    void majDepassement();

    QString resteDu_;
    QDate date_jour_;
    // The amount, the reference and the notes, the amount's check and its message in the note
    // under the form.
    KitForm* form_;
    KitTextField* montant_;
    KitDropDown* moyen_;
    EditeurLigneDate* date_;
    QLabel* depassement_;
    QLabel* erreur_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
