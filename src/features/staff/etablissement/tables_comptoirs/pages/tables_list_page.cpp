/*
 * Builds the staff screen for one restaurant's tables and counters and rebuilds its content when
 * the current restaurant changes. The page owns the search text, the chosen floor and the search
 * field; the body owns the last loaded list. Lists arrive through the body's listener, pass
 * through tablesListView with the query and the floor, and come out as floor chips and two
 * sections. Chips and rows call back into the page, which stores the floor and has the body render
 * again, or navigates. The search field is lent to the body, so it must be taken back before a
 * body is deleted.
 */
#include "features/staff/etablissement/tables_comptoirs/pages/tables_list_page.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/sheets/create_table_sheet.h"
#include "features/staff/etablissement/tables_comptoirs/state/tables_providers.h"
#include "features/staff/etablissement/tables_comptoirs/utils/tables_list_ordre.h"
#include "features/staff/etablissement/tables_comptoirs/widgets/table_mode_badge.h"
#include "features/staff/etablissement/tables_comptoirs/widgets/tables_section.h"
#include "features/staff/etablissement/tables_comptoirs/widgets/tables_stats_banner.h"
#include "features/staff/etablissement/utils/async_shown.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/bare_retry_state.h"
#include "shared/components/button_height.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// 600 wide when the line allows, narrower on a phone.
class TablesSearchField : public ListSearchField {
  public:
    using ListSearchField::ListSearchField;
    // Only the width is replaced; the height stays the base field's. The FlowLayout around the
    // field can then give it anything from 280 up to the preferred 600.
    QSize sizeHint() const override { return {600, ListSearchField::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {280, ListSearchField::minimumSizeHint().height()}; }
};

}  // namespace

// What the page shows under its header for one restaurant: the spinner, the error view with its
// toast, or the statistics, the search, the floor chips and the two sections.
class TablesListBody : public QWidget {
  public:
    // Builds all three states up front, then subscribes. The search field belongs to the page and
    // is only borrowed here, so the text typed in it outlives this body.
    TablesListBody(Scope scope, QString restoId, QWidget* search, TablesListPage* page)
        : QWidget(page), scope_(scope), restoId_(std::move(restoId)), page_(page) {
        setObjectName(u"tablesListBody"_s);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        stack_ = new KitPageStates(this);
        loading_ = new QWidget(stack_);
        auto* loadingColumn = new QVBoxLayout(loading_);
        loadingColumn->addWidget(new Spinner(50, 4.0, loading_), 0, Qt::AlignCenter);
        stack_->setLoading(loading_);
        // Retrying only invalidates the provider entry; the new load comes back through the
        // listener set at the end of this constructor. The lambda holds its own copies of the
        // scope and the id, so it does not reach into the body.
        error_ = new BareRetryState(
            u"Impossible de charger les tables."_s,
            [scope, restoId = restoId_] { scope.invalidate(tablesByRestoProvider(restoId)); }, stack_);
        error_->setObjectName(u"tablesListError"_s);
        stack_->setError(error_);

        scroll_ = verticalScrollArea(stack_);
        auto* data = new QWidget(scroll_);
        auto* dataColumn = new QVBoxLayout(data);
        dataColumn->setContentsMargins(space::s16, space::s16, space::s16, 0);
        dataColumn->setSpacing(space::s12);
        dataColumn->addWidget(new TablesStatsBanner(scope_, restoId_, data));
        auto* filters = new QWidget(data);
        auto* filtersFlow = new FlowLayout(filters, 16, 8);
        filtersFlow->setContentsMargins(0, 0, 0, 0);
        // Reparenting makes the field a child of this body, which would delete it along with
        // itself; showResto moves it out first. setParent also hides a widget, so the page shows
        // it again once this constructor has returned.
        search->setParent(filters);
        filtersFlow->addWidget(search);
        chips_ = new QWidget(filters);
        chipsFlow_ = new FlowLayout(chips_, 8, 8);
        chipsFlow_->setContentsMargins(0, 0, 0, 0);
        filtersFlow->addWidget(chips_);
        dataColumn->addWidget(filters);
        comptoirsLabel_ = etablissementCaption(u"COMPTOIR"_s, data);
        comptoirsLabel_->setObjectName(u"comptoirsLabel"_s);
        dataColumn->addWidget(comptoirsLabel_);
        comptoirsHost_ = new QVBoxLayout;
        dataColumn->addLayout(comptoirsHost_);
        dataColumn->addWidget(etablissementCaption(u"TABLES"_s, data));
        tablesHost_ = new QVBoxLayout;
        dataColumn->addLayout(tablesHost_);
        dataColumn->addSpacing(space::pageEnd);
        dataColumn->addStretch();
        scroll_->setWidget(data);
        stack_->setContent(scroll_);
        column->addWidget(stack_);

        // Must stay last: with FireImmediately, show() can run before the constructor returns, and
        // it uses the stack, the chips and both section hosts. The page has not stored its body_
        // pointer at that moment, which is fine because render() asks the page only for the query
        // and the floor.
        scope_.listen(
            tablesByRestoProvider(restoId_), this,
            [this](const AsyncValue<QList<RestoTable>>& value) { show(value); }, FireImmediately);
    }

