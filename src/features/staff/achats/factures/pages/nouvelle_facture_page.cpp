/*
 * Enters or corrects a purchase whose amounts are typed, beside a preview of its document. The
 * blocks report edits through callbacks, which usually change draft_, mark the form as modified
 * and redisplay it from the draft. Pickers, lookups and saves are coroutines; they test a QPointer
 * to the page after waiting, before using it again. Saving validates the draft, builds the
 * request, locks the form and then either navigates to the purchase or shows the error with the
 * input kept. The flags modifie_ and enregistrementEnCours_ together decide whether leaving needs
 * a confirmation.
 */
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"

#include "core/api/app_exception.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/state/saisie_facture_providers.h"
#include "features/staff/achats/factures/utils/saisie_facture_messages.h"
#include "features/staff/achats/factures/widgets/document_apercu/confirmer_remplacement_piece_jointe.h"
#include "features/staff/achats/factures/widgets/document_apercu/document_apercu_distant.h"
#include "features/staff/achats/factures/widgets/nouvelle_facture_import_modal.h"
#include "features/staff/achats/factures/widgets/pickers/periode_tva_sheet.h"
#include "features/staff/achats/factures/widgets/pickers/saisie_pickers.h"
#include "features/staff/achats/factures/widgets/pickers/taux_tva_picker_sheet.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/champ_selecteur.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_bandeaux_block.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_classement_block.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_form_parts.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_montants_block.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_piece_block.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_tva_block.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/unsaved_changes_guard.h"
#include "shared/components/elided_label.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/kit_form.h"
#include "shared/utils/keyed_debouncer.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/document_apercu/document_apercu.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::achats {

// One place for the choice between the two entry routes, used here when the attachment is replaced
// or the form becomes a credit note, and by the page that opens the import directly.
QString routeFormulairePour(AchatDocumentKind kind, const QString& documentId) {
    return kind == AchatDocumentKind::avoir ? RouteNames::staffAchatsAvoirNouvelleFor(documentId)
                                            : RouteNames::staffAchatsFactureNouvelleFor(documentId);
}

namespace {

// Names the duplicate search in the debouncer. Changes of number and of supplier use this same
// key, so they share one pending search.
const QString kRechercheDoublon = u"rechercheDoublon"_s;

class SaisieFactureEnTete : public QWidget {
  public:
    explicit SaisieFactureEnTete(QWidget* parent) : QWidget(parent) { setFixedHeight(62); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // A one-pixel line along the bottom edge: with the fixed height of 62 it is drawn at y =
        // 61.
        painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
    }
};

// Rethrows the stored exception to reach its text. Something not derived from std::exception has
// no what(), so it is logged without one. echecEnvoi receives this function, or its twin for
// creation, as a plain function pointer.
void journaliserModification(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _NouvelleFacturePageState._modifier" << e.what();
    } catch (...) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _NouvelleFacturePageState._modifier";
    }
}

void journaliserCreation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _NouvelleFacturePageState._enregistrer" << e.what();
    } catch (...) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _NouvelleFacturePageState._enregistrer";
    }
}

}  // namespace

