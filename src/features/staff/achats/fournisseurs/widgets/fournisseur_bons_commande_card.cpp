#include "features/staff/achats/fournisseurs/widgets/fournisseur_bons_commande_card.h"

#include "features/staff/achats/fournisseurs/state/fournisseur_subdata_providers.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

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

QList<BonCommande> fakeBons() {
    QList<BonCommande> bons;
    const QDateTime now = QDateTime::currentDateTimeUtc();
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
    : FournisseurSubCard(
          new QLabel(u"Bons de commande"_s), u"5 derniers bons de commande avec ce fournisseur"_s,
          [scope] { FournisseurSubCard::pushRoute(scope, RouteNames::staffAchatsBonsCommande); }, parent),
      scope_(scope),
      fournisseurId_(std::move(fournisseurId)) {
    setObjectName(u"fournisseurBonsCommandeCard"_s);
    if (auto* title = findChild<QLabel*>()) {
        textStyles(this).titleMedium.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    }
    scope_.listen(
        fournisseurBonsCommandeProvider(fournisseurId_), this,
        [this](const AsyncValue<QList<BonCommande>>& value) { show(value); }, FireImmediately);
}

void FournisseurBonsCommandeCard::show(const AsyncValue<QList<BonCommande>>& value) {
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        setBody(new SkeletonView(buildList(fakeBons(), true)));
    } else if (value.isRefreshing()) {
        return;
    } else if (value.hasError()) {
        setBody(errorState(
            fournisseurCardErrorMessage(value.error(), u"Bons de commande introuvables."_s),
            [scope = scope_, id = fournisseurId_] { scope.invalidate(fournisseurBonsCommandeProvider(id)); },
            this));
    } else if (value.value().isEmpty()) {
        setBody(new EmptyStateWidget(KitIcon::localShipping, u"Aucun bon de commande"_s,
                                     u"Aucun bon de commande avec ce fournisseur."_s));
    } else {
        setBody(buildList(value.value(), false));
    }
}

QWidget* FournisseurBonsCommandeCard::buildList(const QList<BonCommande>& bons, bool placeholders) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const BonCommande& bon : bons) {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* badge = new QLabel(content);
        badge->setFixedSize(38, 38);
        badge->setAlignment(Qt::AlignCenter);
        badge->setPixmap(kitIconPixmap(KitIcon::localShipping, 20, c.primary));
        badge->setAutoFillBackground(true);
        QPalette p = badge->palette();
        p.setColor(QPalette::Window, c.primaryTint);
        badge->setPalette(p);
        row->addWidget(badge);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* numero = new ElidedLabel(bon.numero, 1, content);
        numero->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        texts->addWidget(numero);
        auto* statut = new QLabel(bonCommandeStatutLabel(bon.statut), content);
        t.bodySmall.withColor(c.textSecondary).applyTo(statut);
        texts->addWidget(statut);
        row->addLayout(texts, 1);
        std::function<void()> open = [] {};
        if (!placeholders) {
            open = [scope = scope_, id = bon.id] {
                FournisseurSubCard::pushRoute(scope, RouteNames::staffAchatsBonCommandeDetailFor(id));
            };
        }
        column->addWidget(tile(content, std::move(open), list));
    }
    return list;
}

}  // namespace tavik::achats