    // Redraws from the stored list, so a new query, floor or width needs no fetch. Before the
    // first list has arrived there is nothing to draw and the call does nothing; show() calls it
    // again with the data.
    void render() {
        if (!tables_) {
            return;
        }
        const TablesListView view = tablesListView(*tables_, page_->appliedQuery(), page_->selectedEtage());
        // Set before the sections are built, because replaceSection hands mobile_ to them and
        // mobileChanged() later compares against it.
        mobile_ = isMobile(this);
        renderChips(view);
        // Counts the counters left after filtering: none or one gives the singular, two or more
        // the plural.
        comptoirsLabel_->setText(view.comptoirs.size() >= 2 ? u"COMPTOIRS"_s : u"COMPTOIR"_s);
        replaceSection(comptoirsHost_, view.comptoirs, true);
        replaceSection(tablesHost_, view.tables, false);
    }

    // True when the width class differs from the one last rendered. It stays false until a list
    // exists, since the first render reads the width itself.
    bool mobileChanged() const { return tables_ && mobile_ != isMobile(this); }

  private:
    // Turns each state of the provider into one of the stack's views. A "keep" result leaves the
    // current view alone, and tables_ changes only on data, so a failed reload does not lose the
    // previous list.
    void show(const AsyncValue<QList<RestoTable>>& value) {
        if (value.isLoading()) {
            // A new load: its failure, if any, gets its own toast.
            toastShown_ = false;
        }
        switch (asyncShown(value)) {
            case AsyncShown::loading:
                stack_->showLoading();
                break;
            case AsyncShown::keep:
                break;
            case AsyncShown::error:
                stack_->showError();
                // The same failure can be notified more than once; the flag limits it to one toast
                // until another load starts. hasError() is checked because the toast reads the
                // error itself.
                if (!toastShown_ && value.hasError()) {
                    toastShown_ = true;
                    toastLoadFailure(value.error());
                }
                break;
            case AsyncShown::data:
                tables_ = value.value();
                // Rendered before the content is revealed, so the sections already match the new
                // list when they appear.
                render();
                stack_->showContent();
                break;
        }
    }

    // Rethrowing is the way to look inside an exception_ptr. An AppException without a code and an
    // exception of another type both leave the code empty, which ends in the general message.
    void toastLoadFailure(const std::exception_ptr& error) {
        QString code;
        try {
            std::rethrow_exception(error);
        } catch (const AppException& e) {
            code = e.code().value_or(QString());
        } catch (...) {
        }
        // Put off to the next turn of the event loop because the first value can arrive inside the
        // constructor, before the page has placed this body in its layout. With the body as
        // context, the toast is dropped if the body is deleted first.
        QTimer::singleShot(0, this, [this, code] {
            if (code == u"RESTO_NOT_FOUND"_s) {
                Toast::error(this, u"Restaurant introuvable"_s);
            } else if (code == u"FORBIDDEN"_s) {
                Toast::error(this, u"Permission refusée"_s);
            } else {
                Toast::error(this, u"Erreur"_s, u"Une erreur est survenue. Réessayez plus tard."_s);
            }
        });
    }

