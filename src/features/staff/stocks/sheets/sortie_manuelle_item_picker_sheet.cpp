/*
 * Lets the user pick one article from the full inventory, narrowed by a search on its name. The
 * provider's changes and the search field both lead to `render()`, which reads the current value
 * and text afresh, then shows either the lazy list or a state panel (loading, error, nothing to
 * show). Clicking a row closes the modal with a copy of its article, which `showSortieItemPicker`
 * returns to its caller. The list and the panel share one place in the column, so exactly one of
 * them is shown after each render.
 */
#include "features/staff/stocks/sheets/sortie_manuelle_item_picker_sheet.h"

#include "core/api/app_exception.h"
#include "core/state/inventory_items_provider.h"
#include "features/staff/stocks/utils/stock_quantity_text.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// One tappable row: label (two parts), unit, stock right-aligned.
class PickerItemRow : public QWidget {
  public:
    // The row keeps its own copy of the article, so it can return it whatever becomes of the list
    // it was built from. The 2:1:1 stretches match those of the header, which keeps the columns
    // aligned.
    PickerItemRow(const InventoryItem& item, QWidget* parent) : QWidget(parent), item_(item) {
        setObjectName(u"pickerItemRow"_s);
        setCursor(Qt::PointingHandCursor);
        // A minimum and not a fixed height, since a long name wraps onto further lines.
        setMinimumHeight(40);
        const AppColors& c = colors(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s12, space::s6, space::s12, space::s6);
        auto* name = new QLabel(item.libelle, this);
        name->setWordWrap(true);
        textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(name);
        row->addWidget(name, 2);
        auto* unit = new QLabel(item.unite, this);
        textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(unit);
        row->addWidget(unit, 1);
        auto* stock = new QLabel(formatQty(item.quantiteStock), this);
        stock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(stock);
        row->addWidget(stock, 1);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The separator is the row's last pixel line: in a row 40 high it is drawn at y = 39.
        painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The choice is made on release, and only inside the row, so pressing and then dragging
        // off it before letting go picks nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            closeTavikModal(this, item_);
        }
    }

  private:
    InventoryItem item_;
};

QLabel* pickerCentredText(const QString& text, QWidget* parent) {
    QLabel* label =
        kitLabel(text, textStyles(parent).bodyMedium.withColor(colors(parent).textSecondary), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Keeps the articles whose `libelle` contains the search text, in their original order and
// ignoring case. " Lait " becomes "lait" and matches both "Lait entier" and "Chocolat au lait".
// Accents do count: "creme" does not find "Crème". A search of spaces alone returns the whole
// list.
QList<InventoryItem> filterPickerItems(const QList<InventoryItem>& items, const QString& search) {
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty()) {
        return items;
    }
    QList<InventoryItem> kept;
    for (const InventoryItem& item : items) {
        if (item.libelle.toLower().contains(needle)) {
            kept.append(item);
        }
    }
    return kept;
}

// Builds every widget first and subscribes to the articles last, because the subscription renders
// at once and `render()` uses the search field, the list and the state panel.
SortieManuelleItemPickerSheet::SortieManuelleItemPickerSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, 800, 20, parent), scope_(scope) {
    setObjectName(u"sortieItemPicker"_s);
    // The sheet's one sheet: its list shows the card through.
    setStyleSheet(
        u"#sortieItemPickerScroll, #sortieItemPickerScroll QScrollArea, #sortieItemPickerScroll > QWidget > "
        u"QWidget, "
        "#sortieItemPickerScroll QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    // As wide as the window allows, up to the card's 800.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* body = new QWidget;
    setContent(body);
    body->setMinimumHeight(640);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s12);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(u"Articles"_s, this);
    textStyles(this).titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* subtitle = new QLabel(u"Cliquez sur un article"_s, this);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(subtitle);
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this);
    close->setObjectName(u"pickerClose"_s);
    // Closes without a value, so the caller receives an empty optional.
    connect(close, &IconButton::clicked, this, [this] { closeTavikModal(this); });
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    // The articles are all loaded: the list follows each letter typed.
    auto* searchField = new ListSearchField(
        u"Recherchez ici"_s, QString(), nullptr, [this](const QString&) { render(); }, [this] { render(); },
        ListSearchOptions::pickerSearch(), this);
    // `render()` takes the search text from this edit, which is why the callbacks above ignore
    // their argument.
    search_ = searchField->edit();
    search_->setObjectName(u"pickerSearch"_s);
    column->addWidget(searchField);

    auto* header = new QWidget(this);
    header->setObjectName(u"pickerHeader"_s);
    // A plain widget paints its palette's Window colour only when auto-fill is on, so the tint
    // below depends on this.
    header->setAutoFillBackground(true);
    QPalette tint = header->palette();
    tint.setColor(QPalette::Window, c.surfaceMuted);
    header->setPalette(tint);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
    // Takes the same stretches as `PickerItemRow`; change both together or the titles drift away
    // from their columns.
    const auto headerText = [&](const QString& text, int stretch, Qt::Alignment align) {
        auto* label = new QLabel(text, header);
        label->setAlignment(align | Qt::AlignVCenter);
        textStyles(this).labelMedium.weight(700).withColor(c.textSecondary).applyTo(label);
        headerRow->addWidget(label, stretch);
    };
    headerText(u"Nom"_s, 2, Qt::AlignLeft);
    headerText(u"Unité"_s, 1, Qt::AlignLeft);
    headerText(u"Stock"_s, 1, Qt::AlignRight);
    column->addWidget(header);

    // The articles are built as they come near the view: a restaurant may count thousands.
    scroll_ = framelessScrollArea(this);
    scroll_->viewport()->setAutoFillBackground(false);
    // This name must match the selectors in the style sheet set above, or the transparent
    // background no longer applies.
    scroll_->setObjectName(u"sortieItemPickerScroll"_s);
    auto* listBody = new QWidget;
    listBody->setAutoFillBackground(false);
    scroll_->setWidget(listBody);
    auto* listColumn = new QVBoxLayout(listBody);
    listColumn->setContentsMargins(0, 0, 0, 0);
    list_ = new LazyColumn(listBody);
    list_->setRowHeights(std::make_shared<LazyRowHeights>(), 41);
    listColumn->addWidget(list_);
    // Takes up the spare height, so a short list stays at the top.
    listColumn->addStretch(1);
    column->addWidget(scroll_, 1);
    // The panel has the same stretch as the scroll area and takes its place when there is no list
    // to show.
    statePlace_ = new QWidget(this);
    rows_ = new QVBoxLayout(statePlace_);
    rows_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(statePlace_, 1);

    // FireImmediately gives the first render during construction, whether the articles are already
    // loaded or not; later changes come through the same callback.
    scope_.listen(
        inventoryItemsProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

// Empties the panel and swaps it in for the list; the caller then adds the new content to `rows_`.
// The list's entries are left as they were.
void SortieManuelleItemPickerSheet::showState() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        // Stretches are layout items without a widget. For the others, the widget goes through
        // deleteLater because the retry button may still be inside its own click when this runs.
        // The layout item belongs to us after takeAt and is deleted directly.
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    scroll_->hide();
    statePlace_->show();
}

