#pragma once

// The publisher's VAT returns, one period at a time: the late pieces and corrections that call
// for a decision, the filing deadline, the CA3 return the server computed with its figures,
// warnings and lines, the regularisations the period carries, and the lifecycle card from which
// the period is prepared, filed, locked or reopened. The page computes nothing fiscal: it
// resolves the period to show, asks the confirmations the server requires, runs the calls,
// refreshes what they change and reports the outcome in French.

#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/models/editeur_ca3.h"
#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_document_tardif.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/models/editeur_regularisation.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;

namespace tavik::editeur {

class EditeurCa3Avertissements;
class EditeurCa3Tableau;
class EditeurRegularisationsPanneau;

class EditeurTvaCa3Page : public QWidget {
    Q_OBJECT
  public:
    // `periode`: the location's "periode", taken once as the selected period.
    EditeurTvaCa3Page(Scope scope, std::optional<QString> periode = std::nullopt, QWidget* parent = nullptr);

    // The period shown: the selected one, else the first not frozen, else the first.
    std::optional<EditeurPeriodeTva> periodeResolue() const;
    std::optional<QString> selectionId() const { return selectionId_; }
    void selectPeriode(const QString& periodeId);
    bool occupe() const { return occupe_; }
    QPushButton* newPeriodeButton() const { return nouvelle_; }
    QPushButton* historiqueButton() const { return historique_; }
    // Builds the body at once (a benchmark measures it; changes of data build it on their own).
    void buildNow();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    using Appel = std::function<QCoro::Task<EditeurPeriodeTva>(std::shared_ptr<EditeurPeriodesApi>)>;

    void watchPeriodes();
    void watchPeriode(const QString& periodeId);
    void scheduleBuild();
    void build();
    // Shows the period in the sections of its body: a section whose data did not change stays as
    // it is, the return's warnings and lines and the regularisations follow in place, the others
    // are built again in their place.
    void fillPeriodeBody(const EditeurPeriodeTva& periode);
    // The selector, the banners and the deadline card, built again when what they show changed.
    void showTopSections(const EditeurPeriodeTva& periode);
    void showCa3Section(const EditeurPeriodeTva& periode, const std::optional<EditeurCa3>& ca3);
    void showRegularisationsSection(const EditeurPeriodeTva& periode);
    // Puts `section` in the column at `place`, in the place of `ancienne` (deleted) when given.
    void placeSection(QPointer<QWidget>& ancienne, QWidget* section, int place);
    QWidget* buildDeclaration(const EditeurPeriodeTva& periode, const EditeurCa3& ca3, QWidget* parent);
    // The return shown takes another period's (or its refreshed figures): its parts above and
    // below the lines are built again when they changed, the warnings and lines follow in place.
    void showDeclaration(const EditeurPeriodeTva& periode, const EditeurCa3& ca3);
    QWidget* buildDeclarationTop(const EditeurPeriodeTva& periode, const EditeurCa3& ca3, QWidget* parent);
    QWidget* buildDeclarationBottom(const EditeurPeriodeTva& periode, const EditeurCa3& ca3, QWidget* parent);
    void openLignePieces(const EditeurLigneCa3& ligne);
    QWidget* buildLifecycleCard(const EditeurPeriodeTva& periode, const std::optional<EditeurCa3>& ca3,
                                QWidget* parent);
    void setOccupe(bool occupe);

