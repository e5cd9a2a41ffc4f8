/*
 * Fills one body slot with whatever the state of the account's invoices calls for: a notice that
 * the establishment is unknown, an error view with a retry, a skeleton, an empty state or the
 * table. The constructor settles the establishment, then subscribes to the invoices provider; each
 * value goes to show(), which picks the content and swaps it in through the shared body_ and
 * content_. buildTable() draws the heading and has buildRow() draw each invoice. The two share no
 * grid, so they must add the same cells, in the same order and with the same stretches, for the
 * columns to line up.
 */
#include "features/staff/clients_pro/widgets/client_pro_detail_factures_tab.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/avoirs/widgets/emettre_avoir_sheet.h"
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_wizard.h"
#include "features/staff/clients_pro/state/client_pro_detail_providers.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "features/staff/clients_pro/widgets/facture_b2b_actions_menu.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Sample invoice for the skeleton rows. The index goes into the id alone; the amounts agree with
// each other (1000 + 200 = 1200, all of it still due), so the cells get text of a plausible width.
FactureB2B placeholderFacture(int i) {
    FactureB2B f;
    f.id = u"placeholder-%1"_s.arg(i);
    f.numeroFacture = u"F-2026-0001"_s;
    f.statut = StatutFactureB2B::emise;
    f.dateEmission = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    f.dateEcheance = QDateTime(QDate(2026, 1, 31), QTime(0, 0), Qt::UTC);
    f.montantHt = 1000;
    f.montantTva = 200;
    f.montantTtc = 1200;
    f.montantRestant = 1200;
    return f;
}

// The formatter takes text, so the date goes through its ISO form; a UTC date keeps its "Z" there.
QString smartDate(const QDateTime& date) {
    return formatSmartDateFr(date.toString(Qt::ISODateWithMs));
}

// Takes up the room of one action at the end of a line that has none: the heading and the
// placeholder rows. The stretched columns share what the fixed widths leave, so a line with fewer
// slots would have its columns out of step with the others.
QWidget* emptySlot(QWidget* parent) {
    auto* slot = new QWidget(parent);
    slot->setFixedWidth(44);
    return slot;
}

}  // namespace

ClientProDetailFacturesTab::ClientProDetailFacturesTab(Scope scope, QString clientProId, QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    setObjectName(u"clientProDetailFacturesTab"_s);
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(0, 0, 0, 0);
    // Read once and kept. show() and the provider keys dereference restoId_ without a test, so the
    // return below has to come before the watcher and the subscription are set up.
    restoId_ = currentRestoIdOf(scope_);
    if (!restoId_) {
        auto* empty = new EmptyStateWidget(KitIcon::storefront, u"Établissement introuvable"_s,
                                           u"Impossible de charger les factures sans établissement."_s);
        empty->setObjectName(u"facturesTabSansEtablissement"_s);
        swapBodyContent(body_, content_, empty);
        return;
    }
    // The wide-only columns and buttons come and go with the width class.
    new WidthClassWatcher(this, [this](WidthClass) {
        // The tab keeps no copy of the list, so the rebuild takes the provider's present value. If
        // a refresh is under way, show() returns early and the layout stays as it is until the
        // next value.
        show(scope_.read(clientProFacturesProvider({*restoId_, clientProId_})));
    });
    // FireImmediately runs show() inside this constructor, so body_ and restoId_ must be set by
    // now.
    scope_.listen(
        clientProFacturesProvider({*restoId_, clientProId_}), this,
        [this](const AsyncValue<QList<FactureB2B>>& value) { show(value); }, FireImmediately);
}

void ClientProDetailFacturesTab::show(const AsyncValue<QList<FactureB2B>>& value) {
    // A refresh leaves the present content up, with its scroll position, instead of flashing a
    // skeleton.
    if (value.isRefreshing() && value.hasValue()) {
        return;
    }
    // Tested before the value, so a failed refresh replaces a list kept from before. While a retry
    // is loading the test fails, and the code goes on to the skeleton, or to the kept list if
    // there is one.
    if (value.hasError() && !value.isLoading()) {
        // The retry holds copies of the scope and the key, not the tab.
        auto* error = new ClientsProErrorView(
            value.error(), [scope = scope_, key = ClientProRestoKey{*restoId_, clientProId_}] {
                scope.invalidate(clientProFacturesProvider(key));
            });
        error->setObjectName(u"facturesTabError"_s);
        swapBodyContent(body_, content_, error);
        return;
    }
    // The skeleton is the real table built from three sample rows, so its columns fall where those
    // of the data will.
    if (!value.hasValue()) {
        auto* skeleton = new SkeletonView(
            buildTable({placeholderFacture(0), placeholderFacture(1), placeholderFacture(2)}, true));
        skeleton->setObjectName(u"facturesTabSkeleton"_s);
        swapBodyContent(body_, content_, skeleton);
        return;
    }
    if (value.value().isEmpty()) {
        auto* empty = new EmptyStateWidget(KitIcon::document, u"Aucune facture"_s,
                                           u"Ce client pro n'a aucune facture émise."_s);
        empty->setObjectName(u"facturesTabEmpty"_s);
        swapBodyContent(body_, content_, empty);
        return;
    }
    swapBodyContent(body_, content_, buildTable(value.value(), false));
}

