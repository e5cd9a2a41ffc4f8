/*
 * Shows the platform's health as one replaceable block under a fixed header and section title. The
 * constructor builds the frame and then listens to the health provider; each state it receives
 * goes through show, which picks a loading, error or health block, and setBlock swaps it in. The
 * health block is rebuilt from scratch out of figure cards, one row per cron and a footer, so
 * nothing in it is updated in place.
 */
#include "features/admin/pages/admin_dashboard_page.h"

#include "features/admin/state/admin_providers.h"
#include "features/admin/utils/admin_formats.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_section_title.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// The same width for each figure card, so the cards line up when the flow layout wraps them onto
// several lines.
constexpr int kFigureCardWidth = 220;

// What one card shows. Without a value colour the primary text colour is used, and without a
// second line the card simply ends after the value.
struct HealthFigure {
    QString name;  // object name of the card
    KitIcon icon;
    QString label;
    QString value;
    std::optional<QColor> valueColor{};
    std::optional<QString> secondLine{};
};

// Builds one card, parented but not placed; the caller adds it to a layout. The theme colours are
// read from the parent, so the parent must already exist.
QWidget* figureCard(const HealthFigure& figure, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* card = new AdminPanelCard(parent, 18);
    card->setObjectName(figure.name);
    card->setFixedWidth(kFigureCardWidth);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s8);
    auto* icon = new QLabel(card);
    icon->setPixmap(kitIconPixmap(figure.icon, 18, c.textSecondary));
    head->addWidget(icon);
    auto* label = new WrapLabel(figure.label, card);
    label->setWordWrap(true);
    AppTextStyle labelStyle = textStyles(card).bodySmall.withColor(c.textSecondary);
    // The size is changed on a local copy of the style, so the theme's own style keeps its size.
    labelStyle.size = 12;
    labelStyle.applyTo(label);
    head->addWidget(label, 1);
    card->column()->addLayout(head);
    card->column()->addSpacing(space::s12);
    auto* value = new QLabel(figure.value, card);
    value->setObjectName(u"adminHealthValue"_s);
    AppTextStyle valueStyle =
        textStyles(card).headlineSmall.weight(700).withColor(figure.valueColor.value_or(c.textPrimary));
    valueStyle.size = 20;
    valueStyle.applyTo(value);
    card->column()->addWidget(value);
    if (figure.secondLine) {
        card->column()->addSpacing(space::s6);
        auto* second = new QLabel(*figure.secondLine, card);
        AppTextStyle secondStyle = textStyles(card).bodyMedium.withColor(c.textSecondary);
        secondStyle.size = 13;
        secondStyle.applyTo(second);
        card->column()->addWidget(second);
    }
    return card;
}

