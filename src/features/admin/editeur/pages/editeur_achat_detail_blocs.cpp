// The layout and the blocks of the purchase detail page.

#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/utils/editeur_montants.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_achat_suivi_blocs.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_ligne_date.h"
#include "features/admin/editeur/widgets/editeur_ligne_tva_row.h"
#include "features/admin/editeur/widgets/editeur_page_header.h"
#include "features/admin/editeur/widgets/editeur_qualification_affichage.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_restos_views.h"
#include "features/admin/widgets/admin_section_title.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/once_per_double_click.h"
#include "shared/layouts/flow_layout.h"
#include "shared/pdf/pdf_pages_view.h"
#include "shared/widgets/deferred_rebuild.h"
#include "shared/widgets/document_apercu/document_apercu.h"
#include "shared/widgets/document_apercu/document_apercu_repli.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include "shared/widgets/kit_drop_down.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// Beside the document the form column is narrow: the VAT rows stand on one line only from this
// page width, where the column leaves them the room of their five controls.
constexpr int kLargeurLignesTvaSurUneLigne = 1600;

// Inclusive threshold: a page 1600 wide puts the VAT row on one line, 1599 does not. blocLignesTva
// stores the answer it built with and resizeEvent asks again with the current width, so both must
// go through this function for the comparison to mean anything.
bool lignesSurUneLigne(int largeurPage) {
    return largeurPage >= kLargeurLignesTvaSurUneLigne;
}

// Fixed width of the preview panel beside the form. rebuild() and refreshApercu() both apply it;
// with two different values the form would shift sideways when the preview alone is replaced.
constexpr int kLargeurApercu = 460;

// One line per duplicate: number, invoice date, then the amount including tax in euros. The banner
// built from the loaded purchase and the live one under the number field both join these lines
// with a line break, so a duplicate reads the same in either place.
QString ligneDoublonBandeau(const EditeurAchatDoublonItem& d) {
    return d.numero + u" du "_s + formaterDateFr(d.dateFacture) + u" — "_s +
           formaterMontantEur(d.montantTtcEur);
}

// Side by side on a desktop-wide window, one under the other below.
QBoxLayout* rangeeCote(QWidget* a, QWidget* b, bool large) {
    // The cast gives both branches of the conditional a common type, since QHBoxLayout and
    // QVBoxLayout pointers do not convert to one another. The layout comes back without a parent:
    // the caller has to pass it to addLayout, which takes ownership. The equal stretch of 1 splits
    // a row in two halves.
    QBoxLayout* r = large ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    r->setSpacing(space::s12);
    r->addWidget(a, 1);
    r->addWidget(b, 1);
    return r;
}

// Three cases: no source recorded, the central bank, and anything else, which reads as a manual
// entry. The currency block uses it when it is built and again after a keystroke in the rate
// field, so the label follows the draft without a rebuild.
QString texteSourceTaux(const std::optional<EditeurSourceTauxChange>& source) {
    return u"Source : "_s + (!source                                   ? u"non renseignée"_s
                             : *source == EditeurSourceTauxChange::bce ? u"Banque centrale européenne"_s
                                                                       : u"saisie manuelle"_s);
}

}  // namespace

// ---- Frame ----

void EditeurAchatDetailPage::rebuild() {
    // Deletes the header, the content and the save bar, then builds them again from the page's
    // state: loading, error, or the form in its wide or narrow layout. Edits survive because they
    // live in draft_, not in the widgets. The scroll position is read first, before its scroll
    // area is destroyed, and put back near the end.
    const int defile = defilement_ ? defilement_->verticalScrollBar()->value() : 0;
    // The preview sits inside the content about to be deleted and would go with it. It is moved to
    // the page and hidden, and panneauApercu() later puts the same widget into the new panel, so
    // the document does not have to be loaded into a new viewer at each rebuild.
    if (apercu_) {
        apercu_->setParent(this);
        apercu_->hide();
    }
    // The deletion is immediate, so rebuild() must not run inside a signal of a widget it
    // destroys. That is why handlers in the form go through reconstructionDifferee_, a queued
    // connection or a zero timer. The loading and error branches leave defilement_ unassigned, so
    // the test at the end needs it to read null once its widget is gone.
    delete entete_;
    delete contenu_;
    delete dirtyBar_;
    // The actions read detail_ without testing it, so the header gets an empty list until a
    // purchase is there.
    entete_ =
        new EditeurPageHeader(titre(), detail_ ? QList<QWidget*>{actionsHeader()} : QList<QWidget*>{}, this);
    racine_->addWidget(entete_);
    // Recorded before any block is built: the currency, total and coefficient blocks read it to
    // choose rows or columns, refreshApercu() to know which preview to look for, and resizeEvent()
    // to tell whether the layout has to change.
    contenuLarge_ = isDesktop(this);
    // The order of the branches matters. Loading wins over an earlier error, and a missing detail_
    // is treated as an error, so the two form branches below may dereference detail_ freely.
    if (chargement_) {
        contenu_ = new admin::AdminLoadingBlock(this);
    } else if (erreurChargement_ || !detail_) {
        // Loading again starts by rebuilding the page, retry button included: once its click returned.
        contenu_ = new admin::AdminErrorBlock([this] { QTimer::singleShot(0, this, [this] { charger(); }); },
                                              admin::AdminErrorBlock::kDefaultMessage, this);
    } else if (contenuLarge_) {
        // In the wide layout the preview stands outside the scroll area and stays in view while
        // the form scrolls. The right margin is zero here and given to the scrolled body instead,
        // which leaves the scroll bar at the edge of the page.
        contenu_ = new QWidget(this);
        auto* rangee = new QHBoxLayout(contenu_);
        rangee->setContentsMargins(space::s24, space::s20, 0, space::s20);
        rangee->setSpacing(0);
        QWidget* panneau = panneauApercu(contenu_, false);
        panneau->setFixedWidth(kLargeurApercu);
        rangee->addWidget(panneau);
        defilement_ = framelessScrollArea(contenu_);
        rangee->addWidget(defilement_, 1);
        auto* corps = new QWidget(defilement_);
        defilement_->setWidget(corps);
        auto* colonne = new QVBoxLayout(corps);
        colonne->setContentsMargins(space::s20, 0, space::s24, space::s24);
        colonne->addWidget(formulaire(corps));
    } else {
        // In the narrow layout the scroll area is itself the content: contenu_ and defilement_ are
        // the same widget, and deleting contenu_ destroys both. The preview scrolls with the form,
        // above it, inside a card that can be folded.
        defilement_ = framelessScrollArea(this);
        contenu_ = defilement_;
        auto* corps = new QWidget(defilement_);
        defilement_->setWidget(corps);
        auto* colonne = new QVBoxLayout(corps);
        colonne->setContentsMargins(space::s12, space::s16, space::s12, space::s24);
        colonne->setSpacing(space::s16);
        colonne->addWidget(apercuRepliable(corps));
        colonne->addWidget(formulaire(corps));
    }
    racine_->addWidget(contenu_, 1);
    // The bar belongs to a draft with unsaved changes. During a save it stays visible in its
    // saving state, but the discard callback is emptied so that the draft cannot be cancelled
    // while it is being sent.
    if (modifie_ && modifiable()) {
        DirtyBar::Config config;
        config.onDiscard = [this] { cancelChanges(); };
        config.onSave = [this] { enregistrer(); };
        config.isSaving = enCours_;
        if (enCours_) {
            config.onDiscard = {};
        }
        dirtyBar_ = new DirtyBar(config, this);
        dirtyBar_->setObjectName(u"editeurAchatDirtyBar"_s);
        racine_->addWidget(dirtyBar_);
    }
    // Nothing to restore at 0, where a new scroll area starts anyway. The loading and error
    // screens have no scroll area, hence the first test.
    if (defilement_ && defile > 0) {
        defilement_->verticalScrollBar()->setValue(defile);
    }
    // Comes last because it fills labels the blocks created empty and decides which of the notices
    // and reason fields are visible. Without it a new form would show an empty sum and both
    // addition checks.
    refreshDerived();
}

// Most resizes leave the widgets alone; the layout stretches by itself. Going from 1590 to 1610
// changes the answer for the VAT rows from false to true and rebuilds, while 1610 to 1700 changes
// nothing. A page that is loading or has no purchase has no form to rearrange.
void EditeurAchatDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilt where the form's two columns or the VAT rows' single line come or go.
    if (detail_ && !chargement_ &&
        (isDesktop(this) != contenuLarge_ || lignesSurUneLigne(width()) != lignesSurUneLigne_)) {
        rebuild();
    }
}