QWidget* ClientProDetailFacturesTab::buildTable(const QList<FactureB2B>& factures, bool placeholder) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool mobile = isMobile(this);
    auto [scroll, column] =
        detailScrollColumn(placeholder ? u"facturesTabSkeletonScroll"_s : u"facturesTabScroll"_s);
    QWidget* inner = scroll->widget();
    QFrame* table = detailCard(inner);
    table->setObjectName(u"clientProDetailCard"_s);
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(space::s16, space::s14, space::s16, space::s8);
    rows->setSpacing(0);
    auto* title = kitLabel(u"Factures émises"_s, t.titleMedium.weight(600).withColor(c.textPrimary), table);
    title->setContentsMargins(0, 0, 0, space::s12);
    rows->addWidget(title);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, space::s8);
    header->setSpacing(space::s8);
    // The last argument is the column's share of the width left by the fixed slots. Wide screens
    // have 2+1+1+1+1+1 = 7 shares, two of them for the number; a phone has 2+1+1 = 4, so the
    // number gets about half. buildRow() repeats these figures.
    header->addWidget(detailColumnHeader(u"NUMÉRO"_s, false, table), 2);
    if (!mobile) {
        header->addWidget(detailColumnHeader(u"ÉCHÉANCE"_s, true, table), 1);
    }
    header->addWidget(detailColumnHeader(u"STATUT"_s, true, table), 1);
    if (!mobile) {
        header->addWidget(detailColumnHeader(u"HT"_s, true, table), 1);
        header->addWidget(detailColumnHeader(u"TVA"_s, true, table), 1);
    }
    header->addWidget(detailColumnHeader(u"TTC"_s, true, table), 1);
    // One slot for each action widget of a row: three on wide screens, one on a phone.
    if (!mobile) {
        header->addWidget(emptySlot(table));
        header->addWidget(emptySlot(table));
    }
    header->addWidget(emptySlot(table));
    rows->addLayout(header);
    rows->addWidget(new KitDivider(table, &AppColors::border));
    for (const FactureB2B& facture : factures) {
        rows->addWidget(buildRow(facture, placeholder, table));
        rows->addWidget(new KitDivider(table, &AppColors::border));
    }
    column->addWidget(table);
    column->addSpacing(space::pageEnd);
    // Takes the spare height, so that a short table stays at the top.
    column->addStretch(1);
    return scroll;
}

QWidget* ClientProDetailFacturesTab::buildRow(const FactureB2B& f, bool placeholder, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool mobile = isMobile(this);
    const bool avoir = f.type == TypeFactureB2B::avoir;
    auto* row = new QWidget(parent);
    row->setObjectName(u"factureB2BRow"_s);
    // The rows share one object name; this property tells them apart.
    row->setProperty("factureId", f.id);
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, space::s10, 0, space::s10);
    cells->setSpacing(space::s8);
    // Builds a cell with a main line and any number of smaller lines under it, and appends it to
    // the row at once, so the order of the calls is the order of the columns.
    auto stacked = [&](const QString& top, const QStringList& under, bool alignEnd, int stretch) {
        auto* host = new QWidget(row);
        auto* cell = new QVBoxLayout(host);
        cell->setContentsMargins(0, 0, 0, 0);
        cell->setSpacing(space::s2);
        ElidedLabel* first = detailElided(top, 2, t.bodyMedium.weight(600).withColor(c.textPrimary), host);
        if (alignEnd) {
            first->setAlignment(Qt::AlignRight);
        }
        cell->addWidget(first);
        for (const QString& line : under) {
            // Two lines between words on a phone rather than a date cut short.
            ElidedLabel* below = detailElided(line, 2, t.bodySmall.withColor(c.textSecondary), host);
            below->setBreaksWithinWords(false);
            if (alignEnd) {
                below->setAlignment(Qt::AlignRight);
            }
            cell->addWidget(below);
        }
        cells->addWidget(host, stretch);
    };
    QStringList emise;
    if (f.dateEmission) {
        emise << u"Émise le "_s + smartDate(*f.dateEmission);
    }
    stacked((avoir ? u"Avoir "_s : QString()) + f.numeroFacture, emise, false, 2);
    // On a phone the whole cell goes, and the payment date with it.
    if (!mobile) {
        QStringList payee;
        if (f.statut == StatutFactureB2B::payee && f.datePayee) {
            payee << u"Payée le "_s + smartDate(*f.datePayee);
        }
        // A missing due date still gets a cell, with a dash, or the later cells would slide one
        // column to the left.
        stacked(f.dateEcheance ? smartDate(*f.dateEcheance) : u"—"_s, payee, true, 1);
    }
    QStringList relancees;
    // One line for each reminder, so the row grows with their number.
    for (const RelanceFactureMini& r : f.relances) {
        relancees << u"Relancée le "_s + smartDate(r.dateRelance);
    }
    stacked(label(f.statut), relancees, true, 1);
    // The sign is turned for display only: a credit note stored as 1200 is shown as -1200, which
    // takes the stored amounts to be positive.
    const double sign = avoir ? -1 : 1;
    if (!mobile) {
        cells->addWidget(detailAmountCell(formatPriceDoubleToFrench(sign * f.montantHt), row), 1);
        cells->addWidget(detailAmountCell(formatPriceDoubleToFrench(sign * f.montantTva), row), 1);
    }
    cells->addWidget(detailAmountCell(formatPriceDoubleToFrench(sign * f.montantTtc), row, true), 1);
    if (placeholder) {
        // Counts down to 0 inclusive: 2, 1, 0 gives three slots on wide screens, and 0 alone gives
        // one on a phone, as in the heading.
        for (int i = mobile ? 0 : 2; i >= 0; --i) {
            cells->addWidget(emptySlot(row));
        }
        return row;
    }
    if (!mobile) {
        cells->addWidget(new EInvoiceEmitButton(scope_, f, row));
        cells->addWidget(new AvoirFactureBouton(scope_, f, row));
    }
    // The menu is told the layout because on a phone it is the row's one action widget.
    cells->addWidget(new FactureB2BActionsMenu(scope_, f, mobile, row));
    return row;
}

}  // namespace tavik::clients_pro
