/*
 * Lists products by category under a search field and returns the chosen one through the modal
 * that holds the sheet. render keeps the loaded list in data_, and fillList draws what the search
 * text lets through, so typing does not ask the provider again. Each redraw empties the body's
 * layout and builds new rows. A tap goes from the row to pick, which closes the sheet with a draft
 * for the caller awaiting showCatalogueProductsPicker.
 */
#include "features/staff/catalogue/sheets/catalogue_products_picker_sheet.h"

#include "core/api/media_base_url_provider.h"
#include "core/models/catalogue_picker_search.h"
#include "core/models/media_upload.h"
#include "features/staff/catalogue/state/menu_products_picker_provider.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

// Also sets where the dividers start. The 86px margin in the sheet's style rules is this 70 plus
// the 16 between picture and name, so a change here has to be made there too.
constexpr int kPickerThumbnailSize = 70;

// One tappable product row: its thumbnail and its name.
class ProductRow : public QFrame {
  public:
    ProductRow(const CatalogueProductForPicker& produit, const QString& mediaBase,
               std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        setObjectName(u"pickerProduct"_s);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, space::s8, 0, space::s8);
        row->setSpacing(space::s16);
        auto* thumbnail = new ProductImage(14);
        thumbnail->setObjectName(u"pickerThumbnail"_s);
        thumbnail->setShowsProgress(true);
        thumbnail->setFixedSize(kPickerThumbnailSize, kPickerThumbnailSize);
        thumbnail->setAddress(resolveMediaUrl(produit.pathImage, mediaBase));
        row->addWidget(thumbnail);
        auto* name = new QLabel(produit.nom);
        name->setWordWrap(true);
        textStyles(this).bodyLarge.weight(600).withColor(colors(this).textPrimary).applyTo(name);
        row->addWidget(name, 1);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The tap counts on release and only inside the row, so sliding off before letting go
        // cancels it. position() is relative to the row, as rect() is.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
            // Kept as the last step, since the callback closes the sheet this row sits in and
            // nothing of the row is used afterwards.
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

// A line under a product, from the left of its name (past its picture).
QFrame* indentedDivider() {
    auto* line = new QFrame;
    // The line's colour and left margin come from the sheet's rule for this name; without it the
    // frame would have neither.
    line->setObjectName(u"pickerIndentedLine"_s);
    line->setFixedHeight(1);
    line->setContentsMargins(kPickerThumbnailSize + space::s16, 0, 0, 0);
    return line;
}

}  // namespace

CatalogueProductsPickerSheet::CatalogueProductsPickerSheet(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"catalogueProductsPicker"_s);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the rounded ground set below would not be drawn.
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setStyleSheet(
        u"#catalogueProductsPicker { background: %1; border-top-left-radius: " TAVIK_SHEET_RADIUS(sheet) "; "
        u"border-top-right-radius: " TAVIK_SHEET_RADIUS(sheet) "; }\n"
        u"#pickerScroll, #pickerBody { background: transparent; }\n"
        u"#pickerIndentedLine { background: %2; margin-left: 86px; }\n"_s.arg(sheetColor(c.surfaceRaised),
                                                                              sheetColor(c.border)));
    setMaximumWidth(kMaxWidth);
    // With a fixed vertical policy a layout takes the height from sizeHint, which is how the share
    // of the window's height is applied.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s20, space::s20, 0);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(u"Produits"_s);
    t.headlineSmall.withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* subtitle = new QLabel(u"Cliquez sur un produit"_s);
    t.bodyMedium.withColor(c.textSecondary).applyTo(subtitle);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s);
    close->setObjectName(u"pickerClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // The catalogue is all loaded: the list follows each letter typed.
    auto* searchField = new ListSearchField(
        u"Recherchez ici"_s, QString(), nullptr, [this](const QString&) { fillList(); },
        [this] { fillList(); }, ListSearchOptions::pickerSearch());
    // Kept because fillList reads the text from the edit itself; the search callbacks above pass
    // nothing on.
    search_ = searchField->edit();
    search_->setObjectName(u"pickerSearch"_s);
    column->addWidget(searchField);
    column->addWidget(new KitDivider(nullptr, &AppColors::border));

    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"pickerScroll"_s);
    body_ = new QWidget;
    body_->setObjectName(u"pickerBody"_s);
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 0, space::s8, space::s16);
    bodyLayout_->setSpacing(0);
    scroll->setWidget(body_);
    column->addWidget(scroll, 1);

    // Comes last because the first render may run inside this call, and it uses bodyLayout_ and
    // search_, which are set only by the lines above.
    scope_.listen(
        menuProductsPickerProvider, this,
        [this](const AsyncValue<QList<CategorieWithProducts>>& value) { render(value); }, FireImmediately);
}