// Builds the header buttons from the current state; they do not update themselves afterwards, so a
// change of enCours_, of the status or of the lines to settle shows after the next rebuild. The
// box has no parent here because the page header receives it in its list.
QWidget* EditeurAchatDetailPage::actionsHeader() {
    auto* boite = new QWidget;
    auto* rangee = new QHBoxLayout(boite);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(space::s8);
    const AppColors& c = colors(this);
    auto* recalcul = new IconButton(KitIcon::refresh, u"Recalculer l’exigibilité et la période"_s, boite);
    recalcul->setObjectName(u"editeurAchatRecalculer"_s);
    // A server close by answers before the second press of a double click, which would recalculate
    // once more.
    actOncePerDoubleClick(recalcul);
    recalcul->setEnabled(!enCours_);
    connect(recalcul, &QToolButton::clicked, this, [this] { recalculer(); });
    rangee->addWidget(recalcul);
    // A draft can be deleted or validated. Otherwise those two buttons give way to a status chip
    // and the corrections menu.
    if (modifiable()) {
        auto* suppr = new IconButton(KitIcon::trash, u"Supprimer ce brouillon"_s, boite);
        suppr->setObjectName(u"editeurAchatSupprimer"_s);
        suppr->setIcon(kitIconForButton(KitIcon::trash, 20, c.danger, c.textTertiary));
        suppr->setEnabled(!enCours_);
        connect(suppr, &QToolButton::clicked, this, [this] { supprimer(); });
        rangee->addWidget(suppr);
        // Counted on the loaded purchase, not on the draft, and captured by value in the click
        // handler. The icon, the tooltip and the action therefore agree with one another: 0
        // validates, while 2 shows the gavel, says that two lines are unsettled and leads to one
        // of them instead of validating.
        const qsizetype n = detail_->lignesAQualifier().size();
        QPushButton* valider =
            boutonEditeur(boite, u"Valider"_s, ButtonKind::filled, n == 0 ? KitIcon::check : KitIcon::gavel,
                          u"editeurAchatValider"_s, [this, n] {
                              if (n == 0) {
                                  validatePiece();
                              } else {
                                  conduireVersLaLigneATrancher();
                              }
                          });
        // French needs another sentence for one line than for several, so the singular is written
        // out. With 0 there is no tooltip.
        if (n == 1) {
            valider->setToolTip(
                u"1 ligne n’a pas de traitement TVA tranché : tranchez-la avant de valider."_s);
        } else if (n > 1) {
            valider->setToolTip(
                QString::number(n) +
                u" lignes n’ont pas de traitement TVA tranché : tranchez-les avant de valider."_s);
        }
        valider->setEnabled(!enCours_);
        rangee->addWidget(valider);
    } else {
        rangee->addWidget(new admin::AdminStatusChip(u"Validée"_s, c.success, boite));
        rangee->addWidget(menuCorrections(boite));
    }
    return boite;
}

// Stacks the blocks in reading order: notices first, then identity, dates, tax regime, amounts and
// follow-up. It needs a loaded purchase, which rebuild() checks beforehand. Each block reads
// draft_ for what can be edited and detail_ for what came back with the purchase, and several
// leave pointers in members for refreshDerived().
QWidget* EditeurAchatDetailPage::formulaire(QWidget* parent) {
    auto* boite = new QWidget(parent);
    boite->setObjectName(u"editeurAchatFormulaire"_s);
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s16);
    colonne->addWidget(bandeaux(boite));
    colonne->addWidget(newEditeurTraitementFiscalBloc(*detail_, boite));
    colonne->addWidget(blocIdentite(boite));
    colonne->addWidget(blocDates(boite));
    colonne->addWidget(blocMecanisme(boite));
    colonne->addWidget(blocDevise(boite));
    colonne->addWidget(blocLignesTva(boite));
    colonne->addWidget(blocTotaux(boite));
    colonne->addWidget(blocCoefficients(boite));
    // This block receives the loaded purchase rather than the draft: payments are not draft
    // fields, and adding or cancelling one goes through the page's own methods. enCours_ is passed
    // as it stands now, so the block too has to be rebuilt when it changes.
    colonne->addWidget(newEditeurPaiementsBloc(
        detail_->achat, enCours_,
        {.ajouterPaiement = [this] { ajouterPaiement(); },
         .annulerPaiement = [this](const QString& paiementId) { supprimerPaiement(paiementId); }},
        boite));
    colonne->addWidget(blocNotes(boite));
    // The history of corrections concerns a piece that can no longer be edited directly; a draft
    // is simply edited, so it gets no such block.
    if (detail_ && !modifiable()) {
        colonne->addWidget(blocHistoriqueCorrections(boite));
    }
    // Takes the spare height when the window is taller than the form, so that the blocks stay
    // packed at the top instead of spreading apart.
    colonne->addStretch(1);
    return boite;
}

// ---- Justificatif ----

QWidget* EditeurAchatDetailPage::panneauApercu(QWidget* parent, bool sansCadre) {
    // Used in both layouts: with its own card beside the form, or bare inside the folding card,
    // which already draws a frame. The object name is more than a label, since refreshApercu()
    // finds the wide panel by it.
    auto* boite = sansCadre ? new QWidget(parent) : new admin::AdminPanelCard(parent, 8);
    boite->setObjectName(u"editeurAchatPanneauApercu"_s);
    // The cast is valid because a box that is not bare was created as an AdminPanelCard two lines
    // up. The card brings its own column, whereas the bare box needs a new one with its margins
    // removed.
    QVBoxLayout* colonne =
        sansCadre ? new QVBoxLayout(boite) : static_cast<admin::AdminPanelCard*>(boite)->column();
    if (sansCadre) {
        colonne->setContentsMargins(0, 0, 0, 0);
    }
    // Three states follow. With the bytes in memory the document is displayed; with a storage key
    // but no bytes a placeholder offers to open it; with neither, the placeholder asks for a
    // document. Bytes without a key also display. The presence of the key decides, not its text.
    const bool stocke = detail_ && detail_->achat.pieceStorageKey;
    const QString nom = apercuNom_.isEmpty() ? u"Justificatif"_s : apercuNom_;
    if (stocke || !apercuOctets_.isEmpty()) {
        if (!apercuOctets_.isEmpty()) {
            // The viewer receives the bytes, the name and the type at construction and is then
            // reused as it is. Changing apercuOctets_ is not enough to show another document:
            // apercu_ has to be dropped first, or the old one comes back.
            if (!apercu_) {
                apercu_ = new DocumentApercu(apercuOctets_, nom, apercuMime_);
                apercu_->setObjectName(u"editeurDocumentApercu"_s);
            }
            // Takes the viewer out of wherever it was, either the page itself after rebuild() or
            // the old panel during refreshApercu(). The show() below is needed because setParent()
            // and the hide() in rebuild() leave it hidden, and showing its parent would not bring
            // it back.
            apercu_->setParent(boite);
            colonne->addWidget(apercu_, 1);
            apercu_->show();
        } else {
            auto* repli = new DocumentApercuRepli(
                nom, u"Le document est enregistré. Ouvrez-le pour le consulter pendant votre saisie."_s,
                u"Ouvrir le document"_s, [this] { openJustificatif(); }, boite);
            repli->setObjectName(u"editeurDocumentApercuRepli"_s);
            colonne->addWidget(repli, 1);
        }
        // Replacing stays possible for a draft whether the document is displayed or only announced
        // as stored. The button is greyed while an operation runs.
        if (modifiable()) {
            QPushButton* remplacer = boutonEditeur(
                boite, u"Remplacer le justificatif"_s, ButtonKind::text, KitIcon::arrowsLeftRight,
                u"editeurAchatRemplacerJustificatif"_s, [this] { remplacerJustificatif(); });
            remplacer->setEnabled(!enCours_);
            colonne->addWidget(remplacer, 0, Qt::AlignHCenter);
        }
    } else {
        // While an operation is running both the button's label and its callback are withheld, so
        // the placeholder only states that the document is missing. The two conditions must stay
        // the same, or a label could appear with nothing behind it.
        auto* repli = new DocumentApercuRepli(
            u"Aucun justificatif"_s, u"Le justificatif est obligatoire pour valider la pièce."_s,
            enCours_ ? std::nullopt : std::optional<QString>(u"Joindre un document"_s),
            enCours_ ? std::function<void()>() : [this] { remplacerJustificatif(); }, boite);
        repli->setObjectName(u"editeurDocumentApercuRepli"_s);
        colonne->addWidget(repli, 1);
    }
    return boite;
}