    void runCall(Appel appel, QString repli, QString periodeId, QString titre,
                 std::optional<QString> description, std::function<bool(const std::exception&)> refus = {},
                 std::function<QCoro::Task<>(std::exception_ptr)> forcer = {},
                 std::function<void()> ensuite = {});
    void showFailure(const std::exception& erreur, const QString& repli);
    void prepare(EditeurPeriodeTva periode, EditeurCa3 ca3);
    void confirmThenRun(QString titreDialogue, QString message, QString libelle, Appel appel, QString repli,
                        QString periodeId, QString titre, std::optional<QString> description,
                        bool destructif = false);
    void fileDeclaration(EditeurPeriodeTva periode, EditeurCa3 ca3);
    QCoro::Task<> forceDepotHorsOrdre(EditeurPeriodeTva periode, EditeurDepotOptions depot,
                                      std::exception_ptr refus, QList<EditeurPeriodeTva> anterieures);
    void openEcheance(EditeurPeriodeTva periode, bool corriger);
    void openPeriodeCreation(std::optional<EditeurPeriodeTva> periode);
    void openRegularisation(EditeurPeriodeTva periode, std::optional<EditeurDocumentTardif> document);
    void deleteRegularisation(EditeurRegularisation regularisation);
    void recalculateForTardif(EditeurDocumentTardif document);
    void openPieceById(const QString& achatId);
    void openAchat(const QString& achatId, EditeurAchatType type);
    void pushRoute(const QString& lieu);
    void refreshPeriode(const QString& periodeId);
    void refreshPeriodes();

    Scope scope_;
    std::optional<QString> selectionId_;
    bool occupe_ = false;
    // A regularisation sheet is open (or its creation runs): a second press opens no other one.
    bool regularisationEnCours_ = false;
    bool planifie_ = false;
    // Whether the first body of a period already waited a turn for its return and regularisations.
    bool corpsAttendu_ = false;
    QPushButton* historique_;
    QPushButton* nouvelle_;
    QVBoxLayout* zone_;
    QPointer<QWidget> corps_;
    QPointer<QScrollArea> defilement_;
    // What the sections above the return show: they are built again when it changes.
    struct EntreeHaut {
        QList<EditeurPeriodeTva> periodes;
        EditeurPeriodeTva periode;
        std::optional<QList<EditeurDocumentTardif>> tardifs;
        std::optional<EditeurCorrectionsPeriode> corrections;
        bool occupe = false;
        int joursAvantDepot = 0;
        bool operator==(const EntreeHaut&) const = default;
    };
    // What the return's parts around its warnings and lines show.
    struct EntreeDeclaration {
        EditeurPeriodeTva periode;
        EditeurCa3 ca3;
        QList<EditeurPeriodeTva> anterieures;
        bool occupe = false;
        bool operator==(const EntreeDeclaration&) const = default;
    };

    // The body of the period shown, its sections in order, and the return's parts.
    QPointer<QWidget> corpsPeriode_;
    QVBoxLayout* colonnePeriode_ = nullptr;
    QList<QPointer<QWidget>> sectionsHaut_;
    std::optional<EntreeHaut> entreeHaut_;
    // The return, kept (hidden while another period's loads) for its rows to follow in place, or
    // its loading or error block; the lifecycle card while no return shows.
    QPointer<QWidget> sectionCa3_;
    QPointer<QWidget> cycleSansCa3_;
    QPointer<QWidget> declaration_;
    QPointer<QWidget> declarationHaut_;
    QPointer<QWidget> declarationBas_;
    QPointer<EditeurCa3Avertissements> avertissements_;
    QSpacerItem* apresAvertissements_ = nullptr;
    QPointer<EditeurCa3Tableau> tableau_;
    std::optional<EntreeDeclaration> entreeDeclaration_;
    // The regularisations panel, kept likewise, or its loading or error block.
    QPointer<QWidget> sectionRegularisations_;
    QPointer<EditeurRegularisationsPanneau> panneau_;
    std::optional<EditeurPeriodeTva> periodeMontree_;

    AsyncValue<EditeurPeriodeTvaListe> periodes_;
    std::optional<QList<EditeurDocumentTardif>> tardifs_;
    QString periodeSuivie_;
    AsyncValue<EditeurCa3> ca3_;
    AsyncValue<EditeurRegularisationListe> regularisations_;
    std::optional<EditeurCorrectionsPeriode> corrections_;
    ProviderSubscription abonnementPeriodes_;
    ProviderSubscription abonnementTardifs_;
    ProviderSubscription abonnementCa3_;
    ProviderSubscription abonnementRegularisations_;
    ProviderSubscription abonnementCorrections_;
};

}  // namespace tavik::editeur
