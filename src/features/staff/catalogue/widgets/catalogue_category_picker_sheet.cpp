/*
 * Shows the restaurant's categories in a dialog where one can be chosen, and returns the choice.
 * The constructor builds a fixed frame of header, scroll area and footer, then listens to the
 * categories provider; each change reaches render, which empties the scrolled body and fills it
 * again. The choice is kept in selected_ rather than in the boxes, so it survives those rebuilds
 * and is ticked again by id. Creating a category invalidates the provider, which brings the new
 * list back through the same listener.
 */
#include "features/staff/catalogue/widgets/catalogue_category_picker_sheet.h"

#include "features/staff/catalogue/sheets/create_categorie_sheet.h"
#include "features/staff/catalogue/state/categories_provider.h"
#include "platform/async/launch.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/universal_round_checkbox.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

// initial_ is copied before selected_ takes the argument by move, an order set by the fields'
// declaration in the class.
CatalogueCategoryPickerSheet::CatalogueCategoryPickerSheet(Scope scope,
                                                           std::optional<CatalogueCategorie> initial,
                                                           QWidget* parent)
    : KitCard(Fill::card, 500, 20, parent), scope_(scope), initial_(initial), selected_(std::move(initial)) {
    setObjectName(u"categoryPicker"_s);
    const AppColors& c = colors(this);
    // The sheet's one rule: its list scrolls over the sheet's ground.
    setStyleSheet(u"#categoryPickerScroll, #categoryPickerBody { background: transparent; }"_s);
    auto* content = new QWidget;
    // With the height fixed, a long list scrolls between the header and the footer instead of
    // stretching the sheet.
    content->setFixedHeight(700);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(u"Catégories"_s);
    textStyles(this).headlineSmall.withColor(c.textPrimary).applyTo(title);
    header->addWidget(title, 1);
    auto* create = new QPushButton(u"Créer"_s);
    create->setObjectName(u"categoryCreate"_s);
    create->setIcon(QIcon(kitIconPixmap(KitIcon::plus, 16, c.white)));
    TavikButtonStyles::small().applyTo(create, ButtonKind::filled);
    connect(create, &QPushButton::clicked, this, [this] { onCreate(); });
    header->addWidget(create);
    column->addLayout(header);

    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"categoryPickerScroll"_s);
    auto* body = new QWidget;
    body->setObjectName(u"categoryPickerBody"_s);
    bodyLayout_ = new QVBoxLayout(body);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(0);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Valider"_s,
                                            .onPrimary = [this] { closeTavikModal(this, selected_); },
                                            .onCancel = [this] { closeTavikModal(this, initial_); }}));
    setContent(content);

    // The first render happens inside this call, so bodyLayout_ must be set before it.
    scope_.listen(
        categoriesProvider, this,
        [this](const AsyncValue<QList<CatalogueCategorie>>& value) { render(value); }, FireImmediately);
}

