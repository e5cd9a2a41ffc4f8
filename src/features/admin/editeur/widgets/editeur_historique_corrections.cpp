/*
 * Lays out a document's correction journal as a column of version cards, built once in the
 * constructor from the history it is given. Corrected VAT lines come first, one group per line,
 * then the transcription corrections as a single group. Each card starts from the shared frame and
 * receives either a summary of a state or the differences between two states, followed by the
 * legal basis and the block on the VAT return where they apply. That block's buttons hand the
 * correction back through the callbacks in actions_; the widget itself changes no data.
 */
#include "features/admin/editeur/widgets/editeur_historique_corrections.h"

#include "features/admin/editeur/utils/editeur_corrections_diff.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_differences_texte.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_section_title.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The order of this list is the order of the summary, whatever the order of the keys in the JSON.
// A key that is not listed here never appears in a summary. The list is built on first use and
// then shared.
const QStringList& clesResume() {
    static const QStringList cles{u"mecanisme_tva"_s,
                                  u"categorie_service"_s,
                                  u"exonere"_s,
                                  u"motif_exoneration"_s,
                                  u"regime"_s,
                                  u"taux"_s,
                                  u"montant_tva"_s,
                                  u"statut_qualification"_s,
                                  u"origine_decision"_s,
                                  u"base_juridique"_s,
                                  u"numero"_s,
                                  u"fournisseur_id"_s,
                                  u"date_facture"_s,
                                  u"date_reception"_s,
                                  u"date_fait_generateur"_s,
                                  u"devise"_s,
                                  u"montant_ht_eur"_s,
                                  u"montant_tva_eur"_s,
                                  u"montant_ttc_eur"_s,
                                  u"nature"_s};
    return cles;
}

// A version's card: the one in force on the card surface, a replaced one on the muted surface.
class CarteVersionCorrection : public QWidget {
  public:
    CarteVersionCorrection(bool remplacee, QWidget* parent) : QWidget(parent), remplacee_(remplacee) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        paintEditeurFrame(this, remplacee_ ? c.surfaceMuted : c.surface, c.border, 1, 10);
    }

  private:
    bool remplacee_;
};

// A period with an empty label is still identifiable by its id.
QString libellePeriodeFigee(const EditeurContributionFigee& f) {
    return f.libelle.isEmpty() ? f.periodeId : f.libelle;
}

}  // namespace

// Shows at most the first 8 characters of the id: "a1b2c3d4e5" becomes "a1b2c3d4…", while an id of
// exactly 8 characters stays whole, without the ellipsis.
QString auteurCorrection(const QString& userId) {
    return u"un utilisateur tracé ("_s + (userId.size() > 8 ? userId.left(8) + u"…"_s : userId) + u")"_s;
}

