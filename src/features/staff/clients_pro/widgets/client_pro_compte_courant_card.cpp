/*
 * Shows what a customer owes by putting together two separately loaded sources, the current
 * account and the customer's line of the aged balance. A change in either calls `refresh`, which
 * reads the current account again and swaps in one of three bodies: an error with a retry button,
 * a loading text, or the amounts from `buildContent`. The balance is read only while the amounts
 * are built, so its failure never replaces the card; amounts that depend on it fall back to a dash
 * when the unpaid part is unknown.
 */
#include "features/staff/clients_pro/widgets/client_pro_compte_courant_card.h"

#include "core/api/app_exception.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/state/client_pro_detail_providers.h"
#include "features/staff/clients_pro/utils/compte_courant_textes.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// One part of the total: its label over a smaller explanation on the left, which takes the spare
// width, and the amount on the right. `montant` arrives already formatted, so a dash can stand in
// for an unknown amount.
QWidget* compteLigne(const QString& label, const QString& precision, const QString& montant,
                     const QString& objectName, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* line = new QWidget(parent);
    line->setObjectName(objectName);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, space::s4, 0, space::s4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    texts->addWidget(kitLabel(label, t.bodyMedium.withColor(c.textPrimary), line));
    texts->addWidget(kitLabel(precision, t.bodySmall.withColor(c.textSecondary), line));
    row->addLayout(texts, 1);
    row->addWidget(detailAmountCell(montant, line, true));
    return line;
}

}  // namespace

ClientProCompteCourantCard::ClientProCompteCourantCard(Scope scope, QString clientProId, QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    setObjectName(u"clientProCompteCourantCard"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame* cadre = detailCard(this);
    frame_ = new QVBoxLayout(cadre);
    frame_->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    outer->addWidget(cadre);
    restoId_ = currentRestoIdOf(scope_);
    // Firing at once fills the card for the first time, so `frame_` and `restoId_` have to be set
    // before this call.
    scope_.listen(
        clientProCompteCourantProvider(clientProId_), this,
        [this](const AsyncValue<CompteCourantClientPro>&) { refresh(); }, FireImmediately);
    // The balance belongs to a customer within an establishment, so without a current one there is
    // nothing to listen to. This listener needs no immediate call, as the one above has already
    // drawn the card.
    if (restoId_) {
        scope_.listen(clientProBalanceProvider({*restoId_, clientProId_}), this,
                      [this](const ClientProBalanceValue&) { refresh(); });
    }
}

void ClientProCompteCourantCard::refresh() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const AsyncValue<CompteCourantClientPro> compte =
        scope_.read(clientProCompteCourantProvider(clientProId_));
    QWidget* next = nullptr;
    // An error counts only once loading is over. During a retry the card shows the earlier amounts
    // if it still has a value, else the loading text.
    if (compte.hasError() && !compte.isLoading()) {
        auto* error = new QWidget;
        error->setObjectName(u"compteCourantError"_s);
        auto* row = new QHBoxLayout(error);
        row->setContentsMargins(0, 0, 0, 0);
        // Kept for errors that are not an AppException; those that are bring their own message.
        QString message = u"Impossible de charger le compte courant."_s;
        try {
            std::rethrow_exception(compte.error());
        } catch (const AppException& e) {
            message = e.message();
        } catch (...) {
        }
        row->addWidget(kitLabel(message, t.bodyMedium.withColor(c.error), error), 1);
        auto* retry = new QPushButton(u"Réessayer"_s, error);
        retry->setObjectName(u"compteCourantReessayer"_s);
        retry->setIcon(kitIconForButton(KitIcon::refresh, 16, c.primary, c.textTertiary));
        TavikButtonStyles::small().applyTo(retry, ButtonKind::text);
        // Dropping the provider's state makes it load again, and the listener set in the
        // constructor redraws the card as the state changes.
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(clientProCompteCourantProvider(clientProId_)); });
        row->addWidget(retry);
        next = error;
    } else if (!compte.hasValue()) {
        next = kitLabel(u"Chargement du compte courant…"_s, t.bodyMedium.withColor(c.textSecondary), nullptr);
    } else {
        next = buildContent(compte.value());
    }
    swapBodyContent(frame_, content_, next);
}

QWidget* ClientProCompteCourantCard::buildContent(const CompteCourantClientPro& compte) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Held in a local for the whole method because `balanceOrNull` points into it. It stays empty,
    // and the pointer null, when there is no establishment.
    std::optional<ClientProBalanceValue> balance;
    if (restoId_) {
        balance = scope_.read(clientProBalanceProvider({*restoId_, clientProId_}));
    }
    const ClientProBalanceValue* balanceOrNull = balance ? &*balance : nullptr;
    const std::optional<double> facturee = partFactureeNonReglee(balanceOrNull);
    auto* content = new QWidget;
    content->setObjectName(u"compteCourantContent"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    column->addWidget(detailCaption(u"COMPTE COURANT"_s, content));
    column->addWidget(kitLabel(u"Total dû (TTC)"_s, t.bodyMedium.withColor(c.textSecondary), content));
    AppTextStyle big = t.displayLarge.weight(800);
    big.size = 34;
    // Unpaid invoices plus consumption not yet invoiced: 300.00 and 120.50 give 420.50. When the
    // invoiced part is unknown the total is a dash, since the consumption alone would read as the
    // whole debt.
    auto* total =
        kitLabel(facturee ? formatPriceDoubleToFrench(*facturee + compte.encoursNonFactureTtc) : u"—"_s,
                 big.withColor(c.textPrimary), content);
    total->setObjectName(u"compteCourantTotal"_s);
    column->addWidget(total);
    // 0 gives the "aucune consommation" wording, 1 gives "1 ligne en attente de facture", 3 gives
    // "3 lignes en attente de facture".
    const qint64 n = compte.nbLignesNonFacturees;
    const QString precisionLignes =
        n == 0 ? u"aucune consommation en attente"_s
               : u"%1 %2 en attente de facture"_s.arg(n).arg(n == 1 ? u"ligne"_s : u"lignes"_s);
    column->addWidget(compteLigne(u"Consommations à facturer (TTC)"_s, precisionLignes,
                                  formatPriceDoubleToFrench(compte.encoursNonFactureTtc),
                                  u"compteCourantEncours"_s, content));
    column->addWidget(compteLigne(
        u"Factures émises non réglées (TTC)"_s, precisionFacturesImpayees(balanceOrNull),
        facturee ? formatPriceDoubleToFrench(*facturee) : u"—"_s, u"compteCourantFactures"_s, content));
    // A customer without a ceiling gets no sentence at all. Whether the ceiling is exceeded comes
    // with the account and is not worked out here; both wordings measure it against the
    // consumption to invoice, not against the total above.
    if (compte.encoursMaxEur) {
        const QString plafond = formatPriceDoubleToFrench(*compte.encoursMaxEur);
        auto* sentence =
            compte.depassePlafond
                ? kitLabel(u"Plafond d’encours dépassé : "_s +
                               formatPriceDoubleToFrench(compte.encoursNonFactureTtc) +
                               u" de consommations à facturer pour un plafond de "_s + plafond + u" TTC."_s,
                           t.bodySmall.withColor(c.error), content)
                : kitLabel(u"Plafond d’encours : "_s + plafond +
                               u" TTC (calculé sur les consommations à facturer)."_s,
                           t.bodySmall.withColor(c.textSecondary), content);
        sentence->setObjectName(u"compteCourantPlafond"_s);
        column->addWidget(sentence);
    }
    return content;
}

}  // namespace tavik::clients_pro
