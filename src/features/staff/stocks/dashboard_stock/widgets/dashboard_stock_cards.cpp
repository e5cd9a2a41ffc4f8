/*
 * Builds the widgets shown on the stock dashboard: the key-figure cards, the list of last
 * movements and the weekly flow chart. The functions take data that is already loaded, build a
 * widget tree from it and keep no state, so a change of data or width shows after a new build. The
 * key-figure functions fill a layout from kpiBase and pass it to buildKpiCard; the two sections
 * compose their own content. Both paths end in dashboardGlass, which fixes the height. Taps go
 * through goTo, which reads the router from the scope when the click happens.
 */
#include "features/staff/stocks/dashboard_stock/widgets/dashboard_stock_cards.h"

#include "core/utils/date_format.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/stocks/dashboard_stock/utils/flux_chart_data.h"
#include "features/staff/stocks/widgets/movement_type_look.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/kit_badge.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/charts/tavik_bar_chart.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// Without a router the tap does nothing. With replace the new location takes the place of the
// current one; otherwise it is pushed on top, so going back returns to the dashboard.
void goTo(Scope scope, const QString& location, bool replace) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (!router) {
        return;
    }
    if (replace) {
        launch(router.get(), router->router().replace(location));
    } else {
        // The result of the push is awaited and dropped, so launch gets a plain Task<> whatever
        // push gives back.
        launch(router.get(), [router, location]() -> QCoro::Task<> {
            auto pushing = router->router().push(location);
            co_await pushing;
        });
    }
}

// A rounded tile of a colour holding an icon.
class IconTile : public QWidget {
  public:
    IconTile(KitIcon icon, const QColor& background, const QColor& color, int size, QWidget* parent)
        : QWidget(parent), icon_(icon), background_(background), color_(color) {
        // The fixed square lets paintEvent derive the icon's size and position from the width
        // alone.
        setFixedSize(size, size);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        addRounded(tile, QRectF(rect()), radius::card);
        painter.fillPath(tile, background_);
        // The icon takes half the tile and is centred: a tile of 44 gives an icon of 22, drawn 11
        // from the left and 11 from the top.
        const int s = width() / 2;
        painter.drawPixmap((width() - s) / 2, (height() - s) / 2, kitIconPixmap(icon_, s, color_));
    }

  private:
    KitIcon icon_;
    QColor background_;
    QColor color_;
};

