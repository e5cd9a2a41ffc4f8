/*
 * Builds the whole sheet once, in the constructor, from the correction result it takes over;
 * nothing is rebuilt afterwards. Control splits on the number of filed periods: with several, each
 * gets a card holding its own delta, ways and threshold, otherwise those blocks are laid out
 * directly from the top-level classification. After construction the state that moves is the
 * chosen period, the radio marks reached through the registered card callbacks, and the error
 * line. Tapping a card head updates all three, and the main button reads the choice back before
 * closing the modal with it. The bloc methods return a widget already parented to their argument,
 * which the caller must still add to a layout.
 */
#include "features/admin/editeur/widgets/editeur_correction_suite_modal.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_choix_periode_figee_modal.h"
#include "features/admin/editeur/widgets/editeur_correction_signalements.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// Shown in the banner whatever the classification says, even when there is none. The u prefix and
// the _s suffix apply to the adjacent literals as a whole, so a continuation line needs no prefix
// of its own.
const QString kTexteDepose =
    u"Cette correction concerne une période TVA déjà déposée. La déclaration historique n'est pas "
    "modifiée. Une régularisation peut être nécessaire."_s;

// A box painted in one surface and border: the delta, a way, the threshold note.
class SurfaceSuite : public QWidget {
  public:
    // The colours are resolved by the caller at construction and kept by value, so a box goes on
    // painting the ones it was given until it is built again.
    SurfaceSuite(QColor fond, QColor bord, QWidget* parent)
        : QWidget(parent), fond_(std::move(fond)), bord_(std::move(bord)) {}

  protected:
    // Paints only the frame; the children draw themselves over it. The margins set by colonneBoite
    // are what keep the text off the border.
    void paintEvent(QPaintEvent*) override { paintEditeurFrame(this, fond_, bord_, 1, 12); }

  private:
    QColor fond_;
    QColor bord_;
};

// Installs the layout on the box itself, so call it once per widget. The defaults suit a painted
// box; plain containers pass a margin of 0 because they have no border to stay clear of.
QVBoxLayout* colonneBoite(QWidget* boite, int marge = 12, int espace = 6) {
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(marge, marge, marge, marge);
    colonne->setSpacing(espace);
    return colonne;
}

// The flow layout wraps the chips onto further lines when the sheet is narrow. It is installed on
// the returned widget, and addChip reaches it through layout(), so chips can only be added to a
// widget made here or to one that has its own layout.
QWidget* rangeePuces(QWidget* parent) {
    auto* puces = new QWidget(parent);
    auto* flux = new FlowLayout(puces, 6, 6);
    flux->setContentsMargins(0, 0, 0, 0);
    return puces;
}

// An absent colour asks for the neutral chip. The row becomes the parent of the chip, so deleting
// the row deletes its chips too.
void addChip(QWidget* puces, const QString& texte, std::optional<QColor> couleur) {
    puces->layout()->addWidget(new admin::AdminStatusChip(texte, std::move(couleur), puces));
}

// The status chip of a classification: ways presented in the info colour, the others neutral.
void addStatutChip(QWidget* puces, const QString& statut) {
    // The comparison is on the server's raw code, not on the translated label, so rewording the
    // label cannot change the colour.
    const std::optional<QColor> couleur =
        statut == u"VOIES_PRESENTEES" ? std::optional(colors(puces).infoBlue) : std::nullopt;
    addChip(puces, libelleStatutClassification(statut), couleur);
}

// The text label must already be parented by the caller; only the icon is created here. Both end
// up in a nested row of the given column, the label taking all the spare width and the icon
// staying level with its first line when the text wraps. The same label is returned for further
// styling.
QLabel* ligneAvecIcone(QWidget* parent, QVBoxLayout* colonne, KitIcon icone, const QColor& couleur,
                       QLabel* texte) {
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(space::s8);
    rangee->addWidget(iconeEditeur(icone, 18, couleur, parent), 0, Qt::AlignTop);
    rangee->addWidget(texte, 1);
    colonne->addLayout(rangee);
    return texte;
}

}  // namespace

