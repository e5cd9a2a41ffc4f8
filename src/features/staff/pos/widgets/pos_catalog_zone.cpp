#include "features/staff/pos/widgets/pos_catalog_zone.h"

#include "core/api/media_base_url_provider.h"
#include "features/staff/pos/state/comptoir_settings_notifier.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/widgets/pos_categories_bar.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "shared/components/kit_divider.h"
#include "shared/components/spinner.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::pos {
namespace {

std::optional<QString> tableIdOf(const std::optional<TableEntity>& table) {
    return table ? std::optional<QString>(table->id) : std::nullopt;
}

}  // namespace

PosCatalogZone::PosCatalogZone(Scope scope, PosCatalogVariant variant,
                               std::function<void(const CatalogItem&)> onTap, QWidget* emptyPrompt,
                               QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("posCatalogZone"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    column->addWidget(stack_);

    auto* loading = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* spinner = new Spinner(36, 3.5, loading);
    spinner->setObjectName(QStringLiteral("catalogSpinner"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->setLoading(loading);
    stack_->setError(new PosCatalogErrorState([this] { scope_.invalidate(posCatalogProvider); }, stack_));
    emptyPrompt->setParent(stack_);
    stack_->setEmpty(emptyPrompt);

    auto* products = new QWidget(stack_);
    auto* productsColumn = new QVBoxLayout(products);
    productsColumn->setContentsMargins(0, 0, 0, 0);
    productsColumn->setSpacing(0);
    bar_ = new PosCategoriesBar(
        variant, [this](int index) { select(index); }, products);
    productsColumn->addWidget(bar_);
    productsColumn->addWidget(new KitDivider(products, &AppColors::divider, 2));
    grid_ = new PosProductsGrid(variant, std::move(onTap), products);
    productsColumn->addWidget(grid_, 1);
    stack_->setContent(products);

    scope_.listen(
        posCatalogProvider, this, [this](const AsyncValue<QList<CategoryWithProducts>>&) { showCatalogue(); },
        FireImmediately);
    scope_.listen(currentTableProvider, this, [this](const std::optional<TableEntity>&) { showCatalogue(); });
    scope_.listen(
        comptoirSettingsProvider, this,
        [this](const ComptoirSettings& settings) { grid_->setSettings(settings); }, FireImmediately);
}

void PosCatalogZone::setView(View view) {
    // The views in the order of View.
    constexpr KitPageStates::State kStates[] = {KitPageStates::State::Loading, KitPageStates::State::Error,
                                                KitPageStates::State::Empty, KitPageStates::State::Content};
    stack_->showState(kStates[int(view)]);
    if (view != view_) {
        view_ = view;
        Q_EMIT viewChanged(view);
    }
}

void PosCatalogZone::showCatalogue() {
    const AsyncValue<QList<CategoryWithProducts>> value = scope_.read(posCatalogProvider);
    const std::optional<QString> table = tableIdOf(scope_.read(currentTableProvider));
    // A reload for another place shows the ring; a forced refresh keeps what is shown.
    if (value.isLoading() && (!value.hasValue() && !value.hasError())) {
        setView(View::loading);
        return;
    }
    if (value.isLoading() && table != loadedForTable_) {
        setView(View::loading);
        return;
    }
    if (value.isLoading()) {
        return;
    }
    loadedForTable_ = table;
    if (value.hasError() || !value.hasValue()) {
        setView(View::failed);
        return;
    }
    const QList<CategoryWithProducts>& categories = value.value();
    if (categories != categories_ || !handedToCart_) {
        categories_ = categories;
        handedToCart_ = true;
        // Handed over after the drawing pass, once per loaded value.
        QTimer::singleShot(0, this,
                           [this, categories] { scope_.notifier(posCartProvider).setCatalog(categories); });
    }
    if (categories_.isEmpty()) {
        setView(View::empty);
        return;
    }
    select(selectedIndex_);
    setView(View::products);
}

void PosCatalogZone::select(int index) {
    selectedIndex_ = index;
    if (categories_.isEmpty()) {
        return;
    }
    const int shown = std::clamp(index, 0, int(categories_.size()) - 1);
    bar_->setCategories(categories_, shown);
    grid_->setCategory(categories_[shown], scope_.read(mediaBaseUrlProvider));
}

}  // namespace tavik::pos