// The arguments are moved into the members before the body runs, and the helpers called below read
// historique_, referentiel_ and actions_ from there. The moved-from parameters must not be used in
// the body.
EditeurHistoriqueCorrections::EditeurHistoriqueCorrections(
    EditeurHistoriquePiece historique, EditeurAchat piece,
    std::optional<EditeurReferentielQualification> referentiel, Actions actions, QWidget* parent)
    : QWidget(parent),
      historique_(std::move(historique)),
      piece_(std::move(piece)),
      referentiel_(std::move(referentiel)),
      actions_(std::move(actions)) {
    setObjectName(u"editeurHistoriqueCorrections"_s);
    const AppColors& c = colors(this);
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    auto* panneau = new admin::AdminPanelCard(this, 16);
    externe->addWidget(panneau);
    QVBoxLayout* colonne = panneau->column();
    colonne->setSpacing(space::s10);
    auto* tete = new QHBoxLayout;
    auto* icone = new QLabel(panneau);
    icone->setPixmap(kitIconPixmap(KitIcon::history, 18, c.primary));
    tete->addWidget(icone);
    tete->addWidget(new admin::AdminSectionTitle(u"Historique des corrections"_s, panneau), 1);
    // The count is shown only when something is waiting; 1 has its own wording because both the
    // noun and its article change in the plural.
    if (historique_.nbEnAttente > 0) {
        tete->addWidget(new admin::AdminStatusChip(
            historique_.nbEnAttente == 1
                ? u"1 régularisation à décider"_s
                : QString::number(historique_.nbEnAttente) + u" régularisations à décider"_s,
            c.warning, panneau));
    }
    colonne->addLayout(tete);
    // With no correction at all, the explanation replaces the journal and construction stops here,
    // so whatever is added further down exists only for a document that has been corrected.
    if (historique_.estVide()) {
        colonne->addWidget(
            texteEditeur(u"Aucune correction : la pièce est dans l’état de sa validation. Le document joint "
                         u"et son empreinte "
                         "sont immuables ; sa qualification TVA et ses faits transcrits se corrigent par ⋯ → "
                         "« Corriger… », "
                         "et chaque correction s’inscrit ici avec son motif, son auteur et sa date."_s,
                         EditeurStyleTexte::corps, panneau, true));
        return;
    }
    colonne->addWidget(
        texteEditeur(u"Le journal est append-only : aucune version n’est réécrite, la précédente "
                     "reste lisible. Le document joint n’a jamais changé."_s,
                     EditeurStyleTexte::petit, panneau, true));
    const auto titreGroupe = [&](const QString& texte) {
        QLabel* l = texteEditeur(texte, EditeurStyleTexte::grasCorps, panneau, true);
        colonne->addWidget(l);
    };
    // Lines that were never corrected are left out, so the line numbers in the titles may jump,
    // for example from 1 to 3.
    for (const EditeurHistoriqueLigne& h : historique_.lignes) {
        if (!h.aEteCorrigee()) {
            continue;
        }
        // The history knows a line by its id, while the title needs its place in the document. The
        // index is turned into a rank starting at 1: a match at index 2 gives "Ligne 3".
        int position = 0;
        for (qsizetype i = 0; i < piece_.lignesTva.size(); ++i) {
            if (piece_.lignesTva[i].id == h.ligneId) {
                position = static_cast<int>(i + 1);
            }
        }
        titreGroupe(u"Ligne "_s + QString::number(position) + u" — qualification TVA"_s);
        // The whole list and the index are passed along with the version, because a card may have
        // to compare itself with the version just before it.
        for (qsizetype i = 0; i < h.versions.size(); ++i) {
            colonne->addWidget(version(h.versions[i], h.versions, i, panneau));
        }
    }
    // The first correction supplies the original state and the last one is marked active, so this
    // relies on the list running from oldest to newest. Two corrections give three cards: the
    // validated state, the first correction as replaced, and the second as active.
    const QList<EditeurCorrection> transcriptions = historique_.transcriptions();
    if (!transcriptions.isEmpty()) {
        titreGroupe(u"Transcription de la pièce"_s);
        colonne->addWidget(versionOrigineTranscription(transcriptions.first(), panneau));
        for (qsizetype i = 0; i < transcriptions.size(); ++i) {
            colonne->addWidget(
                correctionTranscription(transcriptions[i], i == transcriptions.size() - 1, panneau));
        }
    }
}

// Returns the frame and hands back its layout through contenu, overwriting whatever pointer the
// caller passed, so that the caller can append its own rows under the title. The frame has a
// parent but is in no layout yet; the caller adds it. The remplacee flag drives both the surface
// colour and the object name.
QWidget* EditeurHistoriqueCorrections::carte(QWidget* parent, const QString& titre, bool remplacee,
                                             const QString& sousTitre, QVBoxLayout*& contenu) {
    auto* cadre = new CarteVersionCorrection(remplacee, parent);
    cadre->setObjectName(remplacee ? u"editeurVersionRemplacee"_s : u"editeurVersionActive"_s);
    contenu = new QVBoxLayout(cadre);
    contenu->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    contenu->setSpacing(space::s6);
    contenu->addWidget(texteEditeur(titre, EditeurStyleTexte::grasCorps, cadre, remplacee));
    if (!sousTitre.isEmpty()) {
        contenu->addWidget(texteEditeur(sousTitre, EditeurStyleTexte::petit, cadre, remplacee));
    }
    return cadre;
}