    void renderChips(const TablesListView& view) {
        // takeAt returns null once the layout is empty, which ends the loop. Deleting the layout
        // item does not delete its widget, hence the separate deleteLater.
        while (QLayoutItem* item = chipsFlow_->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->deleteLater();
            }
            delete item;
        }
        chips_->setVisible(!view.etages.isEmpty());
        if (view.etages.isEmpty()) {
            return;
        }
        // The chip carries the floor it selects, with nullopt standing for all floors.
        const auto chip = [this](const QString& text, bool selected, std::optional<qint64> etage) {
            auto* button = new KitButton(text, chips_);
            button->setObjectName(u"etageChip"_s);
            TavikButtonStyles::segment(this).applyTo(button, ButtonKind::outlined);
            // Checked, it shows itself selected.
            button->setCheckable(true);
            button->setChecked(selected);
            // A click on the chip already selected unchecks it in Qt; the render that follows
            // builds it again as checked. The timer's context is the page, so the call does not
            // depend on this button still existing.
            connect(button, &QPushButton::clicked, this, [this, etage] {
                // After the click: the chips are rebuilt by the change.
                QTimer::singleShot(0, page_, [page = page_, etage] { page->setEtageFromBody(etage); });
            });
            chipsFlow_->addWidget(button);
        };
        // Selection follows the floor in the view, not the page's own field. With view.etage at 2,
        // only "Étage 2" is checked; with no floor in the view, only this first chip is.
        chip(u"Tous les étages"_s, !view.etage, std::nullopt);
        for (qint64 etage : view.etages) {
            chip(u"Étage "_s + QString::number(etage), view.etage == etage, etage);
        }
    }

    // Swaps a whole section for a new one instead of updating its rows. The old one is hidden at
    // once because deleteLater frees it only when control is back in the event loop, and until
    // then it would still show beside its replacement.
    void replaceSection(QVBoxLayout* host, const QList<RestoTable>& tables, bool comptoirs) {
        while (QLayoutItem* item = host->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        host->addWidget(new TablesSection(
            scope_, tables, restoId_, comptoirs, mobile_,
            [page = page_](const RestoTable& table) { page->openTable(table.id); }, this));
    }

    Scope scope_;
    QString restoId_;
    // The page is also this widget's parent, so the pointer stays valid as long as the body lives.
    TablesListPage* page_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_;
    QScrollArea* scroll_;
    QWidget* chips_;
    FlowLayout* chipsFlow_;
    QLabel* comptoirsLabel_;
    QVBoxLayout* comptoirsHost_;
    QVBoxLayout* tablesHost_;
    // The last list loaded, unfiltered. Empty means that no load has succeeded yet for this body,
    // which is what render() and mobileChanged() test.
    std::optional<QList<RestoTable>> tables_;
    bool toastShown_ = false;
    bool mobile_ = false;
};

namespace {

// Lays out the title and the three action buttons in a flow, so the buttons can wrap under the
// title when the line is short. The actions come from the page, and the header knows nothing of
// routes.
QWidget* tablesListHeader(TablesListPage* page, std::function<void()> onCommande,
                          std::function<void()> onPlan, std::function<void()> onAdd) {
    auto* header = new QWidget(page);
    header->setMinimumHeight(62);
    auto* flow = new FlowLayout(header, 12, 4);
    flow->setContentsMargins(0, space::s10, space::s16, space::s10);
    auto* title = new QLabel(u"Tables & Comptoirs"_s, header);
    title->setObjectName(u"pageTitle"_s);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    // The steps give 18 up to a width of 478, 20 from 479 to 899 and 22 from 900.
    followEtablissementHeader(header, flow, title,
                              [](int width) { return width < 479 ? 18 : (width < 900 ? 20 : 22); });
    title->setMinimumHeight(40);
    flow->addWidget(title);
    auto* buttons = new QWidget(header);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    // The outer lambda captures by reference, which holds because it runs only inside this
    // function. The click handler outlives it and therefore keeps its own copy of the action.
    const auto button = [&](KitIcon icon, const QString& tip, const QString& name,
                            std::function<void()> action) {
        auto* b = new IconButton(icon, tip, buttons, 40, 20);
        b->setObjectName(name);
        QObject::connect(b, &QToolButton::clicked, b, [action] { action(); });
        row->addWidget(b);
    };
    button(KitIcon::qrCode, u"Commande en ligne par table"_s, u"tablesCommandeEnLigne"_s,
           std::move(onCommande));
    button(KitIcon::floorPlan, u"Plan de salle"_s, u"tablesPlanDeSalle"_s, std::move(onPlan));
    button(KitIcon::plus, u"Ajouter une table"_s, u"tablesAjouter"_s, std::move(onAdd));
    flow->addWidget(buttons);
    return header;
}

}  // namespace

namespace {

// The page's one sheet: the sections, the statistics banner and the mode badges.
QString tablesListPageSheet(const QWidget* page) {
    const AppColors& c = colors(page);
    return tablesSectionRules(c) + tablesStatsBannerRules(c) + tableModeBadgeRules(page);
}

}  // namespace