// Picks one of four outcomes, in order: error, loading, nothing to list, list. It can be called at
// any time after construction, as each call rebuilds its view from the provider and the search
// text.
void SortieManuelleItemPickerSheet::render() {
    const AsyncValue<QList<InventoryItem>> value = scope_.read(inventoryItemsProvider);
    const AppColors& c = colors(this);
    // An error takes over only when there are no articles to show: if a reload fails while earlier
    // ones are still held, the list stays usable.
    if (value.hasError() && !value.hasValue()) {
        showState();
        auto* icon = new QLabel(statePlace_);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.error));
        icon->setAlignment(Qt::AlignCenter);
        rows_->addStretch(1);
        rows_->addWidget(icon);
        rows_->addWidget(pickerCentredText(u"Impossible de charger les articles"_s, statePlace_));
        bool network = false;
        try {
            // The stored error is an exception pointer, so rethrowing it is how its type is found.
            // The network case has to be caught before the general one.
            std::rethrow_exception(value.error());
        } catch (const NetworkException&) {
            network = true;
        } catch (const std::exception&) {
            // Any other failure gets the generic advice.
        }
        rows_->addWidget(pickerCentredText(network ? u"Vérifiez votre connexion et réessayez."_s
                                                   : u"Une erreur est survenue. Réessayez dans un moment."_s,
                                           statePlace_));
        auto* retry = new QPushButton(u"Réessayer"_s, statePlace_);
        retry->setObjectName(u"pickerRetry"_s);
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
        // Does not render by itself: the listener set up in the constructor redraws when the
        // provider's value changes.
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(inventoryItemsProvider); });
        rows_->addWidget(retry, 0, Qt::AlignHCenter);
        rows_->addStretch(1);
        return;
    }
    if (!value.hasValue()) {
        showState();
        rows_->addStretch(1);
        rows_->addWidget(new Spinner(32, 3.0, statePlace_), 0, Qt::AlignHCenter);
        rows_->addStretch(1);
        return;
    }
    const QList<InventoryItem> items = filterPickerItems(value.value(), search_->text());
    if (items.isEmpty()) {
        showState();
        rows_->addStretch(1);
        rows_->addWidget(pickerCentredText(u"Aucun article dans cet établissement"_s, statePlace_));
        rows_->addStretch(1);
        return;
    }
    QList<LazyColumn::Entry> entries;
    entries.reserve(items.size());
    for (const InventoryItem& item : items) {
        // The builder holds its own copy of the article because it may run on a later scroll,
        // after `items` is gone. The key identifies the article by id, while the stamp is a hash
        // of the article itself.
        entries.append({.key = item.id, .stamp = qHash(item), .build = [item](QWidget* parent) -> QWidget* {
                            return new PickerItemRow(item, parent);
                        }});
    }
    statePlace_->hide();
    scroll_->show();
    list_->setEntries(std::move(entries));
}

// The list keeps its last entries while the panel is up, so its count alone would mislead: after
// 12 articles, then a search that matches none, it still holds 12 and this returns 0. isHidden
// looks at the panel's own flag, so the answer is right even before the dialog is on screen.
int SortieManuelleItemPickerSheet::shownCount() const {
    return statePlace_->isHidden() ? list_->count() : 0;
}

// Completes with the chosen article, or empty after the close button or a tap outside.
QCoro::Task<std::optional<InventoryItem>> showSortieItemPicker(QWidget* context, Scope scope) {
    auto picker = std::make_unique<SortieManuelleItemPickerSheet>(scope);
    auto opening = showTavikModal<InventoryItem>(context, std::move(picker),
                                                 {.barrierDismissible = true,
                                                  .isScrollControlled = true,
                                                  .variant = TavikModalVariant::centeredDialog});
    co_return co_await opening;
}

}  // namespace tavik::stocks