// The narrow layout's preview: a clickable line with the document's name and, unless folded, the
// panel beneath it. The fold is kept in apercuReplie_ on the page, so it survives the rebuilds
// that other fields cause.
QWidget* EditeurAchatDetailPage::apercuRepliable(QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 12);
    carte->setObjectName(u"editeurAchatApercuRepliable"_s);
    const AppColors& c = colors(this);
    // The tap flips the flag and asks for a deferred rebuild, because the tapped area is part of
    // the content that the rebuild deletes. Folding does not mark the purchase as modified.
    auto* ligne = new TapArea(
        [this] {
            apercuReplie_ = !apercuReplie_;
            reconstructionDifferee_->request();
        },
        carte);
    ligne->setObjectName(u"editeurAchatApercuBascule"_s);
    ligne->setCursor(Qt::PointingHandCursor);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(space::s4, space::s4, space::s4, space::s4);
    auto* icone = new QLabel(ligne);
    icone->setPixmap(kitIconPixmap(KitIcon::document, 20, c.textSecondary));
    rangee->addWidget(icone);
    auto* nom = texteEditeur(apercuNom_.isEmpty() ? u"Justificatif"_s : apercuNom_,
                             EditeurStyleTexte::grasCorps, ligne);
    // A file name can be long and has no spaces to break at. Without wrapping, and with a size
    // policy that ignores the text's preferred width, the label takes the room left between the
    // icon and the chevron instead of forcing the whole column wider than the window.
    nom->setWordWrap(false);
    nom->setMinimumWidth(0);
    nom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rangee->addWidget(nom, 1);
    auto* chevron = new QLabel(ligne);
    chevron->setPixmap(
        kitIconPixmap(apercuReplie_ ? KitIcon::chevronDown : KitIcon::chevronUp, 20, c.textSecondary));
    rangee->addWidget(chevron);
    carte->column()->addWidget(ligne);
    // When folded, panneauApercu() is not called: after a rebuild an existing viewer stays hidden
    // under the page, ready to be put back when the card is unfolded.
    if (!apercuReplie_) {
        QWidget* panneau = panneauApercu(carte, true);
        // The scrolled column gives no height to share out, so the panel gets a fixed one. In the
        // wide layout it takes the height of the page instead.
        panneau->setFixedHeight(420);
        carte->column()->addWidget(panneau);
    }
    return carte;
}

// Replaces the preview alone, leaving the form's widgets in place, so a document that arrives
// while someone is typing does not take away the focus or the cursor. The name searched for
// depends on the layout the page was last built with, not on its current width.
void EditeurAchatDetailPage::refreshApercu() {
    QWidget* ancien = contenu_
                          ? contenu_->findChild<QWidget*>(contenuLarge_ ? u"editeurAchatPanneauApercu"_s
                                                                        : u"editeurAchatApercuRepliable"_s)
                          : nullptr;
    QWidget* parent = ancien ? ancien->parentWidget() : nullptr;
    // The preview is not found when the page shows the loading or error screen, for instance.
    // There is then nothing to swap, and a full rebuild brings the page in line with its state.
    if (!parent || !parent->layout()) {
        rebuild();
        return;
    }
    // The new preview is built while the old one still exists. That order lets panneauApercu()
    // move the viewer into the new panel first; deleting the old panel beforehand would destroy
    // the viewer with it.
    QWidget* nouveau = nullptr;
    if (contenuLarge_) {
        nouveau = panneauApercu(parent, false);
        nouveau->setFixedWidth(kLargeurApercu);
    } else {
        nouveau = apercuRepliable(parent);
    }
    // replaceWidget() hands back the layout item of the old widget, which the caller must delete.
    // That item does not own the widget, hence the separate deletion on the next line. The new
    // widget keeps the old one's place in the layout.
    delete parent->layout()->replaceWidget(ancien, nouveau);
    delete ancien;
}

// ---- Banners ----

QWidget* EditeurAchatDetailPage::bandeaux(QWidget* parent) {
    // Notices about the loaded purchase, from the most pressing down: lines to settle, a duplicate
    // number, then the warnings in the order received. They read detail_, so they describe the
    // piece as last received and not the edits in progress.
    auto* boite = new QWidget(parent);
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s10);
    // Kept in a variable because it is used twice: it brings up the qualification banner, and it
    // silences the warning that would say the same thing again further down.
    const bool aQualifier = !detail_->lignesAQualifier().isEmpty();
    if (aQualifier) {
        colonne->addWidget(new EditeurQualificationBandeau(
            *detail_, [this](int numero, const EditeurAchatLigneTva& l) { arbitrerLigne(numero, l); },
            boite));
    }
    if (detail_->doublon && detail_->doublon->existe) {
        QStringList lignes;
        for (const EditeurAchatDoublonItem& d : detail_->doublon->achats) {
            lignes << ligneDoublonBandeau(d);
        }
        auto* b = new EditeurEncadre(EditeurTon::avertissement, KitIcon::copy,
                                     u"Une pièce porte déjà ce numéro"_s, lignes.join(u'\n'), boite);
        b->setObjectName(u"editeurAchatBandeauDoublon"_s);
        colonne->addWidget(b);
    }
    for (const EditeurAvertissement& a : detail_->avertissements) {
        // Skipped only while the qualification banner is displayed. If no line is left to settle
        // but the warning is still there, it appears like the others instead of vanishing.
        if (aQualifier && a.code == u"QUALIFICATION_A_VERIFIER") {
            continue;
        }
        // The tone starts as a plain warning and two severities change it, so a severity not known
        // here still shows as a warning. The title comes from the warning's code when it has one:
        // severity INFO with an untitled code gives a neutral box headed "Information".
        EditeurTon ton = EditeurTon::avertissement;
        KitIcon icone = KitIcon::warningTriangle;
        QString defaut = u"Avertissement"_s;
        if (a.severite == u"CRITIQUE") {
            ton = EditeurTon::erreur;
            icone = KitIcon::errorCircle;
            defaut = u"À vérifier avant de valider"_s;
        } else if (a.severite == u"INFO") {
            ton = EditeurTon::neutre;
            icone = KitIcon::infoCircle;
            defaut = u"Information"_s;
        }
        auto* b = new EditeurEncadre(ton, icone, titreBandeauAvertissementEditeur(a.code).value_or(defaut),
                                     a.message, boite);
        b->setObjectName(u"editeurAchatAvertissement"_s);
        colonne->addWidget(b);
    }
    // With no notice the box is hidden rather than left empty, since a layout skips a hidden
    // widget along with its spacing and the form then starts without a gap.
    boite->setVisible(colonne->count() > 0);
    return boite;
}

// Creates the box under the number field once per build and keeps it with its column in members.
// refreshLiveDoublon() can then change its contents in place when an answer arrives, without
// rebuilding the form around the field being typed in.
QWidget* EditeurAchatDetailPage::bandeauDoublonLive(QWidget* parent) {
    doublonLiveBoite_ = new QWidget(parent);
    doublonLiveBoite_->setObjectName(u"editeurAchatDoublonLive"_s);
    doublonLiveColonne_ = new QVBoxLayout(doublonLiveBoite_);
    doublonLiveColonne_->setContentsMargins(0, 0, 0, 0);
    refreshLiveDoublon();
    return doublonLiveBoite_;
}