QWidget* EditeurHistoriqueCorrections::version(const EditeurVersionQualification& v,
                                               const QList<EditeurVersionQualification>& versions,
                                               qsizetype position, QWidget* parent) {
    QVBoxLayout* contenu = nullptr;
    // A version without a correction id is the state as validated. There is nothing earlier to
    // compare it with, so it gets a summary instead of differences, and its card is always drawn
    // as replaced.
    if (!v.correctionId) {
        QWidget* c = carte(
            parent, u"V"_s + QString::number(v.numeroVersion) + u" — version validée"_s, true,
            v.remplaceeLe ? u"Remplacée le "_s + formaterHorodatageFr(v.remplaceeLe) + u"."_s : QString(),
            contenu);
        contenu->addWidget(resumeEtat(v.etat.view(), c));
        return c;
    }
    const std::optional<EditeurCorrection> correction = historique_.correction(v.correctionId);
    // Only a qualification correction carries the before and after states of this line. For a
    // version produced by a transcription correction, or whose correction is not found in the
    // history, the comparison uses the previous version's state and its own. The version at index
    // 1 is then compared with the one at index 0, and a version at index 0 with an empty object.
    const bool qualification = correction && correction->famille == EditeurFamilleCorrection::qualification;
    // Needs a name and the scope of the method: avant may refer to it until the differences are
    // built, and a temporary would not live that long.
    const Json vide = Json::object();
    const Json& avant = qualification ? correction->avant : position > 0 ? versions[position - 1].etat : vide;
    const Json& apres = qualification ? correction->apres : v.etat;
    // The author and the "(active)" suffix are optional parts of the title; a version without a
    // known author simply ends after the date.
    const QString titre = u"V"_s + QString::number(v.numeroVersion) + u" — corrigée le "_s +
                          formaterHorodatageFr(v.corrigeeLe) +
                          (v.auteurUserId ? u" par "_s + auteurCorrection(*v.auteurUserId) : QString()) +
                          (v.active ? u" (active)"_s : QString());
    QWidget* c = carte(parent, titre, !v.active, v.motif ? u"Motif : "_s + *v.motif : QString(), contenu);
    // Nobody corrected the qualification directly here, so the card names the transcription
    // version that caused it to be replayed.
    if (correction && correction->famille == EditeurFamilleCorrection::transcription) {
        contenu->addWidget(
            texteEditeur(u"Qualification rejouée par le serveur à la suite d’une correction de "
                         "transcription (V"_s +
                             QString::number(correction->versionApres) + u")."_s,
                         EditeurStyleTexte::petit, c, true));
    }
    contenu->addWidget(differences(avant.view(), apres.view(), c));
    if (v.baseJuridique) {
        contenu->addWidget(ligneInfo(v.baseJuridiqueLibelle, v.baseJuridique, c));
    }
    // The block depends on the correction's own status and periods, so a version whose correction
    // was not found goes without it.
    if (correction) {
        contenu->addWidget(traitement(*correction, c));
    }
    return c;
}

// No separate record describes the original transcription, so it is rebuilt from the first
// correction: the version number and state before it, and its date as the moment the original was
// replaced.
QWidget* EditeurHistoriqueCorrections::versionOrigineTranscription(const EditeurCorrection& premiere,
                                                                   QWidget* parent) {
    QVBoxLayout* contenu = nullptr;
    QWidget* c = carte(parent, u"V"_s + QString::number(premiere.versionAvant) + u" — version validée"_s,
                       true, u"Remplacée le "_s + formaterHorodatageFr(premiere.corrigeLe) + u"."_s, contenu);
    contenu->addWidget(resumeEtat(premiere.avant.view(), c));
    return c;
}

// Unlike a line version, a transcription correction holds both of its states, so no neighbour is
// needed. Whether it is in force is not read from the correction: the caller decides it from the
// position in the list.
QWidget* EditeurHistoriqueCorrections::correctionTranscription(const EditeurCorrection& cor, bool active,
                                                               QWidget* parent) {
    QVBoxLayout* contenu = nullptr;
    const QString titre = u"V"_s + QString::number(cor.versionApres) + u" — corrigée le "_s +
                          formaterHorodatageFr(cor.corrigeLe) +
                          (cor.auteurUserId ? u" par "_s + auteurCorrection(*cor.auteurUserId) : QString()) +
                          (active ? u" (active)"_s : QString());
    QWidget* c = carte(parent, titre, !active, u"Motif : "_s + cor.motif, contenu);
    contenu->addWidget(differences(cor.avant.view(), cor.apres.view(), c));
    if (cor.baseJuridique) {
        contenu->addWidget(ligneInfo(cor.baseJuridiqueLibelle, cor.baseJuridique, c));
    }
    contenu->addWidget(traitement(cor, c));
    return c;
}

