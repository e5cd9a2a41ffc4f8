#include "features/staff/stocks/details_stock_page/widgets/details_stock_cards.h"

#include "core/utils/date_format.h"
#include "core/utils/json_reader.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"
#include "features/staff/stocks/details_stock_page/state/details_stock_providers.h"
#include "features/staff/stocks/details_stock_page/utils/details_stock_text.h"
#include "features/staff/stocks/widgets/movement_type_look.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/charts/bar_chart_model.h"
#include "shared/components/elided_label.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/info_tip.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toggle_switch.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/charts/tavik_bar_chart.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/help/stock_help_sheets.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/retry_error_state.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

Spinner* centredSpinner(QWidget* host) {
    auto* spinner = new Spinner(24, 2.5, host);
    spinner->setColor(colors(host).primary);
    return spinner;
}

// A movement of the card: the type's tile (from 991 px), type and motive over the date, then the
// quantity over its value.
class MouvementItemRow : public QWidget {
  public:
    MouvementItemRow(const StockMovement& m, bool tile, const QDateTime& now, QWidget* parent)
        : QWidget(parent) {
        setObjectName(u"mouvementItemRow"_s);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        const MovementTypeLook look = movementTypeLook(m.type, this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, space::s12, 0, space::s12);
        row->setSpacing(space::s12);
        if (tile) {
            row->addWidget(movementTypeTile(look, 36, this), 0, Qt::AlignVCenter);
        }
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        auto* type = new ElidedLabel(movementTypeText(look, m.motif, m.motifDetail), 1, this);
        type->setTextStyle(t.bodyMedium.weight(600).withColor(look.accent));
        texts->addWidget(type);
        auto* date = new QLabel(formatSmartDateFr(json::formatInstant(m.createdAt), now), this);
        t.bodySmall.withColor(c.textSecondary).applyTo(date);
        texts->addWidget(date);
        row->addLayout(texts, 1);
        auto* figures = new QVBoxLayout;
        figures->setSpacing(space::s2);
        auto* quantite =
            new QLabel(formatNombreFr(m.quantite) + m.inventoryItemUnite.value_or(QString()), this);
        quantite->setAlignment(Qt::AlignRight);
        t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(quantite);
        figures->addWidget(quantite);
        auto* valeur = new QLabel(formatPriceDoubleToFrench(m.valeurMouvement.value_or(0)), this);
        valeur->setAlignment(Qt::AlignRight);
        t.bodySmall.withColor(c.textTertiary).applyTo(valeur);
        figures->addWidget(valeur);
        row->addLayout(figures);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 1), colors(this).border);
    }
};

// The article's summary writes its name and stock in white: it lies on the dark variant of the
// hero ground in either theme, where the light one left white on pale pink.
class FicheHeroGround : public HeroSummaryContainer {
  public:
    using HeroSummaryContainer::HeroSummaryContainer;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintLayers(painter, rect(), kFicheRadius, true);
    }

  public:
    static constexpr qreal kFicheRadius = radius::block;
};

// On that dark ground the glass figures would turn grey under their dark text: each lies on the
// card surface, so that it reads as on the light ground.
class FicheTileGround : public QWidget {
  public:
    FicheTileGround(GlassStatCard* tile, QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        tile->setParent(this);
        layout->addWidget(tile);
        radius_ = tile->config().radius;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors(this).surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

  private:
    qreal radius_ = 16;
};

}  // namespace

