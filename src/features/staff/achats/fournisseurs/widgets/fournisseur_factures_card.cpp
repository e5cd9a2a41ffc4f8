/*
 * Shows a supplier's invoices and credit notes as a list of tiles. The card listens to the
 * provider for its supplier id and hands each value to show(), which gives the base class one
 * callback for each outcome: retry, empty list and rows. Sample invoices pass through the same
 * buildList() as real ones, so both have the same layout. The badge and amount helpers sit outside
 * the anonymous namespace because the header declares them for other code too.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_factures_card.h"

#include "core/utils/date_format.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "features/staff/achats/fournisseurs/state/fournisseur_subdata_providers.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_badge.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The order of the tests matters: a draft is reported as a draft whatever its payment status, so
// BROUILLON with NON_PAYEE gives "Brouillon" and not "IMPAYÉE".
FactureBadge factureStatutBadge(const Facture& f, const AppColors& c) {
    if (f.statut == u"BROUILLON") {
        return {u"Brouillon"_s, c.textSecondary, c.borderStrong};
    }
    if (f.statutPaiement == u"NON_PAYEE") {
        return {u"IMPAYÉE"_s, c.errorText, c.errorSurface};
    }
    if (f.statutPaiement == u"PARTIELLEMENT_PAYEE") {
        return {u"PARTIELLEMENT PAYÉE"_s, c.warningText, c.warningSurface};
    }
    if (f.statutPaiement == u"PAYEE") {
        return {u"PAYÉE"_s, c.successText, c.successSurface};
    }
    return {u"PAYÉE"_s, c.warningText, c.warningSurface};
}

QString factureMontantText(const Facture& f) {
    return formatPriceDoubleToFrench(parseDecimalText(f.montantTtc).value_or(0.0));
}

namespace {

// "Factures ● Avoirs ●": the title and the legend of the tiles' colours.
QWidget* facturesTitle() {
    // The title has no parent yet, as it is built while the arguments of the base constructor are
    // evaluated. The theme is therefore read from the title itself and not from the card.
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s6);
    const AppColors& c = colors(title);
    const AppTextStyles& t = textStyles(title);
    const auto dot = [&](const QColor& color) {
        auto* d = new QLabel(title);
        // The pixmap is sized in device pixels and painted in logical ones: at a ratio of 2 it
        // holds 16 x 16 pixels, and the 8 x 8 circle still fills it. The ratio must be set before
        // the painter starts.
        QPixmap pixmap(8 * title->devicePixelRatio(), 8 * title->devicePixelRatio());
        pixmap.setDevicePixelRatio(title->devicePixelRatio());
        // A new pixmap has undefined content, so it is cleared first; the corners around the
        // circle then let the card show through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(0, 0, 8, 8));
        d->setPixmap(pixmap);
        return d;
    };
    // These colours must stay the same as those of the icons in buildList(), or the legend no
    // longer matches the tiles.
    for (const auto& [text, color] : {std::pair{u"Factures"_s, c.brand}, std::pair{u"Avoirs"_s, c.warning}}) {
        auto* label = new QLabel(text, title);
        t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(label);
        row->addWidget(label);
        row->addWidget(dot(color));
    }
    row->addStretch(1);
    return title;
}

// Three sample invoices, "fake-0" to "fake-2", numbered FA-2026-0001 to FA-2026-0003. Their ids
// match no real invoice, so they must not be linked to a detail page.
QList<Facture> fakeFactures() {
    QList<Facture> factures;
    const PreciseDateTime now(QDateTime::currentDateTimeUtc());
    for (int i = 0; i < 3; ++i) {
        Facture f;
        f.id = u"fake-%1"_s.arg(i);
        f.numeroFacture = u"FA-2026-000%1"_s.arg(i + 1);
        f.type = u"FACTURE"_s;
        f.statut = u"BROUILLON"_s;
        f.statutPaiement = u"NON_PAYEE"_s;
        f.moyenAchat = u"VIREMENT"_s;
        f.idResto = u"fake"_s;
        f.dateHeure = f.createdAt = f.updatedAt = now;
        factures.append(f);
    }
    return factures;
}

}  // namespace

FournisseurFacturesCard::FournisseurFacturesCard(Scope scope, QString fournisseurId, QWidget* parent)
    : FournisseurSubCard(scope, facturesTitle(), u"5 dernières factures avec ce fournisseur"_s,
                         RouteNames::staffAchatsFacturesAchats, parent),
      fournisseurId_(std::move(fournisseurId)) {
    setObjectName(u"fournisseurFacturesCard"_s);
    // FireImmediately runs show() inside the constructor with the current value, so the supplier
    // id has to be set before this call, as the initializer list does.
    scope_.listen(
        fournisseurFacturesProvider(fournisseurId_), this,
        [this](const AsyncValue<QList<Facture>>& value) { show(value); }, FireImmediately);
}

void FournisseurFacturesCard::show(const AsyncValue<QList<Facture>>& value) {
    showList<Facture>(
        value, fakeFactures(), u"Factures introuvables."_s,
        [scope = scope_, id = fournisseurId_] { scope.invalidate(fournisseurFacturesProvider(id)); },
        [] {
            return new EmptyStateWidget(KitIcon::receipt, u"Aucune facture"_s,
                                        u"Aucune facture avec ce fournisseur."_s);
        },
        [this](const QList<Facture>& items, bool placeholders) { return buildList(items, placeholders); });
}

// Returns a new widget without a parent, which showList() receives as the content to display. It
// is built afresh from `factures` at each call, and no row is reused.
QWidget* FournisseurFacturesCard::buildList(const QList<Facture>& factures, bool placeholders) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    for (const Facture& f : factures) {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(space::s12);
        // Any type other than FACTURE gets the credit note colours.
        const bool facture = f.type == u"FACTURE";
        row->addWidget(iconBox(KitIcon::receipt, facture ? c.brand : c.warning,
                               facture ? c.primaryTint : c.warningSurface, content));
        auto* lines = new QVBoxLayout;
        lines->setSpacing(space::s4);
        auto* first = new QHBoxLayout;
        auto* numero = new ElidedLabel(f.numeroFacture.value_or(u"0"_s), 1, content);
        numero->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        // The number takes the spare width and is the one cut when the row is narrow, so the
        // amount stays readable. The date and the badge below share their line in the same way.
        first->addWidget(numero, 1);
        auto* montant = new QLabel(factureMontantText(f), content);
        t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(montant);
        first->addWidget(montant);
        lines->addLayout(first);
        auto* second = new QHBoxLayout;
        auto* date = new ElidedLabel(formatSmartDateFr(f.createdAt.toIso()), 1, content);
        date->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        second->addWidget(date, 1);
        const FactureBadge badge = factureStatutBadge(f, c);
        second->addWidget(newFournisseurBadge(badge.label, badge.foreground, badge.background, 4, content));
        lines->addLayout(second);
        row->addLayout(lines, 1);
        // A placeholder gets no route, since its id leads to no invoice; a real row opens the
        // detail page for its id.
        column->addWidget(tile(
            content,
            placeholders ? std::nullopt : std::optional(RouteNames::staffAchatsFactureAchatDetailFor(f.id)),
            list));
    }
    return list;
}

}  // namespace tavik::achats
