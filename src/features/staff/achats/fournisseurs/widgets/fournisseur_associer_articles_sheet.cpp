/*
 * Builds a modal panel in which articles without a supplier are searched, ticked and sent in one
 * request. The provider's values enter through onItems(), which keeps the list without suppliers;
 * typing, ticking and "Afficher plus" change query_, selection_ and rowsShown_, and renderHeader()
 * and renderBody() redraw from that state. renderBody() picks one body (spinner, message or list)
 * and leaves the filling of the list to showRows(), which reuses its rows. valider() sets
 * submitting_, waits for the request, then closes the panel with true or unlocks it with the
 * selection kept for another attempt.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_associer_articles_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/services/inventory_items_api.h"
#include "core/state/inventory_items_provider.h"
#include "features/staff/achats/fournisseurs/utils/associer_articles_filter.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/layout_button.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Rethrows the stored exception to learn its type, the one way to look inside an exception_ptr.
// The pointer must not be null: rethrowing a null one is undefined, so renderBody() calls this
// only once hasError() is true.
bool isNetworkError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        return true;
    } catch (...) {
    }
    return false;
}

// An icon, a text and an optional action, centred in the body (`host`).
QWidget* sheetMessage(KitIcon icon, const QString& text, const std::optional<std::function<void()>>& action,
                      QWidget* sheet, QWidget* host) {
    // Colours and text styles come from the sheet, while `host` only becomes the parent. The
    // stretches before and after the content share the spare height, which centres it vertically.
    const AppColors& c = colors(sheet);
    auto* box = new QWidget(host);
    box->setObjectName(u"associerMessage"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s16, space::s24, space::s16, space::s24);
    column->setSpacing(space::s10);
    column->addStretch(1);
    auto* iconLabel = new QLabel(box);
    iconLabel->setPixmap(kitIconPixmap(icon, 40, c.textSecondary));
    iconLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(iconLabel);
    auto* label = new QLabel(text, box);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    textStyles(sheet).bodyMedium.withColor(c.textSecondary).applyTo(label);
    column->addWidget(label);
    if (action) {
        auto* retry = new QPushButton(u"Réessayer"_s, box);
        retry->setFlat(true);
        // With `box` as the context object, the connection ends when renderBody() deletes this
        // message.
        QObject::connect(retry, &QPushButton::clicked, box, *action);
        column->addWidget(retry, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return box;
}

}  // namespace

// Builds the fixed parts once: header, search field, empty body host and footer. Only the body is
// replaced later, so the search field keeps its text and focus while the list changes.
FournisseurAssocierArticlesSheet::FournisseurAssocierArticlesSheet(Scope scope, QString fournisseurId,
                                                                   QWidget* parent)
    : QWidget(parent), scope_(scope), fournisseurId_(std::move(fournisseurId)) {
    setObjectName(u"associerArticlesSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setStyleSheet(u"#associerArticlesSheet { background: %1; border-radius: " TAVIK_SHEET_RADIUS(
                      block) "; }"_s.arg(sheetColor(c.surfaceRaised)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    column->setSpacing(space::s12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* title = new QLabel(u"Associer des articles"_s);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    subtitle_ = new QLabel;
    subtitle_->setObjectName(u"associerSubtitle"_s);
    subtitle_->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(subtitle_);
    titles->addWidget(subtitle_);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s);
    close->setObjectName(u"associerClose"_s);
    // The cross does nothing while submitting_ is set, and works again after a failure because
    // valider() clears the flag.
    connect(close, &QToolButton::clicked, this, [this] {
        if (!submitting_) {
            closeTavikModal(this, false);
        }
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // The articles are all loaded: the list follows each letter typed.
    auto* searchField = new ListSearchField(
        u"Rechercher un article"_s, QString(), nullptr, [this](const QString& text) { setQuery(text); },
        [this] { setQuery(QString()); }, ListSearchOptions::pickerSearch());
    search_ = searchField->edit();
    search_->setObjectName(u"associerSearch"_s);
    column->addWidget(searchField);

    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette p = divider->palette();
    p.setColor(QPalette::Window, c.divider);
    divider->setPalette(p);
    column->addWidget(divider);

    auto* bodyHost = new QWidget;
    bodyHost_ = new QVBoxLayout(bodyHost);
    bodyHost_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHost, 1);

    footer_ = new TavikSheetFooter({.primaryLabel = u"Valider"_s});
    footer_->setObjectName(u"associerFooter"_s);
    footer_->setOnCancel([this] { closeTavikModal(this, false); });
    column->addWidget(footer_);

    // These two steps come last: renderHeader() uses subtitle_ and footer_, and the listener can
    // call onItems() before the constructor returns, which reaches bodyHost_ through renderBody().
    renderHeader();
    scope_.listen(
        inventoryItemsProvider, this,
        [this](const AsyncValue<QList<InventoryItem>>& value) { onItems(value); }, FireImmediately);
}

void FournisseurAssocierArticlesSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The panel follows the window's size: watch it from the first showing on.
    if (QWidget* w = window(); w && w != this) {
        // However many times the panel is shown, its filter sits once on the window.
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
    fitToWindow();
}

// Reacts to the window's resize and passes the event on through the base class, so the window
// still handles it. Comparing with window() ignores a widget that is no longer the panel's window.
bool FournisseurAssocierArticlesSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == window()) {
        fitToWindow();
    }
    return QWidget::eventFilter(watched, event);
}

void FournisseurAssocierArticlesSheet::fitToWindow() {
    // The screen's width less 32, at most 560; 85 % of its height, at most 700.
    if (const QWidget* w = window(); w && w != this) {
        // A window of 1000 x 800 gives 560 x 680 (968 is capped at 560, and 85 % of 800 is 680);
        // one of 400 x 900 gives 368 x 700 (765 is capped). Without a parent, window() is the
        // panel itself and the size is left alone, as when the constructor renders a panel that
        // has none.
        setFixedSize(std::min(w->width() - 32, 560), std::min(w->height() * 85 / 100, 700));
    }
}

void FournisseurAssocierArticlesSheet::onItems(const AsyncValue<QList<InventoryItem>>& value) {
    items_ = value;
    // sansFournisseur_ changes only with a value, so loading or an error without one leaves the
    // former articles in place.
    if (value.hasValue()) {
        sansFournisseur_ = articlesSansFournisseur(value.value());
    }
    renderBody();
}

void FournisseurAssocierArticlesSheet::setQuery(const QString& query) {
    // A new query starts again at 30 rows, even if "Afficher plus" had gone further. list_ is
    // tested after renderBody() because that call drops the list when nothing matches.
    query_ = query;
    rowsShown_ = kRowsStep;
    renderBody();
    // Another search shows its articles from the first; "Afficher plus" and a tick keep the list
    // where it is.
    if (list_) {
        list_->verticalScrollBar()->setValue(0);
    }
}

void FournisseurAssocierArticlesSheet::toggle(const QString& id) {
    if (submitting_) {
        return;
    }
    // removeOne() returns false when the id is absent, and only then is it added, so an id is held
    // at most once. Ticking A then B, unticking A and ticking it again leaves B, A.
    if (!selection_.removeOne(id)) {
        selection_.append(id);
    }
    renderHeader();
    // The rows follow the selection in place: the list keeps its scroll and the row its focus.
    for (const Row& row : std::as_const(rows_)) {
        row.check->setChecked(selection_.contains(row.button->property("itemId").toString()));
    }
}

void FournisseurAssocierArticlesSheet::showMore() {
    // The limit may pass the number of articles, since showRows() cuts it: with 75 matches the
    // list shows 30, then 60, then 75 while rowsShown_ is 90.
    rowsShown_ += kRowsStep;
    renderBody();
}

// Brings the count and the footer in line with selection_ and submitting_; it must run after
// either changes. With nothing ticked the footer receives an empty function, and valider() checks
// the selection again itself.
void FournisseurAssocierArticlesSheet::renderHeader() {
    const qsizetype n = selection_.size();
    subtitle_->setText(n == 0   ? u"Articles de votre inventaire sans fournisseur"_s
                       : n == 1 ? u"1 article sélectionné"_s
                                : QString::number(n) + u" articles sélectionnés"_s);
    footer_->setSubmitting(submitting_);
    if (selection_.isEmpty()) {
        footer_->setOnPrimary({});
    } else {
        footer_->setOnPrimary([this] { valider(); });
    }
}

// Chooses the body from items_. An error that is not being retried wins over an older value, while
// a reload that still holds a value keeps the list. The last branch covers a retry after an error
// with no value: nothing is replaced, so the error message stays until the outcome arrives.
void FournisseurAssocierArticlesSheet::renderBody() {
    fitToWindow();
    // Built under the host that shows it: a built subtree moved to another parent is styled again
    // whole, every row of it.
    QWidget* host = bodyHost_->parentWidget();
    QWidget* next = nullptr;
    if (items_.isLoading() && !items_.hasValue() && !items_.hasError()) {
        auto* box = new QWidget(host);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new Spinner(40, 3.0), 0, Qt::AlignCenter);
        next = box;
    } else if (items_.hasError() && !items_.isLoading()) {
        next = sheetMessage(
            KitIcon::errorCircle,
            isNetworkError(items_.error())
                ? u"Impossible de charger les articles. Vérifiez votre connexion."_s
                : u"Impossible de charger les articles."_s,
            [scope = scope_] { scope.invalidate(inventoryItemsProvider); }, this, host);
    } else if (items_.hasValue()) {
        const QList<InventoryItem> filtered = filterArticles(sansFournisseur_, query_);
        // Tested before the filtered list, otherwise an inventory with nothing left to link would
        // be reported as a search without result.
        if (sansFournisseur_.isEmpty()) {
            next = sheetMessage(KitIcon::box, u"Tous vos articles actifs ont déjà un fournisseur."_s,
                                std::nullopt, this, host);
        } else if (filtered.isEmpty()) {
            next = sheetMessage(KitIcon::searchOff, u"Aucun article ne correspond à la recherche."_s,
                                std::nullopt, this, host);
        } else {
            // When the list is already the body, its rows are refilled in place and the swap below
            // is skipped, which keeps the scroll area and its position.
            if (list_ && body_ == list_) {
                showRows(filtered);
                return;
            }
            auto* scroll = verticalScrollArea(host);
            scroll->setObjectName(u"associerList"_s);
            auto* list = new QWidget;
            scroll->setWidget(list);
            listRows_ = new QVBoxLayout(list);
            listRows_->setContentsMargins(0, 0, 0, 0);
            listRows_->setSpacing(0);
            // Rows, listRows_ and more_ belong to one scroll area, so a new one starts with no
            // rows. They are usable only while list_ is set.
            rows_.clear();
            more_ = new QPushButton(list);
            more_->setObjectName(u"associerMore"_s);
            more_->setFlat(true);
            connect(more_, &QPushButton::clicked, this, [this] { showMore(); });
            listRows_->addWidget(more_, 0, Qt::AlignHCenter);
            listRows_->addStretch(1);
            // list_ is set before showRows(), which reads its inner widget, and before the swap
            // below, which would otherwise clear the rows just built.
            list_ = scroll;
            showRows(filtered);
            next = scroll;
        }
    } else {
        return;
    }
    if (body_) {
        // Out of the tree at once (no search finds it), deleted once its own events are done.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    // Reached with a spinner or a message as the new body: the old list is on its way to deletion,
    // so the pointers to it and to its rows are dropped.
    if (next != list_) {
        list_ = nullptr;
        rows_.clear();
    }
    body_ = next;
    bodyHost_->addWidget(next);
}

void FournisseurAssocierArticlesSheet::showRows(const QList<InventoryItem>& filtered) {
    QWidget* list = list_->widget();
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The pool of rows grows up to `shown` and does not shrink while the list lives. After 60
    // rows, a search with 4 matches rewrites rows 0 to 3 and hides the other 56, ready to be
    // reused.
    const qsizetype shown = std::min<qsizetype>(rowsShown_, filtered.size());
    // The keyboard goes through the rows in their order, then to "Afficher plus".
    QWidget* previous = rows_.isEmpty() ? nullptr : rows_.last().button;
    while (rows_.size() < shown) {
        Row row;
        // A row of the list: its check box and the article's name and details.
        auto* button = new LayoutButton(list);
        button->setObjectName(u"associerRow"_s);
        TavikButtonStyles::row(this, ButtonTone::kind).applyTo(button, ButtonKind::text);
        auto* line = new QHBoxLayout(button);
        line->setContentsMargins(space::s8, space::s8, space::s8, space::s8);
        line->setSpacing(space::s10);
        row.check = new QCheckBox(button);
        // The box and the labels let the mouse through to the button, so a click anywhere on the
        // row goes through toggle(), and the box merely mirrors selection_.
        row.check->setAttribute(Qt::WA_TransparentForMouseEvents);
        row.check->setFocusPolicy(Qt::NoFocus);
        line->addWidget(row.check);
        row.name = new ElidedLabel(QString(), 1, button);
        row.name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        row.name->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(row.name, 1);
        row.unite = new QLabel(button);
        t.bodySmall.withColor(c.textSecondary).applyTo(row.unite);
        row.unite->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(row.unite);
        // The row's article is the one it shows when tapped.
        connect(button, &QPushButton::clicked, this,
                [this, button] { toggle(button->property("itemId").toString()); });
        row.button = button;
        // The index is the number of rows already built, which places the new row after them but
        // before "Afficher plus" and the stretch.
        listRows_->insertWidget(int(rows_.size()), button);
        rows_.append(row);
        if (previous) {
            QWidget::setTabOrder(previous, button);
        }
        previous = button;
    }
    if (previous) {
        // Repeated at each call, so that "Afficher plus" follows the last row built, even after
        // more rows were added.
        QWidget::setTabOrder(previous, more_);
    }
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        if (i >= shown) {
            row.button->hide();
            continue;
        }
        const InventoryItem& item = filtered[i];
        row.button->setProperty("itemId", item.id);
        // Rows are disabled during the request, which keeps the ticks as they were sent; toggle()
        // refuses changes then as well.
        row.button->setEnabled(!submitting_);
        row.check->setChecked(selection_.contains(item.id));
        if (row.name->text() != item.libelle) {
            row.name->setText(item.libelle);
        }
        if (row.unite->text() != item.unite) {
            row.unite->setText(item.unite);
        }
        row.button->show();
    }
    more_->setVisible(shown < filtered.size());
    if (shown < filtered.size()) {
        // The label receives what is left to show: 75 matches with 30 shown gives 45.
        more_->setText(showMoreLabel(filtered.size() - shown));
    }
}

// Sends the selection and handles the outcome. submitting_ is set before the launch, so a second
// call returns at the guard while the first request runs.
void FournisseurAssocierArticlesSheet::valider() {
    if (selection_.isEmpty() || submitting_) {
        return;
    }
    submitting_ = true;
    renderHeader();
    renderBody();
    launch(this, [this]() -> QCoro::Task<> {
        // The sheet can be destroyed during the wait. The guard pointer, the scope and the shared
        // API pointer are therefore locals taken before it, and members are used again only after
        // `self` has been checked.
        QPointer<FournisseurAssocierArticlesSheet> self(this);
        const Scope scope = scope_;
        const std::shared_ptr<InventoryItemsApi> api = scope.read(inventoryItemsApiProvider);
        std::optional<int> associated;
        std::exception_ptr failure;
        try {
            auto linking = api->associerAuFournisseur(fournisseurId_, selection_);
            associated = co_await linking;
        } catch (...) {
            // The exception is only stored here, so that success and failure both pass the `self`
            // check before the sheet is touched.
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        if (associated) {
            // The message goes on the window rather than on the sheet, which is closed just after.
            QPointer<QWidget> window = this->window();
            Toast::success(window, *associated < 2 ? u"1 article associé"_s
                                                   : QString::number(*associated) + u" articles associés"_s);
            closeTavikModal(this, true);
            co_return;
        }
        // Without a count an exception was caught, so `failure` is not null and can be rethrown.
        // The flag is cleared first, so the redraw at the end unlocks the rows and the footer.
        submitting_ = false;
        try {
            std::rethrow_exception(failure);
        } catch (const AppException& e) {
            if (e.code() == u"ARTICLES_DEJA_ASSOCIES") {
                const std::optional<Json>& extra = e.extra();
                const JsonView others = extra ? extra->view()["item_ids_deja_associes"] : JsonView();
                if (others.isArray()) {
                    // Articles that already have a supplier leave the selection and the other
                    // ticks remain: A, B, C with B reported becomes A, C, ready to be sent again.
                    // If the error carries no such array, the selection is unchanged.
                    for (qsizetype i = 0; i < others.size(); ++i) {
                        const JsonView id = others.at(i);
                        selection_.removeAll(id.isString() ? id.toString() : QString::fromUtf8(id.toBytes()));
                    }
                }
                // Reloads the inventory, so that articles linked meanwhile can leave the list.
                scope.invalidate(inventoryItemsProvider);
                Toast::error(this, u"Aucun article associé"_s, e.message());
            } else {
                // A network failure gets the advice to check the connection; any other
                // AppException shows its own message.
                const bool network = dynamic_cast<const NetworkException*>(&e) != nullptr;
                Toast::error(this, u"Impossible d'associer les articles"_s,
                             network ? u"Vérifiez votre connexion et réessayez."_s : e.message());
            }
        } catch (...) {
            Toast::error(this, u"Impossible d'associer les articles"_s,
                         u"Une erreur est survenue. Réessayez dans un moment."_s);
        }
        // Runs after each kind of failure: the count may have dropped, and the rows must be
        // enabled again.
        renderHeader();
        renderBody();
    });
}

// Opens the sheet and waits for the result given to closeTavikModal(). Scope and id are taken by
// value, so the coroutine owns them across the wait; `context` is used only before it.
QCoro::Task<std::optional<bool>> showAssocierArticlesSheet(QWidget* context, Scope scope,
                                                           QString fournisseurId) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto sheet = std::make_unique<FournisseurAssocierArticlesSheet>(scope, std::move(fournisseurId));
    auto shown = showTavikModal<bool>(context, std::move(sheet), options);
    std::optional<bool> result = co_await shown;
    co_return result;
}

}  // namespace tavik::achats
