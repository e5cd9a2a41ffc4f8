/*
 * Shows the categories as draggable rows and sends one move at a time to the server. What is on
 * screen comes from categoriesProvider: render() turns its value into a loading, error or list
 * page, and fill() rebuilds the rows. A drop travels from the list's signal through onReorder() to
 * reorder(), which invalidates the provider on success so that the new order comes back through
 * render(). Creating and editing go through a second sheet and end in the same invalidation. The
 * coroutines check that the sheet still exists after each wait, because it may be closed
 * meanwhile.
 */
#include "features/staff/catalogue/sheets/manage_categories_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/log_names.h"
#include "features/staff/catalogue/data/catalogue_api.h"
#include "features/staff/catalogue/sheets/create_categorie_sheet.h"
#include "features/staff/catalogue/state/categories_provider.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

// InternalMove takes drops only from this list's own rows, and with single selection the dragged
// row is the current one, which dropEvent() relies on.
CategoryReorderList::CategoryReorderList(QWidget* parent) : QListWidget(parent) {
    setObjectName(u"categoriesList"_s);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setSpacing(space::s2);
}

// Turns the pointer position into a gap, from 0 before the first row to count() after the last.
// The upper half of a row means the gap before it, the lower half the gap after it. With four
// rows, row 0 let go on the lower half of row 3 reports from 0 and gap 4. The base class is not
// called, since it would move the row itself.
void CategoryReorderList::dropEvent(QDropEvent* event) {
    const int from = currentRow();
    int gap = count();
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid()) {
        gap = target.row();
        const QRect box = visualRect(target);
        if (event->position().y() > box.center().y()) {
            ++gap;
        }
    }
    // The rows stay where they are until the server's order comes back.
    event->setDropAction(Qt::IgnoreAction);
    // Accepting with IgnoreAction ends the drag without the view removing the dragged row, as it
    // would after a MoveAction.
    event->accept();
    // Both gaps around the dragged row leave it in place: for row 1 these are gaps 1 and 2.
    // currentRow() is -1 when there is no current row.
    if (from >= 0 && gap != from && gap != from + 1) {
        Q_EMIT reorderRequested(from, gap);
    }
}

ManageCategoriesSheet::ManageCategoriesSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, 400, 20, parent), scope_(scope) {
    setObjectName(u"manageCategoriesSheet"_s);
    // The sheet's one sheet: the list and its lines over the sheet's ground.
    setStyleSheet(
        u"QListWidget#categoriesList { background: transparent; } "
        u"QListWidget#categoriesList::item { background: transparent; }"_s);
    setMaximumWidth(500 + 2 * kShadowRoom);
    const AppColors& c = colors(this);
    auto* body = new QWidget(this);
    body->setFixedHeight(750 - 2 * kShadowRoom);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s12);

    auto* header = new QHBoxLayout;
    auto* back = new IconButton(KitIcon::arrowBack, u"Retour"_s, body);
    back->setObjectName(u"categoriesBack"_s);
    connect(back, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(back);
    auto* title = new QLabel(u"CATÉGORIES"_s, body);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(title);
    header->addWidget(title, 1);
    auto* add = new IconButton(KitIcon::plus, u"Ajouter une catégorie"_s, body);
    add->setObjectName(u"categoriesAdd"_s);
    connect(add, &QToolButton::clicked, this, [this] { onCreate(); });
    header->addWidget(add);
    column->addLayout(header);

    stack_ = new KitPageStates(body);
    loading_ = new QWidget(stack_);
    auto* waiting = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(32, 3.0, loading_);
    spinner->setColor(c.primary);
    waiting->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    error_ = new QWidget(stack_);
    auto* failed = new QVBoxLayout(error_);
    auto* failure = new QLabel(u"Impossible de charger les catégories."_s, error_);
    failure->setWordWrap(true);
    failure->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(failure);
    failed->addWidget(failure, 0, Qt::AlignCenter);
    stack_->setError(error_);

    data_ = new QWidget(stack_);
    auto* dataColumn = new QVBoxLayout(data_);
    dataColumn->setContentsMargins(0, 0, 0, 0);
    dataColumn->setSpacing(space::s12);
    auto* hint = new QLabel(
        u"Modifier l'ordre d'affichage sur le menu, le nom, la description ou supprimer une catégorie."_s,
        data_);
    hint->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(hint);
    dataColumn->addWidget(hint);
    list_ = new CategoryReorderList(data_);
    connect(list_, &CategoryReorderList::reorderRequested, this,
            [this](int from, int gap) { onReorder(from, gap); });
    dataColumn->addWidget(list_, 1);
    stack_->setContent(data_);
    column->addWidget(stack_, 1);
    setContent(body);

    // Subscribing comes last because FireImmediately can run render() within this call, and
    // render() needs stack_, data_ and list_ to exist.
    scope_.listen(
        categoriesProvider, this,
        [this](const AsyncValue<QList<CatalogueCategorie>>& value) { render(value); }, FireImmediately);
}

void ManageCategoriesSheet::render(const AsyncValue<QList<CatalogueCategorie>>& value) {
    // A settled error wins over a value kept from before, so a failed reload shows the error page
    // rather than the old list. While a retry loads, a kept value brings the list back, and the
    // rows are filled again because the list was not the current page.
    if (value.hasValue() && !(value.hasError() && !value.isLoading())) {
        // A reload keeps the previous order on screen until the new one comes.
        if (!value.isLoading() || stack_->currentWidget() != data_) {
            fill(value.value());
        }
        stack_->showContent();
        return;
    }
    if (value.hasError() && !value.isLoading()) {
        stack_->showError();
    } else {
        stack_->showLoading();
    }
}