// The name becomes the object name, by which the button can be found in the widget tree.
QPushButton* chevronButton(const QString& text, const QColor& color, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // A right-to-left direction puts the icon after the text, so the chevron ends the line.
    button->setLayoutDirection(Qt::RightToLeft);
    button->setIcon(kitIconForButton(KitIcon::chevronRight, 16, color, color));
    TavikButtonStyles::standard().applyTo(button, ButtonKind::text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Takes content built without a parent and wraps it in the card. The height includes the padding
// of 18 above and below: 188 leaves at most 152 for the content, 520 at most 484. Content that
// grows does not make the card taller.
GlassCard* dashboardGlass(QWidget* child, int height) {
    auto* card = new GlassCard(child, {.radius = 20, .padding = QMargins(20, 18, 20, 18)});
    card->setFixedHeight(height);
    return card;
}

}  // namespace

QWidget* buildKpiCard(const KpiCardLayout& layout, QWidget* parent) {
    // Has no parent until dashboardGlass wraps it at the end; the labels below are created as its
    // children.
    auto* content = new QWidget;
    const AppTextStyles& t = textStyles(content);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s12);
    auto* left = new QVBoxLayout;
    left->setSpacing(space::s6);
    // An unset line count falls back to one line here, and to two for the label below.
    auto* tag = new ElidedLabel(layout.tag, layout.tagMaxLines.value_or(1), content);
    tag->setObjectName(u"kpiTag"_s);
    tag->setTextStyle(t.labelSmall.weight(700).withColor(layout.tagColor));
    // The tag: its text on a rounded tint.
    auto* tagBox = new KitBadgeFrame({.fill = layout.tagBackground, .radius = radius::field}, content);
    auto* tagRow = new QHBoxLayout(tagBox);
    tagRow->setContentsMargins(space::s8, space::s2, space::s8, space::s2);
    // Adding the tag to this layout moves it from content into tagBox, so the tint is painted
    // behind it.
    tagRow->addWidget(tag);
    // Left alignment keeps the tint as wide as its text; without it the box would stretch across
    // the column.
    left->addWidget(tagBox, 0, Qt::AlignLeft);
    auto* label = new ElidedLabel(layout.label, layout.labelMaxLines.value_or(2), content);
    label->setObjectName(u"kpiLabel"_s);
    label->setTextStyle(t.bodyMedium.weight(600).withColor(colors(content).textSecondary));
    left->addWidget(label);
    auto* value = new QLabel(layout.value, content);
    value->setObjectName(u"kpiValue"_s);
    AppTextStyle big = t.headlineMedium.weight(700).withColor(colors(content).textPrimary);
    big.applyTo(value);
    left->addWidget(value);
    // An unset subtitle adds no row at all, while a set but empty one would still take up a line.
    if (layout.subtitle) {
        auto* subtitle = new QLabel(*layout.subtitle, content);
        subtitle->setObjectName(u"kpiSubtitle"_s);
        subtitle->setWordWrap(true);
        t.bodySmall.weight(600).withColor(layout.subtitleColor).applyTo(subtitle);
        left->addWidget(subtitle);
    }
    // Takes the spare height, so the texts stay packed at the top whether or not there is a
    // subtitle.
    left->addStretch(1);
    // The stretch gives the texts the width that the icon and action column leaves.
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    // The icon is drawn in the action's colour, so the tile and the button below it match.
    right->addWidget(new IconTile(layout.icon, layout.iconBackground, layout.actionColor, 44, content), 0,
                     Qt::AlignRight);
    // Pushes the action to the bottom of the card while the icon stays at the top.
    right->addStretch(1);
    auto* action = chevronButton(layout.actionLabel, layout.actionColor, u"kpiDetails"_s, content);
    // Copied because layout is a reference, often to a caller's local variable that is gone by the
    // time of a click.
    const std::function<void()> onAction = layout.onAction;
    // The button is also the context object, so the connection ends with it. The test matters
    // because calling an empty std::function throws.
    QObject::connect(action, &QPushButton::clicked, action, [onAction] {
        if (onAction) {
            onAction();
        }
    });
    right->addWidget(action, 0, Qt::AlignRight);
    row->addLayout(right);
    auto* card = dashboardGlass(content, 188);
    // The parent is set last; with null the card stays without one until the caller places it.
    card->setParent(parent);
    return card;
}

namespace {

// Fills in the colours the key-figure cards share. Tag, label, value and icon are left to the
// caller, and the icon has no default value, so it must be set before buildKpiCard reads it. The
// card functions have no widget yet at that point and pass null as the context.
KpiCardLayout kpiBase(const QWidget* context) {
    const AppColors& c = colors(context);
    KpiCardLayout l;
    l.tagBackground = c.primaryTint;
    l.tagColor = c.primary;
    l.subtitleColor = c.primary;
    l.iconBackground = c.primaryTint;
    l.actionColor = c.primary;
    return l;
}

}  // namespace

// The figure is the length of the list as passed. Nothing is filtered here, so the caller must
// hand over just the articles that the label describes.
QWidget* catalogueKpiCard(Scope scope, const QList<InventoryItem>& items) {
    KpiCardLayout l = kpiBase(nullptr);
    l.tag = u"CATALOGUE"_s;
    l.label = u"Articles actifs"_s;
    l.value = QString::number(items.size());
    l.icon = KitIcon::shelves;
    // The scope is captured by value since the callback outlives this call.
    l.onAction = [scope] { goTo(scope, RouteNames::staffStocksArticlesInventaire, true); };
    QWidget* card = buildKpiCard(l);
    card->setObjectName(u"catalogueKpiCard"_s);
    return card;
}

// Counts the orders as passed, so the choice of which ones are in progress belongs to the caller.
QWidget* approKpiCard(Scope scope, const QList<achats::BonCommande>& orders) {
    KpiCardLayout l = kpiBase(nullptr);
    l.tag = u"APPROVISIONNEMENT"_s;
    l.tagMaxLines = 1;  // a chip: its label elides rather than wrap
    l.label = u"Bons de commande en cours"_s;
    l.labelMaxLines = 2;
    l.value = QString::number(orders.size());
    l.icon = KitIcon::localShipping;
    l.onAction = [scope] { goTo(scope, RouteNames::staffAchatsBonsCommande, true); };
    QWidget* card = buildKpiCard(l);
    card->setObjectName(u"approKpiCard"_s);
    return card;
}