QWidget* EditeurHistoriqueCorrections::differences(JsonView avant, JsonView apres, QWidget* parent) {
    const QList<EditeurChampModifie> champs = differencesEtat(avant, apres, referentiel_);
    // Two states can differ in nothing that can be displayed; a sentence then takes the place of
    // an empty text.
    if (champs.isEmpty()) {
        return texteEditeur(u"Aucune différence lisible entre les deux états."_s, EditeurStyleTexte::petit,
                            parent, true);
    }
    const AppColors& c = colors(parent);
    auto* texte = new EditeurDifferencesTexte(champs, c.textSecondary, parent);
    texte->setObjectName(u"editeurDifferences"_s);
    textStyles(parent).bodySmall.withColor(c.textPrimary).applyTo(texte);
    return texte;
}

// Joins the listed keys that have a value into one text. A state holding only "devise" and "taux"
// gives two parts separated by a middle dot, with the rate first.
QWidget* EditeurHistoriqueCorrections::resumeEtat(JsonView etat, QWidget* parent) {
    QStringList parties;
    for (const QString& cle : clesResume()) {
        // The string_view below does not own its bytes, so the converted key has to stay in a
        // named variable for as long as the lookup runs.
        const QByteArray utf8 = cle.toUtf8();
        const JsonView v = etat[std::string_view(utf8.constData(), size_t(utf8.size()))];
        // A key that is missing and a key set to null are both skipped, but zero, false and an
        // empty string are not filtered by this test.
        if (!v.isAbsent() && !v.isNull()) {
            parties << libelleChampEtat(cle) + u" : "_s + formaterValeurEtat(cle, v, referentiel_);
        }
    }
    return texteEditeur(parties.isEmpty() ? u"État d’origine conservé tel quel."_s : parties.join(u" · "_s),
                        EditeurStyleTexte::petit, parent, true);
}

// The wording is looked for in three steps: the label that came with the correction, then the
// reference data if it was supplied, and finally the raw key, so that a basis without a label can
// still be recognised.
QWidget* EditeurHistoriqueCorrections::ligneInfo(const std::optional<QString>& libelle,
                                                 const std::optional<QString>& cle, QWidget* parent) {
    QString texte = libelle.value_or(QString());
    if (texte.isEmpty() && referentiel_) {
        texte = referentiel_->libelleBaseJuridique(cle).value_or(QString());
    }
    if (texte.isEmpty()) {
        texte = cle.value_or(QString());
    }
    return texteEditeur(u"Base juridique : "_s + texte, EditeurStyleTexte::petit, parent, true);
}

