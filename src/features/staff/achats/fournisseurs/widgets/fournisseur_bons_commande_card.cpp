/*
 * Shows a supplier's purchase orders as a card of tiles. The constructor styles the title and
 * listens to the provider for this supplier; each value goes to show(), which gives the base
 * class's showList() the placeholder orders, the error text, the retry action, the empty state and
 * the list builder. buildList() draws real and placeholder orders alike, but only real ones lead
 * to a detail page.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_bons_commande_card.h"

#include "features/staff/achats/fournisseurs/state/fournisseur_subdata_providers.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The switch has no default, so a compiler can warn when a new status lacks a label. A value
// outside the enumeration falls through to an empty string.
QString bonCommandeStatutLabel(BonCommandeStatut statut) {
    switch (statut) {
        case BonCommandeStatut::brouillon:
            return u"Brouillon"_s;
        case BonCommandeStatut::envoyee:
            return u"Envoyé"_s;
        case BonCommandeStatut::recuePartiellement:
            return u"Reçue partiellement"_s;
        case BonCommandeStatut::recue:
            return u"Reçue"_s;
        case BonCommandeStatut::annulee:
            return u"Annulé"_s;
    }
    return {};
}

namespace {

// Three draft orders, numbered BC-2026-0001 to BC-2026-0003, that give the placeholder tiles text
// of a plausible width. Their ids are not real, so they must not be used for navigation.
QList<BonCommande> fakeBons() {
    QList<BonCommande> bons;
    const PreciseDateTime now(QDateTime::currentDateTimeUtc());
    for (int i = 0; i < 3; ++i) {
        bons.append(BonCommande{.id = u"fake-%1"_s.arg(i),
                                .numero = u"BC-2026-000%1"_s.arg(i + 1),
                                .statut = BonCommandeStatut::brouillon,
                                .dateCommande = now,
                                .idResto = u"fake"_s,
                                .idFournisseur = u"fake"_s,
                                .createdAt = now,
                                .updatedAt = now});
    }
    return bons;
}

}  // namespace

FournisseurBonsCommandeCard::FournisseurBonsCommandeCard(Scope scope, QString fournisseurId, QWidget* parent)
    : FournisseurSubCard(scope, new QLabel(u"Bons de commande"_s),
                         u"5 derniers bons de commande avec ce fournisseur"_s,
                         RouteNames::staffAchatsBonsCommande, parent),
      fournisseurId_(std::move(fournisseurId)) {
    setObjectName(u"fournisseurBonsCommandeCard"_s);
    // The title is created as an argument of the base constructor, before this widget can supply
    // colours and text styles, so it is styled here. The search takes the first QLabel found,
    // which relies on the title coming before any other label.
    if (auto* title = findChild<QLabel*>()) {
        textStyles(this).titleMedium.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    }
    scope_.listen(
        fournisseurBonsCommandeProvider(fournisseurId_), this,
        [this](const AsyncValue<QList<BonCommande>>& value) { show(value); }, FireImmediately);
}

void FournisseurBonsCommandeCard::show(const AsyncValue<QList<BonCommande>>& value) {
    showList<BonCommande>(
        value, fakeBons(), u"Bons de commande introuvables."_s,
        [scope = scope_, id = fournisseurId_] { scope.invalidate(fournisseurBonsCommandeProvider(id)); },
        [] {
            return new EmptyStateWidget(KitIcon::localShipping, u"Aucun bon de commande"_s,
                                        u"Aucun bon de commande avec ce fournisseur."_s);
        },
        [this](const QList<BonCommande>& items, bool placeholders) {
            return buildList(items, placeholders);
        });
}

QWidget* FournisseurBonsCommandeCard::buildList(const QList<BonCommande>& bons, bool placeholders) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    for (const BonCommande& bon : bons) {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(space::s12);
        row->addWidget(iconBox(KitIcon::localShipping, c.primary, c.primaryTint, content));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        auto* numero = new ElidedLabel(bon.numero, 1, content);
        numero->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        texts->addWidget(numero);
        auto* statut = new QLabel(bonCommandeStatutLabel(bon.statut), content);
        t.bodySmall.withColor(c.textSecondary).applyTo(statut);
        texts->addWidget(statut);
        // The stretch of 1 gives the texts the width left by the icon, and a long number is elided
        // within it.
        row->addLayout(texts, 1);
        column->addWidget(tile(
            content,
            placeholders ? std::nullopt : std::optional(RouteNames::staffAchatsBonCommandeDetailFor(bon.id)),
            list));
    }
    return list;
}

}  // namespace tavik::achats