// The order matters: the result is moved into the member first, and from then on everything reads
// resultat_, because the parameter has been moved from. The blocks that call plusieursPeriodes()
// depend on that as well.
EditeurCorrectionSuiteModal::EditeurCorrectionSuiteModal(EditeurCorrectionResultat resultat, QWidget* parent)
    : QWidget(parent), resultat_(std::move(resultat)) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurCorrectionSuiteModal"_s);
    setMaximumWidth(kLargeurMax);
    // As wide as allowed on a desktop, and as tall as its content within the window.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* corps = nullptr;
    // The helper installs a vertical layout on this widget and hands back the inner column with
    // its body. The cast just below relies on that layout being a QVBoxLayout. Content goes into
    // the inner column, while the footer and the acknowledge button go into the outer one, below
    // the body.
    QVBoxLayout* colonne = colonneFeuilleDefilante(this, corps);
    auto* externe = static_cast<QVBoxLayout*>(layout());
    externe->setSpacing(0);
    // Kept for sizeHint(), which measures the body separately from the two bottom areas.
    corps_ = corps;

    auto* tete = new QHBoxLayout;
    tete->setSpacing(space::s10);
    tete->addWidget(iconeEditeur(KitIcon::accountBalance, 24, c.warning, corps), 0, Qt::AlignTop);
    QLabel* titre =
        texteEditeur(u"Une déclaration déjà déposée est concernée"_s, EditeurStyleTexte::titre, corps);
    t.titleSmall.weight(600).applyTo(titre);
    tete->addWidget(titre, 1);
    colonne->addLayout(tete);

    auto* bandeau = new SurfaceSuite(c.warningSurface, c.warningBorder, corps);
    bandeau->setObjectName(u"editeurSuiteBandeau"_s);
    colonneBoite(bandeau)->addWidget(
        texteEditeur(kTexteDepose, EditeurStyleTexte::grasCorps, bandeau, false, EditeurTon::avertissement));
    colonne->addWidget(bandeau);

    // Shows the version number reached after the correction: for versionApres = 3 the sentence
    // reads "(V3)".
    colonne->addWidget(texteEditeur(u"La correction est enregistrée dans l’historique (V"_s +
                                        QString::number(resultat_.correction.versionApres) +
                                        u"). La pièce reste datée et rattachée comme au dépôt : seul son "
                                        "traitement change."_s,
                                    EditeurStyleTexte::corps, corps, true));

    // Without a classification none of these blocks appear, but the two actions below remain
    // available. With two entries in parPeriode, the top-level delta, ways and threshold are left
    // out, since each card shows its own. With one entry or none, the top-level values are used
    // and parPeriode is not read.
    if (const auto& classification = resultat_.classification) {
        colonne->addWidget(blocClassification(*classification, corps));
        if (plusieursPeriodes()) {
            colonne->addWidget(blocParPeriode(corps));
        } else {
            if (classification->delta) {
                colonne->addWidget(blocDelta(*classification->delta, corps));
            }
            colonne->addWidget(blocVoies(*classification, corps));
            if (const auto seuil = classification->seuilAffichable()) {
                colonne->addWidget(blocSeuil(*seuil, corps));
            }
        }
    }

    if (!resultat_.avertissements.isEmpty()) {
        colonne->addWidget(new EditeurCorrectionSignalements(resultat_.signalements(),
                                                             u"Ce que le serveur signale"_s, corps));
    }

    ligneAvecIcone(
        corps, colonne, KitIcon::infoCircle, c.infoBlue,
        texteEditeur(
            u"Aucune décision automatique : le logiciel présente, il ne tranche pas. Vous ouvrez une "
            "régularisation en choisissant vous-même sa nature, ou vous acquittez cette correction "
            "avec un motif — ou vous décidez plus tard : elle reste visible dans l’historique et au "
            "bandeau de la déclaration."_s,
            EditeurStyleTexte::petit, corps, true));

    // Created empty and hidden so that it takes no room until regulariser() refuses to close. It
    // sits at the end of the body, and choosePeriode() hides it again.
    erreur_ = texteEditeur(QString(), EditeurStyleTexte::grasCorps, corps, false, EditeurTon::erreur);
    erreur_->setObjectName(u"editeurSuiteErreur"_s);
    erreur_->hide();
    colonne->addWidget(erreur_);
    // Absorbs the spare height, so the blocks stay packed at the top when the window gives the
    // body more room than it needs.
    colonne->addStretch(1);

    // The callback goes through regulariser() rather than closing directly, because the choice may
    // still be incomplete when several periods are concerned.
    footer_ = piedFeuilleEditeur(
        this, u"Ouvrir une régularisation"_s, KitIcon::listCheck, [this] { regulariser(); }, u"Plus tard"_s);
    externe->addWidget(footer_);
    auto* bas = new QWidget(this);
    auto* basColonne = new QVBoxLayout(bas);
    basColonne->setContentsMargins(space::s20, 0, space::s20, space::s16);
    // The button must remain a direct child of this bottom container: sizeHint() finds the
    // container through the button's parentWidget(). Acknowledging needs no chosen period, so it
    // closes at once.
    acquitter_ = boutonEditeur(bas, u"Acquitter sans régulariser"_s, ButtonKind::outlined,
                               KitIcon::checkCircle, u"editeurSuiteAcquitter"_s,
                               [this] { closeTavikModal(this, EditeurSuiteChoix::acquitter()); });
    basColonne->addWidget(acquitter_);
    externe->addWidget(bas);
}

