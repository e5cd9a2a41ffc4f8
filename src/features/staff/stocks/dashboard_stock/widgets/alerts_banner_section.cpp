#include "features/staff/stocks/dashboard_stock/widgets/alerts_banner_section.h"

#include "core/utils/number_format.h"
#include "features/staff/stocks/dashboard_stock/state/dashboard_stock_providers.h"
#include "features/staff/stocks/dashboard_stock/widgets/generate_bc_confirm_sheet.h"
#include "features/staff/stocks/widgets/stock_gauge.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

void replaceLocation(Scope scope, const QString& location) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (router) {
        launch(router.get(), router->router().replace(location));
    }
}

}  // namespace

QString bonsCommandeCreesText(qint64 count) {
    const bool many = count >= 2;
    return QString::number(count) + (many ? u" bons"_s : u" bon"_s) +
           (many ? u" de commande créés."_s : u" de commande créé."_s);
}

int alertRowWidth(int windowWidth) {
    if (windowWidth < 479) {
        return 500;
    }
    if (windowWidth < 811) {
        return 600;
    }
    return windowWidth < 1033 ? 650 : 1000;
}

StockAlertItemRow::StockAlertItemRow(Scope scope, const StockAlertItem& item, int windowWidth,
                                     QWidget* parent)
    : QWidget(parent), scope_(scope), itemId_(item.id) {
    setObjectName(u"stockAlertItemRow"_s);
    setCursor(Qt::PointingHandCursor);
    // Opened from the keyboard as by a tap, read as its texts.
    makeAccessiblePress(this, [this] { openArticle(); });
    showKeyboardRing(this, radius::control);
    setMaximumWidth(alertRowWidth(windowWidth));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, space::s10, space::s12, space::s10);
    row->setSpacing(space::s10);
    auto* column = new QVBoxLayout;
    column->setSpacing(space::s6);
    auto* first = new QHBoxLayout;
    first->setSpacing(space::s8);
    auto* name = new ElidedLabel(item.libelle, 1, this);
    name->setObjectName(u"alertLibelle"_s);
    name->setTextStyle(t.bodyMedium.weight(700).withColor(c.textPrimary));
    first->addWidget(name, 1);
    if (windowWidth >= 811) {
        auto* deficit = new QLabel(formatNombreFr(item.deficit) + u" sous seuil"_s, this);
        deficit->setObjectName(u"alertDeficit"_s);
        t.labelSmall.weight(700).withColor(c.warning).applyTo(deficit);
        first->addWidget(deficit);
    }
    column->addLayout(first);
    auto* gauge = new StockGauge(alertFillRatio(item.quantiteStock, item.seuilReappro),
                                 colors(this).primaryTint, colors(this).primary, 6, this);
    gauge->setObjectName(u"alertGauge"_s);
    gauge->setFixedWidth(120);
    column->addWidget(gauge);
    auto* levels = new QLabel(
        formatNombreFr(item.quantiteStock) + u"/"_s + formatNombreFr(item.seuilReappro) + item.unite, this);
    levels->setObjectName(u"alertLevels"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(levels);
    column->addWidget(levels);
    row->addLayout(column, 1);
    if (windowWidth >= 479) {
        auto* chevron = new QLabel(this);
        chevron->setObjectName(u"alertChevron"_s);
        chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, c.textSecondary));
        row->addWidget(chevron);
    }
}

void StockAlertItemRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openArticle();
    }
    QWidget::mouseReleaseEvent(event);
}

void StockAlertItemRow::openArticle() {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (router) {
        const QString location = RouteNames::staffStocksArticleDetailFor(itemId_);
        launch(router.get(), [router, location]() -> QCoro::Task<> {
            auto pushing = router->router().push(location);
            co_await pushing;
        });
    }
}

void StockAlertItemRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    addRounded(card, QRectF(rect()), radius::control);
    QColor fill = colors(this).surfaceRaised;
    fill.setAlphaF(0.7);
    painter.fillPath(card, fill);
}

void openGenerateBc(QWidget* context, Scope scope, const StockAlertSummary& summary) {
    launch(context, [context, scope, summary]() -> QCoro::Task<> {
        QPointer<QWidget> alive(context);
        auto asking = showGenerateBcConfirmSheet(context, scope, summary);
        const std::optional<qint64> created = co_await asking;
        if (!alive || !created) {
            co_return;
        }
        scope.invalidate(dashboardStockBcEnCoursProvider);
        Toast::success(context, u"Commandes générées"_s, bonsCommandeCreesText(*created));
        replaceLocation(scope, RouteNames::staffAchatsBonsCommande);
    });
}

namespace {

// The banner's two blocks wrap: side by side when the figures and the rows' width fit the
// banner, the rows under the figures otherwise.
class AlertsBannerContent : public QWidget {
  public:
    AlertsBannerContent() {
        wrap_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
        wrap_->setContentsMargins(0, 0, 0, 0);
        wrap_->setSpacing(kGap);
    }
    QBoxLayout* wrap() const { return wrap_; }
    void setBlocks(QWidget* figures, QWidget* rows, int rowsWidth) {
        figures_ = figures;
        rows_ = rows;
        rowsWidth_ = rowsWidth;
        follow();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        follow();
    }

