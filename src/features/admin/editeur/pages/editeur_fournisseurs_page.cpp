#include "features/admin/editeur/pages/editeur_fournisseurs_page.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_fournisseurs_api.h"
#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"
#include "features/admin/editeur/widgets/editeur_barre_filtres.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_fournisseur_sheet.h"
#include "features/admin/editeur/widgets/editeur_fournisseurs_vues.h"
#include "features/admin/editeur/widgets/editeur_page_header.h"
#include "features/admin/editeur/widgets/editeur_resultat_liste.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_result_slot.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

QList<EditeurChoixFiltre> choixZones() {
    QList<EditeurChoixFiltre> choix{{u"Toutes"_s, QVariant()}};
    for (EditeurZoneFournisseur z : editeurMembres<EditeurZoneFournisseur>()) {
        choix.append({editeurLibelleLong(z), editeurWire(z)});
    }
    return choix;
}

}  // namespace

EditeurFournisseursPage::EditeurFournisseursPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"EditeurFournisseursPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    nouveau_ = boutonEditeur(this, u"Nouveau"_s, ButtonKind::filled, KitIcon::plus,
                             u"editeurFournisseurNouveau"_s, [this] { openFiche(std::nullopt); });
    layout->addWidget(new EditeurPageHeader(u"Fournisseurs Tavik"_s, {nouveau_}, this));
    QWidget* corps = nullptr;
    QVBoxLayout* colonne = admin::adminScrollBody(this, layout, corps, Qt::ScrollBarAsNeeded);
    recherche_ =
        rechercheListeEditeur(u"Rechercher (nom, SIRET, n° de TVA)"_s, u"editeurFournisseursRecherche"_s,
                              scope_.read(clockProvider),
                              [this](std::optional<QString> q) { setFiltre(filtre_.copyWith(0, {.q = q})); });
    barre_ = new EditeurBarreFiltres(
        recherche_,
        {{u"editeurFiltreZone"_s, u"Zone TVA"_s, choixZones(),
          [this](const QVariant& v) {
              const auto zone =
                  v.isValid() ? editeurDepuisWire<EditeurZoneFournisseur>(v.toString()) : std::nullopt;
              setFiltre(filtre_.copyWith(0, {.zone = zone}));
          }},
         {u"editeurFiltreEtat"_s,
          u"État"_s,
          {{u"Tous"_s, QVariant()}, {u"Actifs"_s, true}, {u"Inactifs"_s, false}},
          [this](const QVariant& v) {
              setFiltre(filtre_.copyWith(
                  0, {.actif = v.isValid() ? std::optional<bool>(v.toBool()) : std::nullopt}));
          }}},
        corps);
    colonne->addWidget(barre_);
    colonne->addSpacing(space::s18);
    resultat_.place(this, colonne);
    suivre();
}

void EditeurFournisseursPage::setFiltre(EditeurFournisseursFiltre filtre) {
    if (filtre == filtre_) {
        return;
    }
    filtre_ = std::move(filtre);
    suivre();
}

void EditeurFournisseursPage::goToPage(qint64 offset) {
    setFiltre(filtre_.copyWith(std::max<qint64>(0, offset)));
}

void EditeurFournisseursPage::refresh() {
    scope_.invalidate(editeurFournisseursProvider(filtre_));
}

void EditeurFournisseursPage::suivre() {
    abonnement_ = scope_.listen(
        editeurFournisseursProvider(filtre_),
        [this](const AsyncValue<EditeurFournisseurListe>& v) { montrer(v); }, FireImmediately);
}

void EditeurFournisseursPage::montrer(const AsyncValue<EditeurFournisseurListe>& valeur) {
    if (!resultat_.showWaiting(valeur, montree_, [this] { refresh(); })) {
        showFournisseurs(valeur.value());
    }
}

