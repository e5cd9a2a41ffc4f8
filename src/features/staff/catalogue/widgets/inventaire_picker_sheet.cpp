/*
 * Shows the inventory articles in a modal and closes it with the one that is tapped. A provider
 * listener switches the outer slot between loading, failure, empty and loaded displays. The loaded
 * display has a search field and an inner slot, so typing replaces the rows without rebuilding the
 * field. The articles and the search text are kept on the sheet, and the filter runs on the
 * articles already held.
 */
#include "features/staff/catalogue/widgets/inventaire_picker_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/staff/catalogue/state/catalogue_providers.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

// For example, " FARI " becomes "fari" and keeps "Farine de blé". A query made of spaces trims to
// nothing and returns the full list. Spaces inside the query count: "farine blé" doesn't match
// that same label.
QList<CatalogueInventoryItem> filterInventaire(const QList<CatalogueInventoryItem>& items,
                                               const QString& query) {
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) {
        return items;
    }
    QList<CatalogueInventoryItem> kept;
    for (const CatalogueInventoryItem& item : items) {
        if (item.libelle.toLower().contains(needle)) {
            kept.append(item);
        }
    }
    return kept;
}

InventairePickerSheet::InventairePickerSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, kWidth, 20, parent), scope_(scope) {
    setObjectName(u"inventairePickerSheet"_s);
    // The sheet's one rule: the row under the pointer.
    setStyleSheet(
        u"QFrame#inventaireRow:hover { background: %1; }"_s.arg(sheetColor(colors(this).surfaceMuted)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* body = new QWidget;
    QVBoxLayout* column = cataloguePickerColumn(body, kHeight);
    column->addWidget(catalogueSheetHeader(u"Ajouter un composant"_s, this));
    column->addWidget(new KitDivider());
    slot_ = new CatalogueListSlot;
    column->addWidget(slot_, 1);
    setContent(body);
    // FireImmediately runs the listener for the current value during this constructor, so slot_
    // has to be created before this call.
    scope_.listen(
        catalogueInventaireProvider, this,
        [this](const AsyncValue<QList<CatalogueInventoryItem>>& value) {
            // These point into the display about to be replaced. Clearing them first means
            // refillList returns early until buildLoaded has made a new inner slot.
            search_ = nullptr;
            listSlot_ = nullptr;
            if (value.isLoading()) {
                slot_->show(catalogueListLoading());
            } else if (value.hasError()) {
                // Retrying invalidates the provider, and its next states come through this same
                // listener, which then replaces the failure.
                slot_->show(
                    new CatalogueListError(u"Impossible de charger les articles"_s, value.error(),
                                           [this] { scope_.invalidate(catalogueInventaireProvider); }));
            } else if (value.value().isEmpty()) {
                slot_->show(catalogueListEmpty(u"Aucun article d’inventaire"_s));
            } else {
                // Stored before the build because refillList, called from buildLoaded, reads
                // items_ and not the argument.
                items_ = value.value();
                slot_->show(buildLoaded(items_));
            }
        },
        FireImmediately);
}

QWidget* InventairePickerSheet::buildLoaded(const QList<CatalogueInventoryItem>&) {
    auto* loaded = new QWidget;
    auto* column = new QVBoxLayout(loaded);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    // The articles are all loaded: the list follows each letter typed.
    const auto applySearch = [this](const QString& text) {
        searchText_ = text;
        refillList();
    };
    // The field is given searchText_, which outlives a reload, and the refill below filters on it
    // too, so an earlier search also applies to newly loaded articles.
    auto* searchField = new ListSearchField(u"Rechercher un article…"_s, searchText_, nullptr, applySearch,
                                            nullptr, ListSearchOptions::pickerSearch());
    search_ = searchField->edit();
    search_->setObjectName(u"inventaireSearch"_s);
    column->addWidget(searchField);
    listSlot_ = new CatalogueListSlot;
    column->addWidget(listSlot_, 1);
    refillList();
    return loaded;
}

void InventairePickerSheet::refillList() {
    if (!listSlot_) {
        return;
    }
    const QList<CatalogueInventoryItem> kept = filterInventaire(items_, searchText_);
    // No match changes just the inner slot, so the search field stays and the query can be
    // corrected. An inventory with no articles at all is handled by the listener, without a search
    // field.
    if (kept.isEmpty()) {
        listSlot_->show(catalogueListEmpty(u"Aucun article"_s));
        return;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QList<QWidget*> rows;
    for (const CatalogueInventoryItem& item : kept) {
        // The handler holds its own copy of the article: kept is local and gone by the time of a
        // tap.
        QFrame* row = catalogueTapArea([this, item] { closeTavikModal(this, item); });
        // This name ties the row to the hover rule set in the constructor; changing one without
        // the other loses the highlight.
        row->setObjectName(u"inventaireRow"_s);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(space::s6, space::s12, space::s6, space::s12);
        auto* libelle = new QLabel(item.libelle);
        // The text comes from data, and plain text keeps Qt from reading markup in it.
        libelle->setTextFormat(Qt::PlainText);
        // Lets a long label shrink below the width of its text instead of forcing the row wider.
        libelle->setMinimumWidth(1);
        t.bodyMedium.withColor(c.textPrimary).applyTo(libelle);
        line->addWidget(libelle, 1);
        auto* unite = new QLabel(item.unite);
        unite->setTextFormat(Qt::PlainText);
        t.bodySmall.withColor(c.textSecondary).applyTo(unite);
        line->addWidget(unite);
        rows.append(row);
    }
    listSlot_->show(catalogueRowList(rows));
}

QCoro::Task<std::optional<CatalogueInventoryItem>> showInventairePicker(QWidget* context, Scope scope) {
    // The type given here has to match the article a row passes to closeTavikModal; closing
    // without one gives an empty optional.
    auto shown = showTavikModal<CatalogueInventoryItem>(
        context, std::make_unique<InventairePickerSheet>(scope),
        {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
