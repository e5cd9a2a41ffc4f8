/*
 * Shows a CA3 return as a table of lines and a panel of warnings, and makes single warning rows
 * for a banner. The table rebuilds its content when the width crosses into or out of desktop or
 * when lines change form; otherwise it writes new amounts into the rows it has. On desktop a row
 * is painted when EditeurCa3LignePeinte accepts it and made of labels when not. The panel keeps
 * its card and adds, removes and refills rows to fit the list given. Tap handlers in the table and
 * the panel hold an index and look up the data at the tap, so they act on what is held then.
 */
#include "features/admin/editeur/widgets/editeur_ca3_vues.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_ca3_ligne_peinte.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

QFrame* ca3Separator(QWidget* parent) {
    auto* trait = new QFrame(parent);
    trait->setFrameShape(QFrame::HLine);
    trait->setFixedHeight(1);
    trait->setObjectName(u"editeurCa3Separateur"_s);
    return trait;
}

QLabel* ca3Cell(const QString& texte, EditeurStyleTexte style, QWidget* parent, bool attenue = false,
                Qt::Alignment alignement = Qt::AlignLeft) {
    // Vertical centring is added to the alignment asked for, so a one-line amount stands level
    // with the middle of a label that wraps to several lines.
    QLabel* label = texteEditeur(texte, style, parent, attenue);
    label->setAlignment(alignement | Qt::AlignVCenter);
    return label;
}

// A line is tappable only when pieces feed it.
QWidget* tappableLigne(const EditeurLigneCa3& ligne, std::function<void()> openRow, QWidget* parent) {
    // Without pieces openRow is dropped and a plain widget stands in. Both kinds bear the same
    // object name, so a lookup by name finds either.
    if (ligne.identifiantsContributeurs().isEmpty()) {
        auto* fixe = new QWidget(parent);
        fixe->setObjectName(u"editeurCa3Ligne"_s);
        return fixe;
    }
    auto* zone = new TapArea(std::move(openRow), parent);
    zone->setObjectName(u"editeurCa3Ligne"_s);
    zone->setCursor(Qt::PointingHandCursor);
    return zone;
}

// What a row shows besides its amounts: a line of the same form keeps its row.
bool sameForm(const EditeurLigneCa3& a, const EditeurLigneCa3& b) {
    // The number of pieces is compared, not their identifiers, since the row shows just the count.
    // A line fed by two other pieces keeps its row, and a tap still opens the current ones.
    return a.numeroAffiche == b.numeroAffiche && a.codeDgfip == b.codeDgfip && a.libelle == b.libelle &&
           a.identifiantsContributeurs().size() == b.identifiantsContributeurs().size();
}

// neutreSinon settles the colour of a severity other than the two named here: with "INFO", true
// gives the secondary text colour, as in the panel, and false gives the warning colour, as in the
// banner.
QColor severiteColor(const QWidget* contexte, const QString& severite, bool neutreSinon) {
    const AppColors& c = colors(contexte);
    if (severite == u"CRITIQUE") {
        return c.danger;
    }
    if (severite == u"AVERTISSEMENT" || !neutreSinon) {
        return c.warning;
    }
    return c.textSecondary;
}

}  // namespace

QString shortPieceLabel(const QString& identifiant) {
    // "a1b2c3d4e5" becomes "Pièce a1b2c3d4…", while an identifier of eight characters or fewer
    // shows whole. ligneAvertissementBandeau cuts the first six characters of this result, so a
    // change of prefix must be made there too.
    return u"Pièce "_s + (identifiant.size() > 8 ? identifiant.left(8) + u"…"_s : identifiant);
}

QWidget* buildTraceabilityAffordance(const EditeurLigneCa3& ligne, QWidget* parent) {
    const qsizetype n = ligne.identifiantsContributeurs().size();
    auto* boite = new QWidget(parent);
    boite->setObjectName(u"editeurCa3Tracabilite"_s);
    auto* rangee = new QHBoxLayout(boite);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(space::s4);
    if (n == 0) {
        // A hidden box rather than null: the table still sets its width and keeps its place, while
        // the stacked form lets the label use the room.
        boite->hide();
        return boite;
    }
    const AppColors& c = colors(parent);
    rangee->addWidget(new admin::AdminStatusChip(n == 1 ? u"1 pièce"_s : QString::number(n) + u" pièces"_s,
                                                 c.textSecondary, boite));
    rangee->addWidget(iconeEditeur(KitIcon::chevronRight, 16, c.textSecondary, boite));
    return boite;
}