void ManageCategoriesSheet::fill(const QList<CatalogueCategorie>& categories) {
    // Row numbers in list_ are indexes into shown_, so both are replaced together; onReorder()
    // finds the dragged category by them.
    shown_ = categories;
    list_->clear();
    const AppColors& c = colors(this);
    for (const CatalogueCategorie& category : categories) {
        auto* item = new QListWidgetItem(list_);
        item->setData(Qt::UserRole, category.id);
        auto* row = new QWidget;
        row->setObjectName(u"categoryRow_"_s + category.id);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(space::s4, space::s6, space::s8, space::s6);
        line->setSpacing(space::s8);
        auto* edit = new IconButton(KitIcon::editNote, u"Modifier"_s, row);
        edit->setObjectName(u"categoryEdit"_s);
        // The click comes long after this loop, so the lambda holds its own copy of the category
        // instead of a reference into the list passed in.
        connect(edit, &QToolButton::clicked, this, [this, category] { onEdit(category); });
        line->addWidget(edit);
        auto* name = new QLabel(category.libelle, row);
        name->setObjectName(u"categoryName"_s);
        // A name that contains markup is shown as typed; the label's default would detect it as
        // rich text.
        name->setTextFormat(Qt::PlainText);
        textStyles(this).bodyLarge.withColor(c.textPrimary).applyTo(name);
        line->addWidget(name, 1);
        auto* handle = new QLabel(row);
        handle->setPixmap(kitIconPixmap(KitIcon::menuLines, 20, c.textSecondary));
        handle->setToolTip(u"Faire glisser pour changer l'ordre"_s);
        line->addWidget(handle);
        row->setFixedHeight(48);
        // An item does not take its height from the widget set on it, so the hint repeats the
        // row's fixed 48.
        item->setSizeHint(QSize(0, 48));
        list_->setItemWidget(item, row);
    }
}

// Keeps the flag and the modal's barrier in step: while a move is sent, onReorder() refuses
// another one and a click outside does not close the sheet. Without an overlay around the sheet,
// only the flag changes.
void ManageCategoriesSheet::setReordering(bool reordering) {
    reordering_ = reordering;
    if (auto* overlay = TavikModalOverlay::of(this)) {
        overlay->setBarrierDismissible(!reordering);
    }
}

void ManageCategoriesSheet::onReorder(int from, int dropGap) {
    if (reordering_ || from < 0 || from >= shown_.size()) {
        return;
    }
    setReordering(true);
    // The drop position goes as the list reports it, counted before the dragged row is taken out
    // (first of four dragged to the end: 4): the server reads it that way.
    launch(this, reorder(shown_.at(from), dropGap));
}

// The category is taken by value, so a refill of shown_ during the request cannot change or free
// it. A failed move needs no undoing, as the rows never left their places.
QCoro::Task<> ManageCategoriesSheet::reorder(CatalogueCategorie category, qsizetype position) {
    QPointer<ManageCategoriesSheet> alive(this);
    const Scope scope = scope_;
    auto sent = attemptAction(this, scope.read(catalogueApiProvider)->reorderCategorie(category.id, position),
                              {.network = u"Vérifiez votre connexion et réessayez."_s,
                               .forbidden = u"Vous n'avez pas les droits pour réordonner les catégories."_s,
                               .other = u"Le nouvel ordre n'a pas pu être enregistré."_s,
                               .titles = {{FailureKind::network, u"Erreur réseau"_s}},
                               .faultLine = u"reorderCategorie failed"_s,
                               .faultLogger = log_names::kCatalogue});
    // The left operand is awaited first, so alive is read after the request has ended and tells
    // whether the sheet outlived it.
    if (co_await sent && alive) {
        Toast::success(this, u"Enregistré"_s, u"Le nouvel ordre a été enregistré"_s);
        scope.invalidate(categoriesProvider);
    }
    // Reached after success and failure alike; otherwise a failed move would leave the sheet
    // refusing drops and outside clicks.
    if (alive) {
        setReordering(false);
    }
}

void ManageCategoriesSheet::onCreate() {
    launch(this, openCategorieSheet(std::nullopt));
}

void ManageCategoriesSheet::onEdit(const CatalogueCategorie& category) {
    launch(this, openCategorieSheet(category));
}

// An empty category opens the child sheet for creation, a filled one for editing. Its result is
// not read: the categories are fetched again however it was closed.
QCoro::Task<> ManageCategoriesSheet::openCategorieSheet(std::optional<CatalogueCategorie> category) {
    QPointer<ManageCategoriesSheet> alive(this);
    auto shown = showCreateCategorieSheet(this, std::move(category));
    co_await shown;
    if (alive) {
        scope_.invalidate(categoriesProvider);
    }
}

// Without a scope around the context nothing is opened and the task completes at once.
QCoro::Task<> showManageCategoriesSheet(QWidget* context) {
    const std::optional<Scope> scope = scopeOf(context);
    if (!scope) {
        co_return;
    }
    auto shown = showTavikModalAny(context, std::make_unique<ManageCategoriesSheet>(*scope),
                                   {.isScrollControlled = true});
    co_await shown;
}

}  // namespace tavik::catalogue