QWidget* EditeurHistoriqueCorrections::traitement(const EditeurCorrection& cor, QWidget* parent) {
    auto* boite = new QWidget(parent);
    boite->setObjectName(u"editeurTraitementCorrection"_s);
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, space::s4, 0, 0);
    colonne->setSpacing(space::s6);
    // Callers add the result to their layout without testing it, so a widget is returned even when
    // there is nothing to handle. Hidden, it takes no room in the layout.
    if (!cor.regularisationRequise) {
        boite->hide();
        return boite;
    }
    const AppColors& c = colors(parent);
    // This one value selects the status chip, the acknowledgement text and the buttons, so a new
    // status has to be considered in all three places.
    const QString statut = cor.statutTraitementEffectif();
    auto* puces = new QWidget(boite);
    auto* flux = new FlowLayout(puces, 6, 6);
    flux->setContentsMargins(0, 0, 0, 0);
    const auto puce = [&](const QString& texte, std::optional<QColor> couleur) {
        flux->addWidget(new admin::AdminStatusChip(texte, couleur, puces));
    };
    if (statut == u"SANS_OBJET") {
        puce(u"Sans incidence déclarative"_s, std::nullopt);
    } else if (statut == u"EN_ATTENTE") {
        puce(u"Régularisation à décider"_s, c.warning);
    } else if (statut == u"REGULARISEE") {
        puce(u"Régularisation ouverte"_s, c.success);
    } else if (statut == u"ACQUITTEE") {
        puce(u"Acquittée sans régularisation"_s, c.textSecondary);
    } else {
        // An unknown status is displayed as received instead of being dropped.
        puce(statut, std::nullopt);
    }
    if (cor.typeErreur) {
        puce(libelleTypeErreurCorrection(cor.typeErreur), c.warning);
    }
    if (cor.classificationStatut) {
        const QString& s = *cor.classificationStatut;
        puce(libelleStatutClassification(s),
             s == u"VOIES_PRESENTEES" ? std::optional(c.textSecondary) : std::nullopt);
    }
    if (cor.periodeLibelle) {
        puce(u"Période "_s + *cor.periodeLibelle, std::nullopt);
    }
    // Each declared contribution gets a chip here, whereas the warning and the extra button below
    // count the result of periodesFigeesAvecDelta(). The two numbers need not agree.
    for (const EditeurContributionFigee& f : cor.contributionsFigees) {
        puce(u"Déclarée en "_s + libellePeriodeFigee(f), std::nullopt);
    }
    colonne->addWidget(puces);
    colonne->addWidget(
        texteEditeur(u"Cette correction concerne une période TVA déjà déposée. La déclaration "
                     "historique n'est pas modifiée. Une régularisation peut être nécessaire."_s,
                     EditeurStyleTexte::petit, boite, true));
    const QList<EditeurContributionFigee> figees = cor.periodesFigeesAvecDelta();
    // A single period is already covered by the general notice above; from two on, the user has to
    // know that each return is handled on its own.
    if (figees.size() >= 2) {
        QStringList libelles;
        for (const EditeurContributionFigee& f : figees) {
            libelles << libellePeriodeFigee(f);
        }
        colonne->addWidget(texteEditeur(QString::number(figees.size()) +
                                            u" déclarations déposées sont concernées ("_s +
                                            libelles.join(u", "_s) +
                                            u") : chacune a son écart et se régularise séparément. Une "
                                            u"régularisation en traite une seule, et "
                                            "le journal n’en lie qu’une à cette correction."_s,
                                        EditeurStyleTexte::petit, boite, true));
    }
    if (statut == u"ACQUITTEE") {
        colonne->addWidget(texteEditeur(
            u"Acquittée le "_s + formaterHorodatageFr(cor.acquitteLe) +
                (cor.acquitteParUserId ? u" par "_s + auteurCorrection(*cor.acquitteParUserId) : QString()) +
                u" — motif : "_s + cor.acquittementMotif.value_or(u"—"_s),
            EditeurStyleTexte::petit, boite, true));
    }
    auto* boutons = new QWidget(boite);
    auto* rangee = new FlowLayout(boutons, 8, 8);
    rangee->setContentsMargins(0, 0, 0, 0);
    // A button exists only if its callback was supplied, which lets the owner of the widget leave
    // an action out. The callback and the correction are copied into the click handler: cor is a
    // reference that may point to a local of version(), gone long before the click.
    const auto bouton = [&](const Action& action, const QString& libelle, ButtonKind sorte, KitIcon icone,
                            const QString& nom) {
        if (action) {
            rangee->addWidget(
                boutonEditeur(boutons, libelle, sorte, icone, nom, [action, cor] { action(cor); }));
        }
    };
    if (statut == u"REGULARISEE") {
        bouton(actions_.voirRegularisation, u"Voir la régularisation"_s, ButtonKind::outlined,
               KitIcon::openInNew, u"editeurVoirRegularisation"_s);
    }
    // Both ways of settling a pending correction are offered together, and they disappear once the
    // status has moved on.
    if (statut == u"EN_ATTENTE") {
        bouton(actions_.regulariser, u"Ouvrir une régularisation"_s, ButtonKind::filled, KitIcon::listCheck,
               u"editeurOuvrirRegularisation"_s);
        bouton(actions_.acquitter, u"Acquitter sans régulariser"_s, ButtonKind::outlined,
               KitIcon::documentCheck, u"editeurAcquitterCorrection"_s);
    }
    // While the correction is pending, the main button already opens a regularisation, and an
    // acknowledged one is settled without any. With two periods and the status "REGULARISEE", this
    // button therefore appears beside the one that opens the existing regularisation.
    if (figees.size() >= 2 && statut != u"EN_ATTENTE" && statut != u"ACQUITTEE") {
        bouton(actions_.regulariserAutre, u"Régulariser une autre déclaration"_s, ButtonKind::outlined,
               KitIcon::plus, u"editeurRegulariserAutre"_s);
    }
    // The row may be empty, either because the status offers nothing or because no callback was
    // supplied. It is then hidden explicitly: as a child outside the layout it would otherwise be
    // shown with its parent, at the top left corner.
    if (rangee->count() > 0) {
        colonne->addWidget(boutons);
    } else {
        boutons->hide();
    }
    return boite;
}

}  // namespace tavik::editeur