EditeurCa3Tableau::EditeurCa3Tableau(QList<EditeurLigneCa3> lignes,
                                     std::function<void(const EditeurLigneCa3&)> openLigne, QWidget* parent)
    : QWidget(parent), lignes_(std::move(lignes)), openLigne_(std::move(openLigne)) {
    setObjectName(u"editeurCa3Tableau"_s);
    colonne_ = new QVBoxLayout(this);
    colonne_->setContentsMargins(0, 0, 0, 0);
    // The form is chosen from what isDesktop answers before the widget is laid out; resizeEvent
    // builds again if that answer changes.
    build();
}

void EditeurCa3Tableau::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An empty table reads the same in both forms, so it is not rebuilt. enTableau_ may then be
    // out of date, which does no harm: showLignes builds again whenever the old list was empty,
    // and build() sets it anew.
    if (!lignes_.isEmpty() && isDesktop(this) != enTableau_) {
        build();
    }
}

void EditeurCa3Tableau::showLignes(QList<EditeurLigneCa3> lignes) {
    // Amounts are updated in place when the old list was not empty, the counts agree and each line
    // has the form of the one at the same rank. One line more, one line moved or one changed label
    // rebuilds the whole content.
    bool enPlace =
        !lignes_.isEmpty() && lignes.size() == lignes_.size() && montants_.size() == lignes_.size();
    for (qsizetype i = 0; enPlace && i < lignes.size(); ++i) {
        enPlace = sameForm(lignes[i], lignes_[i]);
    }
    // Stored before anything is shown, as build() and the tap handlers read lignes_.
    lignes_ = std::move(lignes);
    if (!enPlace) {
        build();
        return;
    }
    for (qsizetype i = 0; i < lignes_.size(); ++i) {
        const Montants& m = montants_[i];
        // An entry of montants_ holds either a painted row or a pair of labels, so the labels must
        // not be touched when peinte is set.
        if (m.peinte) {
            m.peinte->showMontants(baseText(lignes_[i]), montantText(lignes_[i]));
            continue;
        }
        m.base->setText(baseText(lignes_[i]));
        m.montant->setText(montantText(lignes_[i]));
    }
}

QString EditeurCa3Tableau::baseText(const EditeurLigneCa3& ligne) const {
    // The table's heading names the column; the stacked form has no heading, so the text says
    // "Base : " itself. This depends on enTableau_, which build() must set before it asks for a
    // row's texts.
    return enTableau_ ? formaterMontantEur(ligne.baseHt, false)
                      : u"Base : "_s + formaterMontantEur(ligne.baseHt);
}

QString EditeurCa3Tableau::montantText(const EditeurLigneCa3& ligne) const {
    return formaterMontantEur(ligne.montant, !enTableau_);
}