void EditeurAchatDetailPage::refreshLiveDoublon() {
    // May be called while no form is displayed; the state it reads is kept, and the next form
    // fills its box from it when it is built.
    if (!doublonLiveBoite_) {
        return;
    }
    // takeAt() removes the layout item but leaves its widget alive under the box, so the two are
    // deleted separately. Without this, each call would pile one more notice onto the previous
    // ones.
    while (QLayoutItem* item = doublonLiveColonne_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // An empty numeroSaisi_ hides the notice even if doublonLive_ still holds an earlier answer:
    // once the number is erased there is nothing left for it to be a duplicate of.
    const bool montrer = !numeroSaisi_.isEmpty() && doublonLive_ && doublonLive_->existe;
    if (montrer) {
        QStringList lignes;
        for (const EditeurAchatDoublonItem& d : doublonLive_->achats) {
            lignes << ligneDoublonBandeau(d);
        }
        doublonLiveColonne_->addWidget(new EditeurEncadre(EditeurTon::avertissement, KitIcon::copy,
                                                          u"Ce numéro existe déjà chez ce fournisseur"_s,
                                                          lignes.join(u'\n'), doublonLiveBoite_));
    }
    doublonLiveBoite_->setVisible(montrer);
}

// ---- Shared bricks ----

KitTextField* EditeurAchatDetailPage::champTexte(QWidget* parent, QString* valeur, const QString& libelle,
                                                 std::optional<QString> aide,
                                                 std::optional<QString> champBackend, int maxLength,
                                                 std::function<void()> apres) {
    // A field tied directly to a string of the draft. The pointer is kept in the change callback,
    // so it must point to something that outlives the field, as the members of draft_ do. The text
    // is stored as typed, with no parsing or trimming here. Writing to the draft from elsewhere
    // does not alter the field until the next rebuild.
    auto* champ = new KitTextField(
        editeurFieldConfig({.label = libelle, .maxLength = maxLength, .help = aide.value_or(QString())}),
        parent);
    // Set before the callback is attached, so filling the field cannot be taken for an edit by the
    // user and bring up the save bar.
    champ->setText(*valeur);
    // Errors are looked up under the field's name on the server, for example "numero", not under
    // the French label. A field created without such a name cannot show one here.
    if (champBackend && erreursChamps_.contains(*champBackend)) {
        champ->setError(erreursChamps_.value(*champBackend));
    }
    champ->edit()->setEnabled(modifiable());
    // The order counts: the draft receives the text first, then the page is marked changed, then
    // the field's own follow-up runs, and refreshDerived() comes last so that its sums and notices
    // also take in whatever the follow-up altered.
    champ->onChanged([this, valeur, apres](const QString& texte) {
        *valeur = texte;
        markChanged();
        if (apres) {
            apres();
        }
        refreshDerived();
    });
    return champ;
}

QWidget* EditeurAchatDetailPage::ligneSelection(QWidget* parent, const QString& explication, KitIcon icone,
                                                const QString& libelle, std::function<void()> onTap,
                                                const QString& valeur, QWidget* action, bool alerte) {
    // A value chosen elsewhere, shown in a frame instead of an editable field. An empty onTap
    // leaves out the chevron, which is how a read-only piece displays its choice without offering
    // another. The tone turns to a warning when alerte is set.
    auto* cadre = new EditeurEncadre(alerte ? EditeurTon::avertissement : EditeurTon::neutre, icone,
                                     QString(), QString(), parent);
    auto* rangee = new QHBoxLayout;
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    textes->addWidget(texteEditeur(libelle, EditeurStyleTexte::petit, cadre, true));
    auto* v = texteEditeur(valeur, EditeurStyleTexte::grasCorps, cadre);
    v->setObjectName(u"editeurSelectionValeur"_s);
    textes->addWidget(v);
    textes->addWidget(texteEditeur(explication, EditeurStyleTexte::petit, cadre, true));
    rangee->addLayout(textes, 1);
    // The extra button may be created without a parent by the caller; it is adopted by the frame
    // here, and so deleted with it.
    if (action) {
        action->setParent(cadre);
        rangee->addWidget(action, 0, Qt::AlignVCenter);
    }
    if (onTap) {
        auto* ouvrir = new IconButton(KitIcon::chevronRight, libelle, cadre);
        ouvrir->setObjectName(u"editeurSelectionOuvrir"_s);
        connect(ouvrir, &QToolButton::clicked, this, [onTap] { onTap(); });
        rangee->addWidget(ouvrir, 0, Qt::AlignVCenter);
    }
    cadre->colonne()->addLayout(rangee);
    return cadre;
}

QWidget* EditeurAchatDetailPage::ligneDate(QWidget* parent, const QString& libelle,
                                           std::function<void()> onTap, const std::optional<QDate>& valeur,
                                           const QString& aide, bool obligatoire,
                                           std::function<void()> onEffacer) {
    // The star marks a mandatory date in the visible label only. The object name set below uses
    // the bare label, so it stays the same when a date becomes mandatory or stops being so.
    auto* ligne = new EditeurLigneDate(libelle + (obligatoire ? u" *"_s : QString()),
                                       aide.isEmpty() ? std::nullopt : std::optional<QString>(aide),
                                       static_cast<bool>(onEffacer), parent);
    ligne->setObjectName(u"editeurDate-"_s + libelle);
    ligne->setDate(valeur);
    // A validated piece shows its dates without opening the picker or offering to clear them.
    ligne->setActif(modifiable());
    // Both rebuild the page: queued, so that the row is not deleted inside its own signal.
    connect(
        ligne, &EditeurLigneDate::touchee, this, [onTap] { onTap(); }, Qt::QueuedConnection);
    // The row was already told at construction whether it can be cleared. Without a callback
    // nothing is connected, which is how the invoice date and the rate date can be replaced but
    // not emptied.
    if (onEffacer) {
        connect(
            ligne, &EditeurLigneDate::effacee, this, [onEffacer] { onEffacer(); }, Qt::QueuedConnection);
    }
    return ligne;
}

QWidget* EditeurAchatDetailPage::ligneLecture(QWidget* parent, const QString& explication,
                                              const QString& libelle, const QString& valeur) {
    // Shows a value that cannot be typed here, with a padlock and the explanation of where it
    // comes from. Nothing is connected to it, and unlike ligneDate() it looks the same for a draft
    // and for a validated piece.
    const AppColors& c = colors(parent);
    auto* ligne = new QWidget(parent);
    ligne->setObjectName(u"editeurLecture-"_s + libelle);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(space::s10);
    rangee->addWidget(iconeEditeur(KitIcon::lockOutline, 18, c.textSecondary, ligne), 0, Qt::AlignTop);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    textes->addWidget(texteEditeur(libelle, EditeurStyleTexte::petit, ligne, true));
    auto* v = texteEditeur(valeur, EditeurStyleTexte::grasCorps, ligne);
    v->setObjectName(u"editeurLectureValeur"_s);
    textes->addWidget(v);
    textes->addWidget(texteEditeur(explication, EditeurStyleTexte::petit, ligne, true));
    rangee->addLayout(textes, 1);
    return ligne;
}

QWidget* EditeurAchatDetailPage::puceAction(QWidget* parent, const QString& nom, const QString& texte,
                                            std::function<void()> onTap) {
    // On a read-only piece the callback is replaced by an empty one in addition to the zone being
    // disabled, so a tap has nothing to run. onTap is moved from here and must not be used further
    // down.
    auto* zone = new TapArea(modifiable() ? std::move(onTap) : std::function<void()>(), parent);
    zone->setObjectName(nom);
    zone->setCursor(modifiable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    zone->setEnabled(modifiable());
    auto* colonne = new QVBoxLayout(zone);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(new EditeurEncadre(EditeurTon::info, std::nullopt, QString(), texte, zone));
    return zone;
}

QWidget* EditeurAchatDetailPage::interrupteur(QWidget* parent, const QString& explication,
                                              std::function<void(bool)> onChange, const QString& titre,
                                              bool valeur) {
    auto* boite = new QWidget(parent);
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s2);
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(space::s8);
    auto* caseACocher = new QCheckBox(boite);
    caseACocher->setObjectName(u"editeurInterrupteur"_s);
    caseACocher->setAccessibleName(titre);
    // The initial state is set before the signal is connected; otherwise ticking the box during
    // construction would count as a change and ask for another rebuild.
    caseACocher->setChecked(valeur);
    caseACocher->setEnabled(modifiable());
    // The callback writes the draft before the rebuild is requested, so the new form reads the new
    // value. modifie_ is enough to bring up the save bar, which rebuild() creates itself. The
    // rebuild is needed because other widgets depend on a switch, such as the reason field of an
    // exempt service.
    connect(caseACocher, &QCheckBox::toggled, this, [this, onChange](bool on) {
        onChange(on);
        modifie_ = true;
        // The form follows the switch once its signal has returned: it deletes the switch.
        reconstructionDifferee_->request();
    });
    rangee->addWidget(caseACocher, 0, Qt::AlignTop);
    rangee->addWidget(texteEditeur(titre, EditeurStyleTexte::grasCorps, boite), 1);
    colonne->addLayout(rangee);
    colonne->addWidget(texteEditeur(explication, EditeurStyleTexte::petit, boite, true));
    return boite;
}

// ---- Blocks ----

QWidget* EditeurAchatDetailPage::blocIdentite(QWidget* parent) {
    auto* carte = sectionEditeur(u"Identité de la pièce"_s, parent);
    carte->setObjectName(u"editeurBlocIdentite"_s);
    // Each keystroke restarts the timer, so a steady typist does not trigger it at every
    // character. The draft already holds the new number when this runs, since champTexte() stores
    // the text before calling it.
    KitTextField* numero = champTexte(carte, &draft_.numero, u"Numéro de la pièce"_s,
                                      u"Obligatoire pour valider. Sert au rapprochement anti-doublon."_s,
                                      u"numero"_s, 255, [this] { numeroTimer_->start(); });
    numero->setObjectName(u"editeurAchatNumero"_s);
    carte->column()->addWidget(numero);
    carte->column()->addWidget(bandeauDoublonLive(carte));
    // The identifier can be known before the name: with neither the text says the supplier is
    // missing, with the identifier alone it says it is loading. The warning tone below depends on
    // the identifier, so a name still on its way does not raise an alert.
    const QString valeurFournisseur = draft_.fournisseurNom  ? *draft_.fournisseurNom
                                      : draft_.fournisseurId ? u"Chargement…"_s
                                                             : u"Non renseigné"_s;
    QWidget* fournisseur = ligneSelection(
        carte, u"Sa zone (France / UE / hors UE) propose le mécanisme de TVA."_s, KitIcon::storefront,
        u"Fournisseur"_s, modifiable() ? std::function<void()>([this] { chooseFournisseur(); }) : nullptr,
        valeurFournisseur, nullptr, !draft_.fournisseurId);
    fournisseur->setObjectName(u"editeurAchatFournisseur"_s);
    carte->column()->addWidget(fournisseur);
    // The link to the corrected invoice makes sense for a credit note alone. Its value follows the
    // same three steps as the supplier's: number, loading, none.
    if (estAvoir()) {
        QWidget* retirer = nullptr;
        if (draft_.achatOrigineId && modifiable()) {
            // Created without a parent because the frame that will hold it does not exist yet;
            // ligneSelection() adopts it. Its handler defers the rebuild, which deletes this very
            // button.
            auto* b = new IconButton(KitIcon::close, u"Retirer le lien"_s);
            connect(b, &QToolButton::clicked, this, [this] {
                draft_.unlinkFactureOrigine();
                modifie_ = true;
                reconstructionDifferee_->request();
            });
            retirer = b;
        }
        const QString valeur = draft_.achatOrigineNumero ? *draft_.achatOrigineNumero
                               : draft_.achatOrigineId   ? u"Chargement…"_s
                                                         : u"Aucune"_s;
        carte->column()->addWidget(
            ligneSelection(carte, u"Lien de traçabilité : l’avoir garde sa propre période de rattachement."_s,
                           KitIcon::link, u"Facture corrigée"_s,
                           modifiable() ? std::function<void()>([this] { chooseFactureOrigine(); }) : nullptr,
                           valeur, retirer));
    }
    return carte;
}

QWidget* EditeurAchatDetailPage::blocDates(QWidget* parent) {
    auto* carte = sectionEditeur(u"Dates"_s, parent);
    carte->setObjectName(u"editeurBlocDates"_s);
    // The text explains why the block asks for so many dates: the one that sets the period depends
    // on the kind of purchase. The block does not apply the rule itself and shows the resulting
    // date at the bottom, as it came with the purchase.
    carte->column()->addWidget(new EditeurEncadre(EditeurTon::neutre, KitIcon::infoCircle, QString(),
                                                  u"Ce n’est pas toujours la même date qui décide de la "
                                                  u"période. Un BIEN français est exigible à la LIVRAISON ; "
                                                  "un SERVICE français, au PAIEMENT — sauf mention « option "
                                                  "pour les débits », où c’est la FACTURE ; une "
                                                  "prestation étrangère autoliquidée, au FAIT GÉNÉRATEUR "
                                                  "(fin de la période facturée pour un abonnement) ; une "
                                                  "importation, à la MISE À LA CONSOMMATION."_s,
                                                  carte));
    // The empty last argument means that this date cannot be cleared. The suggestions for the
    // taxable event below are derived from it.
    carte->column()->addWidget(ligneDate(carte, u"Date de facture"_s,
                                         [this] {
                                             chooseDate([this](QDate d) { draft_.dateFacture = d; },
                                                        draft_.dateFacture, u"Date de la facture"_s);
                                         },
                                         draft_.dateFacture, QString(), true, {}));
    // A reception date proposed from the invoice date carries a flag that changes the help text.
    // Choosing a date or clearing it drops the flag, even if the chosen day is the proposed one,
    // because from then on the date is the user's own.
    carte->column()->addWidget(ligneDate(
        carte, u"Date de réception"_s,
        [this] {
            chooseDate(
                [this](QDate d) {
                    draft_.dateReception = d;
                    draft_.dateReceptionPreRemplie = false;
                },
                draft_.dateReception, u"Date de réception"_s);
        },
        draft_.dateReception,
        draft_.dateReceptionPreRemplie
            ? u"Proposée depuis la date de facture (une facture SaaS est reçue le jour "
              u"de son émission). Corrigez-la si "
              "la pièce est arrivée plus tard, puis enregistrez : c’est elle qui "
              "distingue une facture reçue à temps "
              "d’une omission à rattraper."_s
            : u"Entrée en possession de la pièce. Obligatoire pour valider : sans elle, "
              u"ce serait la date d’import dans "
              "Tavik qui déciderait de la période."_s,
        true,
        [this] {
            // A direct rebuild is possible here, and in the clearing callbacks of the other dates,
            // because ligneDate() connects them through the event queue: the row's signal has
            // returned by the time its row is deleted.
            draft_.dateReception.reset();
            draft_.dateReceptionPreRemplie = false;
            modifie_ = true;
            rebuild();
        }));
    carte->column()->addWidget(ligneDate(
        carte, u"Fait générateur"_s,
        [this] {
            chooseDate([this](QDate d) { draft_.dateFaitGenerateur = d; }, draft_.dateFaitGenerateur,
                       u"Date du fait générateur"_s);
        },
        draft_.dateFaitGenerateur,
        u"Achèvement de la prestation. Pour un abonnement SaaS étranger, c’est la FIN de la période "
        u"facturée, pas la "
        "date d’émission."_s,
        faitGenerateurObligatoire(),
        [this] {
            draft_.dateFaitGenerateur.reset();
            modifie_ = true;
            rebuild();
        }));
    // The suggestions show while the date is both required and missing. Taking one fills the date,
    // and the rebuild that follows no longer meets the condition, so the box disappears. Clearing
    // the date brings it back.
    if (faitGenerateurObligatoire() && !draft_.dateFaitGenerateur) {
        auto* propositions = new EditeurEncadre(
            EditeurTon::avertissement, std::nullopt,
            u"Cette prestation est autoliquidée : le fait générateur est obligatoire pour valider"_s,
            u"C’est lui, et non la date de facture, qui fixe la période. Une facture d’usage datée du 1ᵉʳ "
            u"octobre "
            "porte l’usage de septembre : elle relève du trimestre précédent. Choisissez le cas qui "
            "correspond à "
            "votre pièce."_s,
            carte);
        propositions->setObjectName(u"editeurPropositionsFaitGenerateur"_s);
        // Computed once and captured by value, so the date stored on a tap is the one written on
        // the chip. In the example given to the user, an invoice of 1 October covers September,
        // and this suggestion dates it in the quarter before.
        const QDate fin = finDuMoisPrecedent(draft_.dateFacture);
        propositions->colonne()->addWidget(
            puceAction(propositions, u"editeurFaitGenerateurFinPeriode"_s,
                       u"Fin de la période facturée : "_s + formaterDateFr(fin), [this, fin] {
                           draft_.dateFaitGenerateur = fin;
                           modifie_ = true;
                           reconstructionDifferee_->request();
                       }));
        propositions->colonne()->addWidget(
            puceAction(propositions, u"editeurFaitGenerateurEmission"_s,
                       u"Prestation achevée à l’émission : "_s + formaterDateFr(draft_.dateFacture), [this] {
                           // Takes the invoice date for a service completed on the day it was
                           // billed. It is read from the draft, so an invoice date changed but not
                           // yet saved counts.
                           draft_.dateFaitGenerateur = draft_.dateFacture;
                           modifie_ = true;
                           reconstructionDifferee_->request();
                       }));
        carte->column()->addWidget(propositions);
    }
    carte->column()->addWidget(ligneDate(
        carte, u"Livraison"_s,
        [this] {
            chooseDate([this](QDate d) { draft_.dateLivraison = d; }, draft_.dateLivraison,
                       u"Date de livraison"_s);
        },
        draft_.dateLivraison, u"Transfert de propriété — porte l’exigibilité d’un achat de biens français."_s,
        false,
        [this] {
            draft_.dateLivraison.reset();
            modifie_ = true;
            rebuild();
        }));
    carte->column()->addWidget(ligneDate(
        carte, u"Mise à la consommation"_s,
        [this] {
            chooseDate([this](QDate d) { draft_.dateImport = d; }, draft_.dateImport,
                       u"Date de mise à la consommation"_s);
        },
        draft_.dateImport,
        u"Importation de biens hors UE : ni la facture du fournisseur, ni le bordereau de dédouanement."_s,
        false,
        [this] {
            draft_.dateImport.reset();
            modifie_ = true;
            rebuild();
        }));
    // The payment and chargeability dates are read from the loaded purchase and not from the
    // draft: both are derived elsewhere, so they keep their last received value while the dates
    // above are being edited.
    const EditeurAchat& a = detail_->achat;
    carte->column()->addWidget(adminTableDivider(carte));
    carte->column()->addWidget(
        ligneLecture(carte,
                     u"Dérivée des règlements — une pièce partiellement réglée n’a pas une "
                     "date de paiement, elle en a plusieurs."_s,
                     u"Paiement"_s, formaterDateFr(a.datePaiement, u"Aucun règlement"_s)));
    carte->column()->addWidget(
        ligneLecture(carte, u"Calculée par le moteur : c’est ELLE qui décide de la période."_s,
                     u"Exigibilité"_s, formaterDateFr(a.dateExigibilite, u"Non déterminée"_s)));
    return carte;
}

QWidget* EditeurAchatDetailPage::blocMecanisme(QWidget* parent) {
    auto* carte = sectionEditeur(u"Régime de TVA"_s, parent);
    carte->setObjectName(u"editeurBlocMecanisme"_s);
    auto* mecanisme = new EditeurSelecteur(
        u"Mécanisme de TVA de la pièce"_s,
        u"Il date l’exigibilité de la pièce et sert de point de départ aux lignes qui n’ont pas de mécanisme "
        u"propre. "
        "C’est le mécanisme de chaque LIGNE qui décide de ce que la déclaration porte."_s,
        carte);
    mecanisme->setObjectName(u"editeurAchatMecanisme"_s);
    QList<std::pair<QString, QVariant>> entrees;
    // The unknown mechanism is listed only if the draft already holds it. The list can then
    // display such a value truthfully, without offering it as a choice for a piece that has a
    // known one.
    for (EditeurMecanismeTva m : editeurMembres<EditeurMecanismeTva>()) {
        if (m != EditeurMecanismeTva::inconnu || draft_.mecanisme == m) {
            entrees.append({editeurLibelle(m), static_cast<int>(m)});
        }
    }
    // The enum travels through the list as an integer and is cast back in the handler, so both
    // sides must keep using the same conversion. Connecting after the entries are set keeps the
    // initial selection from counting as a change.
    mecanisme->setEntrees(entrees, static_cast<int>(draft_.mecanisme));
    mecanisme->liste()->setEnabled(modifiable());
    connect(mecanisme, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        draft_.mecanisme = static_cast<EditeurMecanismeTva>(v.toInt());
        modifie_ = true;
        // The form follows the choice once the list's signal has returned: it deletes the list.
        reconstructionDifferee_->request();
    });
    // Mechanism labels are long. Sizing the list on 12 characters instead of its longest entry
    // lets it shrink with the column rather than push the form wider.
    mecanisme->liste()->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
    mecanisme->liste()->setMinimumContentsLength(12);
    carte->column()->addWidget(mecanisme);
    carte->column()->addWidget(
        texteEditeur(editeurDescription(draft_.mecanisme), EditeurStyleTexte::petit, carte, true));
    // Compares the draft with the proposal that came with the purchase. A difference gives a
    // warning that names the proposed mechanism, so the user knows what to return to; choosing
    // that one again brings back the neutral note after the rebuild.
    const QString propose = editeurLibelle(detail_->mecanismePropose);
    carte->column()->addWidget(
        draft_.mecanisme != detail_->mecanismePropose
            ? new EditeurEncadre(
                  EditeurTon::avertissement, std::nullopt, QString(),
                  u"Mécanisme forcé à la main. La fiche fournisseur proposerait « "_s + propose + u" »."_s,
                  carte)
            : new EditeurEncadre(EditeurTon::neutre, std::nullopt, QString(),
                                 u"Proposé par la fiche fournisseur ("_s + propose +
                                     u"). Jamais déduit du taux inscrit sur la facture."_s,
                                 carte));
    // Tested on the loaded purchase. The note tells the user that the piece's mechanism dates the
    // whole piece while each line keeps its own for the declaration, so a difference between the
    // two is not an error.
    if (detail_->aDesMecanismesParLigne()) {
        carte->column()->addWidget(
            new EditeurEncadre(EditeurTon::neutre, std::nullopt, QString(),
                               u"Des lignes de cette pièce ont leur propre mécanisme, différent de celui-ci. "
                               u"C’est normal : une même "
                               "facture peut mêler un service autoliquidé et un bien acquis dans l’Union, et "
                               "la déclaration lit chaque "
                               "ligne. Ce mécanisme-ci reste celui qui date l’exigibilité de la pièce "
                               "entière : si les deux natures "
                               "n’ont pas la même date d’exigibilité, il faut deux pièces."_s,
                               carte));
    }
    auto* nature =
        new EditeurSelecteur(u"Nature de la dépense"_s,
                             u"Immobilisation ⇒ ligne CA3 distincte des autres biens et services."_s, carte);
    nature->setObjectName(u"editeurAchatNature"_s);
    QList<std::pair<QString, QVariant>> natures;
    for (EditeurNatureAchat n : editeurMembres<EditeurNatureAchat>()) {
        natures.append({editeurLibelle(n), static_cast<int>(n)});
    }
    nature->setEntrees(natures, static_cast<int>(draft_.nature));
    nature->liste()->setEnabled(modifiable());
    connect(nature, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        draft_.nature = static_cast<EditeurNatureAchat>(v.toInt());
        modifie_ = true;
        // The form follows the choice once the list's signal has returned: it deletes the list.
        reconstructionDifferee_->request();
    });
    carte->column()->addWidget(nature);
    // This mention moves the deduction of a French service from the payment date to the invoice
    // date. Invoiced in March and paid in May, the service counts in March with the mention and in
    // May without it.
    carte->column()->addWidget(interrupteur(
        carte,
        u"Pour un SERVICE français : la TVA devient déductible à la date de facture au lieu de la date de paiement."_s,
        [this](bool on) { draft_.mentionOptionDebits = on; },
        u"Mention « option pour les débits » sur la facture"_s, draft_.mentionOptionDebits));
    auto* cas = new QPushButton(u"Cas particuliers"_s, carte);
    cas->setObjectName(u"editeurAchatCasParticuliers"_s);
    cas->setFlat(true);
    cas->setIcon(QIcon(kitIconPixmap(casParticuliersOuverts_ ? KitIcon::chevronUp : KitIcon::chevronDown, 18,
                                     colors(this).textSecondary)));
    // Opening or closing the section changes the display and not the purchase, so modifie_ is left
    // alone. The state is held by the page and therefore survives the rebuild it asks for.
    connect(cas, &QPushButton::clicked, this, [this] {
        casParticuliersOuverts_ = !casParticuliersOuverts_;
        reconstructionDifferee_->request();
    });
    carte->column()->addWidget(cas, 0, Qt::AlignLeft);
    if (casParticuliersOuverts_) {
        carte->column()->addWidget(interrupteur(
            carte,
            u"Acquisition intracommunautaire : la dérogation « date de facture si antérieure au 15 du mois suivant » ne joue pas pour un acompte."_s,
            [this](bool on) { draft_.estFactureAcompte = on; }, u"Facture d’acompte"_s,
            draft_.estFactureAcompte));
        carte->column()->addWidget(interrupteur(
            carte,
            u"Licence, logiciel, marque : c’est une prestation de services, son exigibilité suit celle des services."_s,
            [this](bool on) { draft_.immobilisationEstUnService = on; }, u"Immobilisation incorporelle"_s,
            draft_.immobilisationEstUnService));
        // The switch reads "exempt" while the draft stores "taxable", so the value is inverted
        // twice: once to show it and once to store it. Both negations must be kept together, or
        // ticking the box would display the opposite after the rebuild.
        carte->column()->addWidget(interrupteur(
            carte,
            u"Opérations bancaires et financières (commissions d’encaissement…) : ni autoliquidation, ni déduction. À justifier."_s,
            [this](bool on) { draft_.serviceTaxableEnFrance = !on; }, u"Prestation exonérée"_s,
            !draft_.serviceTaxableEnFrance));
        // Ticking the switch above rebuilds the form, which brings this field in. Unticking it
        // removes the field but leaves the typed reason in the draft, so it is there again if the
        // switch is turned back on.
        if (!draft_.serviceTaxableEnFrance) {
            carte->column()->addWidget(champTexte(carte, &draft_.motifExoneration, u"Motif d’exonération"_s,
                                                  u"Obligatoire dès que la prestation est exonérée."_s,
                                                  u"motif_exoneration"_s, 255));
        }
    }
    return carte;
}