// Order matters here: content_ and search_ must exist before the restaurant is listened to, since
// showResto uses both and can run at once.
TablesListPage::TablesListPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"tablesListPage"_s);
    setStyleSheet(tablesListPageSheet(this));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colors(this).background);
    setPalette(p);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The lambdas call go() at click time, so a navigator set after construction is still
    // honoured. Only the floor plan asks for replace.
    column->addWidget(tablesListHeader(
        this, [this] { go(RouteNames::staffEtablissementCommandeEnLigneTables); },
        [this] { go(RouteNames::staffExploitationMapLive, true); }, [this] { onAdd(); }));
    column->addWidget(new KitDivider(this, &AppColors::border));
    content_ = new QVBoxLayout;
    column->addLayout(content_, 1);

    // The field applies its text after kSearchDelay without typing and takes at most 100
    // characters. The second callback below applies an empty query.
    ListSearchOptions searchOptions;
    searchOptions.pause = kSearchDelay;
    searchOptions.maxLength = 100;
    search_ = new TablesSearchField(
        u"Recherchez un étage, un numéro..."_s, QString(), scope_.read(clockProvider),
        [this](const QString& text) { onSearch(text); }, [this] { onSearch(QString()); }, searchOptions,
        this);
    search_->edit()->setObjectName(u"tablesSearch"_s);
    // Without a body the field has no place in a layout, so it stays hidden until showResto lends
    // it out.
    search_->hide();

    scope_.listen(
        currentRestoIdProvider, this, [this](const std::optional<QString>& restoId) { showResto(restoId); },
        FireImmediately);
}

TablesListPage::~TablesListPage() = default;

// Replaces the body for the new restaurant. The field goes back to the page before the old body is
// scheduled for deletion, or it would be destroyed with it and search_ would dangle. The query and
// the floor are not reset, so the next body starts from them.
void TablesListPage::showResto(const std::optional<QString>& restoId) {
    if (body_) {
        search_->setParent(this);
        search_->hide();
        body_->hide();
        body_->deleteLater();
        body_ = nullptr;
    }
    // With no current restaurant only the header remains; body_ is null, which the other methods
    // check before rendering.
    if (!restoId || restoId->isEmpty()) {
        return;
    }
    body_ = new TablesListBody(scope_, *restoId, search_, this);
    // Needed after the body's constructor has reparented the field, as that leaves it hidden.
    search_->show();
    content_->addWidget(body_);
}

QLineEdit* TablesListPage::searchField() const {
    return search_->edit();
}

// The text is stored even when there is no body, and the next body reads it through
// appliedQuery().
void TablesListPage::onSearch(const QString& text) {
    query_ = text;
    if (body_) {
        body_->render();
    }
}

// Reached from a chip through a zero timer, by which time the body may have been removed, hence
// the check. A nullopt floor lifts the filter.
void TablesListPage::setEtageFromBody(std::optional<qint64> etage) {
    etage_ = etage;
    if (body_) {
        body_->render();
    }
}

void TablesListPage::openTable(const QString& tableId) {
    go(RouteNames::staffEtablissementTableDetailFor(tableId));
}

// A press that no child has accepted takes the focus away from the search field or whichever child
// holds it.
void TablesListPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// Renders again only when the width crosses the mobile limit; rebuilding the sections on each
// resize step would be wasted work.
void TablesListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (body_ && body_->mobileChanged()) {
        body_->render();
    }
}

// Opens the creation sheet and waits for the id of the new location. The page can be destroyed
// while the sheet is open, so the QPointer is taken before the wait and tested first afterwards.
// No id, or an empty one, means nothing was created, and the coroutine ends quietly.
void TablesListPage::onAdd() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<TablesListPage> alive(this);
        TavikModalOptions options;
        options.variant = TavikModalVariant::adaptive;
        options.isScrollControlled = true;
        auto shown = showTavikModal<QString>(this, std::make_unique<CreateTableSheet>(scope_), options);
        const std::optional<QString> id = co_await shown;
        if (!alive || !id || id->isEmpty()) {
            co_return;
        }
        // Read after the sheet has closed, so the restaurant that is current by then is refreshed.
        // The list and the statistics are separate providers and both have to be invalidated.
        const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
        if (restoId && !restoId->isEmpty()) {
            scope_.invalidate(tablesByRestoProvider(*restoId));
            scope_.invalidate(tableStatsProvider(*restoId));
        }
        Toast::success(this, u"Succès"_s, u"Emplacement créé"_s);
        go(RouteNames::staffEtablissementTableDetailFor(*id));
    });
}

// A navigator set by setNavigator takes over completely; otherwise the app's router is used, with
// go() for replace and push() for the rest. The lambda holds its own router pointer and path, so
// it touches no member of the page while it waits.
void TablesListPage::go(const QString& path, bool replace) {
    if (navigate_) {
        navigate_(path, replace);
        return;
    }
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(this, [router, path, replace]() -> QCoro::Task<> {
        if (replace) {
            auto going = router->router().go(path);
            co_await going;
        } else {
            auto pushing = router->router().push(path);
            co_await pushing;
        }
    });
}

}  // namespace tavik::etablissement
