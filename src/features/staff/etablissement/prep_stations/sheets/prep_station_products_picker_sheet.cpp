/*
 * Shows the catalogue as a searchable list of products to tick, and closes with the ticked ids.
 * The provider's state arrives in showState(), which keeps the loaded catalogue in data_; fill()
 * then draws the part of it that matches the search. Ticks live in selected_, apart from the rows,
 * so rebuilding the list at each letter does not lose them. toggle() changes that selection and
 * showSelection() copies it to the checkboxes and the footer.
 */
#include "features/staff/etablissement/prep_stations/sheets/prep_station_products_picker_sheet.h"

#include "core/api/media_base_url_provider.h"
#include "core/models/catalogue_picker_search.h"
#include "core/models/media_upload.h"
#include "features/staff/etablissement/prep_stations/utils/station_selection.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "features/staff/etablissement/widgets/etablissement_other_area_screens.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/universal_round_checkbox.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/product_image.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

PrepStationProductsPickerSheet::PrepStationProductsPickerSheet(Scope scope, QString nom, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"prepStationProductsPicker"_s);
    // A QWidget subclass does not paint the background and border of its style sheet without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setStyleSheet(
        u"#prepStationProductsPicker { background: %1; border: 1px solid %2; "
        u"border-top-left-radius: " TAVIK_SHEET_RADIUS(
            sheet) "; border-top-right-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"_s
            .arg(sheetColor(c.surfaceRaised), sheetColor(c.border)));
    setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s12);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(etablissementLabel(u"Quels produits préparez-vous au « "_s + nom + u" » ?"_s,
                                         t.titleLarge.weight(700).withColor(c.textPrimary), this,
                                         u"prepStationProductsTitle"_s));
    titles->addWidget(etablissementLabel(u"Ces produits s'afficheront sur cet écran de préparation."_s,
                                         t.bodyMedium.withColor(c.textSecondary), this));
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this);
    close->setObjectName(u"prepStationProductsClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    // The catalogue is all loaded: the list follows each letter typed.
    auto* searchField = new ListSearchField(
        u"Recherchez ici"_s, QString(), nullptr, [this](const QString&) { fill(); }, [this] { fill(); },
        ListSearchOptions::pickerSearch(), this);
    search_ = searchField->edit();
    search_->setObjectName(u"prepStationProductsSearch"_s);
    column->addWidget(searchField);
    column->addWidget(new KitDivider(this, &AppColors::border));
    slot_ = new CatalogueListSlot(this);
    column->addWidget(slot_, 1);
    column->addWidget(new KitDivider(this, &AppColors::border));
    // Both closures run at the click, so "Associer" returns the selection as it stands then, not
    // the empty one of this moment.
    footer_ = new TavikSheetFooter({.primaryLabel = u"Associer (0)"_s,
                                    .onPrimary = [this] { closeTavikModal(this, selected_); },
                                    .cancelLabel = u"Passer"_s,
                                    .onCancel = [this] { closeTavikModal(this); }});
    // Disabled until something is ticked, so "Associer" does not close with an empty list; going
    // on without products is what "Passer" is for.
    footer_->primaryButton()->setEnabled(false);
    column->addWidget(footer_);
    // Comes last because FireImmediately can call showState() during the constructor, and that
    // path uses search_, slot_ and footer_. Moving it up would read pointers not yet set.
    scope_.listen(
        catalogueProductsByCategory(), this,
        [this](const AsyncValue<QList<CategorieWithProducts>>& value) { showState(value); }, FireImmediately);
}

// Without a parent, window() would be the sheet itself, so its own hint is used. With one, a
// window 1000 pixels high gives a height of 850.
QSize PrepStationProductsPickerSheet::sizeHint() const {
    const QSize own = QWidget::sizeHint();
    if (!parentWidget()) {
        return own;
    }
    return {std::max(own.width(), kMaxWidth), qRound(window()->height() * 0.85)};
}

void PrepStationProductsPickerSheet::showState(const AsyncValue<QList<CategorieWithProducts>>& value) {
    // A reload that still has its previous value changes nothing on screen, so the rows and the
    // scroll position stay until the new value comes.
    if (value.isLoading() && value.hasValue()) {
        return;
    }
    // Dropped before the loading and error branches: typing in the search then makes fill() stop
    // early and leaves the spinner or the error in place, instead of drawing old rows over it.
    data_.reset();
    if (value.isLoading()) {
        slot_->show(catalogueListLoading());
        return;
    }
    if (value.hasError()) {
        // The retry holds its own copy of the scope rather than the sheet. Invalidating the
        // provider makes the new state come back through the listener set in the constructor.
        slot_->show(
            new CatalogueListError(u"Impossible de charger les produits"_s, value.error(),
                                   [scope = scope_] { scope.invalidate(catalogueProductsByCategory()); }));
        return;
    }
    data_ = value.value();
    fill();
}

