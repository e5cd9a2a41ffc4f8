/*
 * Shows a restaurant's recent orders in a modal and gives the tapped one back to the code awaiting
 * the sheet. The sheet holds no orders itself: its buttons call the notifier of
 * pastOrdersPickerProvider(restoId_) or invalidate it, the provider notifies the listener, and
 * showState redraws chips, cards and "Charger plus" from the state it reads there. The widgets
 * must all exist before the constructor starts listening, because the listener fires at once. The
 * free functions turn an order into its title, amount and badge, whose colours depend on the
 * "open" property matching the style rules.
 */
#include "features/staff/pos/sheets/past_orders_sheet.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/pos/state/past_orders_picker_notifier.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/order_pick_card.h"
#include "shared/widgets/part_rebuild.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavik::pos {
namespace {

// `code` is both what a chip passes to setFilter and what showState compares with statutCmd, so it
// has to be spelled exactly as the state spells it.
struct PastOrdersFilter {
    const char* label;
    const char* code;
};

// The chips stand in this order. The labels hold accents and are read as UTF-8; the codes are
// plain ASCII, so fromLatin1 is enough for them.
constexpr PastOrdersFilter kPastOrdersFilters[] = {
    {"Toutes", "TOUTES"}, {"Ouvertes", "OUVERTE"}, {"Fermées", "FERMEE"}};

// Any status other than ouverte reads "Fermée". The "open" property makes the same two-way split,
// so the badge's text and colour agree; change both together.
QString pastOrderStatusText(const PastOrder& order) {
    return order.statutCommande == CommandeStatut::ouverte ? QStringLiteral("Ouverte")
                                                           : QStringLiteral("Fermée");
}

// A card of the list: a tap anywhere on it closes the sheet with its order.
QWidget* pastOrderPickCard(const PastOrder& order, QWidget* sheet, QWidget* parent) {
    // toUTC makes the ISO string end in "Z", so it names one instant whatever time zone dateHeure
    // is expressed in.
    auto* card = new OrderPickCard(
        QStringLiteral("pastOrderCard"),
        {pastOrderTitle(order), formatFRDateHourMin(order.dateHeure.toUTC().toString(Qt::ISODateWithMs)),
         pastOrderAmount(order)},
        order, sheet, parent);
    QLabel* badge = card->badge();
    badge->setObjectName(QStringLiteral("pastOrderBadge"));
    // The list's cards are made again with each page of orders: the sheet's rules colour them.
    badge->setText(pastOrderStatusText(order));
    // Set while the card is being built: Qt does not match a [open="true"] rule again by itself
    // when the property changes on a widget already styled.
    badge->setProperty("open", order.statutCommande == CommandeStatut::ouverte);
    return card;
}

}  // namespace

// A missing table number is written as 0: counter order 57 without one gives "Commande #57 •
// Comptoir 0".
QString pastOrderTitle(const PastOrder& order) {
    return QStringLiteral("Commande #") + QString::number(order.numeroCommande) + QStringLiteral(" • ") +
           (order.isComptoir ? QStringLiteral("Comptoir ") : QStringLiteral("Table ")) +
           QString::number(order.numTable.value_or(0));
}

// The first rule gives every badge its shape and the muted colours of a closed order; the second,
// more specific, replaces only background and text colour when "open" is true. The selector goes
// in both, so "QLabel#pastOrderBadge" also yields QLabel#pastOrderBadge[open="true"].
QString pastOrderStatusRules(const QString& selector, const AppColors& c) {
    return QStringLiteral(
               "%1 { background: %2; color: %3; border-radius: " TAVIK_SHEET_RADIUS(field) "; padding: 2px 8px; font-size: 11px;"
               " font-weight: 700; }\n"
               "%1[open=\"true\"] { background: %4; color: %5; }\n")
        .arg(selector, sheetColor(c.surfaceMuted), sheetColor(c.textSecondary), sheetColor(c.accentSoft),
             sheetColor(c.accentStrong));
}