void EditeurCa3Tableau::build() {
    // Deleting the container deletes its rows too, which leaves the pointers in montants_
    // dangling; the list is cleared at once, before anything can write through them.
    delete contenu_;
    montants_.clear();
    contenu_ = new QWidget(this);
    colonne_->addWidget(contenu_);
    auto* col = new QVBoxLayout(contenu_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    enTableau_ = isDesktop(this);
    if (lignes_.isEmpty()) {
        // Its room around it from the column: the text's style sheet sets the label's own margins
        // again when it is polished.
        col->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
        col->addWidget(texteEditeur(u"Aucune ligne à déclarer sur cette période."_s, EditeurStyleTexte::corps,
                                    contenu_, true));
        return;
    }
    // Works by position: the first four items must be number, label, base and amount, in that
    // order. The pieces' column comes fifth, without a stretch, and keeps its fixed width.
    const auto setColumnStretches = [](QHBoxLayout* r) {
        r->setStretch(0, 2);
        r->setStretch(1, 8);
        r->setStretch(2, 3);
        r->setStretch(3, 3);
    };
    if (enTableau_) {
        auto* tete = new EditeurBoiteTeintee(colors(this).textSecondary, contenu_, 6, 0);
        tete->setObjectName(u"editeurCa3Entete"_s);
        auto* r = new QHBoxLayout;
        r->setSpacing(space::s12);
        for (const auto& [texte, alignement] :
             QList<std::pair<QString, Qt::Alignment>>{{u"N°"_s, Qt::AlignLeft},
                                                      {u"LIBELLÉ"_s, Qt::AlignLeft},
                                                      {u"BASE HT"_s, Qt::AlignRight},
                                                      {u"MONTANT"_s, Qt::AlignRight}}) {
            r->addWidget(ca3Cell(texte, EditeurStyleTexte::petit, tete, true, alignement));
        }
        // The pieces' column has no heading, but its width is set aside; otherwise the four
        // stretches would share that room and the headings would drift from the columns below.
        r->addSpacing(kLargeurColonnePiecesCa3);
        setColumnStretches(r);
        tete->colonne()->addLayout(r);
        col->addWidget(tete);
    }
    for (qsizetype i = 0; i < lignes_.size(); ++i) {
        const EditeurLigneCa3& ligne = lignes_[i];
        // The row opens the line it shows at the tap, whose amounts may have followed in place.
        const auto openRow = [this, i] { openLigne_(lignes_.value(i)); };
        // One entry is added per line, in order, because showLignes pairs entries and lines by
        // index. The reference is good until the next entry is added, so it must not be kept
        // beyond this turn of the loop.
        Montants& m = montants_.emplace_back();
        const qsizetype pieces = ligne.identifiantsContributeurs().size();
        const EditeurCa3LignePeinte::Textes textes{ligne.numeroAffiche, ligne.codeDgfip, ligne.libelle,
                                                   baseText(ligne), montantText(ligne)};
        // A painted row draws its own divider, so it leaves the loop before the separator below.
        // In both cases the first row has none: three lines show two dividers.
        if (enTableau_ && EditeurCa3LignePeinte::peutPeindre(textes, pieces, contenu_)) {
            m.peinte = new EditeurCa3LignePeinte(
                textes, pieces, pieces > 0 ? std::function<void()>(openRow) : nullptr, i > 0, contenu_);
            col->addWidget(m.peinte);
            continue;
        }
        if (i > 0) {
            col->addWidget(ca3Separator(contenu_));
        }
        QWidget* rangee = tappableLigne(ligne, openRow, contenu_);
        if (enTableau_) {
            auto* r = new QHBoxLayout(rangee);
            r->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
            r->setSpacing(space::s12);
            // The number over its code, and the pieces at the right of their column, are placed by
            // layouts of the row rather than boxes of their own: forty rows of two boxes more each
            // cost their polish, show and measure on every first frame of the return.
            auto* n = new QVBoxLayout;
            n->setContentsMargins(0, 0, 0, 0);
            n->setSpacing(0);
            n->addWidget(texteEditeur(ligne.numeroAffiche, EditeurStyleTexte::grasCorps, rangee));
            n->addWidget(texteEditeur(ligne.codeDgfip, EditeurStyleTexte::petit, rangee, true));
            r->addLayout(n);
            r->addWidget(ca3Cell(ligne.libelle, EditeurStyleTexte::corps, rangee));
            m.base = ca3Cell(baseText(ligne), EditeurStyleTexte::corps, rangee, true, Qt::AlignRight);
            r->addWidget(m.base);
            m.montant =
                ca3Cell(montantText(ligne), EditeurStyleTexte::grasCorps, rangee, false, Qt::AlignRight);
            r->addWidget(m.montant);
            // Its column keeps its width on a line that no piece feeds, where it shows nothing.
            QWidget* trace = buildTraceabilityAffordance(ligne, rangee);
            trace->setFixedWidth(kLargeurColonnePiecesCa3);
            // The stretch pushes the chip and chevron to the right edge of the column. The cast
            // relies on buildTraceabilityAffordance giving its box a QHBoxLayout, which it does
            // even when there is no piece.
            static_cast<QHBoxLayout*>(trace->layout())->insertStretch(0, 1);
            QSizePolicy place = trace->sizePolicy();
            place.setRetainSizeWhenHidden(true);
            trace->setSizePolicy(place);
            r->addWidget(trace);
            // Comes after the cells are added, since setStretch does nothing for an index that has
            // no item yet.
            setColumnStretches(r);
        } else {
            // Stacked form: number and label share the first line with the pieces, base and amount
            // the second. The stretch of 1 on the left text of each line pushes the other to the
            // right edge.
            auto* c = new QVBoxLayout(rangee);
            c->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
            c->setSpacing(space::s4);
            auto* haut = new QHBoxLayout;
            haut->addWidget(texteEditeur(ligne.numeroAffiche + u" · "_s + ligne.libelle,
                                         EditeurStyleTexte::grasCorps, rangee),
                            1);
            haut->addWidget(buildTraceabilityAffordance(ligne, rangee), 0, Qt::AlignTop);
            c->addLayout(haut);
            auto* bas = new QHBoxLayout;
            m.base = texteEditeur(baseText(ligne), EditeurStyleTexte::petit, rangee, true);
            bas->addWidget(m.base, 1);
            m.montant = texteEditeur(montantText(ligne), EditeurStyleTexte::grasCorps, rangee);
            bas->addWidget(m.montant);
            c->addLayout(bas);
        }
        col->addWidget(rangee);
    }
}

EditeurCa3Avertissements::EditeurCa3Avertissements(const EditeurCa3& ca3,
                                                   std::function<void(const QString&)> openPiece,
                                                   QWidget* parent)
    : QWidget(parent), openPiece_(std::move(openPiece)) {
    setObjectName(u"editeurCa3Avertissements"_s);
    // Needed before the call below, as buildCard adds the card to layout().
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    showAvertissements(ca3);
}

void EditeurCa3Avertissements::showAvertissements(const EditeurCa3& ca3) {
    // construit_ tells the first call apart: a return without warnings could equal the members'
    // initial values, and leaving here would skip the step that hides the panel.
    if (construit_ && ca3.avertissements == avertissements_ && ca3.estBloquante == estBloquante_) {
        return;
    }
    if (ca3.avertissements.isEmpty()) {
        // Without warnings the panel shows nothing; its rows wait, hidden, for another return's.
        avertissements_.clear();
        estBloquante_ = ca3.estBloquante;
        construit_ = true;
        setVisibleIfChanged(this, false);
        return;
    }
    if (!carte_) {
        buildCard();
    }
    const AppColors& c = colors(this);
    // One critical warning is enough to turn the heading, its icon and the count to the danger
    // colour, whatever the others are.
    const bool critique = !ca3.critiques().isEmpty();
    const QColor teinte = critique ? c.danger : c.textSecondary;
    iconeTete_->setPixmap(kitIconPixmap(critique ? KitIcon::errorCircle : KitIcon::infoCircle, 20, teinte));
    titre_->setText(critique ? u"Avertissements critiques"_s : u"Points de vigilance"_s);
    const QString compte = QString::number(ca3.avertissements.size());
    auto* chip = static_cast<admin::AdminStatusChip*>(compte_);
    // The chip is replaced rather than changed, and kept when both its text and its colour still
    // fit. compte_ is null until the first chip is made.
    if (!chip || chip->label() != compte || chip->color() != std::optional<QColor>(teinte)) {
        auto* nouveau = new admin::AdminStatusChip(compte, teinte, carte_);
        if (compte_) {
            // replaceWidget hands back the layout item of the old chip, which the caller has to
            // delete; the old chip itself is a separate object and goes on the next line.
            delete tete_->replaceWidget(compte_, nouveau);
            delete compte_;
        } else {
            tete_->addWidget(nouveau);
        }
        compte_ = nouveau;
    }
    setVisibleIfChanged(bloquante_, ca3.estBloquante);
    // Stored before the rows are adjusted, because the loops and showLigne read these members and
    // not the argument.
    avertissements_ = ca3.avertissements;
    estBloquante_ = ca3.estBloquante;
    construit_ = true;
    // Rows leave from the end, so those that stay keep their rank, which their piece buttons have
    // captured. Going from five warnings to three removes ranks 4 and 3; ranks 0 to 2 are refilled
    // below.
    while (lignes_.size() > avertissements_.size()) {
        delete lignes_.takeLast().boite;
    }
    while (lignes_.size() < avertissements_.size()) {
        lignes_.append(newLigne());
    }
    for (qsizetype i = 0; i < lignes_.size(); ++i) {
        showLigne(i);
    }
    // Shown last, once the rows hold the new texts, so the former return's do not appear first.
    setVisibleIfChanged(this, true);
}

// Runs at the first return that has warnings. The count's chip is not made here because its text
// and colour depend on the return; it is added later after the title, whose stretch pushes it to
// the right.
void EditeurCa3Avertissements::buildCard() {
    auto* carte = new admin::AdminPanelCard(this, 16);
    carte_ = carte;
    layout()->addWidget(carte);
    tete_ = new QHBoxLayout;
    tete_->setSpacing(space::s8);
    iconeTete_ = new QLabel(carte);
    iconeTete_->setFixedSize(20, 20);
    tete_->addWidget(iconeTete_);
    titre_ = texteEditeur(QString(), EditeurStyleTexte::grasCorps, carte);
    tete_->addWidget(titre_, 1);
    carte->column()->addLayout(tete_);
    auto* bloque =
        new EditeurEncadre(EditeurTon::erreur, std::nullopt, QString(),
                           u"La préparation et le dépôt sont bloqués tant que ces points ne sont pas "
                           "traités. Ils peuvent être forcés, mais le forçage est enregistré dans la "
                           "déclaration figée."_s,
                           carte);
    bloque->setObjectName(u"editeurCa3Bloquante"_s);
    carte->column()->addWidget(bloque);
    bloquante_ = bloque;
}

// Makes an empty row at the end of the card, so the order on screen follows lignes_. Its texts,
// icon and final colour come from showLigne; the colour given here is just a starting value.
EditeurCa3Avertissements::Ligne EditeurCa3Avertissements::newLigne() {
    auto* carte = static_cast<admin::AdminPanelCard*>(carte_);
    Ligne l;
    l.boite = new EditeurBoiteTeintee(colors(this).warning, carte);
    l.boite->setObjectName(u"editeurCa3Avertissement"_s);
    auto* r = new QHBoxLayout;
    r->setSpacing(space::s8);
    l.icone = new QLabel(l.boite);
    l.icone->setFixedSize(18, 18);
    r->addWidget(l.icone, 0, Qt::AlignTop);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s4);
    l.message = texteEditeur(QString(), EditeurStyleTexte::grasCorps, l.boite);
    textes->addWidget(l.message);
    l.reference = texteEditeur(QString(), EditeurStyleTexte::petit, l.boite, true);
    textes->addWidget(l.reference);
    l.pieces = new QWidget(l.boite);
    auto* flux = new FlowLayout(l.pieces, 6, 4);
    flux->setContentsMargins(0, 0, 0, 0);
    l.flux = flux;
    textes->addWidget(l.pieces);
    r->addLayout(textes, 1);
    l.boite->colonne()->addLayout(r);
    carte->column()->addWidget(l.boite);
    return l;
}

