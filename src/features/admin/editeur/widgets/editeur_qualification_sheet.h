#pragma once

// Decides the VAT treatment of one line of a purchase piece: what the engine retained, then the
// service category, the exemption with its motive and written justification, and the line's own
// mechanism. Categories, motives and legal references come only from the server's referential.
//
// Two modes, told apart by the correction context:
// - Without it (a draft piece's line), nothing is sent from here: "Enregistrer sans confirmer"
//   closes the sheet with the EditeurLigneQualificationInput of what changed, so that the engine
//   requalifies the line; "Je confirme ce traitement" with the user's confirmation. The opener
//   sends it.
// - With it (a line of a validated piece), the sheet also corrects the line's reverse-charge
//   treatment (regime, rate, VAT amount) and two flags of the piece, asks for the motive and the
//   legal basis, sends the EditeurCorrectionQualificationInput through the context itself and
//   closes with the server's EditeurCorrectionResultat. While it runs the sheet cannot be left.
// The modal hands back whatever value its content closes with, so each mode closes with its own
// type and the opener awaits that type: showTavikModal<EditeurLigneQualificationInput> without a
// context, showTavikModal<EditeurCorrectionResultat> with one.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_correction_input.h"
#include "features/admin/editeur/models/editeur_qualification.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitTextField;
class KitDropDown;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::editeur {

class EditeurSelecteur;
class EditeurSelecteurBaseJuridique;

class EditeurQualificationSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;

    EditeurQualificationSheet(int numero, EditeurAchatLigneTva ligne,
                              std::optional<EditeurMecanismeTva> mecanismePiece,
                              std::optional<EditeurReferentielQualification> referentiel,
                              std::optional<EditeurCorrectionContexte> contexteCorrection = std::nullopt,
                              QWidget* parent = nullptr);

    bool enCorrection() const { return contexte_.has_value(); }
    // The change as it would be sent.
    EditeurLigneQualificationInput delta(bool confirme) const;
    // The correction as it would be sent (correction mode).
    EditeurCorrectionQualificationInput correction(bool confirme) const;
    // None when the removal is on, else the chosen mechanism (the line's until one is chosen).
    std::optional<EditeurMecanismeTva> mecanismeRetenu() const;
    bool enCours() const { return enCours_; }

    KitDropDown* categorie() const { return categorie_; }
    QCheckBox* exoneration() const { return exonere_; }
    KitDropDown* motif() const { return motif_; }
    QPlainTextEdit* justification() const { return justification_; }
    KitDropDown* mecanisme() const { return mecanisme_; }
    QPushButton* sansConfirmer() const { return sansConfirmer_; }
    QLabel* erreur() const { return erreur_; }
    TavikSheetFooter* footer() const { return footer_; }
    // Correction mode only (null otherwise; the reverse-charge ones also off a reverse-charge line).
    QWidget* blocAutoliquide() const { return blocAutoliquide_; }
    EditeurSelecteur* regime() const { return regime_; }
    KitTextField* taux() const { return taux_; }
    KitTextField* tva() const { return tva_; }
    ToggleSwitch* serviceTaxableEnFrance() const { return serviceFrance_; }
    ToggleSwitch* immobilisationEstUnService() const { return immobilisation_; }
    KitTextField* motifCorrection() const { return motifCorrection_; }
    EditeurSelecteurBaseJuridique* baseJuridique() const { return baseJuridique_; }

    QSize sizeHint() const override;
    int heightForWidth(int largeur) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void send(bool confirme);
    void buildCorrectionSection(QWidget* corps, QVBoxLayout* colonne);
    void submitCorrection(bool confirme);
    void setEnCours(bool enCours);
    void majVue();
    bool motifsDisponibles() const;
    bool categoriesDisponibles() const;

    int numero_;
    EditeurAchatLigneTva ligne_;
    std::optional<EditeurReferentielQualification> referentiel_;
    std::optional<QString> categorieChoisie_;
    bool exonereChoisi_;
    std::optional<QString> motifChoisi_;
    std::optional<EditeurMecanismeTva> mecanismeChoisi_;
    bool retraitMecanisme_ = false;
    std::optional<EditeurCorrectionContexte> contexte_;
    std::optional<EditeurRegimeLigneTva> regimeChoisi_;
    bool enCours_ = false;
    KitDropDown* categorie_ = nullptr;
    QLabel* categorieDetail_ = nullptr;
    QCheckBox* exonere_;
    QWidget* motifBoite_ = nullptr;
    KitDropDown* motif_ = nullptr;
    QLabel* motifDetail_ = nullptr;
    QWidget* justificationBoite_ = nullptr;
    QPlainTextEdit* justification_ = nullptr;
    KitDropDown* mecanisme_;
    QLabel* mecanismeDetail_;
    QLabel* sansEffet_;
    QLabel* erreur_;
    QPushButton* sansConfirmer_;
    TavikSheetFooter* footer_;
    QWidget* blocAutoliquide_ = nullptr;
    EditeurSelecteur* regime_ = nullptr;
    KitTextField* taux_ = nullptr;
    KitTextField* tva_ = nullptr;
    ToggleSwitch* serviceFrance_ = nullptr;
    ToggleSwitch* immobilisation_ = nullptr;
    KitTextField* motifCorrection_ = nullptr;
    EditeurSelecteurBaseJuridique* baseJuridique_ = nullptr;
};

}  // namespace tavik::editeur
