/*
 * Builds a card about one VAT period in a single pass, in the constructor, and keeps no data of
 * its own: new data means a new widget. A period with nothing to show leaves the widget hidden and
 * empty. Otherwise the card stacks a title drawn from the pending count, one line per warning, one
 * line per correction when that list is supplied, and a closing explanation. The warning loop also
 * works out whether the period can be presented as one to reopen, which decides the closing text.
 * Taps only run the two callbacks received.
 */
#include "features/admin/editeur/widgets/editeur_corrections_bandeau.h"

#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_ca3_vues.h"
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

// The one warning code that gives its line the reopen action; it also counts in the choice of the
// closing text.
const QString kCorrectionApresPreparation = u"EDITEUR_CORRECTION_APRES_PREPARATION"_s;

// Builds one line: family with both versions, reason, then a wrapping row of chips and the button.
// Going from version 2 to 3, the title contains "V2 → V3".
QWidget* ligneCorrection(const EditeurCorrection& corr,
                         const std::function<void(const QString&)>& ouvrirPiece, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* ligne = new QWidget(parent);
    ligne->setObjectName(u"editeurLigneCorrection"_s);
    auto* r = new QHBoxLayout(ligne);
    r->setContentsMargins(0, space::s4, 0, space::s4);
    r->setSpacing(space::s10);
    r->addWidget(iconeEditeur(KitIcon::document, 18, c.textSecondary, ligne), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(space::s4);
    QLabel* titre = texteEditeur(editeurLibelle(corr.famille) + u" V"_s + QString::number(corr.versionAvant) +
                                     u" → V"_s + QString::number(corr.versionApres) + u" — corrigée le "_s +
                                     formaterHorodatageFr(corr.corrigeLe),
                                 EditeurStyleTexte::grasCorps, ligne);
    col->addWidget(titre);
    col->addWidget(texteEditeur(u"Motif : "_s + corr.motif, EditeurStyleTexte::petit, ligne, true));
    auto* run = new QWidget(ligne);
    auto* flux = new FlowLayout(run, 8, 4);
    flux->setContentsMargins(0, 0, 0, 0);
    const QString statut = corr.statutTraitementEffectif();
    // Only a pending or a regularised correction gets a colour. All other codes, unknown ones
    // included, leave it empty for a neutral chip.
    std::optional<QColor> couleur;
    if (statut == u"EN_ATTENTE") {
        couleur = c.warning;
    } else if (statut == u"REGULARISEE") {
        couleur = c.success;
    }
    flux->addWidget(new admin::AdminStatusChip(libelleStatutTraitementCorrection(statut), couleur, run));
    // This is the period's status at the time of the correction, not its present one, and it is
    // omitted when it was not recorded. The label is lowercased because it falls in the middle of
    // the sentence.
    if (corr.statutPeriode) {
        flux->addWidget(new admin::AdminStatusChip(
            u"Période "_s + editeurLibelle(*corr.statutPeriode).toLower() + u" au moment de la correction"_s,
            std::nullopt, run));
    }
    // The id and the callback are both copied into the button's closure, because the correction
    // passed by reference may be gone by the time of the click. The callback is called without a
    // test, so it must not be empty.
    const QString achatId = corr.achatId;
    flux->addWidget(boutonEditeur(run, u"Voir la pièce"_s, ButtonKind::text, KitIcon::openInNew,
                                  u"editeurCorrectionPiece"_s,
                                  [ouvrirPiece, achatId] { ouvrirPiece(achatId); }));
    col->addWidget(run);
    r->addLayout(col, 1);
    return ligne;
}

}  // namespace

// The comparisons are exact and case-sensitive. A new code appears as it is until it gets a label
// here, and stays neutral in ligneCorrection() unless a colour is added there too.
QString libelleStatutTraitementCorrection(const QString& statut) {
    if (statut == u"SANS_OBJET") {
        return u"Sans incidence déclarative"_s;
    }
    if (statut == u"EN_ATTENTE") {
        return u"Régularisation à décider"_s;
    }
    if (statut == u"REGULARISEE") {
        return u"Régularisation ouverte"_s;
    }
    if (statut == u"ACQUITTEE") {
        return u"Acquittée sans régularisation"_s;
    }
    return statut;
}

