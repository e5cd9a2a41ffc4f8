/*
 * Lets staff tick allergens in a dialog and hands the resulting list back to the caller. A
 * provider loads the server's list, and the sheet's listener turns each of its states into a
 * loading, error, empty or filled view inside one slot. Ticks live in selected_, apart from the
 * rows, so a reload that rebuilds the rows keeps them. A tap goes through toggle, which updates
 * the selection first and then sets the shown boxes from it.
 */
#include "features/staff/catalogue/widgets/allergenes_picker_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/staff/catalogue/data/produit_pickers_api.h"
#include "platform/state/future_provider.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/kit_divider.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/universal_round_checkbox.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

// The allergens the server knows (one page of 100); alive only while a picker shows them.
const FutureProvider<QList<CatalogueAllergene>> allergenesListProvider{
    "_allergenesListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<CatalogueAllergene>> {
        // The coroutine's own shared_ptr keeps the API object alive while the request is awaited.
        const std::shared_ptr<ProduitPickersApi> api = ref.watch(produitPickersApiProvider);
        auto loading = api->getAllergenes();
        co_return co_await loading;
    }};

}  // namespace

// initial_ is declared before selected_, so it is copied before the argument is moved from;
// swapping the two fields would leave initial_ with a moved-from list.
AllergenesPickerSheet::AllergenesPickerSheet(Scope scope, QList<CatalogueAllergene> initial, QWidget* parent)
    : KitCard(Fill::card, kWidth, 20, parent),
      scope_(scope),
      initial_(initial),
      selected_(std::move(initial)) {
    setObjectName(u"allergenesPickerSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* body = new QWidget;
    QVBoxLayout* column = cataloguePickerColumn(body, kHeight);
    auto* title = new QLabel(u"Allergènes"_s);
    title->setObjectName(u"sheetTitle"_s);
    textStyles(this).titleLarge.withColor(colors(this).textPrimary).applyTo(title);
    column->addWidget(title);
    column->addWidget(new KitDivider());
    slot_ = new CatalogueListSlot;
    column->addWidget(slot_, 1);
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Valider"_s,
                                            .onPrimary = [this] { closeTavikModal(this, selected_); },
                                            .onCancel = [this] { closeTavikModal(this, initial_); }}));
    setContent(body);
    // Stays last: FireImmediately runs the callback during construction, and the callback needs
    // slot_ to exist already.
    scope_.listen(
        allergenesListProvider, this,
        [this](const AsyncValue<QList<CatalogueAllergene>>& value) {
            // The map holds plain pointers to the boxes of the list on show. Emptying it before
            // the slot changes content keeps toggle from reaching replaced boxes; buildList fills
            // it again.
            boxes_.clear();
            if (value.isLoading()) {
                slot_->show(catalogueListLoading());
            } else if (value.hasError()) {
                slot_->show(new CatalogueListError(u"Impossible de charger les allergènes"_s, value.error(),
                                                   [this] { scope_.invalidate(allergenesListProvider); }));
            } else if (value.value().isEmpty()) {
                slot_->show(catalogueListEmpty(u"Aucun allergène"_s));
            } else {
                slot_->show(buildList(value.value()));
            }
        },
        FireImmediately);
}

bool AllergenesPickerSheet::isSelected(const CatalogueAllergene& allergene) const {
    return std::any_of(selected_.begin(), selected_.end(),
                       [&](const CatalogueAllergene& a) { return a.id == allergene.id; });
}

// Membership goes by id, so a selected record whose other fields differ from the server's still
// counts as ticked. With A and B selected, tapping B leaves A, and tapping C then gives A, C. A
// selected allergen absent from the loaded list has no row but stays in the selection.
void AllergenesPickerSheet::toggle(const CatalogueAllergene& allergene) {
    QList<CatalogueAllergene> next;
    if (isSelected(allergene)) {
        for (const CatalogueAllergene& a : selected_) {
            if (a.id != allergene.id) {
                next.append(a);
            }
        }
    } else {
        next = selected_;
        next.append(allergene);
    }
    selected_ = next;
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        it.value()->setValue(std::any_of(selected_.begin(), selected_.end(),
                                         [&](const CatalogueAllergene& a) { return a.id == it.key(); }));
    }
}

QWidget* AllergenesPickerSheet::buildList(const QList<CatalogueAllergene>& allergenes) {
    QList<QWidget*> rows;
    for (const CatalogueAllergene& allergene : allergenes) {
        auto* row = new QWidget;
        row->setObjectName(u"allergeneRow"_s);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, space::s10, 0, space::s10);
        line->setSpacing(space::s12);
        // Holds its own copy of the allergen, since the loop's reference ends with the list. Both
        // of the box's actions get this same function: toggle decides from selected_ whether to
        // add or remove.
        const auto toggleIt = [this, allergene]() -> QCoro::Task<> {
            toggle(allergene);
            co_return;
        };
        auto* box = new UniversalRoundCheckbox(isSelected(allergene), toggleIt, toggleIt, 18);
        box->setObjectName(u"allergeneBox_"_s + allergene.id);
        boxes_.insert(allergene.id, box);
        line->addWidget(box);
        auto* name = new QLabel(allergene.name);
        // The name comes from the server; without this, QLabel would render a text that looks like
        // HTML as rich text.
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        textStyles(this).bodyMedium.withColor(colors(this).textPrimary).applyTo(name);
        line->addWidget(name, 1);
        rows.append(row);
    }
    return catalogueRowList(rows);
}

QCoro::Task<std::optional<QList<CatalogueAllergene>>> showAllergenesPicker(
    QWidget* context, Scope scope, QList<CatalogueAllergene> current) {
    // The template type has to match what the footer's buttons pass to closeTavikModal, here the
    // plain list.
    auto shown = showTavikModal<QList<CatalogueAllergene>>(
        context, std::make_unique<AllergenesPickerSheet>(scope, std::move(current)),
        {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