// For a badge outside the list, which may be shown again with another order. The property is set
// before the style sheet because setting the sheet is what matches the rules against the
// property's new value.
void showPastOrderStatus(QLabel* badge, const PastOrder& order) {
    badge->setText(pastOrderStatusText(order));
    badge->setProperty("open", order.statutCommande == CommandeStatut::ouverte);
    badge->setStyleSheet(pastOrderStatusRules(QStringLiteral("QLabel"), colors(badge)));
}

// isfinite keeps NaN and infinity out of the price format: they read "- €", as do 0 and negative
// totals.
QString pastOrderAmount(const PastOrder& order) {
    if (std::isfinite(order.total) && order.total > 0) {
        return formatPriceFr(order.total) + QStringLiteral(" €");
    }
    return QStringLiteral("- €");
}

PastOrdersSheet::PastOrdersSheet(Scope scope, QString restoId, QWidget* parent)
    : OrderPickSheetFrame({.title = QStringLiteral("Commandes récentes"),
                           .closeName = QStringLiteral("pastOrdersClose"),
                           .spinnerDiameter = 28,
                           .spinnerStroke = 3.0},
                          parent),
      scope_(scope),
      restoId_(std::move(restoId)) {
    setObjectName(QStringLiteral("pastOrdersSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const AppColors& c = colors(this);
    // The sheet's one sheet: its cards' badges.
    setStyleSheet(pastOrderStatusRules(QStringLiteral("QLabel#pastOrderBadge"), c));
    errorText()->setText(QStringLiteral("Impossible de charger les commandes"));
    // The button is made a child of the frame's error page, found through its text, so it shows
    // and hides with that page.
    QWidget* error = errorText()->parentWidget();
    auto* retry = new QPushButton(QStringLiteral("Réessayer"), error);
    retry->setObjectName(QStringLiteral("pastOrdersRetry"));
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.white, c.textTertiary));
    TavikButtonStyles::sheetConfirm(error).applyTo(retry, ButtonKind::filled);
    // Invalidating drops the failed result so that the orders are asked for again; showState then
    // follows the provider from loading to content or back to the error.
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(pastOrdersPickerProvider(restoId_)); });
    addErrorAction(retry);

    QWidget* content = contentPage();
    QVBoxLayout* page = contentColumn();
    auto* chips = new QHBoxLayout;
    chips->addStretch();
    for (const PastOrdersFilter& filter : kPastOrdersFilters) {
        auto* chip = new KitButton(QString::fromUtf8(filter.label), content);
        chip->setObjectName(QStringLiteral("pastOrdersFilter"));
        chip->setProperty("code", QString::fromLatin1(filter.code));
        TavikButtonStyles::segment(this).applyTo(chip, ButtonKind::outlined);
        // The code is captured as its own string, and the chip only changes the notifier's filter.
        // Its selected look comes back through showState, so the chips cannot disagree with the
        // list.
        connect(chip, &QPushButton::clicked, this, [this, code = QString::fromLatin1(filter.code)] {
            scope_.notifier(pastOrdersPickerProvider(restoId_)).setFilter(code);
        });
        chips->addWidget(chip);
        filters_ << chip;
    }
    chips->addStretch();
    page->addLayout(chips);
    auto* scroll = verticalScrollArea(content);
    auto* list = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, space::s4, 0, space::s4);
    listColumn->setSpacing(space::s8);
    // The cards have a layout of their own inside the column, so refilling it leaves "Charger
    // plus" and the stretch below untouched.
    cards_ = new QVBoxLayout;
    cards_->setSpacing(space::s8);
    listColumn->addLayout(cards_);
    auto* more = new KitButton(QStringLiteral("Charger plus"), list);
    // Kept as a QPushButton but built as a KitButton; the static_cast in showState relies on that.
    loadMore_ = more;
    loadMore_->setObjectName(QStringLiteral("pastOrdersLoadMore"));
    loadMore_->setIcon(kitIconForButton(KitIcon::download, 18, c.textPrimary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(loadMore_, ButtonKind::outlined);
    connect(loadMore_, &QPushButton::clicked, this, [this] { loadMore(); });
    listColumn->addWidget(loadMore_, 0, Qt::AlignHCenter);
    listColumn->addStretch();
    scroll->setWidget(list);
    page->addWidget(scroll, 1);

    // Last step of the constructor: FireImmediately runs showState now, and it uses filters_,
    // cards_ and loadMore_.
    scope_.listen(
        pastOrdersPickerProvider(restoId_), this,
        [this](const AsyncValue<PastOrdersPickerState>&) { showState(); }, FireImmediately);
}

// Redraws the whole sheet from the provider's current value. It can run any number of times, and
// is the one place that picks between the loading, error and content pages.
void PastOrdersSheet::showState() {
    const AsyncValue<PastOrdersPickerState> value = scope_.read(pastOrdersPickerProvider(restoId_));
    if (!value.hasValue()) {
        // An error is shown only once nothing is loading, so a retry under way shows the spinner
        // rather than the old error. When a value is held, this block is skipped and the orders
        // stay on screen even during a reload.
        if (value.hasError() && !value.isLoading()) {
            showError();
        } else {
            showLoading();
        }
        return;
    }
    const PastOrdersPickerState& state = value.value();
    for (KitButton* chip : std::as_const(filters_)) {
        // Only a chip whose choice changed is matched again.
        const bool chosen = chip->property("code").toString() == state.statutCmd;
        chip->setSelected(chosen);
        setAccessibleOneOfASet(chip, chosen);
    }
    QWidget* list = loadMore_->parentWidget();
    const QList<PastOrder> visible = state.visibleCommandes();
    // One key per card, made of the order's id and all that the card displays. A new field on the
    // card must be added here too, or a change in it alone would not be seen as a change of the
    // list.
    QStringList shown;
    for (const PastOrder& order : visible) {
        shown << order.id + u'|' + pastOrderTitle(order) + u'|' +
                     order.dateHeure.toString(Qt::ISODateWithMs) + u'|' + pastOrderAmount(order) + u'|' +
                     pastOrderStatusText(order);
    }
    // A page of orders loaded further on, or the same answer again, keeps the keyboard on the card
    // it was on; the cards stand between the filters and "Charger plus" in the Tab order too.
    PartRebuild::refill(cards_, shown, [this, list, &visible] {
        if (visible.isEmpty()) {
            cards_->addWidget(new EmptyStateWidget(KitIcon::inbox, QStringLiteral("Aucune commande passée"),
                                                   std::nullopt, list));
        }
        for (const PastOrder& order : visible) {
            cards_->addWidget(pastOrderPickCard(order, this, list));
        }
    });
    // Follows ordersHasMore, not the filtered list: with "Ouvertes" chosen and no open order among
    // those loaded, the empty state stands above a "Charger plus" that may still bring some.
    loadMore_->setVisible(state.ordersHasMore);
    static_cast<KitButton*>(loadMore_)->setBusy(state.isLoadingMore);
    showContent();
}

void PastOrdersSheet::loadMore() {
    // The coroutine works on copies of the scope and the id and never uses the sheet's members, so
    // nothing after the co_await depends on the sheet still being there.
    launch(this, [scope = scope_, restoId = restoId_]() -> QCoro::Task<> {
        try {
            co_await scope.notifier(pastOrdersPickerProvider(restoId)).loadMore();
        } catch (const std::exception&) {
            // The list and the button stay as they were (the holder cleared its loading flag).
            ErrorReporter::log(QStringLiteral("PastOrdersSheet: loadMore failed"), log_names::kPos,
                               std::current_exception());
        }
    });
}

// The result is optional: callers must handle an empty one, where no order was picked.
QCoro::Task<std::optional<PastOrder>> showPastOrdersPicker(QWidget* context, Scope scope, QString restoId) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    co_return co_await showTavikModal<PastOrder>(context, std::make_unique<PastOrdersSheet>(scope, restoId),
                                                 options);
}

}  // namespace tavik::pos
