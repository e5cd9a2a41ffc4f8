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
#include "theme/app_metrics.h"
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
    colonne_ = carte->column();
    colonne_->setSpacing(space::s10);
    auto* tete = new QHBoxLayout;
    tete->setSpacing(space::s8);
    tete->addWidget(iconeEditeur(KitIcon::ruler, 20, c.textTertiary, carte), 0, Qt::AlignTop);
    titre_ = texteEditeur(QString(), EditeurStyleTexte::grasCorps, carte);
    tete->addWidget(titre_, 1);
    ouvrir_ = boutonEditeur(carte, u"Ouvrir"_s, ButtonKind::outlined, KitIcon::plus,
                            u"editeurRegularisationsOuvrir"_s, std::move(ouvrir));
    tete->addWidget(ouvrir_, 0, Qt::AlignTop);
    colonne_->addLayout(tete);
    showRegularisations(liste, periodesParId, periode);
}

void EditeurRegularisationsPanneau::showRegularisations(
    const EditeurRegularisationListe& liste, const QHash<QString, EditeurPeriodeTva>& periodesParId,
    const EditeurPeriodeTva& periode) {
    if (liste_ == liste && periode_ == periode && periodesParId_ == periodesParId) {
        return;
    }
    liste_ = liste;
    periodesParId_ = periodesParId;
    periode_ = periode;
    QWidget* carte = titre_->parentWidget();
    titre_->setText(u"Régularisations portées par "_s + periode.libelle);
    setVisibleIfChanged(ouvrir_, !periode.estFigee);
    if (liste.regularisations.isEmpty() && !vide_) {
        vide_ = texteEditeur(
            u"Aucune régularisation sur cette période. Une pièce oubliée d’une déclaration "
            "déjà déposée se rattrape ici, en inscription distincte — jamais en recalculant "
            "la période d’origine."_s,
            EditeurStyleTexte::corps, carte, true);
        colonne_->insertWidget(1, vide_);
    }
    if (vide_) {
        setVisibleIfChanged(vide_, liste.regularisations.isEmpty());
    }
    const QList<EditeurRegularisation>& regs = liste.regularisations;
    while (lignes_.size() > regs.size()) {
        delete lignes_.takeLast().boite;
    }
    for (qsizetype i = 0; i < regs.size(); ++i) {
        const Forme f = forme(regs[i], periodesParId);
        if (i < lignes_.size() && lignes_[i].forme == f) {
            showTexts(lignes_[i], regs[i]);
            continue;
        }
        Ligne nouvelle = ligne(i, regs[i], f, carte);
        if (i < lignes_.size()) {
            delete colonne_->replaceWidget(lignes_[i].boite, nouvelle.boite);
            delete lignes_[i].boite;
            lignes_[i] = nouvelle;
        } else {
            colonne_->insertWidget(trait_ ? colonne_->indexOf(trait_) : colonne_->count(), nouvelle.boite);
            lignes_.append(nouvelle);
        }
    }
    const QString texte = liste.texteCorrespondancePeriode.value_or(QString());
    const bool finMontree = !texte.trimmed().isEmpty();
    if (finMontree && !trait_) {
        buildFinPeriode();
    }
    if (finMontree) {
        textePeriode_->setText(texte);
    }
    for (QWidget* w : std::as_const(finPeriode_)) {
        setVisibleIfChanged(w, finMontree);
    }
}

EditeurRegularisationsPanneau::Forme EditeurRegularisationsPanneau::forme(
    const EditeurRegularisation& r, const QHash<QString, EditeurPeriodeTva>& periodesParId) const {
    const auto it = periodesParId.constFind(r.periodeRattrapageId);
    Forme f;
    f.ligneCa3 = u"Ligne "_s + r.numeroAffiche + u" ("_s + r.codeLigneCa3 + u")"_s;
    f.supprimable = it == periodesParId.cend() || !it->estFigee;
    f.cadre = r.cadreCorrespondanceObligatoire;
    f.butoir = r.butoirRecuperation.has_value();
    f.butoirDepasse = r.butoirRecuperation && joursAvant(*r.butoirRecuperation, maintenant_) < 0;
    f.nature = r.natureErreur.has_value();
    f.fondement = r.fondementLegal.has_value();
    f.texte = !r.texteCorrespondance.value_or(QString()).trimmed().isEmpty();
    return f;
}