QWidget* EditeurAchatDetailPage::blocDevise(QWidget* parent) {
    auto* carte = sectionEditeur(u"Devise"_s, parent);
    carte->setObjectName(u"editeurBlocDevise"_s);
    auto* devise = new EditeurSelecteur(u"Devise de la facture"_s, std::nullopt, carte);
    devise->setObjectName(u"editeurAchatDevise"_s);
    QList<std::pair<QString, QVariant>> entrees;
    bool connue = false;
    for (const auto& [code, libelle] : devisesEditeur()) {
        entrees.append({libelle, code});
        connue = connue || code == draft_.devise;
    }
    // A currency absent from the list is added under its own code. Without that entry the list
    // would have nothing matching the draft to select, and the piece's real currency would not be
    // visible.
    if (!connue) {
        entrees.append({draft_.devise, draft_.devise});
    }
    devise->setEntrees(entrees, draft_.devise);
    devise->liste()->setEnabled(modifiable());
    connect(devise, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        draft_.devise = v.toString();
        modifie_ = true;
        // The form follows the choice once the list's signal has returned: it deletes the list.
        reconstructionDifferee_->request();
    });
    carte->column()->addWidget(devise);
    // Compared without regard to case, so "eur" counts as euros too. A piece in euros stops here:
    // it has no rate fields and no source label, which is why the code using that label tests it
    // first.
    if (draft_.devise.toUpper() == u"EUR") {
        carte->column()->addWidget(
            texteEditeur(u"Pièce libellée en euros : aucun taux de change à conserver."_s,
                         EditeurStyleTexte::corps, carte, true));
        return carte;
    }
    carte->column()->addWidget(new EditeurEncadre(EditeurTon::neutre, KitIcon::infoCircle, QString(),
                                                  u"Le taux applicable est le dernier publié par la BCE au "
                                                  u"jour de l’exigibilité. Il est enregistré SUR la "
                                                  "pièce, avec sa date et sa source : c’est ce qui permet de "
                                                  "refaire le calcul des années plus tard, pendant "
                                                  "un contrôle."_s,
                                                  carte));
    KitTextField* montant = champTexte(carte, &draft_.montantHtDevise, u"Montant HT en "_s + draft_.devise);
    montant->setObjectName(u"editeurAchatMontantDevise"_s);
    carte->column()->addWidget(montant);
    // Typing a rate calls typeTauxChange() on the draft, and the source label is then rewritten
    // from the result, in place, so the field keeps the focus. The label is created further down,
    // but this runs on a keystroke, once the block is complete.
    KitTextField* taux = champTexte(carte, &draft_.tauxChange, u"Taux de change"_s,
                                    u"La BCE cote X devises pour 1 €."_s, std::nullopt, 0, [this] {
                                        draft_.typeTauxChange();
                                        if (sourceTauxTexte_) {
                                            sourceTauxTexte_->setText(texteSourceTaux(draft_.sourceTaux));
                                        }
                                    });
    taux->setObjectName(u"editeurAchatTauxChange"_s);
    QWidget* dateTaux = ligneDate(carte, u"Date du taux"_s,
                                  [this] {
                                      chooseDate([this](QDate d) { draft_.dateTauxChange = d; },
                                                 draft_.dateTauxChange, u"Date de la cotation"_s);
                                  },
                                  draft_.dateTauxChange, QString(), false, {});
    // The rate and its date stand side by side in the wide layout and one under the other
    // otherwise, following the layout recorded by rebuild().
    carte->column()->addLayout(rangeeCote(taux, dateTaux, contenuLarge_));
    auto* rangee = new QHBoxLayout;
    auto* libelleSource = texteEditeur(texteSourceTaux(draft_.sourceTaux), EditeurStyleTexte::corps, carte);
    libelleSource->setObjectName(u"editeurAchatSourceTaux"_s);
    sourceTauxTexte_ = libelleSource;
    rangee->addWidget(libelleSource, 1);
    // The central bank's rate can be requested for a draft alone, and not while another operation
    // runs. The rate, its date and its source are displayed but not offered for change once the
    // piece is validated.
    if (modifiable()) {
        QPushButton* bce =
            boutonEditeur(carte, u"Proposer le taux BCE"_s, ButtonKind::outlined, KitIcon::currencyExchange,
                          u"editeurAchatProposerBce"_s, [this] { proposerTauxBce(); });
        bce->setEnabled(!enCours_);
        rangee->addWidget(bce);
    }
    carte->column()->addLayout(rangee);
    return carte;
}

