#include "features/admin/editeur/widgets/editeur_regularisations_panneau.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "platform/time/clock_provider.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

EditeurRegularisationsPanneau::EditeurRegularisationsPanneau(
    Scope scope, const EditeurRegularisationListe& liste,
    const QHash<QString, EditeurPeriodeTva>& periodesParId, const EditeurPeriodeTva& periode,
    std::function<void()> ouvrir, std::function<void(const EditeurRegularisation&)> supprimer,
    QWidget* parent)
    : QWidget(parent),
      scope_(std::move(scope)),
      maintenant_(scope_.read(clockProvider)->now()),
      supprimer_(std::move(supprimer)) {
    setObjectName(u"editeurRegularisationsPanneau"_s);
    const AppColors& c = colors(this);
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    auto* carte = new admin::AdminPanelCard(this, 16);
    externe->addWidget(carte);
    QVBoxLayout* col = carte->column();
    col->setSpacing(10);
    auto* tete = new QHBoxLayout;
    tete->setSpacing(8);
    tete->addWidget(iconeEditeur(KitIcon::ruler, 20, c.textTertiary, carte), 0, Qt::AlignTop);
    tete->addWidget(texteEditeur(u"Régularisations portées par "_s + periode.libelle,
                                 EditeurStyleTexte::grasCorps, carte),
                    1);
    if (!periode.estFigee) {
        tete->addWidget(boutonEditeur(carte, u"Ouvrir"_s, ButtonKind::outlined, KitIcon::plus,
                                      u"editeurRegularisationsOuvrir"_s, std::move(ouvrir)),
                        0, Qt::AlignTop);
    }
    col->addLayout(tete);
    if (liste.regularisations.isEmpty()) {
        col->addWidget(
            texteEditeur(u"Aucune régularisation sur cette période. Une pièce oubliée d’une déclaration "
                         "déjà déposée se rattrape ici, en inscription distincte — jamais en recalculant "
                         "la période d’origine."_s,
                         EditeurStyleTexte::corps, carte, true));
    }
    for (const EditeurRegularisation& r : liste.regularisations) {
        const auto it = periodesParId.constFind(r.periodeRattrapageId);
        const bool supprimable = it == periodesParId.cend() || !it->estFigee;
        col->addWidget(ligne(r, supprimable, carte));
    }
    const QString texte = liste.texteCorrespondancePeriode.value_or(QString());
    if (!texte.trimmed().isEmpty()) {
        auto* trait = new QFrame(carte);
        trait->setFrameShape(QFrame::HLine);
        col->addWidget(trait);
        auto* r = new QHBoxLayout;
        r->addWidget(texteEditeur(u"Cadre réservé à la correspondance — période entière"_s,
                                  EditeurStyleTexte::grasCorps, carte),
                     1);
        r->addWidget(boutonEditeur(carte, u"Copier"_s, ButtonKind::text, KitIcon::copy,
                                   u"editeurRegularisationsCopierPeriode"_s,
                                   [this, texte] { copier(texte); }));
        col->addLayout(r);
        col->addWidget(blocTexte(texte, carte));
        col->addWidget(
            texteEditeur(u"La notice impose cette mention « pour chaque période d’imposition » : ce bloc "
                         "consolide toutes les régularisations de la période."_s,
                         EditeurStyleTexte::petit, carte, true));
    }
}

QWidget* EditeurRegularisationsPanneau::ligne(const EditeurRegularisation& r, bool supprimable,
                                              QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* boite = new EditeurBoiteTeintee(c.textSecondary, parent, 3, 22);
    boite->setObjectName(u"editeurRegularisationLigne"_s);
    QVBoxLayout* col = boite->colonne();
    auto* run = new QWidget(boite);
    auto* flux = new FlowLayout(run, 8, 4);
    flux->setContentsMargins(0, 0, 0, 0);
    flux->addWidget(texteEditeur(editeurLibelle(r.type), EditeurStyleTexte::grasCorps, run));
    flux->addWidget(new admin::AdminStatusChip(
        u"Ligne "_s + r.numeroAffiche + u" ("_s + r.codeLigneCa3 + u")"_s, std::nullopt, run));
    flux->addWidget(supprimable ? new admin::AdminStatusChip(u"En attente"_s, c.warning, run)
                                : new admin::AdminStatusChip(u"Déclarée"_s, c.success, run));
    if (r.cadreCorrespondanceObligatoire) {
        flux->addWidget(
            new admin::AdminStatusChip(u"Cadre correspondance obligatoire"_s, c.textTertiary, run));
    }
    col->addWidget(run);
    col->addWidget(texteEditeur(formaterMontantEur(r.montant) + u" · "_s + r.libelleLigne,
                                EditeurStyleTexte::corps, boite));
    col->addWidget(texteEditeur(u"Origine : "_s + r.periodeOrigineLibelle.value_or(u"non rattachée"_s) +
                                    u" → rattrapage : "_s + r.periodeRattrapageLibelle,
                                EditeurStyleTexte::petit, boite, true));
    if (r.butoirRecuperation) {
        const bool depasse = joursAvant(*r.butoirRecuperation, maintenant_) < 0;
        col->addWidget(texteEditeur(libellePeremption(r.butoirRecuperation, maintenant_).value_or(QString()),
                                    EditeurStyleTexte::petit, boite, !depasse,
                                    depasse ? std::optional(EditeurTon::erreur) : std::nullopt));
    }
    if (r.natureErreur) {
        col->addWidget(texteEditeur(u"Nature de l’erreur : "_s + *r.natureErreur, EditeurStyleTexte::petit,
                                    boite, true));
    }
    if (r.fondementLegal) {
        col->addWidget(texteEditeur(*r.fondementLegal, EditeurStyleTexte::petit, boite));
    }
    const QString texte = r.texteCorrespondance.value_or(QString());
    if (!texte.trimmed().isEmpty()) {
        col->addWidget(blocTexte(texte, boite));
        col->addWidget(boutonEditeur(boite, u"Copier ce texte"_s, ButtonKind::text, KitIcon::copy,
                                     u"editeurRegularisationCopier"_s, [this, texte] { copier(texte); }),
                       0, Qt::AlignLeft);
    }
    if (supprimable) {
        QPushButton* suppr = boutonEditeur(boite, u"Supprimer"_s, ButtonKind::text, KitIcon::trash,
                                           u"editeurRegularisationSupprimer"_s, [this, r] { supprimer_(r); });
        suppr->setProperty("destructive", true);
        suppr->setIcon(QIcon(kitIconPixmap(KitIcon::trash, 16, c.error)));
        col->addWidget(suppr, 0, Qt::AlignRight);
    }
    return boite;
}

QWidget* EditeurRegularisationsPanneau::blocTexte(const QString& texte, QWidget* parent) {
    auto* boite = new EditeurBoiteTeintee(colors(parent).textSecondary, parent, 0, 30);
    boite->setObjectName(u"editeurRegularisationTexte"_s);
    QLabel* label = texteEditeur(texte, EditeurStyleTexte::corps, boite);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boite->colonne()->addWidget(label);
    return boite;
}

void EditeurRegularisationsPanneau::copier(const QString& texte) {
    scope_.read(osServicesProvider)->setClipboardText(texte);
    Toast::success(this, u"Texte copié"_s,
                   u"Collez-le dans le cadre réservé à la correspondance de votre déclaration."_s);
}

}  // namespace tavik::editeur