// True from two entries up; a single entry counts as the simple case. A true result also
// guarantees that the classification is present, which blocParPeriode() relies on when it
// dereferences it.
bool EditeurCorrectionSuiteModal::plusieursPeriodes() const {
    return resultat_.classification && resultat_.classification->parPeriode.size() > 1;
}

QLabel* EditeurCorrectionSuiteModal::titreSection(const QString& texte, QWidget* parent) {
    QLabel* label = texteEditeur(texte, EditeurStyleTexte::petit, parent, true);
    // Works on a copy of the label's font, so the family and size given by the text style are kept
    // and only the weight changes.
    QFont gras = label->font();
    gras.setBold(true);
    label->setFont(gras);
    return label;
}

QWidget* EditeurCorrectionSuiteModal::blocClassification(const EditeurClassificationDelta& classification,
                                                         QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"editeurSuiteClassification"_s);
    QVBoxLayout* colonne = colonneBoite(bloc, 0, 8);
    colonne->addWidget(titreSection(u"Ce que le serveur a classé"_s, bloc));
    QWidget* puces = rangeePuces(bloc);
    addChip(puces, classification.libelle, c.warning);
    addStatutChip(puces, classification.statut);
    // This chip comes on top of the label and status chips, so the row holds two chips, or three
    // when the snapshot is not autonomous.
    if (!classification.snapshotAutonome) {
        addChip(puces, u"Snapshot non autonome"_s, c.warning);
    }
    colonne->addWidget(puces);
    colonne->addWidget(texteEditeur(classification.message, EditeurStyleTexte::corps, bloc));
    if (!classification.composantes.isEmpty()) {
        colonne->addWidget(
            texteEditeur(u"Mouvements détectés : "_s + classification.composantes.join(u" · "_s),
                         EditeurStyleTexte::petit, bloc, true));
    }
    // Left out when several periods are listed: there the message, status and ways are read on
    // each card, and one paragraph about "this situation" would not say which return it means.
    if (classification.aDeterminer() && !plusieursPeriodes()) {
        QLabel* aDeterminer = texteEditeur(
            u"Le serveur ne classe pas cette situation dans un cas listé (ou la déclaration déposée ne porte "
            "pas la preuve du traitement déclaré) : il affiche l’écart et les éléments, il ne décide rien. "
            "La "
            "nature d’une éventuelle régularisation est à déterminer par vous."_s,
            EditeurStyleTexte::petit, bloc, false, EditeurTon::avertissement);
        aDeterminer->setObjectName(u"editeurSuiteADeterminer"_s);
        colonne->addWidget(aDeterminer);
    }
    return bloc;
}

