#pragma once

// The entry of a supplier invoice or credit note by its declared amounts, beside the document it
// was uploaded with, or the correction of such a draft: supplier, number, dates and VAT period,
// the VAT lines with their automatic VAT, the HT and TTC, the purchase order and category; a live
// check for a purchase already entered with the same number; saving as a draft, validated, or the
// correction.

#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/facture_origine_choisie.h"
#include "features/staff/achats/factures/state/ligne_tva_draft.h"
#include "features/staff/achats/factures/state/nouvelle_facture_draft.h"
#include "features/staff/achats/factures/widgets/facture_importee.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "platform/routing/route_state.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class AppException;
class KeyedDebouncer;
class KitForm;
class TavikSheetFooter;
class UnsavedChangesGuard;
}  // namespace tavik

namespace tavik::achats {

using catalogue::LigneCompte;

class ChampMontant;
class LigneTvaRow;
class SaisieBandeauxBlock;
class SaisieClassementBlock;
class SaisieMontantsBlock;
class SaisiePieceBlock;
class SaisieTvaBlock;

class NouvelleFacturePage : public QWidget {
    Q_OBJECT
  public:
    struct Arguments {
        AchatDocumentKind kind = AchatDocumentKind::facture;
        std::optional<QString> documentId;
        std::optional<FactureImportee> importee;
        std::optional<Facture> facture;  // the draft being corrected
    };

    NouvelleFacturePage(Scope scope, Arguments arguments, std::optional<RouteState> route = std::nullopt,
                        QWidget* parent = nullptr);
    ~NouvelleFacturePage() override;

    // What the tests read.
    bool estEdition() const { return args_.facture.has_value(); }
    bool estAvoir() const { return args_.kind == AchatDocumentKind::avoir; }
    bool modifie() const { return modifie_; }
    // The opening's steps after the first frame are done.
    bool initialise() const { return initialise_; }
    bool enregistrementEnCours() const { return enregistrementEnCours_; }
    const NouvelleFactureDraft& draft() const { return draft_; }
    const QList<std::shared_ptr<LigneTvaDraft>>& lignes() const { return draft_.lignes(); }
    QDate dateEmission() const { return draft_.dateEmission(); }
    QDate dateEcheance() const { return draft_.dateEcheance(); }
    QDate periodeTva() const { return draft_.periodeTva(); }
    bool tvaApplicable() const { return draft_.tvaApplicable(); }
    bool htSaisiManuellement() const { return draft_.htSaisiManuellement(); }
    bool tauxNonDeduit() const { return draft_.tauxNonDeduit(); }
    const std::optional<Fournisseur>& fournisseur() const { return draft_.fournisseur(); }
    const std::optional<QString>& erreurGlobale() const { return erreurGlobale_; }
    const QHash<QString, QString>& erreursChamps() const { return erreursChamps_; }
    const std::optional<QString>& doublonAchatId() const { return draft_.doublonAchatId(); }
    const std::optional<FactureOrigineChoisie>& origineSuggeree() const { return draft_.origineSuggeree(); }
    const std::optional<FactureOrigineChoisie>& factureOrigine() const { return draft_.factureOrigine(); }
    QLineEdit* numero() const;
    ChampMontant* ht() const;
    ChampMontant* ttc() const;
    LigneTvaRow* ligneRow(const QString& id) const;
    TavikSheetFooter* footer() const { return footer_; }

    // The footer's actions, and the dates and period as the pickers set them.
    QCoro::Task<> save(bool valider);
    QCoro::Task<> modifier();
    void addLigne(bool notifier = true);
    void chooseDateEmission(QDate date);
    void chooseDateEcheance(QDate date);
    void applyPeriodeTva(QDate periode);
    void applyFournisseur(const Fournisseur& fournisseur);
    // The stored document to preview, once the purchase's documents are known (correction).
    void setDocumentId(const std::optional<QString>& documentId);

    // The lines used for the totals and the warning, the HT that counts, the lines sent.
    QList<AchatLigneTvaRequest> lignesPourCalcul() const { return draft_.lignesPourCalcul(); }
    std::optional<double> montantHtEffectif() const { return draft_.montantHtEffectif(); }
    QList<AchatLigneTvaRequest> lignesPourEnvoi(double ht) const { return draft_.lignesPourEnvoi(ht); }
    bool validateForm();
    std::optional<QDate> periodeTvaAEnvoyer(const Facture& facture) const {
        return draft_.periodeTvaAEnvoyer(facture);
    }

