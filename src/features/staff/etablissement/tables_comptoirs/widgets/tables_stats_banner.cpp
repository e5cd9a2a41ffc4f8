/*
 * Shows a restaurant's location figures as one framed block: the totals, two cards of modes and a
 * card for the tables without a QR code. The constructor builds a stack with a loading page and a
 * content page, then listens to tableStatsProvider; showState picks the page for each value and
 * hands the figures to fill, which rebuilds the block when they differ from the last ones. The
 * button of the last card opens a sheet through openMapSansQr, and when that sheet closes the same
 * provider is invalidated, which leads back to showState.
 */
#include "features/staff/etablissement/tables_comptoirs/widgets/tables_stats_banner.h"

#include "features/staff/etablissement/sheets/table_help_sheets.h"
#include "features/staff/etablissement/tables_comptoirs/state/tables_providers.h"
#include "features/staff/etablissement/tables_comptoirs/widgets/table_mode_badge.h"
#include "features/staff/etablissement/utils/async_shown.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "features/staff/etablissement/widgets/etablissement_other_area_screens.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// The statsTile property is what tablesStatsBannerRules selects on, so one style rule frames the
// cards whatever their object names.
QFrame* tablesStatsCard(const QString& name) {
    auto* card = new QFrame;
    card->setObjectName(name);
    card->setProperty("statsTile", true);
    card->setMaximumWidth(400);
    return card;
}

// The two badges may come without a parent: adding them to the card's layout makes the card their
// owner. The name also serves for the help button, so "statsPaiement" gives "statsPaiementHelp".
QWidget* tablesModesCard(const QString& name, const QString& title, std::function<void(QWidget*)> onHelp,
                         QFrame* first, QFrame* second) {
    QFrame* card = tablesStatsCard(name);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    column->setSpacing(space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s4);
    head->addWidget(etablissementCaption(title, card));
    auto* help = new IconButton(KitIcon::infoCircle, u"En savoir plus"_s, card, 24, 14);
    help->setObjectName(name + u"Help"_s);
    // The handler keeps its own copy of onHelp, since the parameter is gone by the time of a
    // click, and passes it the button. With the button as context object, the connection ends when
    // the button does.
    QObject::connect(help, &QToolButton::clicked, help, [help, onHelp] { onHelp(help); });
    head->addWidget(help);
    head->addStretch();
    column->addLayout(head);
    column->addWidget(first);
    column->addWidget(second);
    return card;
}

}  // namespace

// The border colour, %2, serves both rules. The selectors rely on the object name set in fill and
// on the property set in tablesStatsCard: a change on one side alone leaves the frames unstyled.
QString tablesStatsBannerRules(const AppColors& c) {
    return u"#tablesStatsCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }\n"
           u"QFrame[statsTile=\"true\"] { background: %3; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s
               .arg(sheetColor(c.backgroundRaised), sheetColor(c.border), sheetColor(c.surface));
}