QWidget* EditeurAchatDetailPage::blocLignesTva(QWidget* parent) {
    auto* carte = sectionEditeur(u"Lignes de TVA"_s, parent);
    carte->setObjectName(u"editeurBlocLignesTva"_s);
    carte->column()->addWidget(
        texteEditeur(u"La TVA que vous saisissez est restituée telle quelle, jamais "
                     "recalculée. Le cadenas fermé propose « base × taux » ; ouvert, votre "
                     "montant fait foi."_s,
                     EditeurStyleTexte::petit, carte, true));
    // The notice about lost confirmations is created with the block but filled by
    // refreshDerived(), which also decides whether it shows. The blank text only holds the place
    // until then. The cast gives access to the text label, since the member is declared with a
    // wider type.
    chuteBloc_ = new EditeurEncadre(EditeurTon::avertissement, KitIcon::gavel, QString(), u" "_s, carte);
    chuteBloc_->setObjectName(u"editeurAchatChuteConfirmations"_s);
    chuteTexte_ = static_cast<EditeurEncadre*>(chuteBloc_.data())->corps();
    carte->column()->addWidget(chuteBloc_);
    if (draft_.lignes.isEmpty()) {
        carte->column()->addWidget(
            texteEditeur(u"Aucune ligne. Au moins une ligne est exigée pour valider."_s,
                         EditeurStyleTexte::corps, carte, false, EditeurTon::avertissement));
    }
    // Measured on the whole page and not on this column, and recorded so that resizeEvent() can
    // tell when the rows have to change shape.
    const bool large = lignesSurUneLigne(width());
    lignesSurUneLigne_ = large;
    for (qsizetype i = 0; i < draft_.lignes.size(); ++i) {
        // The row keeps a pointer to this element and edits it directly. Adding or removing a line
        // can move the elements of the list, which would leave the pointers of the existing rows
        // dangling, so such a change has to be followed by a rebuild before a row is used again.
        EditeurLigneTvaDraft& draft = draft_.lignes[i];
        auto* entree = new QWidget(carte);
        entree->setObjectName(u"ligne-"_s + draft.id);
        auto* colonne = new QVBoxLayout(entree);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(space::s8);
        // The index is the one at build time. With three lines, removing index 1 makes the third
        // line index 1 while its row still holds 2, another reason to rebuild after a removal.
        const int position = static_cast<int>(i);
        colonne->addWidget(new EditeurLigneTvaRow(
            &draft,
            [this] {
                markChanged();
                refreshDerived();
            },
            modifiable() ? std::function<void()>([this, position] { removeLigne(position); }) : nullptr,
            !modifiable(), large, entree));
        // The number shown is the line's place among the stored lines, counted from 1 and found by
        // identifier, not its place in the draft. If A, B and C are stored and the draft holds B,
        // a new line and C, then B is 2, C is 3 and the new line stays at 0 with no stored
        // counterpart.
        int numero = 0;
        const EditeurAchatLigneTva* stockee = nullptr;
        for (qsizetype k = 0; k < detail_->achat.lignesTva.size(); ++k) {
            if (detail_->achat.lignesTva[k].id == draft.id) {
                numero = static_cast<int>(k + 1);
                stockee = &detail_->achat.lignesTva[k];
            }
        }
        // A line missing from the loaded purchase has no qualification to show, since that is
        // decided when it is saved; a sentence says so in place of the qualification block.
        if (!stockee) {
            colonne->addWidget(
                texteEditeur(u"Ligne pas encore enregistrée : son traitement TVA sera qualifié par le "
                             "serveur à l’enregistrement."_s,
                             EditeurStyleTexte::petit, entree, true));
        } else {
            // Left empty during an operation or on a validated piece, which gives the block
            // nothing to run. Otherwise the stored line is copied into the callback, because
            // detail_ may have been replaced by the time of the click and the pointer would no
            // longer be valid.
            std::function<void()> action;
            if (!enCours_ && modifiable()) {
                action = [this, numero, l = *stockee] { arbitrerLigne(numero, l); };
            }
            // The mechanism passed is the draft's, not the stored one, so the block follows a
            // choice made in the regime block before it is saved. The line itself still comes from
            // the loaded purchase.
            colonne->addWidget(new EditeurQualificationLigneBloc(
                numero, *stockee, draft_.mecanisme, referentiel_, action,
                modifiable() ? std::nullopt : std::optional<QString>(u"Corriger la qualification TVA"_s),
                entree));
        }
        carte->column()->addWidget(entree);
    }
    auto* pied = new QHBoxLayout;
    if (modifiable()) {
        pied->addWidget(boutonEditeur(carte, u"Ajouter une ligne"_s, ButtonKind::text, KitIcon::plus,
                                      u"editeurAchatAjouterLigne"_s, [this] { addLigne(); }));
    }
    pied->addStretch(1);
    // Created empty: refreshDerived() writes the sums here after the build and after each edit of
    // a line.
    sommeLignes_ = texteEditeur(QString(), EditeurStyleTexte::grasCorps, carte);
    sommeLignes_->setObjectName(u"editeurAchatSommeLignes"_s);
    sommeLignes_->setAlignment(Qt::AlignRight);
    pied->addWidget(sommeLignes_, 1);
    carte->column()->addLayout(pied);
    return carte;
}