// Builds the whole page, then its first display. The order matters at the end: refresh uses the
// blocks, the form and the footer, so it comes after all of them exist. The draft starts from
// today's local date by the scope's clock, and from the stored purchase when one is passed.
NouvelleFacturePage::NouvelleFacturePage(Scope scope, Arguments arguments, std::optional<RouteState> route,
                                         QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      args_(std::move(arguments)),
      draft_(args_.kind, scope_.read(clockProvider)->now().toLocalTime().date(), args_.facture) {
    setObjectName(u"nouvelleFacturePage"_s);
    debounce_ = new KeyedDebouncer(scope_.read(clockProvider), this);

    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* contenu = new QWidget;
    auto* colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* entete = new SaisieFactureEnTete(contenu);
    auto* enteteLayout = new QHBoxLayout(entete);
    enteteLayout->setContentsMargins(isDesktop(this) ? space::s24 : space::s64, 0, space::s16, 0);
    auto* titre = new ElidedLabel(
        estEdition() ? (estAvoir() ? u"Modifier l'avoir fournisseur"_s : u"Modifier la facture d'achat"_s)
                     : (estAvoir() ? u"Nouvel avoir fournisseur"_s : u"Nouvelle facture d'achat"_s),
        1, entete);
    titre->setObjectName(u"saisieTitre"_s);
    // The title grows with the width: 16, 18 from 479, 22 from 767.
    const auto tailleTitre = [](int width) { return width < 479 ? 16 : (width < 767 ? 18 : 22); };
    const auto styleTitre = [c, t](int taille) {
        AppTextStyle style = t.titleMedium.weight(600).withColor(c.textPrimary);
        style.size = taille;
        return style;
    };
    titre->setTextStyle(styleTitre(tailleTitre(window() ? window()->width() : 1280)));
    new WindowWidthWatcher(titre, tailleTitre,
                           [titre, styleTitre](int taille) { titre->setTextStyle(styleTitre(taille)); });
    enteteLayout->addWidget(titre, 1, Qt::AlignVCenter);
    colonne->addWidget(entete);

    auto* corps = new QHBoxLayout;
    corps->setContentsMargins(0, 0, 0, 0);
    corps->setSpacing(0);
    panneauApercu_ = new QWidget(contenu);
    panneauApercu_->setObjectName(u"saisieApercuPanneau"_s);
    auto* panneau = new QVBoxLayout(panneauApercu_);
    panneau->setContentsMargins(space::s20, space::s16, space::s20, space::s20);
    panneau->setSpacing(space::s10);
    auto* panneauTete = new QHBoxLayout;
    auto* pieceJointe = new QLabel(u"Pièce jointe"_s, panneauApercu_);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(pieceJointe);
    panneauTete->addWidget(pieceJointe, 1);
    // The attachment can be replaced from here only while creating. In an edit remplacer_ has no
    // button, which is why refresh tests it before use.
    if (!estEdition()) {
        remplacer_ = new QPushButton(u"Remplacer"_s, panneauApercu_);
        remplacer_->setObjectName(u"saisieRemplacer"_s);
        remplacer_->setIcon(QIcon(kitIconPixmap(KitIcon::arrowsLeftRight, 16, c.textSecondary)));
        TavikButtonStyles::small().applyTo(remplacer_, ButtonKind::outlined);
        connect(remplacer_, &QPushButton::clicked, this, [this] { launch(this, remplacerPieceJointe()); });
        panneauTete->addWidget(remplacer_);
    }
    panneau->addLayout(panneauTete);
    panneauApercuHote_ = new QVBoxLayout;
    panneau->addLayout(panneauApercuHote_, 1);
    corps->addWidget(panneauApercu_, 4);
    separateur_ = new QWidget(contenu);
    separateur_->setFixedWidth(1);
    separateur_->setAutoFillBackground(true);
    QPalette palette = separateur_->palette();
    palette.setColor(QPalette::Window, c.divider);
    separateur_->setPalette(palette);
    corps->addWidget(separateur_);

    auto* droite = new QVBoxLayout;
    droite->setContentsMargins(0, 0, 0, 0);
    droite->setSpacing(0);
    repliable_ = new QWidget(contenu);
    repliable_->setObjectName(u"saisieApercuRepliable"_s);
    auto* repliableColonne = new QVBoxLayout(repliable_);
    repliableColonne->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    repliableColonne->setSpacing(space::s8);
    // The strip's label takes the stored document's original name first, then the picked file's
    // name, then the general wording. With an empty nomOriginal and a file named ticket.pdf, it
    // reads ticket.pdf.
    QString nomFichier = u"Pièce jointe"_s;
    if (args_.importee && !args_.importee->document.nomOriginal.isEmpty()) {
        nomFichier = args_.importee->document.nomOriginal;
    } else if (args_.importee && !args_.importee->fichier.filename.isEmpty()) {
        nomFichier = args_.importee->fichier.filename;
    }
    repliableBarre_ = new QPushButton(nomFichier, repliable_);
    repliableBarre_->setObjectName(u"saisieApercuBarre"_s);
    repliableBarre_->setIcon(QIcon(kitIconPixmap(KitIcon::document, 18, c.textSecondary)));
    TavikButtonStyles::standard().applyTo(repliableBarre_, ButtonKind::text);
    connect(repliableBarre_, &QPushButton::clicked, this, [this] {
        // The bar belongs to the strip, which is shown only on narrow windows, so the placement is
        // redone with false.
        apercuDeplie_ = !apercuDeplie_;
        placeApercu(false);
    });
    repliableColonne->addWidget(repliableBarre_);
    repliableHote_ = new QVBoxLayout;
    repliableColonne->addLayout(repliableHote_);
    droite->addWidget(repliable_);

    auto* defilement = verticalScrollArea(contenu);
    defilement->setObjectName(u"saisieFormulaire"_s);
    droite->addWidget(defilement, 1);
    auto* formulaire = new QWidget;
    defilement->setWidget(formulaire);
    formulaire->setLayout(new QVBoxLayout);
    formulaire->layout()->setContentsMargins(0, 0, 0, 0);
    formulaire->layout()->addWidget(buildFormulaire());
    corps->addLayout(droite, 6);
    colonne->addLayout(corps, 1);

    QList<QWidget*> extras;
    // A creation offers two ways to save: this button stores a draft with save(false) and the
    // footer's primary button validates with save(true). An edit has the primary button alone,
    // which calls modifier().
    if (!estEdition()) {
        enregistrerBrouillon_ = new QPushButton(u"Enregistrer"_s);
        enregistrerBrouillon_->setObjectName(u"saisieEnregistrerBrouillon"_s);
        TavikButtonStyles::sheetCancel(this).applyTo(enregistrerBrouillon_, ButtonKind::outlined);
        connect(enregistrerBrouillon_, &QPushButton::clicked, this, [this] { launch(this, save(false)); });
        extras << enregistrerBrouillon_;
    }
    footer_ = new TavikSheetFooter(
        {.primaryLabel = estEdition() ? u"Enregistrer les modifications"_s : u"Valider"_s,
         .onPrimary = [this] { launch(this, estEdition() ? modifier() : save(true)); },
         .onCancel = [this] { launch(this, annuler()); },
         .extraActions = extras,
         .insets = QMargins(16, 10, 16, 12)},
        contenu);
    colonne->addWidget(footer_);

    auto* dehors = new QVBoxLayout(this);
    dehors->setContentsMargins(0, 0, 0, 0);
    // The guard wraps the content only when the page was opened by a router it can watch. Without
    // one the content sits directly in the page, and reportGuard still announces the state through
    // its signal.
    if (route && route->router) {
        garde_ = new UnsavedChangesGuard(scope_, *route, contenu, false, this);
        dehors->addWidget(garde_);
    } else {
        contenu->setParent(this);
        dehors->addWidget(contenu);
    }

    // Places the preview for the current width at once; the watcher below then handles the
    // crossing between narrow and desktop, reduced to 0 or 1.
    placeApercu(isDesktop(this));
    new WindowWidthWatcher(
        this, [](int width) { return isDesktop(width) ? 1 : 0; },
        [this, enteteLayout](int desktop) {
            enteteLayout->setContentsMargins(desktop ? space::s24 : space::s64, 0, space::s16, 0);
            placeApercu(desktop != 0);
        });
    // Shows the draft before any server answer, so the form can be used while the references load.
    refresh();

    // After the first frame: the rates reference, the electronic prefill or the stored links.
    QTimer::singleShot(0, this, [this] { launch(this, initialiserDepuisServeur()); });
}

// A pending duplicate search holds a raw pointer to this page, so it is cancelled first. The
// debouncer is a child object, deleted later by the base destructor, and is therefore still valid
// here.
NouvelleFacturePage::~NouvelleFacturePage() {
    debounce_->cancelAll();
}

QLineEdit* NouvelleFacturePage::numero() const {
    return piece_->numero();
}

ChampMontant* NouvelleFacturePage::ht() const {
    return montants_->ht();
}

ChampMontant* NouvelleFacturePage::ttc() const {
    return montants_->ttc();
}

LigneTvaRow* NouvelleFacturePage::ligneRow(const QString& id) const {
    return tva_->ligneRow(id);
}

// Chooses the preview's source: the bytes just imported if there are some, which needs no
// download, else the stored document by its id, else a note that nothing is attached. The widget
// has no parent in the first two cases; placeApercu gives it one.
QWidget* NouvelleFacturePage::buildApercuContenu() {
    if (args_.importee && !args_.importee->fichier.bytes.isEmpty()) {
        const PickedMedia& fichier = args_.importee->fichier;
        return new DocumentApercu(fichier.bytes, fichier.filename, fichier.mimeType);
    }
    if (args_.documentId && !args_.documentId->isEmpty()) {
        return new DocumentApercuDistant(scope_, *args_.documentId);
    }
    auto* vide = new QWidget;
    auto* centre = new QVBoxLayout(vide);
    auto* texte =
        newSaisieAide(vide,
                      u"Aucun justificatif n’est attaché à cette pièce. Vous pouvez en ajouter un depuis "
                      u"sa fiche, après enregistrement."_s);
    texte->setAlignment(Qt::AlignCenter);
    centre->addWidget(texte, 0, Qt::AlignCenter);
    return vide;
}

// Called by the correction page when the purchase's documents change. The same id is ignored, so a
// plain reload of the documents does not rebuild the preview.
void NouvelleFacturePage::setDocumentId(const std::optional<QString>& documentId) {
    if (args_.documentId == documentId) {
        return;
    }
    args_.documentId = documentId;
    if (apercu_) {
        apercu_->hide();
        apercu_->deleteLater();
        // The pointer has to be cleared, since placeApercu builds a new preview only when it is
        // null; deleteLater alone would leave it pointing to the old widget.
        apercu_ = nullptr;
    }
    // The panel's own visibility tells which layout is in use. isVisibleTo answers correctly even
    // before the page is on screen, where isVisible would be false and a desktop page would be
    // laid out as a narrow one.
    placeApercu(panneauApercu_->isVisibleTo(this));
}

// Shows either the side panel (desktop) or the folding strip (narrow). On a narrow window with the
// strip folded, the preview is hidden but kept, or not built at all if it was never needed, so a
// remote document is not requested before someone unfolds it.
void NouvelleFacturePage::placeApercu(bool desktop) {
    panneauApercu_->setVisible(desktop);
    separateur_->setVisible(desktop);
    repliable_->setVisible(!desktop);
    repliableBarre_->setIcon(QIcon(kitIconPixmap(apercuDeplie_ ? KitIcon::chevronUp : KitIcon::chevronDown,
                                                 18, colors(this).textSecondary)));
    const bool montre = desktop || apercuDeplie_;
    if (!montre) {
        if (apercu_) {
            apercu_->hide();
        }
        return;
    }
    // The preview is built once, then moves between the panel and the strip.
    if (!apercu_) {
        apercu_ = buildApercuContenu();
        apercu_->setObjectName(u"saisieApercu"_s);
    }
    QVBoxLayout* hote = desktop ? panneauApercuHote_ : repliableHote_;
    // The preview is moved only when its host changes. setParent hides a widget, which is why the
    // show() at the end is needed after a move.
    if (apercu_->parentWidget() != hote->parentWidget() || hote->indexOf(apercu_) < 0) {
        apercu_->setParent(hote->parentWidget());
        hote->addWidget(apercu_, 1);
    }
    if (desktop) {
        // setFixedHeight(320) in the narrow layout sets both the minimum and the maximum. Both are
        // released here, or the preview would stay 320 pixels high after the window is widened.
        apercu_->setMinimumHeight(0);
        apercu_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        apercu_->setFixedHeight(320);
    }
    apercu_->show();
}

namespace {

// The fields the draft's checks name, in the form's order: the form shows each message under its
// field and brings the topmost newly in error into view. A VAT line shows its own.
QList<FieldSpec<>> saisieFields() {
    return {{.key = kSaisieFournisseurKey},
            {.key = kSaisieDateEcheanceKey},
            {.key = kSaisieHtKey},
            {.key = kSaisieTtcKey}};
}

// Adapts a selector field to the form: the field is what gets scrolled to, and it displays its own
// message. The lambda keeps a raw pointer, so the field has to live as long as the row is used.
KitForm::Row selecteurRow(ChampSelecteur* champ) {
    return {.anchor = champ,
            .showError = [champ](const std::optional<QString>& erreur) { champ->setErreur(erreur); },
            .message = champ->erreurLabel()};
}

}  // namespace

// Builds the blocks and connects them to the draft. The blocks hold no rule of their own here: a
// callback passes the input to draft_, and the display is then computed again from it. Edits of
// amounts call refreshMontants instead of refresh, so the VAT lines are not redisplayed while one
// of them is being typed in.
QWidget* NouvelleFacturePage::buildFormulaire() {
    auto* form = new QWidget;
    form->setObjectName(u"saisieFormulaireContenu"_s);
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(space::s20, space::s16, space::s20, space::s24);
    col->setSpacing(space::s12);
    const bool avoir = estAvoir();

    // The blocks in their order, each built in the form so that the focus follows the reading order.
    bandeaux_ =
        new SaisieBandeauxBlock(avoir,
                                {.switchToAvoir = [this] { launch(this, switchToAvoir()); },
                                 .openDoublonEinvoice = [this] { launch(this, openDoublonEinvoice()); },
                                 .openDoublon =
                                     [this] {
                                         // The id is read when the notice is clicked, not when the
                                         // block is built, because a later search can have changed
                                         // or cleared the duplicate.
                                         if (const std::optional<QString> id = draft_.achatDoublonId()) {
                                             openAchat(*id);
                                         }
                                     },
                                 .linkOrigineSuggeree =
                                     [this] {
                                         // False means the draft linked nothing, and then the form
                                         // is neither marked as modified nor redisplayed.
                                         if (draft_.linkOrigineSuggeree()) {
                                             setModifie();
                                             refresh();
                                         }
                                     }},
                                form);
    col->addWidget(bandeaux_);

    piece_ =
        new SaisiePieceBlock(args_.kind, estEdition(),
                             {.chooseFournisseur = [this] { launch(this, chooseFournisseur()); },
                              .numeroEdited =
                                  [this](const QString& texte) {
                                      draft_.setNumeroTexte(texte);
                                      setModifie();
                                      // The search is planned, not run, on a change of number; it
                                      // reads the draft when it starts, so it uses the latest
                                      // text.
                                      planifierRechercheDoublon();
                                      refresh();
                                  },
                              .chooseFactureOrigine = [this] { launch(this, chooseFactureOrigine()); },
                              .chooseDate = [this](bool emission) { launch(this, chooseDate(emission)); },
                              .choosePeriodeTva = [this] { launch(this, choosePeriodeTva()); },
                              .resetPeriodeTva =
                                  [this] {
                                      draft_.resetPeriodeTva();
                                      setModifie();
                                      refresh();
                                  }},
                             form);
    col->addWidget(piece_);

    tva_ = new SaisieTvaBlock(
        avoir,
        {.toggleNetDeTaxe = [this](bool valeur) { toggleNetDeTaxe(valeur); },
         .setTvaApplicable =
             [this](bool valeur) {
                 draft_.setTvaApplicable(valeur);
                 setModifie();
                 refresh();
             },
         .addLigne = [this] { addLigne(true); },
         .chooseReversementMode =
             [this](const std::optional<AchatTvaReversementMode>& mode) {
                 draft_.chooseReversementMode(mode);
                 setModifie();
                 refresh();
             },
         .chooseTaux = [this](const std::shared_ptr<LigneTvaDraft>& l) { launch(this, chooseTaux(l)); },
         .baseEdited =
             [this](const std::shared_ptr<LigneTvaDraft>& l, const QString& texte) {
                 // The draft changes first, since onBaseChanged then copies the line's VAT text
                 // back into its row.
                 draft_.changeBase(l, texte);
                 onBaseChanged(l);
             },
         .tvaEdited =
             [this](const std::shared_ptr<LigneTvaDraft>& l, const QString& texte) {
                 draft_.typeTva(l, texte);
                 setModifie();
                 refreshMontants();
             },
         .toggleLock =
             [this](const std::shared_ptr<LigneTvaDraft>& l) {
                 draft_.toggleCadenas(l);
                 setModifie();
                 refresh();
             },
         .chooseNature = [this](const std::shared_ptr<LigneTvaDraft>& l) { launch(this, chooseNature(l)); },
         .removeLigne = [this](const std::shared_ptr<LigneTvaDraft>& l) { removeLigne(l); }},
        form);
    col->addWidget(tva_);

    montants_ = new SaisieMontantsBlock(avoir,
                                        {.htEdited =
                                             [this](const QString& texte) {
                                                 draft_.editHt(texte);
                                                 setModifie();
                                                 refreshMontants();
                                             },
                                         .resetHt =
                                             [this] {
                                                 draft_.resetHt();
                                                 refreshMontants();
                                             },
                                         .ttcEdited =
                                             [this](const QString& texte) {
                                                 draft_.editTtc(texte);
                                                 setModifie();
                                                 refreshMontants();
                                             }},
                                        form);
    col->addWidget(montants_);

    classement_ =
        new SaisieClassementBlock(avoir, estEdition(),
                                  {.chooseBonCommande = [this] { launch(this, chooseBonCommande()); },
                                   .chooseCategorie = [this] { launch(this, chooseCategorie()); }},
                                  form);
    col->addWidget(classement_);
    col->addStretch(1);

    // Attached after the blocks because the rows point to their fields and message labels. The
    // keys have to be those that the draft's checks return, or a message would have no field to
    // appear under.
    form_ = new KitForm(saisieFields(), this);
    form_->attach(kSaisieFournisseurKey, selecteurRow(piece_->fournisseur()));
    // The piece block may have no due-date field; its key then gets no row.
    if (piece_->dateEcheance()) {
        form_->attach(kSaisieDateEcheanceKey, selecteurRow(piece_->dateEcheance()));
    }
    form_->attach(
        kSaisieHtKey,
        {.anchor = montants_->colonneHt(),
         .showError = [this](const std::optional<QString>& erreur) { montants_->setErreurHt(erreur); },
         .message = montants_->erreurHt()});
    form_->attach(
        kSaisieTtcKey,
        {.anchor = montants_->colonneTtc(),
         .showError = [this](const std::optional<QString>& erreur) { montants_->setErreurTtc(erreur); },
         .message = montants_->erreurTtc()});
    return form;
}

// ---- lines and dates ----

void NouvelleFacturePage::addLigne(bool notifier) {
    draft_.addLigne();
    if (notifier) {
        setModifie();
        refresh();
    }
}

// refreshMontants does not redisplay the rows, so the VAT text that goes with the new base is
// written into its field here. The base field itself is left alone, as the user is typing in it.
void NouvelleFacturePage::onBaseChanged(const std::shared_ptr<LigneTvaDraft>& ligne) {
    setModifie();
    if (LigneTvaRow* row = tva_->ligneRow(ligne->id())) {
        row->tva()->setTexte(ligne->tvaTexte);
    }
    refreshMontants();
}

void NouvelleFacturePage::removeLigne(const std::shared_ptr<LigneTvaDraft>& ligne) {
    // The draft can refuse the removal; the form then stays unmodified.
    if (!draft_.removeLigne(ligne)) {
        return;
    }
    setModifie();
    refresh();
}

void NouvelleFacturePage::toggleNetDeTaxe(bool valeur) {
    draft_.toggleNetDeTaxe(valeur);
    setModifie();
    refresh();
}

void NouvelleFacturePage::chooseDateEmission(QDate date) {
    draft_.chooseDateEmission(date);
    erreursChamps_.remove(u"dateEmission"_s);
    setModifie();
    refresh();
}

void NouvelleFacturePage::chooseDateEcheance(QDate date) {
    draft_.chooseDateEcheance(date);
    // Takes the message away at once, but its key stays in flaggedByDraft_. If the new date still
    // fails the check, dropMendedErrors puts the current message back during the refresh below.
    erreursChamps_.remove(kSaisieDateEcheanceKey);
    setModifie();
    refresh();
}

void NouvelleFacturePage::applyPeriodeTva(QDate periode) {
    draft_.applyPeriodeTva(periode);
    setModifie();
    refresh();
}

// Only the first edit changes the guard's state, so later ones skip the report. The flag falls
// back to false after a successful save or an agreed departure.
void NouvelleFacturePage::setModifie() {
    if (!modifie_) {
        modifie_ = true;
        reportGuard();
    }
}

// Leaving needs a confirmation when there are edits and no save is running. For example, an edited
// form is armed, is disarmed while the request is out, and is armed again if the save fails,
// because modifie_ stays true. Call this after changing either flag.
void NouvelleFacturePage::reportGuard() {
    const bool armee = modifie_ && !enregistrementEnCours_;
    if (garde_) {
        garde_->setDirty(armee);
    }
    Q_EMIT gardeChangee(armee);
}

// ---- showing ----

namespace {

// Set by validateForm and compared in dropMendedErrors, which is how that general message is told
// apart from a save's own error.
const QString kCorrigezLesChamps = u"Corrigez les champs signalés avant d'enregistrer."_s;

}  // namespace

// Checks again only the fields flagged by the last attempt to save. A field that is still wrong
// gets its current message and a mended one loses it, while a field that has just become wrong is
// not flagged until the next attempt. If HT and TTC were flagged and HT is now correct, only TTC
// remains.
void NouvelleFacturePage::dropMendedErrors() {
    if (flaggedByDraft_.isEmpty()) {
        return;
    }
    const QHash<QString, QString> now = draft_.validate();
    for (auto it = flaggedByDraft_.begin(); it != flaggedByDraft_.end();) {
        if (now.contains(*it)) {
            erreursChamps_.insert(*it, now.value(*it));
            ++it;
        } else {
            erreursChamps_.remove(*it);
            // erase returns the following element, so the iterator advances here or by ++it in the
            // other branch, never by both.
            it = flaggedByDraft_.erase(it);
        }
    }
    // The general message goes with the last field error. A message from a failed save has other
    // words, so it stays until the next attempt.
    if (erreursChamps_.isEmpty() && erreurGlobale_ == kCorrigezLesChamps) {
        erreurGlobale_.reset();
    }
}

// Converts the errors to the form's type and passes them all, even when there are none, so that
// fields mended since the last call are updated too.
void NouvelleFacturePage::showErreursChamps() {
    FormFieldErrors erreurs;
    for (auto it = erreursChamps_.cbegin(); it != erreursChamps_.cend(); ++it) {
        erreurs.insert(it.key(), it.value());
    }
    form_->showErrors(erreurs);
}

void NouvelleFacturePage::refreshMontants() {
    // A computed amount (the HT from the bases) mends its field as typing one would.
    dropMendedErrors();
    // Error handling comes before the display: dropMendedErrors has just updated the errors, and
    // the amounts block is filled before the messages are set on its fields.
    montants_->display(draft_, enregistrementEnCours_);
    showErreursChamps();
    tva_->displayTotal(draft_);
    montants_->displayMontants(draft_, enregistrementEnCours_);
}

// Redisplays the whole page from the draft and the flags. Errors are sorted out first because the
// VAT block receives them directly. refreshMontants does it again, which changes nothing as the
// draft is the same.
void NouvelleFacturePage::refresh() {
    dropMendedErrors();
    const bool enCours = enregistrementEnCours_;
    bandeaux_->display(draft_, enCours, ouvertureEinvoiceEnCours_);
    piece_->display(draft_, enCours);
    tva_->display(draft_, erreursChamps_, enCours);
    refreshMontants();
    classement_->display(draft_, erreurGlobale_, enCours);

    footer_->setSubmitting(enCours);
    // This button and the replace button exist only in a creation, hence the tests.
    if (enregistrerBrouillon_) {
        enregistrerBrouillon_->setEnabled(!enCours);
    }
    if (remplacer_) {
        remplacer_->setEnabled(!enCours);
    }
}

// ---- opening ----

QCoro::Task<> NouvelleFacturePage::initialiserDepuisServeur() {
    // Runs once after the constructor. The rates come first because the prefill takes them as an
    // argument; an AppException while loading them is not fatal, and the form goes on without
    // them. Then an edit looks up its stored links, while a creation applies the electronic data
    // of its document.
    QPointer<NouvelleFacturePage> self(this);
    std::optional<TauxTvaReferentiel> referentiel;
    try {
        auto loading = scope_.future(tauxTvaReferentielProvider);
        referentiel = co_await loading;
    } catch (const AppException&) {
    }
    if (!self) {
        co_return;
    }
    if (referentiel) {
        draft_.applyReferentiel(*referentiel);
        refresh();
    }
    if (estEdition()) {
        auto resolving = resoudreLiensPieceExistante();
        co_await resolving;
    } else {
        auto prefilling = applyFacturxPrefill(referentiel);
        co_await prefilling;
    }
    if (self) {
        // Set only when the whole sequence has ended and the page still exists.
        initialise_ = true;
    }
}

// Fills the draft from the imported document. None of these steps calls setModifie, so leaving a
// form that was only prefilled does not ask for a confirmation.
QCoro::Task<> NouvelleFacturePage::applyFacturxPrefill(std::optional<TauxTvaReferentiel> referentiel) {
    if (!args_.importee) {
        co_return;
    }
    const DocumentStock& document = args_.importee->document;
    // Done before the test on the preview, so an already recorded purchase is reported even for a
    // document without electronic data.
    if (draft_.noteAchatExistant(document)) {
        refresh();
    }
    if (!document.facturxPreview) {
        co_return;
    }
    const FacturXUploadPreview& preview = *document.facturxPreview;
    draft_.applyFacturxPreview(preview, referentiel);
    refresh();
    // The supplier's name goes into the called coroutine by value, so that coroutine does not
    // depend on the preview staying in place while the suppliers load.
    auto preselecting = preselectionnerFournisseurFacturx(preview.fournisseurNom);
    co_await preselecting;
}

// Looks for a supplier with the same name, ignoring case and outer spaces: " LE MARCHÉ " matches
// "Le Marché", but "Marché" does not. The first match is taken, and without one the supplier stays
// to be chosen.
QCoro::Task<> NouvelleFacturePage::preselectionnerFournisseurFacturx(QString nom) {
    const QString cherche = nom.trimmed().toLower();
    if (cherche.isEmpty()) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    QList<Fournisseur> fournisseurs;
    try {
        auto loading = scope_.future(fournisseursByRestoProvider);
        fournisseurs = co_await loading;
    } catch (const AppException&) {
        co_return;
    }
    if (!self) {
        co_return;
    }
    for (const Fournisseur& f : fournisseurs) {
        if (f.nom.trimmed().toLower() == cherche) {
            draft_.resolveFournisseur(f);
            refresh();
            // The supplier is half of what the duplicate search needs; the number may already have
            // come from the prefill.
            planifierRechercheDoublon();
            co_return;
        }
    }
}

// The stored purchase gives ids, while the form needs the full supplier and category, so each is
// looked up in its list. The two lookups are independent: if the suppliers fail to load, the
// category is still tried. An id that is not in its list leaves that link unresolved.
QCoro::Task<> NouvelleFacturePage::resoudreLiensPieceExistante() {
    QPointer<NouvelleFacturePage> self(this);
    if (const std::optional<QString> fournisseurId = draft_.fournisseurIdEnregistre()) {
        try {
            auto loading = scope_.future(fournisseursByRestoProvider);
            const QList<Fournisseur> fournisseurs = co_await loading;
            if (!self) {
                co_return;
            }
            for (const Fournisseur& f : fournisseurs) {
                if (f.id == *fournisseurId) {
                    draft_.resolveFournisseur(f);
                    refresh();
                    break;
                }
            }
        } catch (const AppException&) {
        }
        // Reached also after a failed load, where the test inside the try block was skipped; the
        // draft is read again just below.
        if (!self) {
            co_return;
        }
    }
    if (const std::optional<QString> compteId = draft_.ligneCompteIdEnregistre()) {
        try {
            auto loading = scope_.future(catalogue::lignesComptesByNumberProvider(6));
            const QList<LigneCompte> comptes = co_await loading;
            if (!self) {
                co_return;
            }
            for (const LigneCompte& compte : comptes) {
                if (compte.id == *compteId) {
                    draft_.resolveCategorie(compte);
                    refresh();
                    break;
                }
            }
        } catch (const AppException&) {
        }
    }
}

void NouvelleFacturePage::planifierRechercheDoublon() {
    // Waits 450 ms, so that typing a number does not send a request for each character.
    debounce_->debounce(kRechercheDoublon, 450ms, [this] { launch(this, rechercherDoublon()); });
}

// Asks the server whether this supplier's number is already recorded for the establishment and
// this kind of purchase. The supplier and number are copied before the wait, so the answer can be
// compared with what the form holds afterwards.
QCoro::Task<> NouvelleFacturePage::rechercherDoublon() {
    QPointer<NouvelleFacturePage> self(this);
    const std::optional<QString> fournisseur = draft_.fournisseurId();
    const std::optional<QString> numero = draft_.numeroFacture();
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!fournisseur || !numero || !restoId || restoId->isEmpty()) {
        // With an input missing the question makes no sense, so an earlier duplicate notice is
        // removed. The redisplay is skipped when there was none.
        if (draft_.clearDoublon()) {
            refresh();
        }
        co_return;
    }
    AchatExists reponse;
    try {
        const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
        auto checking = api->exists(*fournisseur, *restoId, *numero, achatType(args_.kind));
        reponse = co_await checking;
    } catch (const AppException&) {
        // A failed search stays silent and keeps the notice as it was; it does not block the
        // entry.
        co_return;
    }
    if (!self) {
        co_return;
    }
    // A slower answer for an earlier input does not overwrite the newer one.
    if (draft_.fournisseurId() != fournisseur || draft_.numeroFacture() != numero) {
        co_return;
    }
    draft_.applyExists(reponse, *numero);
    refresh();
}