  Q_SIGNALS:
    // Armed while the input is not saved and no save runs.
    void gardeChangee(bool armee);

  private:
    // Building.
    QWidget* buildFormulaire();
    QWidget* buildApercuContenu();
    void placeApercu(bool desktop);
    void refresh();
    void refreshMontants();
    // The fields' messages under them, the topmost newly in error brought into view.
    void showErreursChamps();
    void dropMendedErrors();
    void setModifie();
    void reportGuard();

    // Opening.
    QCoro::Task<> initialiserDepuisServeur();
    QCoro::Task<> applyFacturxPrefill(std::optional<TauxTvaReferentiel> referentiel);
    QCoro::Task<> preselectionnerFournisseurFacturx(QString nom);
    QCoro::Task<> resoudreLiensPieceExistante();
    void planifierRechercheDoublon();
    QCoro::Task<> rechercherDoublon();

    // The form's actions.
    QCoro::Task<> chooseFournisseur();
    QCoro::Task<> proposerPrefillDerniereFacture(QString fournisseurId);
    QCoro::Task<> chooseFactureOrigine();
    QCoro::Task<> chooseBonCommande();
    QCoro::Task<> chooseCategorie();
    QCoro::Task<> chooseDate(bool emission);
    QCoro::Task<> choosePeriodeTva();
    QCoro::Task<> chooseTaux(std::shared_ptr<LigneTvaDraft> ligne);
    QCoro::Task<> chooseNature(std::shared_ptr<LigneTvaDraft> ligne);
    QCoro::Task<> annuler();
    QCoro::Task<> remplacerPieceJointe();
    QCoro::Task<> switchToAvoir();
    QCoro::Task<> openDoublonEinvoice();
    void openAchat(const QString& achatId);
    void toggleNetDeTaxe(bool valeur);
    void onBaseChanged(const std::shared_ptr<LigneTvaDraft>& ligne);
    void removeLigne(const std::shared_ptr<LigneTvaDraft>& ligne);
    void echecEnregistrement(const QString& message);
    // A save starts: the form locked, the last error gone.
    void debutEnregistrement();
    // A save went through: the form free again and no longer modified.
    void finEnregistrement();
    // Why a save failed: the server's refusal in `refus`'s words, or the unexpected (logged by
    // `journaliser`) in `inattendu`; the input stays to be sent again.
    using MessageRefus = QString (*)(const AppException&, AchatDocumentKind, const QDate&);
    void echecEnvoi(const std::exception_ptr& erreur, MessageRefus refus,
                    void (*journaliser)(const std::exception_ptr&), const QString& inattendu);
    void invaliderListes();

    // Derived values.
    bool netDeTaxe() const { return draft_.netDeTaxe(); }

    Scope scope_;
    Arguments args_;
    UnsavedChangesGuard* garde_ = nullptr;
    KeyedDebouncer* debounce_ = nullptr;

    // State of the form.
    NouvelleFactureDraft draft_;
    bool modifie_ = false;
    bool initialise_ = false;
    bool enregistrementEnCours_ = false;
    std::optional<QString> erreurGlobale_;
    QHash<QString, QString> erreursChamps_;
    // The fields the draft's own check flagged at the last try: each loses its error once mended.
    QSet<QString> flaggedByDraft_;
    bool ouvertureEinvoiceEnCours_ = false;
    bool apercuDeplie_ = false;

    // Widgets.
    QWidget* panneauApercu_ = nullptr;
    QVBoxLayout* panneauApercuHote_ = nullptr;
    QPushButton* remplacer_ = nullptr;
    QWidget* repliable_ = nullptr;
    QPushButton* repliableBarre_ = nullptr;
    QVBoxLayout* repliableHote_ = nullptr;
    QPointer<QWidget> apercu_;
    QWidget* separateur_ = nullptr;
    SaisieBandeauxBlock* bandeaux_ = nullptr;
    SaisiePieceBlock* piece_ = nullptr;
    SaisieTvaBlock* tva_ = nullptr;
    SaisieMontantsBlock* montants_ = nullptr;
    SaisieClassementBlock* classement_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
    QPushButton* enregistrerBrouillon_ = nullptr;
    KitForm* form_ = nullptr;
};

// The entry form's location for a document of that kind.
QString routeFormulairePour(AchatDocumentKind kind, const QString& documentId);

}  // namespace tavik::achats