  private:
    static constexpr int kGap = space::s20;
    void follow() {
        if (!figures_ || !rows_) {
            return;
        }
        const bool sideBySide = width() >= figures_->sizeHint().width() + kGap + rowsWidth_;
        const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (wrap_->direction() != direction) {
            wrap_->setDirection(direction);
            wrap_->setAlignment(figures_, sideBySide ? Qt::AlignTop : Qt::Alignment());
            wrap_->setAlignment(rows_, sideBySide ? Qt::AlignTop : Qt::Alignment());
        }
    }

    QBoxLayout* wrap_;
    QPointer<QWidget> figures_;
    QPointer<QWidget> rows_;
    int rowsWidth_ = 0;
};

}  // namespace

QWidget* alertsBanner(Scope scope, const StockAlertSummary& summary, int windowWidth) {
    auto* content = new AlertsBannerContent;
    content->setObjectName(u"alertsBanner"_s);
    const AppColors& c = colors(content);
    const AppTextStyles& t = textStyles(content);
    QBoxLayout* wrap = content->wrap();

    auto* figures = new QWidget(content);
    figures->setObjectName(u"alertsFigures"_s);
    auto* fColumn = new QVBoxLayout(figures);
    fColumn->setContentsMargins(0, 0, 0, 0);
    fColumn->setSpacing(space::s10);
    auto* chip = new QLabel(u"ALERTES STOCK"_s, figures);
    t.labelMedium.weight(700).withColor(c.primary).applyTo(chip);
    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(space::s8);
    auto* warn = new QLabel(figures);
    warn->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 16, c.primary));
    chipRow->addWidget(warn);
    auto* sep = new QWidget(figures);
    sep->setFixedSize(1, 14);
    sep->setAutoFillBackground(true);
    QPalette sp = sep->palette();
    sp.setColor(QPalette::Window, c.primaryBorder);
    sep->setPalette(sp);
    chipRow->addWidget(sep);
    chipRow->addWidget(chip);
    chipRow->addStretch(1);
    fColumn->addLayout(chipRow);
    auto* totalRow = new QHBoxLayout;
    totalRow->setSpacing(space::s10);
    auto* total = new QLabel(QString::number(summary.totalAlertes), figures);
    total->setObjectName(u"alertsTotal"_s);
    AppTextStyle huge = t.displaySmall.weight(800).withColor(c.textPrimary);
    huge.applyTo(total);
    totalRow->addWidget(total, 0, Qt::AlignBottom);
    auto* under = new QLabel(u"Articles sous le seuil"_s, figures);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(under);
    totalRow->addWidget(under, 0, Qt::AlignBottom);
    totalRow->addStretch(1);
    fColumn->addLayout(totalRow);
    auto* suppliers =
        new QLabel(QString::number(summary.fournisseursConcernes) + u" fournisseurs concernés"_s, figures);
    suppliers->setObjectName(u"alertsFournisseurs"_s);
    t.bodyMedium.withColor(c.textSecondary).applyTo(suppliers);
    fColumn->addWidget(suppliers);
    auto* generate = new QPushButton(u"Générer commandes"_s, figures);
    generate->setObjectName(u"alertsGenerer"_s);
    generate->setIcon(kitIconForButton(KitIcon::bolt, 18, c.white, c.white));
    TavikButtonStyle big = TavikButtonStyles::standard();
    big.minimumHeight = 52;
    big.applyTo(generate, ButtonKind::filled);
    generate->setFixedWidth(250);
    fColumn->addWidget(generate);
    auto* seeAll = new QPushButton(u"Voir toutes les alertes"_s, figures);
    seeAll->setObjectName(u"alertsVoirTout"_s);
    seeAll->setIcon(kitIconForButton(KitIcon::eye, 18, c.primary, c.primary));
    TavikButtonStyle outlined = TavikButtonStyles::standard();
    outlined.minimumHeight = 50;
    outlined.applyTo(seeAll, ButtonKind::outlined);
    seeAll->setFixedWidth(250);
    fColumn->addWidget(seeAll);
    wrap->addWidget(figures);
    QObject::connect(seeAll, &QPushButton::clicked, seeAll,
                     [scope] { replaceLocation(scope, RouteNames::staffStocksArticlesInventaire); });
    QObject::connect(generate, &QPushButton::clicked, generate,
                     [generate, scope, summary] { openGenerateBc(generate->window(), scope, summary); });

    auto* rows = new QWidget(content);
    rows->setObjectName(u"alertsRows"_s);
    auto* rColumn = new QVBoxLayout(rows);
    rColumn->setContentsMargins(0, 0, 0, 0);
    rColumn->setSpacing(space::s8);
    for (qsizetype i = 0; i < std::min<qsizetype>(5, summary.items.size()); ++i) {
        rColumn->addWidget(new StockAlertItemRow(scope, summary.items.at(i), windowWidth, rows));
    }
    rows->setMaximumWidth(alertRowWidth(windowWidth));
    if (!summary.items.isEmpty()) {
        wrap->addWidget(rows, 1);
        content->setBlocks(figures, rows, alertRowWidth(windowWidth));
    }
    auto* hero = new HeroSummaryContainer(content, 24, QMargins(24, 24, 24, 24));
    hero->setObjectName(u"alertsBannerSection"_s);
    hero->setMaximumHeight(750);
    return hero;
}

}  // namespace tavik::stocks