QSize CatalogueProductsPickerSheet::sizeHint() const {
    const QSize own = QWidget::sizeHint();
    // Without a parent there is no surrounding window to measure, as window() would be the sheet
    // itself.
    if (!parentWidget()) {
        return own;
    }
    // The width asked for is at least kMaxWidth, and the maximum set in the constructor caps it
    // there. A window 1000 high gives a height of 850.
    return {std::max(own.width(), kMaxWidth), qRound(window()->height() * 0.85)};
}

// The body and data_ are emptied before any state is chosen. While loading or after an error data_
// therefore stays empty, and typing in the search field cannot replace the message with a list.
void CatalogueProductsPickerSheet::render(const AsyncValue<QList<CategorieWithProducts>>& value) {
    clearBody();
    data_.reset();
    // A reload that still carries a value skips the spinner and goes on to draw that value, unless
    // it also has an error.
    if (value.isLoading() && !value.hasValue()) {
        bodyLayout_->addWidget(catalogueListLoading(), 1);
        return;
    }
    if (value.hasError()) {
        // The retry holds a copy of the scope and not the sheet; the reload it starts comes back
        // here through the listener.
        bodyLayout_->addWidget(
            new CatalogueListError(u"Impossible de charger les produits"_s, value.error(),
                                   [scope = scope_] { scope.invalidate(menuProductsPickerProvider); }),
            1);
        return;
    }
    data_ = value.value();
    fillList();
}

void CatalogueProductsPickerSheet::clearBody() {
    // Later: the retry button that asked for the reload may still be running its click.
    while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
        // takeAt gives back only the layout item, and its widget stays a child of body_. Hiding it
        // at once keeps old rows from showing among the new ones until they are deleted. A stretch
        // has no widget, so only its item is deleted.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void CatalogueProductsPickerSheet::fillList() {
    // Nothing is loaded yet or loading failed, and the spinner or error in the body must stay.
    if (!data_) {
        return;
    }
    clearBody();
    // The filter gives a separate list and leaves data_ whole, so deleting letters brings products
    // back.
    const QList<CategorieWithProducts> shown = filterPickerCategories(*data_, search_->text());
    if (shown.isEmpty()) {
        bodyLayout_->addWidget(catalogueListEmpty(u"Aucun produit"_s), 1);
        return;
    }
    const AppColors& c = colors(this);
    for (const CategorieWithProducts& categorie : shown) {
        auto* heading = new QLabel(categorie.libelle);
        heading->setObjectName(u"pickerCategory"_s);
        heading->setContentsMargins(0, space::s16, 0, space::s4);
        textStyles(this).titleMedium.withColor(c.textPrimary).applyTo(heading);
        bodyLayout_->addWidget(heading);
        for (const CatalogueProductForPicker& produit : categorie.items) {
            // The callback copies produit, because shown lives only until this call ends and the
            // tap comes later.
            bodyLayout_->addWidget(new ProductRow(produit, scope_.read(mediaBaseUrlProvider),
                                                  [this, produit] { pick(produit); }));
            bodyLayout_->addWidget(indentedDivider());
        }
    }
    // Holds a short result at the top; clearBody removes it with the rows, so stretches do not
    // pile up.
    bodyLayout_->addStretch(1);
}

// The draft's type has to be the one showTavikModal is asked for in showCatalogueProductsPicker,
// as that is what the caller awaits.
void CatalogueProductsPickerSheet::pick(const CatalogueProductForPicker& produit) {
    closeTavikModal(
        this,
        MenuSectionProductDraft{
            .idProduit = produit.id, .prixExtra = 0, .nom = produit.nom, .photoUrl = produit.pathImage});
}

QCoro::Task<std::optional<MenuSectionProductDraft>> showCatalogueProductsPicker(QWidget* context,
                                                                                Scope scope) {
    // The modal takes over the sheet, and the coroutine rests until it closes. Closing without a
    // pick ends in an empty optional.
    auto sheet = std::make_unique<CatalogueProductsPickerSheet>(scope);
    auto shown =
        showTavikModal<MenuSectionProductDraft>(context, std::move(sheet), {.isScrollControlled = true});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
