#pragma once

// One purchase piece of the publisher's books beside its justificatif: the server's fiscal
// treatment, then the identity, dates, VAT mechanism, currency, VAT lines with their
// qualification, claimed totals, deduction coefficients, settlements and notes. A draft is edited
// here and saved in one request, validated (past a duplicate number once the user confirmed),
// deleted or recalculated; a validated piece is read-only. One busy flag covers every action, and
// each ends by applying the server's answer to the whole form or by reporting the failure. From
// 1 100 px the document stands in a 460 px column on the left; below, in a folded card above the
// form. Leaving the page drops unsaved edits without asking.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achat_draft.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_fournisseur.h"
#include "features/admin/editeur/models/editeur_ligne_tva_draft.h"
#include "features/admin/editeur/models/editeur_qualification.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitTextField;
class DeferredRebuild;
class DirtyBar;
class Timer;
}  // namespace tavik

namespace tavik::editeur {

struct EditeurPieceImportee;

class EditeurAchatDetailPage : public QWidget {
    Q_OBJECT
  public:
    EditeurAchatDetailPage(Scope scope, QString id, EditeurAchatType type,
                           const EditeurPieceImportee* importee = nullptr, QWidget* parent = nullptr);
    ~EditeurAchatDetailPage() override;

    // What the tests read.
    const std::optional<EditeurAchatDetail>& detail() const { return detail_; }
    bool enCours() const { return enCours_; }
    bool modifie() const { return modifie_; }
    bool modifiable() const;
    QString titre() const;
    const EditeurAchatDraft& draft() const { return draft_; }
    const QList<EditeurLigneTvaDraft>& lignes() const { return draft_.lignes; }
    std::optional<QDate> dateReception() const { return draft_.dateReception; }
    const QByteArray& apercuOctets() const { return apercuOctets_; }
    DirtyBar* dirtyBar() const;

    // The page's actions, as its buttons run them.
    void enregistrer();
    void validatePiece();
    void supprimer();
    void recalculer();
    void ajouterPaiement();
    void addLigne();
    void reporterTotaux();
    void conduireVersLaLigneATrancher();
    void remplacerJustificatif();
    void proposerTauxBce();
    // The corrections menu's entries of a validated piece.
    void corriger(EditeurFamilleCorrection famille);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Loading and the form's state.
    void charger();
    QCoro::Task<> loadTask();
    void hydrater(const EditeurAchatDetail& detail);
    void resoudreLibelles();
    void loadApercu();
    void markChanged();
    void cancelChanges();
    std::optional<QString> chuteConfirmations() const;
    bool estAvoir() const;
    bool faitGenerateurObligatoire() const;
    EditeurDoublonCle cleDoublon() const;
    void watchLiveDoublon();
    void refreshLiveDoublon();

    // Actions.
    void sendSave(bool forcer);
    void sendValidation(bool forcer);
    QCoro::Task<> proposerForcageDoublon(std::function<void()> reessayer, QString libelleConfirmation);
    void applyMutation(const EditeurAchatDetail& detail, const QString& message);
    void echec(const std::exception_ptr& erreur, const QString& contexte);
    void setEnCours(bool enCours);
    void startMutation(std::function<QCoro::Task<EditeurAchatDetail>()> appel, QString succes,
                       QString contexte);
    void supprimerPaiement(const QString& paiementId);
    void removeLigne(int position);
    void arbitrerLigne(int numero, const EditeurAchatLigneTva& ligne);
    void chooseFournisseur();
    void chooseFactureOrigine();
    void openJustificatif();
    void chooseDate(std::function<void(QDate)> affecter, std::optional<QDate> valeur, const QString& titre);

    // Layout.
    void rebuild();
    void refreshDerived();
    QWidget* actionsHeader();
    QWidget* formulaire(QWidget* parent);
    QWidget* panneauApercu(QWidget* parent, bool sansCadre);
    QWidget* apercuRepliable(QWidget* parent);
    // The document's preview, built anew in place once its content came: the form beside it stays
    // as the user has it.
    void refreshApercu();
    QWidget* bandeaux(QWidget* parent);
    QWidget* bandeauDoublonLive(QWidget* parent);
    QWidget* blocIdentite(QWidget* parent);
    QWidget* blocDates(QWidget* parent);
    QWidget* blocMecanisme(QWidget* parent);
    QWidget* blocDevise(QWidget* parent);
    QWidget* blocLignesTva(QWidget* parent);
    QWidget* blocTotaux(QWidget* parent);
    QWidget* blocCoefficients(QWidget* parent);
    QWidget* blocNotes(QWidget* parent);

