#pragma once

// Opens a regularisation: an amount a filed return missed or got wrong, caught up as a separate
// entry on a later open period; the period of origin is never recomputed. The VAT return page
// opens it by hand or from a late piece; the purchase detail page opens it in correction mode,
// after an audited correction, with the ways the server presented (none is taken by default).
// The sheet posts the regularisation itself and closes with the created EditeurRegularisation;
// client checks never reach the server, and a refusal maps to the fields it names.

#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/models/editeur_regularisation.h"
#include "platform/state/scope.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class KitForm;
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

class EditeurSelecteur;

// What a host gives the sheet; every field but `periodes` is optional.
struct EditeurRegularisationOuverture {
    QList<EditeurPeriodeTva> periodes;
    std::optional<EditeurPeriodeTva> periodeOrigine;
    std::optional<QString> achatId;
    std::optional<QString> montantInitial;
    std::optional<QDate> dateExigibiliteOrigine;
    std::optional<EditeurTypeRegularisation> typeInitial;
    std::optional<QString> periodeRattrapageId;
    std::optional<EditeurRegularisationCorrection> correction;
    std::optional<QString> baseHtInitiale;
};

class EditeurRegularisationSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 620;

    EditeurRegularisationSheet(Scope scope, EditeurRegularisationOuverture ouverture,
                               QWidget* parent = nullptr);

    // The catch-up periods offered, computed afresh.
    QList<EditeurPeriodeTva> candidates() const;
    std::optional<EditeurTypeRegularisation> typeChoisi() const { return type_; }
    std::optional<QString> periodeChoisie() const { return periodeRattrapage_; }
    bool occupe() const { return occupe_; }

    EditeurSelecteur* selecteurType() const { return typeListe_; }
    EditeurSelecteur* selecteurPeriode() const { return periode_; }
    EditeurSelecteur* selecteurMecanisme() const { return mecanisme_; }
    EditeurSelecteur* selecteurNature() const { return nature_; }
    KitTextField* champMontant() const;
    KitTextField* champNatureErreur() const;
    KitTextField* champNotes() const;
    KitTextField* champBase() const;
    KitTextField* champTaux() const;
    KitTextField* champCoefficient() const;
    QPushButton* boutonProposer() const { return proposer_; }
    QLabel* erreurFeuille() const { return erreur_; }
    TavikSheetFooter* footer() const { return footer_; }

    // As tall as its content at its width, within the window (the column scrolls).
    QSize sizeHint() const override;
    int heightForWidth(int largeur) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool modeCorrection() const { return ouverture_.correction.has_value(); }
    bool rejoueLOperation() const { return type_ == EditeurTypeRegularisation::autoliquidationOmise; }
    QWidget* blocOrigine(QWidget* parent);
    QWidget* voiesPresentees(QWidget* parent);
    QString texteVoies() const;
    QWidget* blocOperationRejouee(QWidget* parent);
    void chooseType(const QVariant& valeur);
    void majType();
    void proposerTva();
    void setOccupe(bool occupe);
    void enregistrer();

    Scope scope_;
    EditeurRegularisationOuverture ouverture_;
    std::optional<EditeurTypeRegularisation> type_;
    std::optional<QString> periodeRattrapage_;
    std::optional<EditeurMecanismeTva> mecanismeOrigine_;
    EditeurNatureAchat natureOrigine_ = EditeurNatureAchat::services;
    bool occupe_ = false;

    // The texts typed and the values picked, their checks and their messages, by the request's key.
    KitForm* form_;
    QWidget* corps_;
    EditeurSelecteur* typeListe_;
    QLabel* indicationType_;
    QLabel* explicationType_;
    QLabel* cadreObligatoire_;
    EditeurSelecteur* periode_ = nullptr;
    QWidget* operation_;
    EditeurSelecteur* mecanisme_;
    QLabel* explicationMecanisme_;
    EditeurSelecteur* nature_;
    QPushButton* proposer_;
    QLabel* erreur_;
    QWidget* erreurBoite_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