// Call it only when plusieursPeriodes() holds, because the classification is dereferenced without
// a test. The entries are read by reference from resultat_, which lives as long as the modal.
QWidget* EditeurCorrectionSuiteModal::blocParPeriode(QWidget* parent) {
    const std::vector<EditeurClassificationDelta>& parPeriode = resultat_.classification->parPeriode;
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"editeurSuiteParPeriode"_s);
    QVBoxLayout* colonne = colonneBoite(bloc, 0, 10);
    colonne->addWidget(
        titreSection(QString::number(parPeriode.size()) +
                         u" déclarations déposées sont concernées — désignez celle à régulariser"_s,
                     bloc));
    colonne->addWidget(texteEditeur(
        u"Une régularisation traite UNE déclaration déposée. Le logiciel ne choisit pas laquelle : il "
        u"calcule "
        "et conserve l’écart de chacune. Les autres restent à traiter depuis l’historique de la pièce."_s,
        EditeurStyleTexte::petit, bloc, true));
    // One card per entry, in the order received, including entries without a delta. The count in
    // the title therefore matches the number of cards, even if some of them cannot be chosen.
    for (const EditeurClassificationDelta& entree : parPeriode) {
        colonne->addWidget(cartePeriode(entree, bloc));
    }
    return bloc;
}

QWidget* EditeurCorrectionSuiteModal::cartePeriode(const EditeurClassificationDelta& entree,
                                                   QWidget* parent) {
    const AppColors& c = colors(parent);
    // The id exists only through the delta. An entry without one still gets a card to read, named
    // "editeurSuiteCarte-sans-delta", but its head does nothing when tapped and it is not
    // registered in cartes_.
    const std::optional<QString> periodeId =
        entree.delta ? std::optional(entree.delta->periodeOrigine.id) : std::nullopt;
    const QString libelle = entree.delta ? entree.delta->periodeOrigine.libelle : QString();
    // Only the head row chooses the card.
    auto* carte = new EditeurCartePeriodeRadio({}, parent);
    // Removes any cursor set on the card itself, since the card is given an empty callback and
    // only its head reacts.
    carte->unsetCursor();
    carte->setObjectName(u"editeurSuiteCarte-"_s + periodeId.value_or(u"sans-delta"_s));
    QVBoxLayout* colonne = colonneBoite(carte, 14, 8);
    // The optional id is captured by value because the tap comes long after this method has
    // returned. The test inside is what makes a card without a delta inert.
    auto* tete = new TapArea(
        [this, periodeId] {
            if (periodeId) {
                choosePeriode(*periodeId);
            }
        },
        carte);
    tete->setObjectName(u"editeurSuitePeriode-"_s + periodeId.value_or(u"sans-delta"_s));
    auto* rangee = new QHBoxLayout(tete);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(space::s10);
    QLabel* radio = carte->radio();
    // The radio belongs to the card at first; it is moved into the head so that the head's layout
    // can place it beside the texts and a tap on it falls within the tappable row.
    radio->setParent(tete);
    rangee->addWidget(radio, 0, Qt::AlignTop);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s6);
    textes->addWidget(texteEditeur(libelle.isEmpty() ? u"Déclaration déposée"_s : libelle,
                                   EditeurStyleTexte::grasCorps, tete));
    QWidget* puces = rangeePuces(tete);
    addChip(puces, entree.libelle, c.warning);
    addStatutChip(puces, entree.statut);
    textes->addWidget(puces);
    rangee->addLayout(textes, 1);
    colonne->addWidget(tete);
    colonne->addWidget(texteEditeur(entree.message, EditeurStyleTexte::corps, carte));
    // A card follows the same sequence as the single-period layout: delta if there is one, then
    // the ways, then the threshold if there is one to display. Keep the two in step when adding a
    // block.
    if (entree.delta) {
        colonne->addWidget(blocDelta(*entree.delta, carte));
    }
    colonne->addWidget(blocVoies(entree, carte));
    if (const auto seuil = entree.seuilAffichable()) {
        colonne->addWidget(blocSeuil(*seuil, carte));
    }
    // Every card starts unmarked, matching periodeChoisie_, which is empty at this point. No
    // period is preselected for the user.
    carte->setChoisie(false);
    if (periodeId) {
        // Pairs the period id with a way to mark this card, so choosePeriode() needs no knowledge
        // of the card type. The raw pointer is held by a member of the modal, whose widget tree
        // also owns the card.
        cartes_.append({*periodeId, [carte](bool choisie) { carte->setChoisie(choisie); }});
    }
    return carte;
}