// Amounts of 120.5, an unreadable text and 30 add up to 150.5; an empty list gives 0.
double totalFacturesTtc(const QList<achats::Facture>& factures) {
    double total = 0;
    for (const achats::Facture& f : factures) {
        total += parseTypedDecimal(f.montantTtc).value_or(0.0);
    }
    return total;
}

// The formatted price already carries its euro sign, so just the words are added.
QString aReglerText(double total) {
    return formatPriceDoubleToFrench(total) + u" à régler"_s;
}

// The count and the total come from the same list. An invoice whose amount can't be read still
// counts in the figure but adds nothing to the total: three invoices with one unreadable show "3"
// above the sum of the other two.
QWidget* comptaKpiCard(Scope scope, const QList<achats::Facture>& unpaid) {
    KpiCardLayout l = kpiBase(nullptr);
    l.tag = u"COMPTABILITÉ"_s;
    l.label = u"Factures impayées"_s;
    l.value = QString::number(unpaid.size());
    l.subtitle = aReglerText(totalFacturesTtc(unpaid));
    l.icon = KitIcon::receipt;
    l.onAction = [scope] { goTo(scope, RouteNames::staffAchatsFacturesAchats, true); };
    QWidget* card = buildKpiCard(l);
    card->setObjectName(u"comptaKpiCard"_s);
    return card;
}

// One look, derived from the movement's type, supplies the icon tile, the type text and its accent
// colour, so the three agree.
QWidget* movementTile(const StockMovement& movement, int windowWidth, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(u"movementTile"_s);
    const AppColors& c = colors(tile);
    const AppTextStyles& t = textStyles(tile);
    // Measured on the window, not on the tile. Below 811 the icon and the time are left out, which
    // leaves more room for the name.
    const bool wide = windowWidth >= 811;
    const MovementTypeLook look = movementTypeLook(movement.type, tile);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    auto* hairline = new QWidget(tile);
    hairline->setFixedHeight(1);
    // A plain child widget paints its palette's Window colour just when auto fill is on, so the
    // line needs both this and the palette below.
    hairline->setAutoFillBackground(true);
    QPalette p = hairline->palette();
    p.setColor(QPalette::Window, c.divider);
    hairline->setPalette(p);
    // The line sits above the row, so it also parts the first tile from the section's head.
    column->addWidget(hairline);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s10);
    if (wide) {
        row->addWidget(movementTypeTile(look, 36, tile));
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    // A missing name leaves an empty label in place, so the type stays on the second line.
    auto* name = new ElidedLabel(movement.inventoryItemLibelle.value_or(QString()), 1, tile);
    name->setObjectName(u"movementTileName"_s);
    name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    texts->addWidget(name);
    const QString typeText = movementTypeText(look, movement.motif, movement.motifDetail);
    auto* type = new ElidedLabel(typeText, 1, tile);
    type->setObjectName(u"movementTileType"_s);
    type->setTextStyle(t.bodySmall.weight(600).withColor(look.accent));
    texts->addWidget(type);
    // The stretch hands the spare width to the texts; the quantity and the time keep to their own
    // size.
    row->addLayout(texts, 1);
    auto* ends = new QVBoxLayout;
    ends->setSpacing(space::s2);
    // The unit follows the number with nothing added between them; a missing unit leaves the
    // number alone.
    auto* quantity =
        new QLabel(formatNombreFr(movement.quantite) + movement.inventoryItemUnite.value_or(QString()), tile);
    quantity->setObjectName(u"movementTileQuantity"_s);
    quantity->setAlignment(Qt::AlignRight);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(quantity);
    ends->addWidget(quantity);
    if (wide) {
        // The formatter takes text, hence the trip through ISO format. The relative date is worked
        // out once, at build time, and does not move on while the tile stays on screen.
        auto* when = new QLabel(formatRelativeDateFr(movement.createdAt.toString(Qt::ISODateWithMs)), tile);
        when->setObjectName(u"movementTileWhen"_s);
        when->setAlignment(Qt::AlignRight);
        t.bodySmall.withColor(c.textSecondary).applyTo(when);
        ends->addWidget(when);
    }
    row->addLayout(ends);
    column->addLayout(row);
    return tile;
}

