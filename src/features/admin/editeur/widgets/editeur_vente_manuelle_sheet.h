#pragma once

// Records a sale the publisher collected outside the Stripe subscription feed, or corrects one:
// collection date (it decides the VAT period), invoice date and number, label, credit-note box,
// client, country, VAT number, mechanism (with what it means), base, rate, VAT amount (proposed
// from base and rate on demand, never recomputed), currency (amounts are taken as typed), notes.
// Checks the label, the base and the VAT amount before sending; a refusal keeps the entries with
// the server's messages. Closes with the server's EditeurVenteManuelleDetail.

#include "features/admin/editeur/models/editeur_vente_manuelle.h"
#include "platform/state/scope.h"

#include <QMap>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavik {
class KitForm;
class KitTextField;
class IconButton;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

class EditeurBandeauErreur;
class EditeurEncadre;
class EditeurListeChoix;
class EditeurSelecteur;

class EditeurVenteManuelleSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 620;
    static constexpr int kHauteurMax = 760;

    EditeurVenteManuelleSheet(Scope scope, std::optional<EditeurVenteManuelle> vente,
                              QWidget* parent = nullptr);

    KitTextField* champ(const QString& cle) const;
    EditeurSelecteur* selecteurPays() const { return pays_; }
    EditeurSelecteur* selecteurDevise() const { return devise_; }
    EditeurListeChoix* choixMecanisme() const { return mecanisme_; }
    QCheckBox* caseAvoir() const { return avoir_; }
    QPushButton* boutonProposer() const { return proposer_; }
    QPushButton* boutonEncaissement() const { return dateEncaissementBouton_; }
    EditeurEncadre* alerteDevise() const { return alerteDevise_; }
    EditeurBandeauErreur* bandeau() const { return bandeau_; }
    TavikSheetFooter* footer() const { return footer_; }
    bool enregistrement() const { return enregistrement_; }

    // The country codes offered, the current one first when it is not in the list.
    static QStringList optionsPays(const QString& courant);

    QSize sizeHint() const override;
    int heightForWidth(int largeur) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool estEdition() const { return vente_.has_value(); }
    void chooseDate(const QString& titre, std::optional<QDate> courante, bool encaissement);
    void majDates();
    void majMecanisme();
    void majDevise();
    void proposerTva();
    void setEnregistrement(bool enCours);
    void enregistrer();

    Scope scope_;
    std::optional<EditeurVenteManuelle> vente_;
    QDate dateEncaissement_;
    std::optional<QDate> dateFacture_;
    QString paysCode_;
    QString deviseCode_;
    EditeurMecanismeVente mecanismeValeur_ = EditeurMecanismeVente::venteFrance;
    bool enregistrement_ = false;

    // The texts typed and the values picked, their checks and their messages, by the request's key.
    KitForm* form_;
    QPushButton* dateEncaissementBouton_;
    QPushButton* dateFactureBouton_;
    IconButton* effacerFacture_;
    QCheckBox* avoir_;
    EditeurSelecteur* pays_;
    EditeurListeChoix* mecanisme_;
    QLabel* explication_;
    EditeurSelecteur* devise_;
    QPushButton* proposer_;
    EditeurEncadre* alerteDevise_;
    EditeurBandeauErreur* bandeau_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