void EditeurFournisseursPage::showFournisseurs(const EditeurFournisseurListe& liste) {
    montree_ = liste;
    montreeLarge_ = isDesktop(this);
    if (liste.items.isEmpty()) {
        if (filtre_.offset > 0) {
            resultat_.replace(blocPageVideEditeur(u"Il y a %1 fournisseur(s) au total."_s.arg(liste.total),
                                                  u"editeurFournisseursPremierePage"_s,
                                                  [this] { goToPage(0); }));
        } else if (filtre_.aUnFiltre()) {
            resultat_.replace(
                blocVideEditeur(new EmptyStateWidget(KitIcon::searchOff, u"Aucun fournisseur ne correspond"_s,
                                                     u"Modifiez la recherche ou les filtres."_s),
                                nullptr));
        } else {
            resultat_.replace(blocVideEditeur(
                new EmptyStateWidget(
                    KitIcon::storefront, u"Aucun fournisseur enregistré"_s,
                    u"Ajoutez les fournisseurs de Tavik (SaaS, prestataires) pour pouvoir saisir leurs factures."_s),
                nullptr));
        }
        return;
    }
    QWidget* contenu = nullptr;
    QVBoxLayout* colonne = admin::adminResultColumn(u"editeurFournisseursResultat"_s, contenu);
    const auto ouvrir = [this](const EditeurFournisseur& f) { openFiche(f); };
    colonne->addWidget(montreeLarge_ ? tableFournisseursEditeur(
                                           liste.items, ouvrir,
                                           [this](const EditeurFournisseur& f) { supprimer(f); }, contenu)
                                     : cartesFournisseursEditeur(liste.items, ouvrir, contenu));
    paginationEditeur(
        liste.offset, liste.items.size(), liste.total, filtre_.limit, u"editeurFournisseursPagination"_s,
        colonne, contenu, [this] { goToPage(filtre_.offset - filtre_.limit); },
        [this] { goToPage(filtre_.offset + filtre_.limit); });
    resultat_.replace(contenu);
}

void EditeurFournisseursPage::openFiche(const std::optional<EditeurFournisseur>& fournisseur) {
    launch(this, [this, fournisseur]() -> QCoro::Task<> {
        const QPointer<EditeurFournisseursPage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurFournisseurMutation>(
            this, std::make_unique<EditeurFournisseurSheet>(scope_, fournisseur), options);
        const std::optional<EditeurFournisseurMutation> resultat = co_await ouverture;
        if (!vivant || !resultat) {
            co_return;
        }
        refresh();
        if (fournisseur) {
            scope_.invalidate(editeurFournisseurProvider(fournisseur->id));
        }
        const QString titre = fournisseur ? u"Modifications enregistrées"_s : u"Fournisseur créé"_s;
        const EditeurAvertissement* critique = nullptr;
        const EditeurAvertissement* aSignaler = nullptr;
        for (const EditeurAvertissement& a : resultat->avertissements) {
            if (!critique && a.estCritique()) {
                critique = &a;
            }
            if (!aSignaler && !a.estInfo()) {
                aSignaler = &a;
            }
        }
        if (critique) {
            Toast::warning(this, u"Enregistré, avec un point à vérifier"_s, critique->message);
        } else if (aSignaler) {
            Toast::info(this, titre, aSignaler->message);
        } else {
            Toast::success(this, titre);
        }
    });
}

void EditeurFournisseursPage::supprimer(const EditeurFournisseur& fournisseur) {
    launch(this, [this, fournisseur]() -> QCoro::Task<> {
        const QPointer<EditeurFournisseursPage> vivant(this);
        auto confirmation = showConfirmDialog(
            this, questionSuppressionEditeur(
                      u"Supprimer ce fournisseur ?"_s,
                      u"« "_s + fournisseur.nom +
                          u" » sera retiré définitivement. Si des pièces d’achat lui sont rattachées, la "
                          "suppression sera refusée : désactivez-le à la place."_s));
        const bool confirme = co_await confirmation;
        if (!vivant || !confirme) {
            co_return;
        }
        try {
            auto suppression = scope_.read(editeurFournisseursApiProvider)->supprimer(fournisseur.id);
            co_await suppression;
            if (vivant) {
                refresh();
                Toast::success(this, u"Fournisseur supprimé"_s);
            }
        } catch (const std::exception& erreur) {
            // logged on the suppliers' own line before the toast
            qCWarning(lcTavik).noquote() << "Échec de suppression du fournisseur éditeur :" << erreur.what();
            if (vivant) {
                Toast::error(this, u"Suppression impossible"_s,
                             messageErreurEditeur(erreur, u"Impossible de supprimer ce fournisseur."_s));
            }
        }
    });
}

void EditeurFournisseursPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (montree_ && isDesktop(this) != montreeLarge_) {
        const EditeurFournisseurListe liste = *montree_;
        showFournisseurs(liste);
    }
}

}  // namespace tavik::editeur