// ---- the form's actions ----

QCoro::Task<> NouvelleFacturePage::chooseFournisseur() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseFournisseurAchat(this, scope_, draft_.fournisseur());
    const std::optional<Fournisseur> choisi = co_await asking;
    if (!self || !choisi) {
        co_return;
    }
    // Compared before applyFournisseur overwrites the current supplier. Choosing the same one
    // again gives false and offers no prefill; a first choice compares nullopt with an id and
    // gives true.
    const bool change = draft_.fournisseurId() != std::optional<QString>(choisi->id);
    applyFournisseur(*choisi);
    if (change) {
        auto offering = proposerPrefillDerniereFacture(choisi->id);
        co_await offering;
    }
}

// The shared path for a supplier picked by hand. It marks the form as modified, unlike the
// automatic resolution, which calls the draft's resolveFournisseur instead.
void NouvelleFacturePage::applyFournisseur(const Fournisseur& choisi) {
    draft_.applyFournisseur(choisi);
    erreursChamps_.remove(kSaisieFournisseurKey);
    setModifie();
    refresh();
    planifierRechercheDoublon();
}

// Copies the VAT breakdown of the supplier's last invoice to save typing. It applies only to a
// creation whose lines are all empty and which has no category, so it does not overwrite entered
// work.
QCoro::Task<> NouvelleFacturePage::proposerPrefillDerniereFacture(QString fournisseurIdChoisi) {
    if (estEdition() || !draft_.lignesToutesVides() || draft_.categorie()) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    std::optional<Facture> derniere;
    try {
        auto loading = scope_.future(derniereFactureFournisseurProvider(fournisseurIdChoisi));
        derniere = co_await loading;
    } catch (const AppException&) {
        co_return;
    }
    // The lines are tested again because the user can have typed in them while the invoice was
    // loading. An invoice without VAT lines has nothing to copy.
    if (!self || !derniere || !draft_.lignesToutesVides() || derniere->lignesTva.isEmpty()) {
        co_return;
    }
    // The result tells whether the due date was taken over too, and chooses between the two
    // invoice messages below.
    const bool echeanceReprise = draft_.copyVentilation(*derniere);
    refresh();
    Toast::info(
        this, u"Ventilation reprise"_s,
        estAvoir()
            ? u"Taux et régimes repris de la dernière facture de ce fournisseur. Les montants restent à "
              u"saisir."_s
        : echeanceReprise
            ? u"Taux, régimes et échéance repris de la dernière facture de ce fournisseur. Les "
              u"montants restent à saisir."_s
            : u"Taux et régimes repris de la dernière facture de ce fournisseur. Votre échéance "
              u"est conservée, les montants restent à saisir."_s);
}