// Leaves early in two cases, each with a sentence in place of the figures: the filed return is not
// autonomous, or no line shows a gap. The heading and the period sentence are shown in all cases.
QWidget* EditeurCorrectionSuiteModal::blocDelta(const EditeurDeltaRegularisation& delta, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* bloc = new SurfaceSuite(c.surfaceMuted, c.border, parent);
    bloc->setObjectName(u"editeurSuiteDelta"_s);
    QVBoxLayout* colonne = colonneBoite(bloc);
    colonne->addWidget(titreSection(u"Écart : déclaré → corrigé"_s, bloc));
    const EditeurPeriodeFigee& origine = delta.periodeOrigine;
    // The sentence grows by optional parts and gets its full stop at the end. With no label, no
    // filing date and no due date it reads "Déclaration déposée."; with a label, the label
    // replaces "déposée".
    QString situation = u"Déclaration "_s + (origine.libelle.isEmpty() ? u"déposée"_s : origine.libelle);
    if (origine.deposeeLe) {
        situation += u", déposée le "_s + formaterDateFr(origine.deposeeLe);
    }
    if (delta.dateExigibiliteOrigine) {
        situation +=
            u" — exigibilité d’origine "_s + formaterDateFr(delta.dateExigibiliteOrigine) + u", inchangée"_s;
    }
    colonne->addWidget(texteEditeur(situation + u"."_s, EditeurStyleTexte::petit, bloc, true));
    // Tested before the lines are read, because without a declared side fixed per contribution
    // there is nothing to compare. The totals at the bottom are skipped for the same reason.
    if (!delta.declareAutonome) {
        colonne->addWidget(texteEditeur(
            u"La déclaration déposée n’est pas autonome (ancien format) : le traitement déclaré n’y est pas "
            "figé par contribution, l’écart n’est pas calculable depuis la preuve."_s,
            EditeurStyleTexte::petit, bloc, false, EditeurTon::avertissement));
        return bloc;
    }
    const QList<EditeurDeltaLigneCa3> lignes = delta.lignesAvecEcart();
    if (lignes.isEmpty()) {
        colonne->addWidget(texteEditeur(u"Aucun écart sur les lignes de la déclaration."_s,
                                        EditeurStyleTexte::petit, bloc, true));
        return bloc;
    }
    for (const EditeurDeltaLigneCa3& ligne : lignes) {
        colonne->addWidget(texteEditeur(ligne.libelleAffiche(), EditeurStyleTexte::grasCorps, bloc));
        // Base and tax are tested separately. A line declared with base 1000 and tax 200, then
        // corrected to base 1000 and tax 100, prints only the tax row, with a gap of -100.
        if (!montantEstNul(ligne.deltaBase)) {
            colonne->addWidget(texteEditeur(u"Base : "_s + formaterMontantEur(ligne.baseDeclaree) + u" → "_s +
                                                formaterMontantEur(ligne.baseCorrigee) + u" (écart "_s +
                                                montantSigneEditeur(ligne.deltaBase) + u")"_s,
                                            EditeurStyleTexte::petit, bloc));
        }
        if (!montantEstNul(ligne.deltaMontant)) {
            colonne->addWidget(texteEditeur(u"Taxe : "_s + formaterMontantEur(ligne.montantDeclare) +
                                                u" → "_s + formaterMontantEur(ligne.montantCorrige) +
                                                u" (écart "_s + montantSigneEditeur(ligne.deltaMontant) +
                                                u")"_s,
                                            EditeurStyleTexte::petit, bloc));
        }
    }
    // The three totals are read from the delta as they come, not summed from the lines above.
    colonne->addWidget(texteEditeur(u"TVA brute "_s + montantSigneEditeur(delta.deltaTvaBrute) +
                                        u" · TVA déductible "_s +
                                        montantSigneEditeur(delta.deltaTvaDeductible) + u" · nette "_s +
                                        montantSigneEditeur(delta.deltaTvaNette),
                                    EditeurStyleTexte::petit, bloc, true));
    return bloc;
}