TablesStatsBanner::TablesStatsBanner(Scope scope, QString restoId, QWidget* parent)
    : QWidget(parent), scope_(scope), restoId_(std::move(restoId)) {
    setObjectName(u"tablesStatsBanner"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(50, 4.0, loading_);
    spinner->setColor(colors(this).primary);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    content_ = new QWidget(stack_);
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    stack_->setContent(content_);
    column->addWidget(stack_);
    // Listening comes last because FireImmediately delivers the current value at once, and
    // showState and fill need stack_, content_ and contentLayout_ to exist by then.
    scope_.listen(
        tableStatsProvider(restoId_), this, [this](const AsyncValue<TableStats>& value) { showState(value); },
        FireImmediately);
}

void TablesStatsBanner::showState(const AsyncValue<TableStats>& value) {
    switch (asyncShown(value)) {
        case AsyncShown::loading:
            stack_->showLoading();
            // A fixed height sets the minimum and the maximum together. Both are released after
            // the switch, otherwise the content would stay squeezed into 70 pixels.
            stack_->setFixedHeight(70);
            return;
        case AsyncShown::keep:
            // Neither the page nor its height changes, so a refetch does not make the banner
            // flicker.
            return;
        case AsyncShown::error:
            // A failure goes through fill like real figures, so shown_ holds the zeros and the
            // next answer with other figures replaces them.
            fill(TableStats{});
            break;
        case AsyncShown::data:
            fill(value.value());
            break;
    }
    stack_->setMinimumHeight(0);
    stack_->setMaximumHeight(QWIDGETSIZE_MAX);
    stack_->showContent();
}

void TablesStatsBanner::fill(const TableStats& stats) {
    // shown_ starts empty, and an empty optional equals no value, so the first figures are built
    // even when they are all 0. After that, equal figures leave the existing widgets in place.
    if (shown_ == stats) {
        return;
    }
    shown_ = stats;
    // takeAt hands the layout item over to the caller, hence the delete below. The widget is not
    // part of the item and needs its own deletion, left to the event loop so that a rebuild never
    // destroys a button still handling its click.
    while (QLayoutItem* item = contentLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* frame = new QFrame(content_);
    frame->setObjectName(u"tablesStatsCard"_s);
    auto* flow = new FlowLayout(frame, 50, 12);
    flow->setContentsMargins(space::s16, space::s16, space::s16, space::s16);

    auto* totals = new QWidget(frame);
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(0, 0, 0, 0);
    totalsColumn->setSpacing(space::s2);
    totalsColumn->addWidget(etablissementLabel(QString::number(stats.totalEmplacements) + u" emplacements"_s,
                                               t.headlineSmall.weight(700).withColor(c.textPrimary), totals,
                                               u"statsTotal"_s));
    // French keeps the singular for 0 and 1, so the plural starts at 2: 5 tables and 1 counter
    // read "5 tables + 1 comptoir".
    totalsColumn->addWidget(etablissementLabel(
        QString::number(stats.nbTables) + u" tables + "_s + QString::number(stats.nbComptoirs) +
            (stats.nbComptoirs >= 2 ? u" comptoirs"_s : u" comptoir"_s),
        t.bodyMedium.withColor(c.textSecondary), totals, u"statsKinds"_s));
    totalsColumn->addWidget(etablissementLabel(QString::number(stats.totalPlaces) + u" places assises"_s,
                                               t.bodyMedium.withColor(c.textSecondary), totals,
                                               u"statsPlaces"_s));
    flow->addWidget(totals);

    const auto atEnd = *paymentModeLook(PaymentMode::payAtEnd, this);
    const auto before = *paymentModeLook(PaymentMode::payBeforeOrder, this);
    // Each badge carries the mode's label followed by its count: 3 tables paying at the end add "
    // • x3" to the label.
    flow->addWidget(tablesModesCard(
        u"statsPaiement"_s, u"MODES DE PAIEMENT"_s,
        [](QWidget* from) { showInfoModesPaiementTablesHelp(from); },
        newTableModeBadge(atEnd, 16, atEnd.label + u" • x"_s + QString::number(stats.nbPayAtEnd)),
        newTableModeBadge(before, 15, before.label + u" • x"_s + QString::number(stats.nbPayBeforeOrder))));
    const auto table = serviceModeLook(true, this);
    const auto self = serviceModeLook(false, this);
    flow->addWidget(tablesModesCard(
        u"statsService"_s, u"MODES DE SERVICE"_s, [](QWidget* from) { showInfoModesServiceTablesHelp(from); },
        newTableModeBadge(table, 17, table.label + u" • x"_s + QString::number(stats.nbWithTableServiceTrue)),
        newTableModeBadge(self, 15,
                          self.label + u" • x"_s + QString::number(stats.nbWithTableServiceFalse))));

    QFrame* sansQr = tablesStatsCard(u"statsSansQr"_s);
    auto* sansQrColumn = new QVBoxLayout(sansQr);
    sansQrColumn->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    sansQrColumn->addWidget(etablissementCaption(u"TABLES SANS QR CODE"_s, sansQr));
    auto* count = new QLabel(QString::number(stats.nbWithoutQr), sansQr);
    count->setObjectName(u"statsSansQrCount"_s);
    // font() gives a read-only reference, so a copy is changed and then set back on the label.
    QFont big = count->font();
    big.setPixelSize(38);
    big.setBold(true);
    count->setFont(big);
    sansQrColumn->addWidget(count);
    auto* lier = new QPushButton(u"Liez rapidement"_s, sansQr);
    lier->setObjectName(u"statsLiezRapidement"_s);
    lier->setIcon(kitIconForButton(KitIcon::qrCode, 18, colors(this).primary, colors(this).textTertiary));
    TavikButtonStyles::standard().applyTo(lier, ButtonKind::outlined);
    connect(lier, &QPushButton::clicked, this, [this] { openMapSansQr(); });
    sansQrColumn->addWidget(lier, 0, Qt::AlignLeft);
    flow->addWidget(sansQr);

    contentLayout_->addWidget(frame);
}

void TablesStatsBanner::openMapSansQr() {
    // The sheet is awaited, so the figures are asked again only once it has closed, when tables
    // may have been given a code.
    launch(this, [this]() -> QCoro::Task<> {
        // The banner can be destroyed while the sheet is open. The QPointer then turns null, and
        // the scope and the restaurant id are copied beforehand so that nothing is read from the
        // banner after the wait.
        QPointer<TablesStatsBanner> alive(this);
        const Scope scope = scope_;
        const QString restoId = restoId_;
        auto showing = openTableUnassignMapSheet(this, scope);
        co_await showing;
        if (alive) {
            scope.invalidate(tableStatsProvider(restoId));
        }
    });
}

}  // namespace tavik::etablissement