QWidget* EditeurAchatDetailPage::blocTotaux(QWidget* parent) {
    auto* carte = sectionEditeur(u"Totaux de la pièce (montants proclamés)"_s, parent);
    carte->setObjectName(u"editeurBlocTotaux"_s);
    // The same cast as in rangeeCote(), here for three fields sharing the width equally. The
    // totals are those printed on the invoice and are typed in, not overwritten when a line
    // changes.
    QBoxLayout* grille = contenuLarge_ ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    grille->setSpacing(space::s12);
    KitTextField* ht = champTexte(carte, &draft_.montantHt, u"Total HT (€)"_s);
    ht->setObjectName(u"editeurAchatTotalHt"_s);
    KitTextField* tva = champTexte(carte, &draft_.montantTva, u"Total TVA (€)"_s);
    tva->setObjectName(u"editeurAchatTotalTva"_s);
    KitTextField* ttc = champTexte(carte, &draft_.montantTtc, u"Total TTC (€)"_s);
    ttc->setObjectName(u"editeurAchatTotalTtc"_s);
    grille->addWidget(ht, 1);
    grille->addWidget(tva, 1);
    grille->addWidget(ttc, 1);
    carte->column()->addLayout(grille);
    // Two separate checks follow the totals. This one is plain arithmetic between the three totals
    // and uses the error tone; the next compares them with the lines and uses the warning tone,
    // because a discount or shipping costs can explain such a gap.
    controleAddition_ = texteEditeur(QString(), EditeurStyleTexte::corps, carte, false, EditeurTon::erreur);
    controleAddition_->setObjectName(u"editeurAchatControleAddition"_s);
    carte->column()->addWidget(controleAddition_);
    // The text and the button share one container so that refreshDerived() can show or hide them
    // together. The button copies the sums of the lines into the totals on request; a read-only
    // piece gets the text alone.
    controleLignes_ = new QWidget(carte);
    auto* colonne = new QVBoxLayout(controleLignes_);
    colonne->setContentsMargins(0, 0, 0, 0);
    controleLignesTexte_ =
        texteEditeur(QString(), EditeurStyleTexte::corps, controleLignes_, false, EditeurTon::avertissement);
    controleLignesTexte_->setObjectName(u"editeurAchatControleLignes"_s);
    colonne->addWidget(controleLignesTexte_);
    if (modifiable()) {
        colonne->addWidget(
            boutonEditeur(controleLignes_, u"Reporter les lignes"_s, ButtonKind::text, std::nullopt,
                          u"editeurAchatReporterLignes"_s, [this] { reporterTotaux(); }),
            0, Qt::AlignLeft);
    }
    carte->column()->addWidget(controleLignes_);
    return carte;
}