void EditeurCa3Avertissements::showLigne(qsizetype rang) {
    // Both lists must hold this rank: showAvertissements makes their sizes equal before it calls.
    Ligne& l = lignes_[rang];
    const EditeurAvertissementCa3& a = avertissements_[rang];
    const QColor couleur = severiteColor(this, a.severite, true);
    l.boite->setCouleur(couleur);
    l.icone->setPixmap(
        kitIconPixmap(a.estCritique() ? KitIcon::errorCircle : KitIcon::warningTriangle, 18, couleur));
    l.message->setText(a.message);
    l.reference->setText(a.referenceLegale);
    // An empty label left visible would still take a line and the spacing around it.
    setVisibleIfChanged(l.reference, !a.referenceLegale.isEmpty());
    const bool enBoutons = a.piecesOuvrablesCommeAchats();
    // A row holds buttons or labels, not a mix, and the casts further down rely on it. A change of
    // kind therefore clears the elements, and the loop below makes them anew.
    if (enBoutons != l.piecesEnBoutons) {
        qDeleteAll(l.elementsPieces);
        l.elementsPieces.clear();
        l.piecesEnBoutons = enBoutons;
    }
    // Surplus elements leave from the end, so the place k captured by each remaining button stays
    // right.
    while (l.elementsPieces.size() > a.pieces.size()) {
        delete l.elementsPieces.takeLast();
    }
    while (l.elementsPieces.size() < a.pieces.size()) {
        const qsizetype k = l.elementsPieces.size();
        QWidget* element = nullptr;
        if (enBoutons) {
            // The piece of its row and place as the panel shows it when pressed.
            element = boutonEditeur(l.pieces, QString(), ButtonKind::text, std::nullopt, u"editeurCa3Piece"_s,
                                    [this, rang, k] {
                                        // value() gives an empty result when the rank or the place
                                        // no longer exists, as after a return without warnings has
                                        // emptied the list, and an empty identifier opens nothing.
                                        const QString id = avertissements_.value(rang).pieces.value(k);
                                        if (!id.isEmpty()) {
                                            openPiece_(id);
                                        }
                                    });
        } else {
            element = texteEditeur(QString(), EditeurStyleTexte::petit, l.pieces, true);
        }
        l.flux->addWidget(element);
        l.elementsPieces.append(element);
    }
    // Elements that were kept and those just made get their label here alike, which is why they
    // are created with an empty text.
    for (qsizetype k = 0; k < a.pieces.size(); ++k) {
        const QString libelle = shortPieceLabel(a.pieces[k]);
        if (enBoutons) {
            static_cast<QPushButton*>(l.elementsPieces[k])->setText(libelle);
        } else {
            static_cast<QLabel*>(l.elementsPieces[k])->setText(libelle);
        }
    }
    setVisibleIfChanged(l.pieces, !a.pieces.isEmpty());
}