// takeAt hands over the layout item but not its widget, so each is disposed of separately. Hiding
// the widget at once keeps old rows from showing beside the new ones until the deferred deletion
// runs. The closing stretch has no widget, and just its item is deleted.
void CatalogueCategoryPickerSheet::clearBody() {
    // Later: the button that asked for the reload may still be running its click.
    while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void CatalogueCategoryPickerSheet::render(const AsyncValue<QList<CatalogueCategorie>>& value) {
    clearBody();
    // A reload that still carries the previous list falls through and shows its rows, so the
    // loading view appears just when there is nothing to list. The error branch below follows the
    // same rule.
    if (value.isLoading() && !value.hasValue()) {
        bodyLayout_->addWidget(catalogueListLoading(), 1);
        return;
    }
    if (value.hasError() && !value.hasValue()) {
        // The retry holds its own copy of the scope and so does not go through the sheet.
        bodyLayout_->addWidget(
            new CatalogueListError(u"Impossible de charger les catégories"_s, value.error(),
                                   [scope = scope_] { scope.invalidate(categoriesProvider); }),
            1);
        return;
    }
    const QList<CatalogueCategorie>& categories = value.value();
    if (categories.isEmpty()) {
        bodyLayout_->addWidget(catalogueListEmpty(u"Aucune catégorie"_s), 1);
        return;
    }
    // The list is shared by every row's closure and outlives this call. It grows as the rows are
    // built, yet each closure sees all the boxes by the time it is tapped. QPointer turns null
    // once a box is deleted, and such entries are skipped.
    const AppColors& c = colors(this);
    // Ticking a box replaces the selection; every box then shows whether it is the one.
    auto boxes = std::make_shared<QList<QPointer<UniversalRoundCheckbox>>>();
    for (const CatalogueCategorie& categorie : categories) {
        // Read before the box is appended, so it equals the box's own position. With three
        // categories, tapping the second has index 1 and sets the boxes to false, true, false.
        const qsizetype index = boxes->size();
        const auto choose = [this, categorie, boxes, index] {
            selected_ = categorie;
            for (qsizetype i = 0; i < boxes->size(); ++i) {
                if (UniversalRoundCheckbox* b = boxes->at(i)) {
                    b->setValue(i == index);
                }
            }
        };
        // The whole row picks its category, its name as well as its circle.
        auto* row = new TapArea(choose);
        row->setObjectName(u"categoryRow"_s);
        row->setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(space::s4, space::s12, space::s4, space::s12);
        line->setSpacing(space::s12);
        // The box expects an action that returns a task, whereas the row takes the plain function;
        // both end in the same choose.
        auto select = [choose]() -> QCoro::Task<> {
            choose();
            co_return;
        };
        // The empty second action leaves unticking without effect on the selection. With nothing
        // selected yet, the test on selected_ comes first and every box starts unticked.
        auto* box = new UniversalRoundCheckbox(selected_ && selected_->id == categorie.id, select,
                                               UniversalRoundCheckbox::Action(), 18);
        box->setObjectName(u"categoryBox"_s);
        boxes->append(box);
        line->addWidget(box);
        auto* name = new QLabel(categorie.libelle);
        name->setObjectName(u"categoryName"_s);
        textStyles(this).bodyLarge.withColor(c.textPrimary).applyTo(name);
        line->addWidget(name, 1);
        bodyLayout_->addWidget(row);
        bodyLayout_->addWidget(new KitDivider(nullptr, &AppColors::border));
    }
    // Takes up the spare height so that a short list stays at the top.
    bodyLayout_->addStretch(1);
}

// The sheet may be closed while the creation dialog is awaited, so the QPointer is taken
// beforehand and checked before scope_ is touched. A dialog dismissed without a result gives an
// empty optional, which does not equal true, so it causes no reload, and neither does false.
void CatalogueCategoryPickerSheet::onCreate() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CatalogueCategoryPickerSheet> alive(this);
        auto shown = showCreateCategorieSheet(this);
        const std::optional<bool> created = co_await shown;
        if (alive && created == true) {
            scope_.invalidate(categoriesProvider);
        }
    });
}

QCoro::Task<std::optional<CatalogueCategorie>> showCatalogueCategoryPicker(
    QWidget* context, Scope scope, std::optional<CatalogueCategorie> initial) {
    auto shown = showTavikModal<std::optional<CatalogueCategorie>>(
        context, std::make_unique<CatalogueCategoryPickerSheet>(scope, std::move(initial)),
        {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    // The outer optional is empty when the dialog closed without a button's result; the inner one
    // is empty when a button closed it with no category chosen. Both come out as nullopt, so a
    // caller cannot tell them apart. Opened on category A, cancelling returns A while a dismissal
    // returns nullopt.
    const std::optional<std::optional<CatalogueCategorie>> result = co_await shown;
    co_return result ? *result : std::nullopt;
}

}  // namespace tavik::catalogue