// Brings the footer and the existing checkboxes in line with selected_. Two ticked products give
// "Associer (2)". A product listed in two categories has two boxes under one id, hence the
// multi-hash, and both follow the same tick.
void PrepStationProductsPickerSheet::showSelection() {
    footer_->primaryButton()->setText(u"Associer (%1)"_s.arg(selected_.size()));
    footer_->primaryButton()->setEnabled(!selected_.isEmpty());
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        it.value()->setValue(selected_.contains(it.key()));
    }
}

void PrepStationProductsPickerSheet::fill() {
    // The boxes of the list about to be replaced are forgotten first, so that showSelection() does
    // not reach them through old pointers. With the hash empty, the next call updates just the
    // footer.
    boxes_.clear();
    showSelection();
    if (!data_) {
        return;
    }
    // The search narrows what is drawn, not what is selected: a ticked product that the search
    // hides still counts in the footer and is still returned.
    const QList<CategorieWithProducts> shown = filterPickerCategories(*data_, search_->text());
    if (shown.isEmpty()) {
        slot_->show(catalogueListEmpty(u"Aucun produit"_s));
        return;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, space::s8, space::s12);
    column->setSpacing(0);
    const QString mediaBase = scope_.read(mediaBaseUrlProvider);
    for (const CategorieWithProducts& categorie : shown) {
        QLabel* heading = etablissementLabel(categorie.libelle, t.titleMedium.withColor(c.textPrimary), list,
                                             u"prepStationProductsCategory"_s);
        heading->setContentsMargins(0, space::s16, 0, space::s4);
        column->addWidget(heading);
        for (const CatalogueProductForPicker& produit : categorie.items) {
            // The id is captured by value, as the tap comes long after the loop's product has gone
            // out of scope. The row and its checkbox both end in toggle().
            QFrame* row = catalogueTapArea([this, id = produit.id] { toggle(id); });
            row->setObjectName(u"prepStationProduct_"_s + produit.id);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, space::s8, 0, space::s8);
            layout->setSpacing(space::s16);
            // The checkbox expects a callback that returns a task. This one has no co_await, so it
            // finishes within the call and does not need its captures afterwards.
            const auto toggleThis = [this, id = produit.id]() -> QCoro::Task<> {
                toggle(id);
                co_return;
            };
            // The starting tick is read from selected_, which is how a product ticked before a
            // search is ticked again once its row returns.
            auto* box =
                new UniversalRoundCheckbox(selected_.contains(produit.id), toggleThis, toggleThis, 18, row);
            boxes_.insert(produit.id, box);
            layout->addWidget(box);
            auto* thumbnail = new ProductImage(0, row);
            thumbnail->setObjectName(u"prepStationThumbnail"_s);
            thumbnail->setShowsProgress(true);
            thumbnail->setFixedSize(70, 70);
            thumbnail->setAddress(resolveMediaUrl(produit.pathImage, mediaBase));
            layout->addWidget(thumbnail);
            auto* name = new QLabel(produit.nom, row);
            name->setWordWrap(true);
            t.bodyLarge.weight(600).withColor(c.textPrimary).applyTo(name);
            layout->addWidget(name, 1);
            column->addWidget(row);
            column->addWidget(new KitDivider());
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading its rows.
    column->addStretch();
    slot_->show(catalogueScrollArea(list));
}

// The helper written for station ids serves product ids as well, both being lists of strings. The
// rows are kept: a tick updates boxes without a rebuild.
void PrepStationProductsPickerSheet::toggle(const QString& productId) {
    selected_ = toggledStationId(selected_, productId);
    showSelection();
}

// No value means the sheet was left without associating anything; a value holds at least one id,
// since the button is disabled at zero.
QCoro::Task<std::optional<QStringList>> showPrepStationProductsPicker(QWidget* context, Scope scope,
                                                                      QString nom) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto shown = showTavikModal<QStringList>(
        context, std::make_unique<PrepStationProductsPickerSheet>(scope, std::move(nom)), options);
    co_return co_await shown;
}

}  // namespace tavik::etablissement