// Shows the movements in the order given and without a limit, in a card of fixed height, so the
// caller decides how many there are. An empty list leaves the head above blank space.
QWidget* derniersMouvementsSection(Scope scope, const QList<StockMovement>& movements, int windowWidth) {
    auto* content = new QWidget;
    const AppColors& c = colors(content);
    const AppTextStyles& t = textStyles(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    // Title and subtitle wrap beside "Tout voir" at a phone's width.
    titles->addWidget(
        kitLabel(u"Derniers mouvements"_s, t.titleMedium.weight(700).withColor(c.textPrimary), content));
    titles->addWidget(
        kitLabel(u"Les derniers mouvements stock"_s, t.bodySmall.withColor(c.textSecondary), content));
    head->addLayout(titles, 1);
    auto* all = chevronButton(u"Tout voir"_s, c.primary, u"derniersMouvementsToutVoir"_s, content);
    // Pushed rather than replaced, unlike the key-figure cards, so going back leads to the
    // dashboard again.
    QObject::connect(all, &QPushButton::clicked, all,
                     [scope] { goTo(scope, RouteNames::staffStocksMouvements, false); });
    // Keeps the button level with the title when the texts beside it wrap onto more lines.
    head->addWidget(all, 0, Qt::AlignTop);
    column->addLayout(head);
    for (const StockMovement& m : movements) {
        column->addWidget(movementTile(m, windowWidth, content));
    }
    // Keeps a short list packed under the head instead of spread over the card's height.
    column->addStretch(1);
    auto* card = dashboardGlass(content, 520);
    card->setObjectName(u"derniersMouvementsSection"_s);
    return card;
}

namespace {

// The colour is for the value; the caption keeps the secondary text colour. The name also yields
// the value label's name: "fluxEntrees" gives "fluxEntreesValue". The badge has no parent until
// the caller adds it to a layout.
QWidget* fluxBadge(const QString& caption, const QString& value, const QColor& color,
                   const QColor& background, const QString& name) {
    auto* badge = new QWidget;
    badge->setObjectName(name);
    badge->setAutoFillBackground(true);
    QPalette p = badge->palette();
    p.setColor(QPalette::Window, background);
    badge->setPalette(p);
    auto* column = new QVBoxLayout(badge);
    column->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
    column->setSpacing(space::s2);
    auto* captionLabel = new QLabel(caption, badge);
    textStyles(badge).labelMedium.withColor(colors(badge).textSecondary).applyTo(captionLabel);
    column->addWidget(captionLabel);
    auto* valueLabel = new QLabel(value, badge);
    valueLabel->setObjectName(name + u"Value"_s);
    textStyles(badge).titleLarge.weight(700).withColor(color).applyTo(valueLabel);
    column->addWidget(valueLabel);
    return badge;
}

}  // namespace

// Red 10, green 171 and blue 205 at half opacity give "#0AABCD".
QString colorToHex(const QColor& color) {
    return color.name(QColor::HexRgb).toUpper();
}

// Badges and bars are fed from the same chart data and use the same two theme colours. There is
// nothing to tap, so no scope is needed.
QWidget* fluxChartSection(const StockWeeklyConsumption& chart) {
    auto* content = new QWidget;
    const AppColors& c = colors(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    auto* title = new ElidedLabel(u"Flux stock 7 jours glissants"_s, 1, content);
    title->setTextStyle(textStyles(content).titleMedium.weight(700).withColor(c.textPrimary));
    column->addWidget(title);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(space::s10);
    // The flag picks the series to add up: false for the entries, true for the exits.
    badges->addWidget(fluxBadge(u"Entrées"_s, sumSeries(chart, false) + u" €"_s, c.primary, c.primaryTint,
                                u"fluxEntrees"_s));
    badges->addWidget(fluxBadge(u"Sorties"_s, sumSeries(chart, true) + u" €"_s, c.textSecondary,
                                c.neutralFill, u"fluxSorties"_s));
    badges->addStretch(1);
    column->addLayout(badges);
    // The chart data takes its colours as text, so they go through colorToHex and lose any
    // opacity.
    auto* bars = new TavikBarChart(fluxChartData(chart, colorToHex(c.primary), colorToHex(c.textSecondary)),
                                   {.stacked = false, .showLegend = true, .valueSuffix = u"€"_s});
    bars->setObjectName(u"fluxChart"_s);
    // The fixed height leaves 170 of the card's 520 for the title, the badges, the spacing and the
    // padding.
    bars->setFixedHeight(350);
    column->addWidget(bars);
    column->addStretch(1);
    auto* card = dashboardGlass(content, 520);
    card->setObjectName(u"fluxChartSection"_s);
    return card;
}

}  // namespace tavik::stocks
