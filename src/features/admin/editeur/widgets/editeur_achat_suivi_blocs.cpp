#include "features/admin/editeur/widgets/editeur_achat_suivi_blocs.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/utils/editeur_montants.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_section_title.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/once_per_double_click.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

admin::AdminPanelCard* newEditeurTraitementFiscalBloc(const EditeurAchatDetail& detail, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* carte = new admin::AdminPanelCard(parent, 18);
    carte->setObjectName(u"editeurBlocTraitementFiscal"_s);
    carte->column()->setSpacing(space::s10);
    auto* tete = new QHBoxLayout;
    auto* icone = new QLabel(carte);
    icone->setPixmap(kitIconPixmap(KitIcon::accountBalance, 20, c.textSecondary));
    tete->addWidget(icone);
    tete->addWidget(new admin::AdminSectionTitle(u"Traitement fiscal"_s, carte), 1);
    const std::optional<EditeurPeriodeResume>& periode = detail.periode;
    if (periode && periode->estFigee) {
        tete->addWidget(new admin::AdminStatusChip(u"Période "_s + editeurLibelle(periode->statut).toLower(),
                                                   c.primary, carte));
    }
    carte->column()->addLayout(tete);
    const EditeurAchat& a = detail.achat;
    QString explication;
    if (detail.exigibilite) {
        explication = detail.exigibilite->explicationFr;
    } else if (a.dateExigibilite) {
        explication = u"Exigible le "_s + formaterDateFr(a.dateExigibilite) + u"."_s;
    } else {
        explication =
            u"La date d’exigibilité n’est pas encore déterminée : tant qu’une prestation française n’est "
            "pas payée, aucun droit à déduction ne naît."_s;
    }
    auto* boite = new EditeurEncadre(
        EditeurTon::neutre, std::nullopt,
        periode ? u"Rattachée à "_s + periode->libelle : u"Aucune période de rattachement"_s, explication,
        carte);
    if (const std::optional<EditeurExigibilite>& e = detail.exigibilite) {
        auto* chips = new FlowLayout(nullptr, 8, 6);
        chips->addWidget(new admin::AdminStatusChip(
            u"Exigible le "_s + formaterDateFr(e->dateExigibilite),
            e->dateExigibilite ? std::optional(c.success) : std::optional(c.warning), boite));
        chips->addWidget(new admin::AdminStatusChip(e->regleAppliquee, std::nullopt, boite));
        boite->colonne()->addLayout(chips);
        boite->colonne()->addWidget(texteEditeur(e->referenceLegale, EditeurStyleTexte::petit, boite, true));
        if (e->estFractionnee()) {
            QStringList lignes{
                u"Exigibilité fractionnée — chaque encaissement ouvre le droit à déduction à due "
                "concurrence :"_s};
            for (const EditeurFractionExigibilite& f : e->fractions) {
                lignes << u"• "_s + formaterDateFr(f.date) + u" — HT "_s + formaterMontantEur(f.partHt) +
                              u", TVA "_s + formaterMontantEur(f.partTva);
            }
            boite->colonne()->addWidget(
                texteEditeur(lignes.join(u'\n'), EditeurStyleTexte::petit, boite, true));
        }
    }
    carte->column()->addWidget(boite);
    carte->column()->addWidget(texteEditeur(
        u"La période vient de la date d’exigibilité, jamais de la date d’import "
        "du document dans Tavik ("_s +
            formaterDateFr(a.createdAt.isValid() ? std::optional(a.createdAt.date()) : std::nullopt) +
            u")."_s,
        EditeurStyleTexte::petit, carte, true));
    return carte;
}