FichePrincipaleCard::FichePrincipaleCard(const InventoryItem& item, bool actifShown, bool stockManage,
                                         bool productsManage, FichePrincipaleActions actions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"fichePrincipaleCard"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);

    const bool enStock = isEnStock(item);
    auto* badge = kitLabel(enStock ? u"EN STOCK"_s : u"SOUS SEUIL"_s,
                           t.labelSmall.weight(700).withColor(enStock ? c.successText : c.errorText), content,
                           LabelWrap::oneLine);
    badge->setObjectName(u"ficheStatut"_s);
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, enStock ? c.successSurface : c.errorSurface);
    badge->setPalette(palette);
    badge->setContentsMargins(space::s8, space::s2, space::s8, space::s2);
    column->addWidget(badge, 0, Qt::AlignLeft);
    auto* nom =
        kitLabel(item.libelle, t.headlineSmall.weight(700).withColor(c.white), content, LabelWrap::oneLine);
    nom->setObjectName(u"ficheLibelle"_s);
    nom->setWordWrap(true);
    column->addWidget(nom);

    auto* figuresRow = new QWidget(content);
    auto* flow = new FlowLayout(figuresRow, 16, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* stockBox = new QWidget(figuresRow);
    auto* stockColumn = new QVBoxLayout(stockBox);
    stockColumn->setContentsMargins(0, 0, 0, 0);
    stockColumn->setSpacing(space::s2);
    stockColumn->addWidget(kitLabel(u"STOCK ACTUEL"_s, t.labelSmall.weight(700).withColor(c.white), stockBox,
                                    LabelWrap::oneLine));
    auto* stock = kitLabel(formatNombreFr(item.quantiteStock) + u' ' + item.unite,
                           t.headlineLarge.weight(700).withColor(c.white), stockBox, LabelWrap::oneLine);
    stock->setObjectName(u"ficheStock"_s);
    stockColumn->addWidget(stock);
    auto* seuil = kitLabel(u"Seuil "_s + nombreOuTiret(item.seuilReappro) + u" • Réappro "_s +
                               nombreOuTiret(item.quantiteReappro),
                           t.bodySmall.withColor(c.white), stockBox, LabelWrap::oneLine);
    seuil->setObjectName(u"ficheSeuil"_s);
    stockColumn->addWidget(seuil);
    flow->addWidget(stockBox);
    if (stockManage) {
        auto* buttons = new QWidget(figuresRow);
        auto* buttonsColumn = new QVBoxLayout(buttons);
        buttonsColumn->setContentsMargins(0, 0, 0, 0);
        buttonsColumn->setSpacing(space::s8);
        auto* sortie = new QPushButton(u"Sortie manuelle"_s, buttons);
        sortie->setObjectName(u"ficheSortieManuelle"_s);
        sortie->setIcon(kitIconForButton(KitIcon::upload, 16, c.onPrimary, c.textTertiary));
        auto* entree = new QPushButton(u"Entrée manuelle"_s, buttons);
        entree->setObjectName(u"ficheEntreeManuelle"_s);
        entree->setIcon(kitIconForButton(KitIcon::download, 16, c.onPrimary, c.textTertiary));
        for (QPushButton* b : {sortie, entree}) {
            TavikButtonStyles::small().applyTo(b, ButtonKind::filled);
            buttonsColumn->addWidget(b);
        }
        connect(sortie, &QPushButton::clicked, this, actions.onSortieManuelle);
        connect(entree, &QPushButton::clicked, this, actions.onEntreeManuelle);
        flow->addWidget(buttons);
    }
    column->addWidget(figuresRow);

    auto* stats = new QWidget(content);
    auto* statsFlow = new FlowLayout(stats, 10, 10);
    statsFlow->setContentsMargins(0, 0, 0, 0);
    const double prix = item.prixAchatMoyen.value_or(0);
    const auto tile = [stats](GlassStatCard* card) { return new FicheTileGround(card, stats); };
    statsFlow->addWidget(tile(GlassStatCard::stat({.label = u"PRIX MOYEN"_s,
                                                   .value = formatPriceDoubleToFrench(prix),
                                                   .compactValue = true,
                                                   .subtitle = u"/ "_s + item.unite,
                                                   .onRichBackground = true},
                                                  stats)));
    statsFlow->addWidget(
        tile(GlassStatCard::stat({.label = u"VALEUR STOCK"_s,
                                  .value = formatPriceDoubleToFrench(item.quantiteStock * prix),
                                  .compactValue = true,
                                  .subtitle = u"actuelle"_s,
                                  .onRichBackground = true},
                                 stats)));
    statsFlow->addWidget(
        tile(GlassStatCard::stat({.label = u"FOURNISSEUR"_s,
                                  .value = item.fournisseurPrefereNom.value_or(u"Pas de donnée"_s),
                                  .compactValue = true,
                                  .subtitle = u"préféré"_s,
                                  .onRichBackground = true},
                                 stats)));
    column->addWidget(stats);

    auto* statut = new QHBoxLayout;
    statut->setSpacing(space::s8);
    statut->addWidget(
        kitLabel(u"STATUT"_s, t.labelSmall.weight(700).withColor(c.white), content, LabelWrap::oneLine));
    statut->addWidget(
        new InfoTip(u"Inactif : les produits utilisant cet ingrédient seront retirés de la carte. Si le "
                    u"produit est personnalisable, il restera affiché mais cet ingrédient ne sera plus "
                    u"proposé parmi les choix."_s,
                    content));
    if (stockManage) {
        actif_ = new ToggleSwitch(content);
        actif_->setObjectName(u"ficheActif"_s);
        actif_->setAccessibleName(u"Statut"_s);  // the caption of its row, beside a tip
        actif_->setChecked(actifShown);
        connect(actif_, &QAbstractButton::toggled, this, actions.onActifChanged);
        statut->addSpacing(space::s8);
        statut->addWidget(actif_);
        statut->addWidget(kitLabel(u"actif"_s, t.bodyMedium.withColor(c.white), content, LabelWrap::oneLine));
    }
    statut->addStretch(1);
    column->addLayout(statut);

    if (productsManage) {
        auto* creer = new QPushButton(u"Créer le produit de vente"_s, content);
        creer->setObjectName(u"ficheCreerProduit"_s);
        creer->setIcon(kitIconForButton(KitIcon::till, 16, c.white, c.textTertiary));
        TavikButtonStyles::small().applyTo(creer, ButtonKind::outlined);
        connect(creer, &QPushButton::clicked, this, actions.onCreerProduitVente);
        column->addWidget(creer);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(
        new FicheHeroGround(content, FicheHeroGround::kFicheRadius, QMargins(24, 24, 24, 24), this));
}

MouvementsCard::MouvementsCard(Scope scope, QString itemId, QWidget* parent)
    : DetailsCard(parent), scope_(scope), itemId_(std::move(itemId)) {
    setObjectName(u"mouvementsCard"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    column()->setContentsMargins(space::s24, space::s24, space::s24, space::s16);
    column()->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s6);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(space::s4);
    // The title wraps beside its help and "Tout voir" at a phone's width.
    titleRow->addWidget(
        kitLabel(u"Derniers mouvements"_s, t.titleSmall.weight(700).withColor(c.textPrimary), this));
    auto* help = new IconButton(KitIcon::helpCircle, u"Décompte et valorisation du stock"_s, this, 28, 16);
    help->setObjectName(u"mouvementsHelp"_s);
    connect(help, &QToolButton::clicked, this, [this] { launch(this, showInfoDescenteCumpHelp(this)); });
    titleRow->addWidget(help);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    auto* subtitle = new QLabel(u"10 derniers mouvements"_s, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(subtitle);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* all = new QPushButton(u"Tout voir"_s, this);
    all->setObjectName(u"mouvementsToutVoir"_s);
    all->setIcon(kitIconForButton(KitIcon::chevronRight, 16, c.primary, c.textTertiary));
    all->setLayoutDirection(Qt::RightToLeft);
    TavikButtonStyles::small().applyTo(all, ButtonKind::text);
    connect(all, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        if (router) {
            launch(router.get(), router->router().push(RouteNames::staffStocksMouvements));
        }
    });
    header->addWidget(all, 0, Qt::AlignTop);
    column()->addLayout(header);
    auto* host = new QWidget(this);
    body_ = new QVBoxLayout(host);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    column()->addWidget(host);
    scope_.listen(
        stockMovementsByItemProvider(itemId_), this,
        [this](const AsyncValue<QList<StockMovement>>& value) { show(value); }, FireImmediately);
}

void MouvementsCard::refresh() {
    const AsyncValue<QList<StockMovement>> value = scope_.read(stockMovementsByItemProvider(itemId_));
    if (value.isData()) {
        show(value);
    }
}

void MouvementsCard::show(const AsyncValue<QList<StockMovement>>& value) {
    if (value.isRefreshing() && value.hasValue() && !value.hasError()) {
        return;
    }
    replaceCardBody(body_, nullptr);
    QWidget* host = body_->parentWidget();
    if (value.isLoading()) {
        body_->addWidget(centredSpinner(host), 0, Qt::AlignHCenter);
        return;
    }
    if (value.hasError()) {
        body_->addWidget(new RetryErrorState(
            u"Une erreur est survenue."_s,
            [scope = scope_, id = itemId_] { scope.invalidate(stockMovementsByItemProvider(id)); }, host));
        return;
    }
    if (value.value().isEmpty()) {
        body_->addWidget(new EmptyStateWidget(KitIcon::barChart, u"Ce produit n'a pas de mouvement"_s,
                                              u"Tous les types de mouvements s'afficheront ici."_s, host));
        return;
    }
    const bool tiles = window() && window()->width() >= 991;
    const QDateTime now = scope_.read(clockProvider)->now();
    for (const StockMovement& m : value.value()) {
        body_->addWidget(new MouvementItemRow(m, tiles, now, host));
    }
}

ConsommationCard::ConsommationCard(Scope scope, QString itemId, QString unite, QWidget* parent)
    : DetailsCard(parent), scope_(scope), itemId_(std::move(itemId)), unite_(std::move(unite)) {
    setObjectName(u"consommationCard"_s);
    column()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column()->setSpacing(space::s12);
    auto* host = new QWidget(this);
    body_ = new QVBoxLayout(host);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(space::s12);
    column()->addWidget(host);
    scope_.listen(
        stockWeeklyConsumptionProvider(itemId_), this,
        [this](const AsyncValue<StockWeeklyConsumption>& value) { show(value); }, FireImmediately);
}

void ConsommationCard::setUnite(const QString& unite) {
    if (unite == unite_) {
        return;
    }
    unite_ = unite;
    const AsyncValue<StockWeeklyConsumption> value = scope_.read(stockWeeklyConsumptionProvider(itemId_));
    if (!value.isLoading()) {
        show(value);
    }
}

void ConsommationCard::show(const AsyncValue<StockWeeklyConsumption>& value) {
    if (value.isRefreshing() && value.hasValue() && !value.hasError()) {
        return;
    }
    replaceCardBody(body_, nullptr);
    QWidget* host = body_->parentWidget();
    if (value.isLoading()) {
        auto* block = new QWidget(host);
        block->setFixedHeight(200);
        auto* centre = new QVBoxLayout(block);
        centre->addWidget(centredSpinner(block), 0, Qt::AlignCenter);
        body_->addWidget(block);
        return;
    }
    if (value.hasError()) {
        body_->addWidget(new RetryErrorState(
            u"Une erreur est survenue."_s,
            [scope = scope_, id = itemId_] { scope.invalidate(stockWeeklyConsumptionProvider(id)); }, host));
        return;
    }
    const StockWeeklyConsumption& data = value.value();
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* title = new ElidedLabel(u"Consommation hebdomadaire"_s, 1, host);
    title->setTextStyle(t.titleSmall.weight(700).withColor(c.textPrimary));
    body_->addWidget(title);
    auto* moyenne = new QLabel(consommationMoyenneText(data, unite_), host);
    moyenne->setObjectName(u"consommationMoyenne"_s);
    moyenne->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(moyenne);
    body_->addWidget(moyenne);
    if (data.series.isEmpty()) {
        body_->addWidget(new EmptyStateWidget(KitIcon::barChart, u"Aucune consommation enregistrée"_s,
                                              u"Aucune consommation sur les 7 dernières semaines."_s, host));
        return;
    }
    auto* chart = new TavikBarChart(data.toJson(),
                                    {.stacked = false, .showLegend = false, .valueSuffix = unite_}, host);
    chart->setObjectName(u"consommationChart"_s);
    chart->setFixedHeight(240);
    body_->addWidget(chart);
}

}  // namespace tavik::stocks