QCoro::Task<> NouvelleFacturePage::chooseFactureOrigine() {
    const std::optional<QString> id = draft_.fournisseurId();
    // The origin is chosen among one supplier's invoices, so nothing opens before a supplier is
    // set, nor while a save is running.
    if (!id || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    // The namespace is needed: inside the class, the plain name would find this method, not the
    // free function that opens the picker.
    auto asking = achats::chooseFactureOrigine(this, scope_, *id, draft_.factureOrigine());
    const std::optional<FactureOrigineSelection> choix = co_await asking;
    if (!self || !choix) {
        co_return;
    }
    draft_.chooseFactureOrigine(choix->origine);
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseBonCommande() {
    const std::optional<QString> id = draft_.fournisseurId();
    if (!id || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseBonCommandeAchat(this, scope_, *id, draft_.bonCommande());
    const std::optional<BonCommandeSelection> choix = co_await asking;
    // An empty result means the picker was closed without a choice, and the current order stays.
    if (!self || !choix) {
        co_return;
    }
    draft_.chooseBonCommande(choix->bonCommande);
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseCategorie() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseCategorieAchat(this, scope_, draft_.categorie());
    const std::optional<CategorieAchatSelection> choix = co_await asking;
    if (!self || !choix) {
        co_return;
    }
    draft_.chooseCategorie(choix->compte);
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseDate(bool emission) {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    const QDate actuelle = emission ? draft_.dateEmission() : draft_.dateEcheance();
    // The range follows the date being changed, not today: from 15 June 2024 it runs from 1
    // January 2019 to 1 January 2029.
    auto asking =
        showDayPicker(this, actuelle, QDate(actuelle.year() - 5, 1, 1), QDate(actuelle.year() + 5, 1, 1));
    const std::optional<QDate> date = co_await asking;
    if (!self || !date) {
        co_return;
    }
    if (emission) {
        chooseDateEmission(*date);
    } else {
        chooseDateEcheance(*date);
    }
}

QCoro::Task<> NouvelleFacturePage::choosePeriodeTva() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = achats::choosePeriodeTva(this, draft_.periodeTva(), args_.kind);
    const std::optional<QDate> periode = co_await asking;
    if (self && periode) {
        applyPeriodeTva(*periode);
    }
}

// Takes the line as a shared_ptr by value, so it stays alive in the coroutine even if it is
// removed from the draft while the picker is open.
QCoro::Task<> NouvelleFacturePage::chooseTaux(std::shared_ptr<LigneTvaDraft> ligne) {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseTauxTva(this, scope_, ligne->regime, ligne->taux);
    const std::optional<TauxTvaSelection> choix = co_await asking;
    // A line that has left the draft is not changed; otherwise the form would be marked as
    // modified for a line no longer shown.
    if (!self || !choix || !draft_.contient(ligne)) {
        co_return;
    }
    draft_.applyTaux(ligne, choix->regime, choix->taux);
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseNature(std::shared_ptr<LigneTvaDraft> ligne) {
    LigneTvaRow* row = tva_->ligneRow(ligne->id());
    // The row's own field anchors the popover, so without a row there is nothing to open it on.
    if (!row || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    // Runs when an entry is tapped, later than this point, so it tests the page and the line
    // again. It writes the nature straight into the line, which the draft shares.
    const auto choisir = [this, self, ligne](AchatNatureTva nature) {
        if (self && draft_.contient(ligne)) {
            ligne->nature = nature;
            setModifie();
            refresh();
        }
    };
    // One flag drives both ticks, so exactly one entry is ticked.
    const bool biens = ligne->nature == AchatNatureTva::biensServices;
    // Each entry says where its VAT goes on the return.
    QList<TavikPopoverItem> entrees{
        {.icon = biens ? std::optional<KitIcon>(KitIcon::check) : std::nullopt,
         .label = u"Biens & services — Achats courants — CA3 ligne 20, compte 44566."_s,
         .onTap = [choisir] { choisir(AchatNatureTva::biensServices); }},
        {.icon = biens ? std::nullopt : std::optional<KitIcon>(KitIcon::check),
         .label = u"Immobilisation — Matériel durable (four, mobilier…) — CA3 ligne 19, compte 44562."_s,
         .onTap = [choisir] { choisir(AchatNatureTva::immobilisation); }}};
    auto showing = showTavikPopover(row->nature(), entrees);
    co_await showing;
}

// Asks before leaving, then goes back to where the form belongs: the purchase's page for an edit,
// otherwise the list of its kind. A refusal changes nothing.
QCoro::Task<> NouvelleFacturePage::annuler() {
    QPointer<NouvelleFacturePage> self(this);
    auto asking = confirmLeaveIfDirty(this, scope_);
    const bool quitter = co_await asking;
    if (!self || !quitter) {
        co_return;
    }
    const QString lieu = estEdition() ? RouteNames::staffAchatsFactureAchatDetailFor(args_.facture->id)
                         : estAvoir() ? RouteNames::staffAchatsFacturesAvoir
                                      : RouteNames::staffAchatsFacturesAchats;
    // Answered "leave" above: the guard lets this navigation through.
    modifie_ = false;
    reportGuard();
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(lieu));
}

QCoro::Task<> NouvelleFacturePage::remplacerPieceJointe() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    // An untouched form has nothing to lose, so the question is skipped.
    if (modifie_) {
        auto asking = askPieceJointeReplacement(this);
        const std::optional<bool> oui = co_await asking;
        // Compares with an explicit true, so that an answer of no and a dialog closed without an
        // answer both stop here.
        if (!self || oui != std::optional<bool>(true)) {
            co_return;
        }
    }
    auto importing = showTavikModal<FactureImportee>(
        this, std::make_unique<NouvelleFactureImportModal>(scope_, args_.kind, false),
        {.isScrollControlled = true});
    const std::optional<FactureImportee> importee = co_await importing;
    if (!self || !importee) {
        co_return;
    }
    // Cleared only once a new document has arrived: if the import is closed, the edits are still
    // protected. It has to come before the navigation, which the guard would otherwise hold back.
    modifie_ = false;
    reportGuard();
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().replace(routeFormulairePour(args_.kind, importee->document.id),
                                                  std::any(*importee)));
}

// Opens the credit-note form on the same document in place of this one. What was typed is not
// carried over, hence the confirmation first. Without a document id there is no route to build.
QCoro::Task<> NouvelleFacturePage::switchToAvoir() {
    if (!args_.documentId || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = confirmLeaveIfDirty(this, scope_);
    const bool quitter = co_await asking;
    if (!self || !quitter) {
        co_return;
    }
    modifie_ = false;
    reportGuard();
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    std::any extra;
    // The import result is passed on when there is one, so the new form has the file's bytes;
    // otherwise the extra stays empty.
    if (args_.importee) {
        extra = *args_.importee;
    }
    launch(router.get(),
           router->router().replace(routeFormulairePour(AchatDocumentKind::avoir, *args_.documentId), extra));
}

// Loads the electronic invoice that duplicates this one and opens the purchase linked to it. The
// flag prevents a second request while the first is running, and the redisplay hands it to the
// notices block.
QCoro::Task<> NouvelleFacturePage::openDoublonEinvoice() {
    if (!draft_.doublonEinvoice() || ouvertureEinvoiceEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    ouvertureEinvoiceEnCours_ = true;
    refresh();
    std::optional<EInvoiceDetail> einvoice;
    // Holds three outcomes: empty for success, true for a connection failure, false for another
    // server error. Past the error branch below it is empty, so einvoice is known to be set.
    std::optional<bool> reseau;
    try {
        const std::shared_ptr<EInvoicesApi> api = scope_.read(eInvoicesApiProvider);
        auto loading = api->getById(draft_.doublonEinvoice()->id);
        einvoice = co_await loading;
    } catch (const NetworkException&) {
        // This handler stands before the one for AppException so that a connection failure keeps
        // its own message.
        reseau = true;
    } catch (const AppException&) {
        reseau = false;
    }
    if (!self) {
        co_return;
    }
    ouvertureEinvoiceEnCours_ = false;
    refresh();
    if (reseau) {
        Toast::error(this, u"Ouverture impossible"_s,
                     *reseau ? u"Connexion impossible. Vérifiez votre réseau et réessayez."_s
                             : u"La facture électronique n'a pas pu être ouverte."_s);
        co_return;
    }
    if (einvoice->achatId && !einvoice->achatId->isEmpty()) {
        openAchat(*einvoice->achatId);
        co_return;
    }
    Toast::info(
        this, u"Aucune facture liée"_s,
        u"Cette facture électronique a été mise de côté ou refusée : elle n’a pas de pièce d’achat à ouvrir."_s);
}

void NouvelleFacturePage::openAchat(const QString& achatId) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    // Uses push, unlike the go and replace calls made on leaving, and keeps modifie_ as it is: the
    // user is looking at another purchase, not giving up this form.
    launch(router.get(), router->router().push(RouteNames::staffAchatsFactureAchatDetailFor(achatId)));
}

// ---- checking and saving ----

bool NouvelleFacturePage::validateForm() {
    // Replaces the errors of the last attempt, then remembers which keys were flagged so that
    // dropMendedErrors can follow them as the user corrects. Both are set before refresh, which
    // reads them.
    erreursChamps_ = draft_.validate();
    flaggedByDraft_ = QSet<QString>(erreursChamps_.keyBegin(), erreursChamps_.keyEnd());
    erreurGlobale_ = erreursChamps_.isEmpty() ? std::nullopt : std::optional<QString>(kCorrigezLesChamps);
    refresh();
    return erreursChamps_.isEmpty();
}

// Locks the form for the time of the request. The flag is set first because the guard and the
// display both depend on it.
void NouvelleFacturePage::debutEnregistrement() {
    enregistrementEnCours_ = true;
    erreurGlobale_.reset();
    reportGuard();
    refresh();
}

// Both flags are cleared before the guard is told. Clearing only the first would arm the guard
// again and stand in the way of the navigation that follows a successful save.
void NouvelleFacturePage::finEnregistrement() {
    enregistrementEnCours_ = false;
    modifie_ = false;
    reportGuard();
    refresh();
}

// Shared by creation and correction, which differ in the functions and the text they pass. An
// AppException is turned into a message by refus, with the kind and VAT period at hand.
void NouvelleFacturePage::echecEnvoi(const std::exception_ptr& erreur, MessageRefus refus,
                                     void (*journaliser)(const std::exception_ptr&),
                                     const QString& inattendu) {
    try {
        std::rethrow_exception(erreur);
    } catch (const AppException& e) {
        echecEnregistrement(refus(e, args_.kind, draft_.periodeTva()));
    } catch (...) {
        // Not a server answer: logged, and the input stays to be sent again.
        journaliser(erreur);
        echecEnregistrement(inattendu);
    }
}

// Unlocks the form and shows the message. modifie_ is left alone, so the guard protects the
// unsaved input again.
void NouvelleFacturePage::echecEnregistrement(const QString& message) {
    enregistrementEnCours_ = false;
    erreurGlobale_ = message;
    reportGuard();
    refresh();
}

void NouvelleFacturePage::invaliderListes() {
    invaliderListesAchats(scope_, achatType(args_.kind));
}

// Creates the purchase, as a draft or validated at once depending on valider. The running flag is
// tested before the checks, so a second click during a request does nothing at all.
QCoro::Task<> NouvelleFacturePage::save(bool valider) {
    if (enregistrementEnCours_ || !validateForm()) {
        co_return;
    }
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        erreurGlobale_ = u"Aucun établissement sélectionné."_s;
        refresh();
        co_return;
    }
    // Built before the form is locked and before any wait, so what is sent is exactly the draft
    // that has just passed the checks.
    const CreationProclamee creation = draft_.buildCreation(valider, *restoId, args_.documentId);
    debutEnregistrement();
    QPointer<NouvelleFacturePage> self(this);
    std::exception_ptr erreur;
    QString achatId;
    try {
        const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
        auto creating = api->createProclame(creation);
        achatId = co_await creating;
    } catch (...) {
        // Kept for later instead of being handled here: the page may have been closed during the
        // request, and that has to be tested before an error is shown on it.
        erreur = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (erreur) {
        echecEnvoi(erreur, &messageEchecCreation, &journaliserCreation, messageEchecCreationInattendu());
        co_return;
    }
    // Comes before the navigation below, so the guard is already disarmed when the route changes.
    finEnregistrement();
    invaliderListes();
    const bool avoir = estAvoir();
    if (valider) {
        Toast::success(
            this, avoir ? u"Avoir validé"_s : u"Facture validée"_s,
            avoir ? u"Il est envoyé en comptabilité : la TVA qu’il porte est reversée, et le fournisseur "
                    u"vous doit ce montant."_s
                  : u"Elle est envoyée en comptabilité et prête à être payée."_s);
    } else {
        Toast::success(this, u"Brouillon enregistré"_s,
                       avoir ? u"Il reste au statut « À vérifier » tant que vous ne l'avez pas validé."_s
                             : u"Elle reste au statut « À vérifier » tant que vous ne l'avez pas validée."_s);
    }
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(RouteNames::staffAchatsFactureAchatDetailFor(achatId)));
}

// Sends the corrections of the stored purchase. It needs args_.facture, both for the id and as the
// base that buildCorrection works from.
QCoro::Task<> NouvelleFacturePage::modifier() {
    if (enregistrementEnCours_ || !args_.facture || !validateForm()) {
        co_return;
    }
    const Facture& facture = *args_.facture;
    const CorrectionProclamee correction = draft_.buildCorrection(facture);
    debutEnregistrement();
    QPointer<NouvelleFacturePage> self(this);
    std::exception_ptr erreur;
    try {
        const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
        auto patching = api->patch(facture.id, correction);
        co_await patching;
    } catch (...) {
        erreur = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (erreur) {
        echecEnvoi(erreur, &messageEchecModification, &journaliserModification,
                   messageEchecModificationInattendu());
        co_return;
    }
    finEnregistrement();
    // The purchase's page reads this provider, so it is invalidated before going there, or it
    // could show the amounts from before the correction. The correction page listens to it too,
    // but ignores the reload while its form is shown.
    scope_.invalidate(factureDetailProvider(facture.id));
    invaliderListes();
    const bool avoir = estAvoir();
    Toast::success(this, avoir ? u"Avoir modifié"_s : u"Facture modifiée"_s,
                   avoir
                       ? u"Vos corrections sont enregistrées. L'avoir reste au statut « À vérifier »."_s
                       : u"Vos corrections sont enregistrées. La facture reste au statut « À vérifier »."_s);
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(RouteNames::staffAchatsFactureAchatDetailFor(facture.id)));
}

}  // namespace tavik::achats