QWidget* EditeurAchatDetailPage::blocCoefficients(QWidget* parent) {
    auto* carte = sectionEditeur(u"Droit à déduction"_s, parent);
    carte->setObjectName(u"editeurBlocCoefficients"_s);
    // With an admission of 0.8 and a liability of 0.5, the formula gives 0.4, so 40 % of the VAT
    // is deductible. The two factors are kept apart because each one below 1 calls for its own
    // reason.
    carte->column()->addWidget(
        texteEditeur(u"Coefficient de déduction = assujettissement × admission. 1 = déduction "
                     "intégrale."_s,
                     EditeurStyleTexte::petit, carte, true));
    KitTextField* admission = champTexte(
        carte, &draft_.coefficientAdmission, u"Coefficient d’admission"_s,
        u"Exclusions : hôtel du dirigeant, train, avion, taxi, véhicule de tourisme, cadeaux au-delà du seuil."_s);
    admission->setObjectName(u"editeurAchatCoefficientAdmission"_s);
    KitTextField* assujettissement =
        champTexte(carte, &draft_.coefficientAssujettissement, u"Coefficient d’assujettissement"_s,
                   u"Part de la dépense utilisée pour des opérations dans le champ de la TVA."_s);
    assujettissement->setObjectName(u"editeurAchatCoefficientAssujettissement"_s);
    carte->column()->addLayout(rangeeCote(admission, assujettissement, contenuLarge_));
    // Both reason fields are created in all cases and refreshDerived() shows the ones that are
    // required. Lowering a coefficient makes its reason appear while typing, without a rebuild
    // that would take the focus from the coefficient.
    motifExclusionBoite_ = champTexte(carte, &draft_.motifExclusion, u"Motif d’exclusion"_s,
                                      u"Obligatoire dès que le coefficient d’admission est inférieur à 1."_s,
                                      u"motif_exclusion"_s, 255);
    motifExclusionBoite_->setObjectName(u"editeurAchatMotifExclusion"_s);
    carte->column()->addWidget(motifExclusionBoite_);
    motifAssujettissementBoite_ =
        champTexte(carte, &draft_.motifAssujettissement, u"Motif d’assujettissement partiel"_s,
                   u"Obligatoire dès que le coefficient d’assujettissement est inférieur à 1."_s,
                   u"motif_assujettissement"_s, 255);
    motifAssujettissementBoite_->setObjectName(u"editeurAchatMotifAssujettissement"_s);
    carte->column()->addWidget(motifAssujettissementBoite_);
    return carte;
}

QWidget* EditeurAchatDetailPage::blocNotes(QWidget* parent) {
    auto* carte = sectionEditeur(u"Notes"_s, parent);
    carte->setObjectName(u"editeurBlocNotes"_s);
    // Built directly rather than through champTexte(), which has no way to ask for several lines
    // or a placeholder. It follows the same rules otherwise: text set before the callback, server
    // error looked up by name, editing closed on a validated piece.
    auto* champ = new KitTextField(
        editeurFieldConfig({.maxLines = 3,
                            .maxLength = 5000,
                            .placeholder = u"Contexte, échange avec le fournisseur, particularité…"_s}),
        carte);
    champ->setObjectName(u"editeurAchatNotes"_s);
    // The section's title names the field; its caption, empty, keeps the room it had above the edit.
    champ->captionLabel()->show();
    champ->setText(draft_.notes);
    if (erreursChamps_.contains(u"notes"_s)) {
        champ->setError(erreursChamps_.value(u"notes"_s));
    }
    champ->edit()->setEnabled(modifiable());
    champ->onChanged([this](const QString& t) {
        draft_.notes = t;
        markChanged();
    });
    carte->column()->addWidget(champ);
    return carte;
}

// ---- Values that follow every keystroke ----

void EditeurAchatDetailPage::refreshDerived() {
    // Runs after each edit through champTexte() or a VAT row and at the end of rebuild(). It
    // changes texts and visibility in place, so the field being typed in survives. Each widget is
    // tested because the page may be showing no form, or a form without that block.
    if (!detail_) {
        return;
    }
    // Both sums are computed once from the draft and used twice, in the total under the lines and
    // in the message about the gap, so the two cannot disagree.
    const QString sommeHt = draft_.sommeHtLignes();
    const QString sommeTva = draft_.sommeTvaLignes();
    if (sommeLignes_) {
        sommeLignes_->setText(u"Σ lignes : HT "_s + formaterMontantEur(sommeHt) + u" · TVA "_s +
                              formaterMontantEur(sommeTva));
    }
    // Two conditions are needed: a change that affects the qualification, and at least one
    // confirmation to lose. With 0 confirmations the notice stays hidden whatever changed. The
    // text announces what saving will do; nothing is withdrawn from the lines here.
    if (chuteBloc_) {
        const std::optional<QString> raison = chuteConfirmations();
        const int confirmees = draft_.confirmationsCount();
        chuteBloc_->setVisible(raison && confirmees > 0);
        if (raison && confirmees > 0) {
            chuteTexte_->setText(
                u"Vous venez de changer "_s + *raison +
                u" : c’est une entrée de la qualification de CHAQUE ligne. Les "_s +
                QString::number(confirmees) +
                u" confirmation(s) déjà rendues ne valent plus pour ce traitement — elles tomberont à "
                "l’enregistrement, et les lignes concernées redemanderont une décision."_s);
        }
    }
    // With 100 before tax, 20 of VAT and 121 typed as the total, the message sets 120 against the
    // typed amount. It does not correct any of the three, since the sum alone cannot tell which
    // one was miscopied.
    if (controleAddition_) {
        const std::optional<EditeurEcartAddition> ecart = draft_.ecartAddition();
        controleAddition_->setVisible(ecart.has_value());
        if (ecart) {
            controleAddition_->setText(
                u"HT + TVA = "_s + formaterMontantEur(ecart->somme) + u" — écart de "_s +
                formaterMontantEur(ecart->ecart) +
                u" avec le TTC saisi. C’est de l’addition : vérifiez lequel des trois est mal "
                "recopié."_s);
        }
    }
    // A gap with the lines is allowed, so this is a notice and changes no total. It disappears by
    // itself once the totals or the lines are edited to agree.
    if (controleLignes_) {
        const bool ecart = draft_.ecartAvecLignes();
        controleLignes_->setVisible(ecart);
        if (ecart) {
            controleLignesTexte_->setText(
                u"Les totaux ne correspondent pas à la somme des lignes (HT "_s +
                formaterMontantEur(sommeHt) + u", TVA "_s + formaterMontantEur(sommeTva) +
                u"). Un écart peut être légitime — remise en pied, frais de port — mais il "
                "doit être voulu."_s);
        }
    }
    // Hiding a reason field does not empty it: the text stays in the draft and comes back if the
    // coefficient drops again.
    if (motifExclusionBoite_) {
        motifExclusionBoite_->setVisible(draft_.motifExclusionRequis());
    }
    if (motifAssujettissementBoite_) {
        motifAssujettissementBoite_->setVisible(draft_.motifAssujettissementRequis());
    }
    // Adds the save bar on the first edit without a rebuild, which would interrupt the typing. The
    // test on dirtyBar_ prevents a second one. Appended last, it sits under the content as in
    // rebuild(), and it is rebuild() that removes it once the changes are saved or discarded.
    if (modifie_ && modifiable() && !dirtyBar_) {
        DirtyBar::Config config;
        config.onDiscard = [this] { cancelChanges(); };
        config.onSave = [this] { enregistrer(); };
        dirtyBar_ = new DirtyBar(config, this);
        dirtyBar_->setObjectName(u"editeurAchatDirtyBar"_s);
        racine_->addWidget(dirtyBar_);
    }
}

}  // namespace tavik::editeur