admin::AdminPanelCard* newEditeurPaiementsBloc(const EditeurAchat& a, bool enCours,
                                               EditeurPaiementsActions actions, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* carte = sectionEditeur(u"Règlements"_s, parent);
    carte->setObjectName(u"editeurBlocPaiements"_s);
    auto* statut = new FlowLayout(nullptr, 10, 6);
    const QString libelle = a.statutPaiement == EditeurStatutPaiement::paye      ? u"Payée"_s
                            : a.statutPaiement == EditeurStatutPaiement::partiel ? u"Partiellement payée"_s
                                                                                 : u"Non payée"_s;
    const std::optional<QColor> couleur =
        a.statutPaiement == EditeurStatutPaiement::paye      ? std::optional(c.success)
        : a.statutPaiement == EditeurStatutPaiement::partiel ? std::optional(c.warning)
                                                             : std::nullopt;
    statut->addWidget(new admin::AdminStatusChip(libelle, couleur, carte));
    auto* resume = texteEditeur(u"Réglé "_s + formaterMontantEur(a.montantPaye) + u" sur "_s +
                                    formaterMontantEur(a.montantTtcEur) + u" · reste "_s +
                                    formaterMontantEur(a.resteAPayer()),
                                EditeurStyleTexte::corps, carte, true);
    resume->setObjectName(u"editeurAchatResumePaiement"_s);
    statut->addWidget(resume);
    carte->column()->addLayout(statut);
    if (a.paiements.isEmpty()) {
        carte->column()->addWidget(
            texteEditeur(u"Aucun règlement enregistré."_s, EditeurStyleTexte::corps, carte, true));
    }
    for (const EditeurAchatPaiement& p : a.paiements) {
        auto* rangee = new QHBoxLayout;
        auto* icone = new QLabel(carte);
        icone->setPixmap(kitIconPixmap(KitIcon::banknotes, 18, c.textSecondary));
        rangee->addWidget(icone, 0, Qt::AlignTop);
        auto* textes = new QVBoxLayout;
        textes->setSpacing(space::s2);
        textes->addWidget(
            texteEditeur(formaterDateFr(p.datePaiement) + u" — "_s + formaterMontantEur(p.montant),
                         EditeurStyleTexte::grasCorps, carte));
        QStringList details;
        if (p.moyenPaiement) {
            details << editeurLibelle(*p.moyenPaiement);
        }
        if (p.reference && !p.reference->isEmpty()) {
            details << *p.reference;
        }
        if (!details.isEmpty()) {
            textes->addWidget(texteEditeur(details.join(u" · "_s), EditeurStyleTexte::petit, carte, true));
        }
        rangee->addLayout(textes, 1);
        auto* annuler = new IconButton(KitIcon::trash, u"Annuler ce règlement"_s, carte);
        annuler->setObjectName(u"editeurPaiementAnnuler-"_s + p.id);
        // Once a server close by has answered, the next settlement takes this one's place before the
        // second press of a double click: that press cancels nothing.
        actOncePerDoubleClick(annuler);
        annuler->setIcon(kitIconForButton(KitIcon::trash, 20, c.danger, c.textTertiary));
        annuler->setEnabled(!enCours);
        QObject::connect(annuler, &QToolButton::clicked, annuler,
                         [annulerPaiement = actions.annulerPaiement, id = p.id] { annulerPaiement(id); });
        rangee->addWidget(annuler, 0, Qt::AlignVCenter);
        carte->column()->addLayout(rangee);
    }
    QPushButton* add = boutonEditeur(carte, u"Enregistrer un règlement"_s, ButtonKind::text, KitIcon::plus,
                                     u"editeurAchatAjouterPaiement"_s, std::move(actions.ajouterPaiement));
    add->setEnabled(!enCours);
    carte->column()->addWidget(add, 0, Qt::AlignLeft);
    carte->column()->addWidget(
        texteEditeur(u"Un règlement partiel est admis : pour une prestation française sans "
                     "option pour les débits, la TVA devient déductible au fur et à mesure des "
                     "encaissements."_s,
                     EditeurStyleTexte::petit, carte, true));
    return carte;
}

}  // namespace tavik::editeur