// The block is never left out: an empty list gives an explanatory sentence, so the reader can tell
// "no way presented" from a missing section.
QWidget* EditeurCorrectionSuiteModal::blocVoies(const EditeurClassificationDelta& classification,
                                                QWidget* parent) {
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"editeurSuiteVoies"_s);
    QVBoxLayout* colonne = colonneBoite(bloc, 0, 8);
    if (classification.voies.isEmpty()) {
        colonne->addWidget(titreSection(u"Voies de régularisation"_s, bloc));
        colonne->addWidget(texteEditeur(
            u"Aucune voie n’est présentée par le serveur pour cette classification : la nature d’une "
            "régularisation est à déterminer par vous, ou la correction s’acquitte avec un motif."_s,
            EditeurStyleTexte::corps, bloc, true));
        return bloc;
    }
    colonne->addWidget(titreSection(u"Voies présentées — aucune n’est présélectionnée"_s, bloc));
    // The ways are plain boxes without any tap handler, in the order received. Reading one does
    // not affect what the main button returns.
    for (const EditeurVoieDoctrinale& v : classification.voies) {
        colonne->addWidget(voie(v, bloc));
    }
    return bloc;
}

QWidget* EditeurCorrectionSuiteModal::voie(const EditeurVoieDoctrinale& voie, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* carte = new SurfaceSuite(c.accentSoft, c.border, parent);
    carte->setObjectName(u"editeurSuiteVoie-"_s + voie.code);
    QVBoxLayout* colonne = colonneBoite(carte);
    colonne->addWidget(texteEditeur(voie.libelle, EditeurStyleTexte::grasCorps, carte));
    QWidget* puces = rangeePuces(carte);
    // Each chip depends on an optional or a flag, so the row may hold none. Being outside the
    // software takes precedence: a way with both horsLogiciel and a typeRegularisation shows only
    // the first chip.
    if (voie.codeLigneCa3) {
        addChip(puces, u"Ligne "_s + *voie.codeLigneCa3, std::nullopt);
    }
    if (voie.horsLogiciel) {
        addChip(puces, u"Hors de Tavik (espace professionnel)"_s, c.warning);
    } else if (voie.typeRegularisation) {
        addChip(puces, u"Portable en « "_s + editeurLibelle(*voie.typeRegularisation) + u" »"_s, c.infoBlue);
    }
    if (voie.cadreCorrespondanceRequis) {
        addChip(puces, u"Cadre correspondance requis"_s, std::nullopt);
    }
    if (puces->layout()->count() > 0) {
        colonne->addWidget(puces);
    } else {
        // The row is already a child of the card but in no layout yet, so it is deleted rather
        // than left as a stray widget. It can be deleted directly because nothing else refers to
        // it.
        delete puces;
    }
    if (voie.conditions && !voie.conditions->trimmed().isEmpty()) {
        colonne->addWidget(texteEditeur(*voie.conditions, EditeurStyleTexte::petit, carte, true));
    }
    // A reference made only of spaces counts as absent, in which case the reference keys are shown
    // instead, joined by " · ".
    const bool avecReference = voie.referenceLegale && !voie.referenceLegale->trimmed().isEmpty();
    QLabel* source = texteEditeur(
        u"Source : "_s + (avecReference ? *voie.referenceLegale : voie.clesReferences.join(u" · "_s)),
        EditeurStyleTexte::petit, carte);
    source->setObjectName(u"editeurSuiteVoieSource"_s);
    // Applied after texteEditeur() so that the tertiary colour replaces the one that came with the
    // text style.
    textStyles(carte).bodySmall.withColor(c.textTertiary).applyTo(source);
    colonne->addWidget(source);
    return carte;
}

