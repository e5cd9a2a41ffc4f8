#include "features/admin/editeur/pages/editeur_ventes_manuelles_page.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_ventes_manuelles_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_ventes_manuelles_providers.h"
#include "features/admin/editeur/widgets/editeur_barre_filtres.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_page_header.h"
#include "features/admin/editeur/widgets/editeur_resultat_liste.h"
#include "features/admin/editeur/widgets/editeur_vente_manuelle_sheet.h"
#include "features/admin/editeur/widgets/editeur_ventes_manuelles_vues.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_result_slot.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

QList<EditeurChoixFiltre> choixMecanismesVente() {
    QList<EditeurChoixFiltre> choix{{u"Tous"_s, QVariant()}};
    for (EditeurMecanismeVente m : editeurMembres<EditeurMecanismeVente>()) {
        choix.append({editeurLibelle(m), editeurWire(m)});
    }
    return choix;
}

}  // namespace

EditeurVentesManuellesPage::EditeurVentesManuellesPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"EditeurVentesManuellesPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    nouvelle_ = boutonEditeur(this, u"Nouvelle vente"_s, ButtonKind::filled, KitIcon::plus,
                              u"editeurVenteNouvelle"_s, [this] { openFiche(std::nullopt); });
    layout->addWidget(new EditeurPageHeader(u"Ventes hors Stripe"_s, {nouvelle_}, this));
    QWidget* corps = nullptr;
    QVBoxLayout* colonne = admin::adminScrollBody(this, layout, corps, Qt::ScrollBarAsNeeded);
    auto* bandeau = new EditeurEncadre(EditeurTon::neutre, KitIcon::infoCircle,
                                       u"Les abonnements Stripe ne sont PAS ici"_s,
                                       u"Ils sont lus automatiquement par le moteur, à leur date "
                                       u"d’encaissement. Cette page recueille la seconde "
                                       "source de TVA collectée : tout ce qui est encaissé hors abonnement. "
                                       "Sans elle, la déclaration serait "
                                       "incomplète du même montant."_s,
                                       corps);
    bandeau->setObjectName(u"editeurVentesBandeau"_s);
    colonne->addWidget(bandeau);
    colonne->addSpacing(space::s16);
    recherche_ =
        rechercheListeEditeur(u"Rechercher (libellé, n° de facture, client)"_s, u"editeurVentesRecherche"_s,
                              scope_.read(clockProvider),
                              [this](std::optional<QString> q) { setFiltre(filtre_.copyWith(0, {.q = q})); });
    barre_ = new EditeurBarreFiltres(
        recherche_,
        {{u"editeurFiltreMecanismeVente"_s, u"Mécanisme"_s, choixMecanismesVente(),
          [this](const QVariant& v) {
              const auto m =
                  v.isValid() ? editeurDepuisWire<EditeurMecanismeVente>(v.toString()) : std::nullopt;
              setFiltre(filtre_.copyWith(0, {.mecanisme = m}));
          }},
         {u"editeurFiltreSens"_s,
          u"Sens"_s,
          {{u"Tous"_s, QVariant()}, {u"Ventes"_s, false}, {u"Avoirs"_s, true}},
          [this](const QVariant& v) {
              setFiltre(filtre_.copyWith(
                  0, {.estAvoir = v.isValid() ? std::optional<bool>(v.toBool()) : std::nullopt}));
          }}},
        corps);
    colonne->addWidget(barre_);
    colonne->addSpacing(space::s18);
    resultat_.place(this, colonne);
    suivre();
}

void EditeurVentesManuellesPage::setFiltre(EditeurVentesManuellesFiltre filtre) {
    if (filtre == filtre_) {
        return;
    }
    filtre_ = std::move(filtre);
    suivre();
}

void EditeurVentesManuellesPage::goToPage(qint64 offset) {
    setFiltre(filtre_.copyWith(std::max<qint64>(0, offset)));
}

void EditeurVentesManuellesPage::refresh() {
    scope_.invalidate(editeurVentesManuellesProvider(filtre_));
}

void EditeurVentesManuellesPage::suivre() {
    abonnement_ = scope_.listen(
        editeurVentesManuellesProvider(filtre_),
        [this](const AsyncValue<EditeurVenteManuelleListe>& v) { montrer(v); }, FireImmediately);
}

void EditeurVentesManuellesPage::montrer(const AsyncValue<EditeurVenteManuelleListe>& valeur) {
    if (!resultat_.showWaiting(valeur, montree_, [this] { refresh(); })) {
        showVentes(valeur.value());
    }
}

QWidget* EditeurVentesManuellesPage::totaux(const EditeurVenteManuelleListe& liste, QWidget* parent) {
    auto* rangee = new QWidget(parent);
    rangee->setObjectName(u"editeurVentesTotaux"_s);
    auto* flux = new FlowLayout(rangee, 12, 12);
    flux->setContentsMargins(0, 0, 0, 0);
    const QList<GlassStatCard::Stat> chiffres{{.label = u"HT DE CETTE PAGE"_s,
                                               .value = formaterMontantEur(liste.totalHt),
                                               .subtitle = u"Avoirs déduits · indicateur d’écran"_s,
                                               .width = 260},
                                              {.label = u"TVA DE CETTE PAGE"_s,
                                               .value = formaterMontantEur(liste.totalTva),
                                               .subtitle = u"Le calcul opposable reste celui de la CA3"_s,
                                               .width = 260},
                                              {.label = u"VENTES ENREGISTRÉES"_s,
                                               .value = QString::number(liste.total),
                                               .subtitle = u"Toutes périodes confondues"_s,
                                               .width = 240}};
    for (const GlassStatCard::Stat& s : chiffres) {
        flux->addWidget(GlassStatCard::stat(s, rangee));
    }
    return rangee;
}