    // Corrections of a validated piece.
    QWidget* menuCorrections(QWidget* parent);
    QCoro::Task<bool> annoncerCorrection(QString titre);
    QCoro::Task<> corrigerTranscription();
    QCoro::Task<> corrigerQualification();
    QCoro::Task<> openQualificationCorrection(int numero, EditeurAchatLigneTva ligne);
    QCoro::Task<> apresCorrection(EditeurCorrectionResultat resultat, QString titre);
    QCoro::Task<std::optional<EditeurFournisseur>> chooseFournisseurForCorrection();
    QWidget* blocHistoriqueCorrections(QWidget* parent);
    void showHistorique(const AsyncValue<EditeurHistoriquePiece>& valeur);
    void invaliderCorrection(const EditeurCorrection& correction);
    QCoro::Task<> acquitterCorrection(EditeurCorrection correction);
    QCoro::Task<> regulariseCorrection(EditeurCorrection correction,
                                       std::optional<EditeurClassificationDelta> classification, bool lier,
                                       std::optional<QString> periodeOrigineId);
    QCoro::Task<> voirRegularisation(EditeurCorrection correction);
    KitTextField* champTexte(QWidget* parent, QString* valeur, const QString& libelle,
                             std::optional<QString> aide = std::nullopt,
                             std::optional<QString> champBackend = std::nullopt, int maxLength = 0,
                             std::function<void()> apres = {});
    QWidget* ligneSelection(QWidget* parent, const QString& explication, KitIcon icone,
                            const QString& libelle, std::function<void()> onTap, const QString& valeur,
                            QWidget* action = nullptr, bool alerte = false);
    QWidget* ligneDate(QWidget* parent, const QString& libelle, std::function<void()> onTap,
                       const std::optional<QDate>& valeur, const QString& aide, bool obligatoire,
                       std::function<void()> onEffacer);
    // A date the server derives: a lock, the label, the value and what it follows; never tappable.
    QWidget* ligneLecture(QWidget* parent, const QString& explication, const QString& libelle,
                          const QString& valeur);
    QWidget* puceAction(QWidget* parent, const QString& nom, const QString& texte,
                        std::function<void()> onTap);
    QWidget* interrupteur(QWidget* parent, const QString& explication, std::function<void(bool)> onChange,
                          const QString& titre, bool valeur);

    Scope scope_;
    QString id_;
    EditeurAchatType type_;
    std::optional<EditeurAchatDetail> detail_;
    std::exception_ptr erreurChargement_;
    bool chargement_ = true;
    bool enCours_ = false;
    bool modifie_ = false;
    bool premiereHydratation_ = true;
    bool apercuReplie_ = true;
    bool casParticuliersOuverts_ = false;
    QMap<QString, QString> erreursChamps_;
    std::optional<EditeurReferentielQualification> referentiel_;

    // The form's values and rules.
    EditeurAchatDraft draft_;
    // The number the live duplicate check looks for, taken once the typing paused.
    QString numeroSaisi_;
    int generationLibelles_ = 0;

    QByteArray apercuOctets_;
    QString apercuNom_;
    std::optional<QString> apercuMime_;

    QVBoxLayout* racine_;
    QPointer<QWidget> entete_;
    QPointer<QWidget> contenu_;
    QPointer<QScrollArea> defilement_;
    QPointer<DirtyBar> dirtyBar_;
    QPointer<QWidget> apercu_;
    bool contenuLarge_ = false;
    // The VAT lines stand on one line each (decided with the page's width at the last build).
    bool lignesSurUneLigne_ = false;
    Timer* numeroTimer_ = nullptr;
    ProviderSubscription referentielAbonnement_;
    ProviderSubscription doublonAbonnement_;
    std::optional<EditeurAchatDoublon> doublonLive_;
    ProviderSubscription historiqueAbonnement_;
    QPointer<QWidget> historiqueBoite_;
    QPointer<QWidget> historiqueContenu_;

    // Texts refreshed in place as the user types.
    QPointer<QLabel> sommeLignes_;
    QPointer<QLabel> controleAddition_;
    QPointer<QWidget> controleLignes_;
    QPointer<QLabel> controleLignesTexte_;
    QPointer<QWidget> chuteBloc_;
    QPointer<QLabel> chuteTexte_;
    QPointer<QWidget> motifExclusionBoite_;
    QPointer<QWidget> motifAssujettissementBoite_;
    QPointer<QWidget> doublonLiveBoite_;
    QPointer<QVBoxLayout> doublonLiveColonne_;
    QPointer<QLabel> sourceTauxTexte_;
    // The rebuild a list's choice asks for, run once the list's signal has returned.
    DeferredRebuild* reconstructionDifferee_ = nullptr;
};

}  // namespace tavik::editeur
