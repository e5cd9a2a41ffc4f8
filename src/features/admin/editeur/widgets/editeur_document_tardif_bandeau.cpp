/*
 * Shows the pieces that arrived after their return was prepared as one card, with a tinted block
 * for each. The constructor hides the widget for an empty list; otherwise it writes a heading that
 * counts the pieces and has ligneTardive() build the blocks. A block picks its colour, chips and
 * buttons from the piece's own predicates and optional fields, and its buttons hand that piece to
 * the actions the owner supplied. The content is fixed at construction: a changed list needs a new
 * widget.
 */
#include "features/admin/editeur/widgets/editeur_document_tardif_bandeau.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The button handlers capture copies of the piece and of the action, because a click comes long
// after the references received here have ended. They call the action without testing it, so the
// caller must supply three callable ones: an empty std::function throws when called.
QWidget* ligneTardive(const EditeurDocumentTardif& d, const EditeurDocumentTardifBandeau::Action& recalculer,
                      const EditeurDocumentTardifBandeau::Action& regulariser,
                      const EditeurDocumentTardifBandeau::Action& ouvrirPiece, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* boite = new EditeurBoiteTeintee(d.droitPerime() ? c.danger : c.warning, parent);
    boite->setObjectName(u"editeurLigneTardive"_s);
    QVBoxLayout* col = boite->colonne();
    col->addWidget(texteEditeur(d.message, EditeurStyleTexte::grasCorps, boite));
    auto* run = new QWidget(boite);
    auto* flux = new FlowLayout(run, 8, 4);
    flux->setContentsMargins(0, 0, 0, 0);
    flux->addWidget(new admin::AdminStatusChip(u"Pièce "_s + d.achatNumero, std::nullopt, run));
    flux->addWidget(new admin::AdminStatusChip(d.periodeLibelle, std::nullopt, run));
    QLabel* exigibilite =
        texteEditeurSurUneLigne(u"Exigible le "_s + formatDateNumeriqueFr(d.dateExigibilite) + u" · TVA "_s +
                                    formaterMontantEur(d.montantTva),
                                EditeurStyleTexte::petit, run, true);
    exigibilite->setObjectName(u"editeurLigneTardiveExigibilite"_s);
    flux->addWidget(exigibilite);
    col->addWidget(run);
    if (d.explicationFr) {
        col->addWidget(texteEditeur(*d.explicationFr, EditeurStyleTexte::corps, boite, true));
    }
    // The line code is a suffix of the recovery deadline: without a butoirRecuperation,
    // codeLigneCa3 is not shown anywhere in the block.
    if (d.butoirRecuperation) {
        col->addWidget(texteEditeur(u"Récupérable jusqu’au "_s +
                                        formatDateNumeriqueFr(*d.butoirRecuperation) +
                                        (d.codeLigneCa3 ? u" · ligne "_s + *d.codeLigneCa3 : QString()),
                                    EditeurStyleTexte::petit, boite, true));
    }
    if (d.referenceLegale) {
        QLabel* ref = texteEditeur(*d.referenceLegale, EditeurStyleTexte::petit, boite, true);
        // Applied after texteEditeur(), so that the tertiary colour replaces the style the label
        // was created with.
        textStyles(boite).bodySmall.withColor(c.textTertiary).applyTo(ref);
        col->addWidget(ref);
    }
    auto* actions = new QWidget(boite);
    auto* a = new FlowLayout(actions, 8, 6);
    a->setContentsMargins(0, 0, 0, 0);
    // Tested apart from the regularisation below, not as an alternative to it: a piece for which
    // both predicates hold gets both buttons.
    if (d.appelleRecalcul()) {
        a->addWidget(boutonEditeur(actions, u"Rouvrir et recalculer la période"_s, ButtonKind::filled,
                                   KitIcon::refresh, u"editeurTardifRecalculer"_s,
                                   [recalculer, d] { recalculer(d); }));
    }
    // An expired right rules out this whole branch, chip included: the block then shows the expiry
    // chip, and says nothing of a regularisation that may already exist.
    if (d.appelleRegularisation() && !d.droitPerime()) {
        // An id means that a regularisation exists. A chip takes the button's place, so a second
        // one cannot be opened from here.
        if (!d.regularisationExistanteId) {
            a->addWidget(boutonEditeur(actions, u"Ouvrir une régularisation"_s, ButtonKind::filled,
                                       KitIcon::listCheck, u"editeurTardifRegulariser"_s,
                                       [regulariser, d] { regulariser(d); }));
        } else {
            a->addWidget(new admin::AdminStatusChip(u"Régularisation déjà ouverte"_s, c.success, actions));
        }
    }
    if (d.droitPerime()) {
        a->addWidget(new admin::AdminStatusChip(u"Droit à déduction périmé"_s, c.danger, actions));
    }
    // Offered whatever the state of the piece, so the row of actions is not empty even when
    // nothing can be done about the VAT.
    a->addWidget(boutonEditeur(actions, u"Voir la pièce"_s, ButtonKind::outlined, KitIcon::openInNew,
                               u"editeurTardifPiece"_s, [ouvrirPiece, d] { ouvrirPiece(d); }));
    col->addWidget(actions);
    return boite;
}

}  // namespace

// The actions are not kept in members: the copies held by the buttons of each block are what keeps
// them alive.
EditeurDocumentTardifBandeau::EditeurDocumentTardifBandeau(const QList<EditeurDocumentTardif>& documents,
                                                           Action recalculer, Action regulariser,
                                                           Action ouvrirPiece, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurDocumentTardifBandeau"_s);
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    // Leaves an empty layout and a hidden widget, which takes no room in its parent's layout.
    // Showing it later would reveal nothing, as no card was made.
    if (documents.isEmpty()) {
        hide();
        return;
    }
    const AppColors& c = colors(this);
    auto* carte = new admin::AdminPanelCard(this, 16);
    externe->addWidget(carte);
    auto* tete = new QHBoxLayout;
    tete->setSpacing(space::s8);
    tete->addWidget(iconeEditeur(KitIcon::clock, 20, c.warning, carte), 0, Qt::AlignTop);
    tete->addWidget(
        texteEditeur(documents.size() == 1
                         ? u"Une pièce est arrivée après la préparation de sa déclaration"_s
                         : QString::number(documents.size()) +
                               u" pièces sont arrivées après la préparation de leur déclaration"_s,
                     EditeurStyleTexte::grasCorps, carte),
        1);
    carte->column()->addLayout(tete);
    for (const EditeurDocumentTardif& d : documents) {
        carte->column()->addWidget(ligneTardive(d, recalculer, regulariser, ouvrirPiece, carte));
    }
    carte->column()->addWidget(
        texteEditeur(u"La pièce reste rattachée à sa période fiscale d’origine : Tavik ne la "
                     "déplace jamais sur la période suivante, même quand elle est saisie en "
                     "retard."_s,
                     EditeurStyleTexte::petit, carte, true));
}

}  // namespace tavik::editeur