void EditeurVentesManuellesPage::showVentes(const EditeurVenteManuelleListe& liste) {
    montree_ = liste;
    montreeLarge_ = isDesktop(this);
    if (liste.items.isEmpty()) {
        if (filtre_.offset > 0) {
            resultat_.replace(blocPageVideEditeur(u"Il y a %1 vente(s) au total."_s.arg(liste.total),
                                                  u"editeurVentesPremierePage"_s, [this] { goToPage(0); }));
        } else if (filtre_.aUnFiltre()) {
            resultat_.replace(
                blocVideEditeur(new EmptyStateWidget(KitIcon::searchOff, u"Aucune vente ne correspond"_s,
                                                     u"Modifiez la recherche ou les filtres."_s),
                                nullptr));
        } else {
            resultat_.replace(blocVideEditeur(
                new EmptyStateWidget(
                    KitIcon::receipt, u"Aucune vente encaissée hors Stripe"_s,
                    u"Les abonnements Stripe sont lus automatiquement. Enregistrez ici tout le reste : "
                    "prestations ponctuelles, frais de mise en service, remboursements clients."_s),
                nullptr));
        }
        return;
    }
    QWidget* contenu = nullptr;
    QVBoxLayout* colonne = admin::adminResultColumn(u"editeurVentesResultat"_s, contenu);
    colonne->addWidget(totaux(liste, contenu));
    const auto ouvrir = [this](const EditeurVenteManuelle& v) { openFiche(v); };
    colonne->addWidget(montreeLarge_ ? tableVentesManuelles(
                                           liste.items, ouvrir,
                                           [this](const EditeurVenteManuelle& v) { supprimer(v); }, contenu)
                                     : cartesVentesManuelles(liste.items, ouvrir, contenu));
    paginationEditeur(
        filtre_.offset, liste.items.size(), liste.total, filtre_.limit, u"editeurVentesPagination"_s, colonne,
        contenu, [this] { goToPage(filtre_.offset - filtre_.limit); },
        [this] { goToPage(filtre_.offset + filtre_.limit); });
    resultat_.replace(contenu);
}

void EditeurVentesManuellesPage::openFiche(const std::optional<EditeurVenteManuelle>& vente) {
    launch(this, [this, vente]() -> QCoro::Task<> {
        const QPointer<EditeurVentesManuellesPage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurVenteManuelleDetail>(
            this, std::make_unique<EditeurVenteManuelleSheet>(scope_, vente), options);
        const std::optional<EditeurVenteManuelleDetail> resultat = co_await ouverture;
        if (!vivant || !resultat) {
            co_return;
        }
        refresh();
        if (vente) {
            scope_.invalidate(editeurVenteManuelleProvider(vente->id));
        }
        const QString titre = vente                      ? u"Modifications enregistrées"_s
                              : resultat->vente.estAvoir ? u"Avoir enregistré"_s
                                                         : u"Vente enregistrée"_s;
        const QList<EditeurAvertissement> critiques = resultat->critiques();
        const EditeurAvertissement* aSignaler = nullptr;
        for (const EditeurAvertissement& a : resultat->avertissements) {
            if (!a.estInfo()) {
                aSignaler = &a;
                break;
            }
        }
        if (!critiques.isEmpty()) {
            Toast::warning(this,
                           titreAvertissementCritiqueEditeur(critiques.first().code)
                               .value_or(u"Enregistré, avec un point à vérifier"_s),
                           critiques.first().message);
        } else if (aSignaler) {
            Toast::info(this, titre, aSignaler->message);
        } else if (resultat->periode) {
            Toast::success(this, titre, u"Rattachée à "_s + resultat->periode->libelle + u"."_s);
        } else {
            Toast::success(this, titre);
        }
    });
}

void EditeurVentesManuellesPage::supprimer(const EditeurVenteManuelle& vente) {
    launch(this, [this, vente]() -> QCoro::Task<> {
        const QPointer<EditeurVentesManuellesPage> vivant(this);
        auto confirmation = showConfirmDialog(
            this, questionSuppressionEditeur(
                      u"Supprimer cette vente ?"_s,
                      u"« "_s + vente.libelle +
                          u" » sera retirée définitivement. Si elle relève d’une période déjà déposée, la "
                          "suppression sera refusée : sa TVA a été déclarée, elle s’annule par un AVOIR."_s));
        const bool confirme = co_await confirmation;
        if (!vivant || !confirme) {
            co_return;
        }
        try {
            auto suppression = scope_.read(editeurVentesManuellesApiProvider)->supprimer(vente.id);
            co_await suppression;
            if (vivant) {
                refresh();
                Toast::success(this, u"Vente supprimée"_s);
            }
        } catch (const std::exception& erreur) {
            // logged on the sales' own line; a filed period titles the toast
            qCWarning(lcTavik).noquote()
                << "Échec de suppression d’une vente encaissée hors Stripe :" << erreur.what();
            if (vivant) {
                Toast::error(this, estPeriodeFigee(erreur) ? u"Période figée"_s : u"Suppression impossible"_s,
                             messageErreurEditeur(erreur, u"Impossible de supprimer cette vente."_s));
            }
        }
    });
}

void EditeurVentesManuellesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (montree_ && isDesktop(this) != montreeLarge_) {
        const EditeurVenteManuelleListe liste = *montree_;
        showVentes(liste);
    }
}

}  // namespace tavik::editeur