QWidget* ligneAvertissementBandeau(const EditeurAvertissementCa3& a,
                                   std::function<void(const QString&)> openPiece,
                                   std::function<void()> rouvrir, QWidget* parent) {
    // The row is built for one warning and has no update: another warning needs another row.
    const QColor couleur = severiteColor(parent, a.severite, false);
    auto* boite = new EditeurBoiteTeintee(couleur, parent);
    boite->setObjectName(u"editeurBandeauAvertissement"_s);
    // The title line appears just for codes that have one; without it the message comes first.
    if (const std::optional<QString> titre = titreBandeauAvertissementEditeur(a.code)) {
        QLabel* t = texteEditeur(*titre, EditeurStyleTexte::petit, boite);
        textStyles(boite).bodySmall.weight(700).withColor(couleur).applyTo(t);
        boite->colonne()->addWidget(t);
    }
    boite->colonne()->addWidget(texteEditeur(a.message, EditeurStyleTexte::grasCorps, boite));
    if (!a.referenceLegale.isEmpty()) {
        boite->colonne()->addWidget(texteEditeur(a.referenceLegale, EditeurStyleTexte::petit, boite, true));
    }
    // Pieces that cannot be opened as purchases are left out here, whereas the panel lists them as
    // plain text.
    const bool pieces = a.piecesOuvrablesCommeAchats() && !a.pieces.isEmpty();
    // The box of actions is made when it has at least one button to hold, so a row without any
    // gets no empty space at its foot.
    if (rouvrir || pieces) {
        auto* actions = new QWidget(boite);
        auto* flux = new FlowLayout(actions, 8, 6);
        flux->setContentsMargins(0, 0, 0, 0);
        if (rouvrir) {
            flux->addWidget(boutonEditeur(actions, u"Rouvrir et recalculer la période"_s, ButtonKind::filled,
                                          KitIcon::refresh, u"editeurBandeauRouvrir"_s, rouvrir));
        }
        if (pieces) {
            for (const QString& id : a.pieces) {
                // mid(6) drops "Pièce " from the short label: "Pièce a1b2c3d4…" gives "Voir la
                // pièce a1b2c3d4…". The action and the identifier are captured by copy, as the
                // button outlives this call and the loop's reference.
                flux->addWidget(boutonEditeur(actions, u"Voir la pièce "_s + shortPieceLabel(id).mid(6),
                                              ButtonKind::outlined, KitIcon::openInNew,
                                              u"editeurBandeauPiece"_s, [openPiece, id] { openPiece(id); }));
            }
        }
        boite->colonne()->addWidget(actions);
    }
    return boite;
}

}  // namespace tavik::editeur