// One scheduled job: its name above its run times, and a chip for the last outcome at the right.
// The texts take the stretch, so a long name wraps instead of pushing the chip out.
QWidget* cronRow(const AdminCron& cron, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* row = new QWidget(parent);
    row->setObjectName(u"adminCronRow"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    layout->setSpacing(space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* name = new WrapLabel(cron.name, row);
    name->setWordWrap(true);
    AppTextStyle nameStyle = textStyles(row).bodyMedium.weight(600).withColor(c.textPrimary);
    nameStyle.size = 14;
    nameStyle.applyTo(name);
    texts->addWidget(name);
    QString runs = u"dernière exéc. : "_s + adminDateTime(cron.lastRunAt);
    // The last run is written in any case, but a job with no next run drops that part along with
    // its separator.
    if (cron.nextRunAt) {
        runs += u" · prochaine : "_s + adminDateTime(cron.nextRunAt);
    }
    auto* second = new WrapLabel(runs, row);
    second->setWordWrap(true);
    AppTextStyle secondStyle = textStyles(row).bodyMedium.withColor(c.textSecondary);
    secondStyle.size = 13;
    secondStyle.applyTo(second);
    texts->addWidget(second);
    layout->addLayout(texts, 1);
    auto* chip = cron.isOk() ? new AdminStatusChip(u"OK"_s, c.success, row)
                             : new AdminStatusChip(u"Échec"_s, c.danger, row);
    chip->setObjectName(u"adminCronChip"_s);
    layout->addWidget(chip, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

AdminDashboardPage::AdminDashboardPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"AdminDashboardPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AdminPageHeader(u"Tableau de bord"_s, nullptr, this));
    QWidget* body = nullptr;
    // The call fills in body, which is null until then and becomes the parent of the section title
    // on the next line.
    QVBoxLayout* column = adminScrollBody(this, layout, body);
    column->addWidget(new AdminSectionTitle(u"Santé technique"_s, body));
    column->addSpacing(space::s14);
    // A column of its own for the changing block, so a new block lands between the title and the
    // bottom spacing and not at the end of the page.
    blockColumn_ = new QVBoxLayout;
    blockColumn_->setSpacing(0);
    column->addLayout(blockColumn_);
    column->addSpacing(space::s24);
    column->addStretch(1);
    // Has to stay last in the constructor: firing immediately calls show during construction, and
    // setBlock then needs blockColumn_ to exist.
    scope_.listen(
        adminHealthProvider, this, [this](const AsyncValue<AdminHealthResponse>& value) { show(value); },
        FireImmediately);
}

void AdminDashboardPage::show(const AsyncValue<AdminHealthResponse>& value) {
    // Loading is tested first and the value is read only in the last branch, once loading and
    // error are both ruled out.
    if (value.isLoading()) {
        setBlock(new AdminLoadingBlock);
    } else if (value.hasError()) {
        // A retry invalidates the provider, and the states that follow arrive through the same
        // listener, so the button needs no display code of its own.
        setBlock(new AdminErrorBlock([this] { scope_.invalidate(adminHealthProvider); }));
    } else {
        setBlock(buildHealth(value.value()));
    }
}

void AdminDashboardPage::setBlock(QWidget* block) {
    if (block_) {
        // Deletion waits for the event loop, so the old block is hidden at once; otherwise both
        // would show until then. Deleting directly could destroy the error block while its own
        // retry handler is still running.
        block_->hide();
        block_->deleteLater();
    }
    block->setParent(this);
    blockColumn_->addWidget(block);
    // The pointer is a QPointer and becomes null if the block is destroyed elsewhere, which the
    // test at the top of this method relies on.
    block_ = block;
}

// Builds the whole section for one snapshot and returns it unplaced; setBlock puts it into the
// page.
QWidget* AdminDashboardPage::buildHealth(const AdminHealthResponse& health) {
    const AppColors& c = colors(this);
    auto* section = new QWidget(this);
    section->setObjectName(u"adminHealthSection"_s);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* cards = new QWidget(section);
    auto* flow = new FlowLayout(cards, 16, 16);
    flow->setContentsMargins(0, 0, 0, 0);
    // Both counters at zero also count as intact: the card then shows "0/0" in the success colour
    // with the seal icon. With 11 of 12 it shows "11/12" in the danger colour with the shield.
    const bool intact = health.chainesIntegres == health.chainesTotal;
    flow->addWidget(figureCard({u"adminHealthTickets"_s, KitIcon::checkCircle, u"Tickets signés 24h"_s,
                                QString::number(health.ticketsSignes24h)},
                               cards));
    flow->addWidget(figureCard(
        {u"adminHealthChains"_s, intact ? KitIcon::verifiedSeal : KitIcon::shield, u"Restos intègres"_s,
         u"%1/%2"_s.arg(health.chainesIntegres).arg(health.chainesTotal), intact ? c.success : c.danger},
        cards));
    // Tracking switched off is shown as "Non suivi" in a muted colour, so that it cannot be read
    // as zero errors.
    if (health.errorsTracking) {
        std::optional<QString> rate;
        // The rate is a second line only when there is one; otherwise the optional stays empty and
        // figureCard leaves the line out.
        if (health.apiErrorRate) {
            rate = u"taux "_s + formatErrorRate(*health.apiErrorRate);
        }
        // With tracking on, a missing count is shown as 0.
        flow->addWidget(figureCard({u"adminHealthErrors"_s, KitIcon::warningTriangle, u"Erreurs API 24h"_s,
                                    QString::number(health.apiErrors24h.value_or(0)), std::nullopt, rate},
                                   cards));
    } else {
        flow->addWidget(figureCard(
            {u"adminHealthErrors"_s, KitIcon::eyeOff, u"Erreurs API 24h"_s, u"Non suivi"_s, c.textTertiary},
            cards));
    }
    column->addWidget(cards);
    column->addSpacing(space::s22);
    auto* cronsTitle = new QLabel(u"Crons"_s, section);
    AppTextStyle subtitle = textStyles(this).titleSmall.weight(600).withColor(c.textPrimary);
    subtitle.size = 15;
    subtitle.applyTo(cronsTitle);
    column->addWidget(cronsTitle);
    column->addSpacing(space::s10);
    if (health.crons.isEmpty()) {
        auto* none = new QLabel(u"Aucun cron"_s, section);
        textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(none);
        column->addWidget(none);
    } else {
        auto* card = new AdminPanelCard(section);
        card->setObjectName(u"adminCronsCard"_s);
        for (qsizetype i = 0; i < health.crons.size(); ++i) {
            // Dividers go before each row but the first, so three jobs get two dividers and a
            // single job none.
            if (i > 0) {
                auto* divider = new QFrame(card);
                divider->setFrameShape(QFrame::HLine);
                divider->setFixedHeight(1);
                QPalette palette = divider->palette();
                // A plain horizontal QFrame line is drawn in the WindowText colour, so that
                // palette role is what gives the divider its colour.
                palette.setColor(QPalette::WindowText, c.divider);
                divider->setPalette(palette);
                card->column()->addWidget(divider);
            }
            card->column()->addWidget(cronRow(health.crons.at(i), card));
        }
        column->addWidget(card);
    }
    column->addSpacing(space::s16);
    // The snapshot time tells when the figures were taken, which is not necessarily when the page
    // was opened.
    auto* footer = new WrapLabel(u"Environnement : "_s + health.environment + u" · Version "_s +
                                     health.appVersion + u" · Snapshot "_s + adminDateTime(health.snapshotAt),
                                 section);
    footer->setObjectName(u"adminHealthFooter"_s);
    footer->setWordWrap(true);
    AppTextStyle footerStyle = textStyles(this).bodyMedium.withColor(c.textTertiary);
    footerStyle.size = 13;
    footerStyle.applyTo(footer);
    column->addWidget(footer);
    return section;
}

}  // namespace tavik::admin
