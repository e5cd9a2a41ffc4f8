#pragma once

// Corrects what was copied wrongly from the document of a validated purchase piece: number,
// supplier, dates, currency and rate, proclaimed totals, nature and the two mentions, each VAT
// line's base and nature, each settlement's date, amount, means and reference. Only the facts that
// differ from the piece are sent, with the mandatory reason and an optional legal basis, as one
// audited correction; the attached file and the VAT of a line are never part of it. The opener's
// `soumettre` sends it; the sheet closes with the server's EditeurCorrectionResultat, or with
// nothing when the user gives up. A dismissal (Escape, a click outside, a drag down) asks first
// once something is entered, and is refused while the request runs.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_correction_input.h"
#include "features/admin/editeur/models/editeur_fournisseur.h"
#include "features/admin/editeur/models/editeur_qualification.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::editeur {

class EditeurBandeauErreur;
class EditeurLigneDate;
class EditeurSelecteur;
class EditeurSelecteurBaseJuridique;

class EditeurTranscriptionCorrectionSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 640;
    using Soumettre =
        std::function<QCoro::Task<EditeurCorrectionResultat>(EditeurCorrectionTranscriptionInput)>;
    using ChoisirFournisseur = std::function<QCoro::Task<std::optional<EditeurFournisseur>>()>;

    EditeurTranscriptionCorrectionSheet(EditeurAchat piece,
                                        std::optional<EditeurReferentielQualification> referentiel,
                                        Soumettre soumettre, std::optional<QString> nomFournisseur,
                                        ChoisirFournisseur chooseFournisseur, QWidget* parent = nullptr);

    // The typed amount when it changes the stored one: none for an emptied field and for the same
    // value written otherwise ("1 234,50" against "1234.5").
    static std::optional<QString> montantSiChange(const QString& saisie,
                                                  const std::optional<QString>& stocke);
    // Same calendar day, or both none.
    static bool memeJour(const std::optional<QDate>& a, const std::optional<QDate>& b);

    // The request as the entries stand: each fact only when it differs from the piece.
    EditeurCorrectionTranscriptionInput construire() const;
    // Some fact changes (the reason and the legal basis do not count).
    bool aUnDelta() const;
    // The user entered something that a dismissal would lose.
    bool saisieEnCours() const;
    bool enCours() const { return enCours_; }

    // Text fields by their server field name ("numero", "montant_ht_devise", "taux_change",
    // "montant_ht_eur", "montant_tva_eur", "montant_ttc_eur") and "motif" for the reason.
    KitTextField* champ(const QString& nom) const { return champs_.value(nom); }
    // Date rows by the piece's key ("date_facture", "date_reception", "date_fait_generateur",
    // "date_livraison", "date_import", "date_taux_change").
    EditeurLigneDate* ligneDate(const QString& cle) const { return dates_.value(cle); }
    QWidget* fournisseur() const { return fournisseur_; }
    QLabel* fournisseurNom() const { return fournisseurNom_; }
    EditeurSelecteur* devise() const { return devise_; }
    // The rate fields, shown for a currency other than the euro.
    QWidget* blocTaux() const { return blocTaux_; }
    EditeurSelecteur* sourceTaux() const { return sourceTaux_; }
    EditeurSelecteur* nature() const { return nature_; }
    ToggleSwitch* mentionOptionDebits() const { return mentionOptionDebits_; }
    ToggleSwitch* factureAcompte() const { return factureAcompte_; }
    // By position in the piece, from 0.
    KitTextField* baseLigne(int i) const { return lignes_.value(i).base; }
    EditeurSelecteur* natureLigne(int i) const { return lignes_.value(i).nature; }
    EditeurLigneDate* datePaiement(int i) const { return paiements_.value(i).date; }
    KitTextField* montantPaiement(int i) const { return paiements_.value(i).montant; }
    EditeurSelecteur* moyenPaiement(int i) const { return paiements_.value(i).moyen; }
    KitTextField* referencePaiement(int i) const { return paiements_.value(i).reference; }
    EditeurSelecteurBaseJuridique* baseJuridique() const { return baseJuridique_; }
    // The message of the notice above the footer, none while it is hidden.
    std::optional<QString> erreurGenerale() const { return erreurGenerale_; }
    EditeurBandeauErreur* bandeauErreur() const { return bandeau_; }
    TavikSheetFooter* footer() const { return footer_; }

    // As tall as the window lets a centred card be: the column scrolls within.
    QSize sizeHint() const override;
    int heightForWidth(int largeur) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct LigneSaisie {
        QString id;
        KitTextField* base = nullptr;
        EditeurSelecteur* nature = nullptr;
        std::optional<EditeurNatureAchat> natureChoisie;
    };
    struct PaiementSaisie {
        QString id;
        EditeurLigneDate* date = nullptr;
        KitTextField* montant = nullptr;
        EditeurSelecteur* moyen = nullptr;
        KitTextField* reference = nullptr;
        std::optional<EditeurMoyenPaiement> moyenChoisi;
    };

    void buildBlocks(QWidget* corps, QVBoxLayout* colonne);
    KitTextField* champTexte(QWidget* parent, const QString& libelle,
                             const std::optional<QString>& nomServeur, const QString& valeur, int limite = 0,
                             const std::optional<QString>& suffixe = std::nullopt);
    EditeurLigneDate* ligneDateSaisie(QWidget* parent, const QString& libelle, const QString& titrePicker,
                                      const std::optional<QDate>& date, bool effacable,
                                      const std::optional<QString>& aide = std::nullopt);
    void chooseDate(EditeurLigneDate* ligne, const QString& titrePicker);
    void chooseFournisseur();
    void apresChoix(bool effacerErreurGenerale);
    void majVue();
    void showGeneralError(const std::optional<QString>& message);
    void majErreursChamps();
    void setEnCours(bool enCours);
    void soumettre();
    void demandeFermeture();
    void confirmAbandon();

    EditeurAchat piece_;
    std::optional<EditeurReferentielQualification> referentiel_;
    Soumettre soumettre_;
    ChoisirFournisseur choisirFournisseur_;
    std::optional<QString> fournisseurId_;
    std::optional<QString> fournisseurNomChoisi_;
    QString deviseCode_;
    EditeurNatureAchat natureChoisie_;
    std::optional<EditeurSourceTauxChange> sourceChoisie_;
    bool enCours_ = false;
    bool abandonDemande_ = false;
    bool gardeInstallee_ = false;
    std::optional<QString> erreurGenerale_;
    QMap<QString, QString> erreursChamps_;

    QMap<QString, KitTextField*> champs_;
    // Each field that shows the server's error under its name ("lignes" names every line's base).
    QList<std::pair<QString, KitTextField*>> champsServeur_;
    QMap<QString, EditeurLigneDate*> dates_;
    QList<LigneSaisie> lignes_;
    QList<PaiementSaisie> paiements_;
    QWidget* fournisseur_ = nullptr;
    QLabel* fournisseurNom_ = nullptr;
    EditeurSelecteur* devise_ = nullptr;
    QWidget* blocTaux_ = nullptr;
    EditeurSelecteur* sourceTaux_ = nullptr;
    EditeurSelecteur* nature_ = nullptr;
    ToggleSwitch* mentionOptionDebits_ = nullptr;
    ToggleSwitch* factureAcompte_ = nullptr;
    EditeurSelecteurBaseJuridique* baseJuridique_ = nullptr;
    EditeurBandeauErreur* bandeau_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

}  // namespace tavik::editeur