QWidget* EditeurCorrectionSuiteModal::blocSeuil(const EditeurInformationSeuil& seuil, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    // Surface and border are the same info colour at 8% and 28% opacity, so the box follows the
    // theme without needing colours of its own.
    auto* bloc = new SurfaceSuite(withOpacity(c.infoBlue, 0.08), withOpacity(c.infoBlue, 0.28), parent);
    bloc->setObjectName(u"editeurSuiteSeuil"_s);
    QVBoxLayout* colonne = colonneBoite(bloc);
    QLabel* tete =
        texteEditeur(u"Information — seuil de "_s + formaterMontantEur(seuil.seuil) +
                         u" de droits (omission de recettes d’une déclaration débitrice) : ce n’est "
                         "pas une règle générale"_s,
                     EditeurStyleTexte::corps, bloc);
    t.bodyMedium.weight(700).withColor(c.infoBlue).applyTo(tete);
    ligneAvecIcone(bloc, colonne, KitIcon::infoCircle, c.infoBlue, tete);
    // The wording follows the sousLeSeuil flag carried by the data; the two amounts are displayed
    // but not compared here. This keeps the sentence in line with the source of the figures,
    // including when they are equal.
    colonne->addWidget(texteEditeur(u"Droits en cause : "_s + formaterMontantEur(seuil.droits) + u" — "_s +
                                        (seuil.sousLeSeuil ? u"sous le seuil"_s : u"au-dessus du seuil"_s) +
                                        u"."_s,
                                    EditeurStyleTexte::grasCorps, bloc));
    colonne->addWidget(texteEditeur(seuil.texte, EditeurStyleTexte::corps, bloc, true));
    if (!seuil.referenceLegale.isEmpty()) {
        QLabel* reference = texteEditeur(seuil.referenceLegale, EditeurStyleTexte::petit, bloc);
        t.bodySmall.withColor(c.textTertiary).applyTo(reference);
        colonne->addWidget(reference);
    }
    return bloc;
}

// Goes through every card, not just the new one, so the earlier choice is unmarked in the same
// pass: moving from A to B calls A's callback with false and B's with true. Choosing the same
// period again changes nothing. It uses the error label, so it can only be called once the
// constructor has finished.
void EditeurCorrectionSuiteModal::choosePeriode(const QString& periodeId) {
    periodeChoisie_ = periodeId;
    erreur_->hide();
    for (const auto& [id, marquer] : cartes_) {
        marquer(id == periodeId);
    }
}

void EditeurCorrectionSuiteModal::regulariser() {
    // With several periods and no choice, the modal stays open and shows the reason; nothing is
    // returned. The error clears as soon as a card is chosen.
    if (plusieursPeriodes() && !periodeChoisie_) {
        erreur_->setText(
            u"Cette correction concerne plusieurs déclarations déposées : désignez celle que la "
            u"régularisation "
            "traite. Une régularisation en traite une seule, et le logiciel ne choisit pas à votre place."_s);
        erreur_->show();
        return;
    }
    // An explicit choice comes first. In the single-period case there is no card to tap, so the id
    // is taken from the top-level delta; without a delta the choice is returned with no period,
    // which the caller has to accept.
    std::optional<QString> periode = periodeChoisie_;
    if (!periode && resultat_.classification && resultat_.classification->delta) {
        periode = resultat_.classification->delta->periodeOrigine.id;
    }
    closeTavikModal(this, EditeurSuiteChoix::regulariser(periode));
}

// The body's height depends on its width because its texts wrap, so it is measured at the maximum
// width. With a body of 500, a footer of 70 and a bottom area of 56, the hint is 640 by 626.
QSize EditeurCorrectionSuiteModal::sizeHint() const {
    const int largeur = kLargeurMax;
    int hauteur = corps_->heightForWidth(largeur);
    // Qt returns -1 when the widget has no height-for-width, hence the fallback to its ordinary
    // hint. Without it, the total would come out one pixel less than the two bottom areas alone.
    if (hauteur < 0) {
        hauteur = corps_->sizeHint().height();
    }
    // The cast gives both elements of the list the same type. A further area added to the outer
    // layout must be added here as well, or the body will be given less height than its content
    // asks for.
    for (QWidget* bas : {static_cast<QWidget*>(footer_), acquitter_->parentWidget()}) {
        hauteur += bas->sizeHint().height();
    }
    return {largeur, hauteur};
}

void EditeurCorrectionSuiteModal::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