EditeurRegularisationsPanneau::Ligne EditeurRegularisationsPanneau::ligne(qsizetype rang,
                                                                          const EditeurRegularisation& r,
                                                                          const Forme& f, QWidget* parent) {
    const AppColors& c = colors(parent);
    Ligne l;
    l.forme = f;
    l.boite = new EditeurBoiteTeintee(c.textSecondary, parent, 3, 22);
    l.boite->setObjectName(u"editeurRegularisationLigne"_s);
    QVBoxLayout* col = l.boite->colonne();
    auto* run = new QWidget(l.boite);
    auto* flux = new FlowLayout(run, 8, 4);
    flux->setContentsMargins(0, 0, 0, 0);
    l.type = texteEditeur(QString(), EditeurStyleTexte::grasCorps, run);
    flux->addWidget(l.type);
    flux->addWidget(new admin::AdminStatusChip(f.ligneCa3, std::nullopt, run));
    flux->addWidget(f.supprimable ? new admin::AdminStatusChip(u"En attente"_s, c.warning, run)
                                  : new admin::AdminStatusChip(u"Déclarée"_s, c.success, run));
    if (f.cadre) {
        flux->addWidget(
            new admin::AdminStatusChip(u"Cadre correspondance obligatoire"_s, c.textTertiary, run));
    }
    col->addWidget(run);
    l.montant = texteEditeur(QString(), EditeurStyleTexte::corps, l.boite);
    col->addWidget(l.montant);
    l.origine = texteEditeur(QString(), EditeurStyleTexte::petit, l.boite, true);
    col->addWidget(l.origine);
    if (f.butoir) {
        l.butoir = texteEditeur(QString(), EditeurStyleTexte::petit, l.boite, !f.butoirDepasse,
                                f.butoirDepasse ? std::optional(EditeurTon::erreur) : std::nullopt);
        col->addWidget(l.butoir);
    }
    if (f.nature) {
        l.nature = texteEditeur(QString(), EditeurStyleTexte::petit, l.boite, true);
        col->addWidget(l.nature);
    }
    if (f.fondement) {
        l.fondement = texteEditeur(QString(), EditeurStyleTexte::petit, l.boite);
        col->addWidget(l.fondement);
    }
    // The buttons act on the regularisation their row shows when pressed.
    if (f.texte) {
        col->addWidget(blocTexte(QString(), l.boite, &l.texte));
        col->addWidget(
            boutonEditeur(
                l.boite, u"Copier ce texte"_s, ButtonKind::text, KitIcon::copy,
                u"editeurRegularisationCopier"_s,
                [this, rang] {
                    copier(liste_->regularisations.value(rang).texteCorrespondance.value_or(QString()));
                }),
            0, Qt::AlignLeft);
    }
    if (f.supprimable) {
        QPushButton* suppr = boutonEditeur(l.boite, u"Supprimer"_s, ButtonKind::text, KitIcon::trash,
                                           u"editeurRegularisationSupprimer"_s, [this, rang] {
                                               if (rang < liste_->regularisations.size()) {
                                                   supprimer_(liste_->regularisations[rang]);
                                               }
                                           });
        suppr->setProperty("destructive", true);
        suppr->setIcon(QIcon(kitIconPixmap(KitIcon::trash, 16, c.error)));
        col->addWidget(suppr, 0, Qt::AlignRight);
    }
    showTexts(l, r);
    return l;
}

void EditeurRegularisationsPanneau::showTexts(const Ligne& l, const EditeurRegularisation& r) {
    l.type->setText(editeurLibelle(r.type));
    l.montant->setText(formaterMontantEur(r.montant) + u" · "_s + r.libelleLigne);
    l.origine->setText(u"Origine : "_s + r.periodeOrigineLibelle.value_or(u"non rattachée"_s) +
                       u" → rattrapage : "_s + r.periodeRattrapageLibelle);
    if (l.butoir) {
        l.butoir->setText(libellePeremption(r.butoirRecuperation, maintenant_).value_or(QString()));
    }
    if (l.nature) {
        l.nature->setText(u"Nature de l’erreur : "_s + r.natureErreur.value_or(QString()));
    }
    if (l.fondement) {
        l.fondement->setText(r.fondementLegal.value_or(QString()));
    }
    if (l.texte) {
        l.texte->setText(r.texteCorrespondance.value_or(QString()));
    }
}

void EditeurRegularisationsPanneau::buildFinPeriode() {
    QWidget* carte = titre_->parentWidget();
    trait_ = new QFrame(carte);
    trait_->setFrameShape(QFrame::HLine);
    colonne_->addWidget(trait_);
    auto* r = new QHBoxLayout;
    QLabel* titre = texteEditeur(u"Cadre réservé à la correspondance — période entière"_s,
                                 EditeurStyleTexte::grasCorps, carte);
    r->addWidget(titre, 1);
    QPushButton* copie = boutonEditeur(
        carte, u"Copier"_s, ButtonKind::text, KitIcon::copy, u"editeurRegularisationsCopierPeriode"_s,
        [this] { copier(liste_->texteCorrespondancePeriode.value_or(QString())); });
    r->addWidget(copie);
    colonne_->addLayout(r);
    QWidget* bloc = blocTexte(QString(), carte, &textePeriode_);
    colonne_->addWidget(bloc);
    QLabel* notice = texteEditeur(
        u"La notice impose cette mention « pour chaque période d’imposition » : ce bloc "
        "consolide toutes les régularisations de la période."_s,
        EditeurStyleTexte::petit, carte, true);
    colonne_->addWidget(notice);
    finPeriode_ = {trait_, titre, copie, bloc, notice};
}

QWidget* EditeurRegularisationsPanneau::blocTexte(const QString& texte, QWidget* parent, QLabel** label) {
    auto* boite = new EditeurBoiteTeintee(colors(parent).textSecondary, parent, 0, 30);
    boite->setObjectName(u"editeurRegularisationTexte"_s);
    QLabel* l = texteEditeur(texte, EditeurStyleTexte::corps, boite);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boite->colonne()->addWidget(l);
    if (label) {
        *label = l;
    }
    return boite;
}

void EditeurRegularisationsPanneau::copier(const QString& texte) {
    scope_.read(osServicesProvider)->setClipboardText(texte);
    Toast::success(this, u"Texte copié"_s,
                   u"Collez-le dans le cadre réservé à la correspondance de votre déclaration."_s);
}

}  // namespace tavik::editeur