// The list of corrections plays no part in this test: with no pending correction and no warning,
// the banner stays hidden even if that list has entries.
bool EditeurCorrectionsBandeau::aQuelqueChose(const EditeurPeriodeTva& p) {
    return p.nbCorrectionsEnAttente > 0 || !p.avertissementsCorrections.isEmpty();
}

EditeurCorrectionsBandeau::EditeurCorrectionsBandeau(
    const EditeurPeriodeTva& p, const std::optional<EditeurCorrectionsPeriode>& corrections,
    std::function<void()> rouvrir, std::function<void(const QString&)> ouvrirPiece, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurCorrectionsBandeau"_s);
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    // The explicit hide() keeps the widget hidden when its parent is shown. Returning here leaves
    // only an empty layout, so nothing below may be assumed to exist in that case.
    if (!aQuelqueChose(p)) {
        hide();
        return;
    }
    const AppColors& c = colors(this);
    auto* carte = new admin::AdminPanelCard(this, 16);
    externe->addWidget(carte);
    QVBoxLayout* col = carte->column();
    col->setSpacing(space::s10);
    const qint64 n = p.nbCorrectionsEnAttente;
    auto* tete = new QHBoxLayout;
    tete->setSpacing(space::s8);
    tete->addWidget(iconeEditeur(KitIcon::history, 20, c.warning, carte), 0, Qt::AlignTop);
    QString titre;
    // Zero still reaches this point when there are warnings, so it has its own title without a
    // call to decide. One takes the singular, and 3 gives "3 corrections concernent …"; the count
    // chip appears only from one up.
    if (n <= 0) {
        titre = u"Corrections enregistrées après la préparation de "_s + p.libelle;
    } else if (n == 1) {
        titre = u"Une correction concerne "_s + p.libelle + u" et attend votre décision"_s;
    } else {
        titre = QString::number(n) + u" corrections concernent "_s + p.libelle +
                u" et attendent votre décision"_s;
    }
    tete->addWidget(texteEditeur(titre, EditeurStyleTexte::grasCorps, carte), 1);
    if (n > 0) {
        tete->addWidget(new admin::AdminStatusChip(QString::number(n), c.warning, carte), 0, Qt::AlignTop);
    }
    col->addLayout(tete);
    // Becomes true as soon as one warning has the matching code and stays true for the rest of the
    // loop, whatever the order of the warnings.
    bool apresPreparation = false;
    for (const EditeurAvertissementCa3& a : p.avertissementsCorrections) {
        const bool apres = a.code == kCorrectionApresPreparation;
        apresPreparation = apresPreparation || apres;
        // Only the matching warning receives the reopen callback; the others get an empty
        // std::function, while the callback that opens the piece goes to all of them.
        col->addWidget(
            ligneAvertissementBandeau(a, ouvrirPiece, apres ? rouvrir : std::function<void()>(), carte));
    }
    // An absent list and an empty one look the same here: no correction line, with the title and
    // warnings still shown.
    if (corrections) {
        for (const EditeurCorrection& corr : corrections->corrections) {
            col->addWidget(ligneCorrection(corr, ouvrirPiece, carte));
        }
    }
    // Reopening is suggested only if the period is not frozen and a matching warning was seen. A
    // frozen period gets the second text even with that warning, and so does an open period whose
    // warnings all have other codes.
    col->addWidget(texteEditeur(!p.estFigee && apresPreparation
                                    ? u"La période est préparée : rouvrez-la pour que le calcul reprenne la "
                                      u"correction, comme pour un document "
                                      "tardif. Rien n’est déplacé, rien n’est décidé."_s
                                    : u"La déclaration historique n’est pas modifiée. Une régularisation "
                                      u"peut être nécessaire : c’est vous qui "
                                      "l’ouvrez depuis la pièce, ou qui acquittez la correction avec un "
                                      "motif. Le logiciel signale, il ne "
                                      "tranche pas."_s,
                                EditeurStyleTexte::petit, carte, true));
}

}  // namespace tavik::editeur
