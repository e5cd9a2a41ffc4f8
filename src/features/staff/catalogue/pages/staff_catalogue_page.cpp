/*
 * Shows the catalogue as a header, an online-ordering card, a strip of category chips and a column
 * of panels, and switches between that content, a spinner and an error state. The constructor
 * builds the two fixed states, then listens to catalogueProvider; its values pass through render,
 * which hands data to showData. That method either refills the panels on screen or rebuilds the
 * whole content widget. The expanded flags and the row heights live on the page, so they outlast a
 * rebuild. Retrying and closing the add menu only invalidate the provider, and the result comes
 * back through render.
 */
#include "features/staff/catalogue/pages/staff_catalogue_page.h"

#include "shared/components/button_height.h"
#include "shared/components/kit_divider.h"
#include "shared/layouts/page_inset.h"
#include "shared/utils/mnemonic_text.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"

#include "core/permissions/current_permissions.h"
#include "features/staff/catalogue/sheets/menu_manage_option_sheet.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "features/staff/catalogue/widgets/catalogue_category_panel.h"
#include "features/staff/catalogue/widgets/online_ordering_card.h"
#include "platform/async/launch.h"
#include "shared/components/anchors/anchor_registry.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/lazy_column.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::catalogue {
namespace {}  // namespace

// Each limit belongs to the larger size: 478 gives 18, 479 and 1099 give 20, and 1100 gives 22.
int catalogueTitleSize(int width) {
    if (width < 479) {
        return 18;
    }
    return width >= 1100 ? 22 : 20;
}

StaffCataloguePage::StaffCataloguePage(Scope scope, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      stack_(new KitPageStates(this)),
      rowHeights_(std::make_shared<LazyRowHeights>()) {
    setObjectName(QStringLiteral("staffCataloguePage"));
    // The page's one sheet: the categories' strip scrolls over the page's ground, and the
    // online-ordering card.
    setStyleSheet(
        QStringLiteral("#categoryBar, #categoryBar > QWidget > QWidget { background: transparent; }\n") +
        onlineOrderingCardRules(colors(this)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack_);

    loading_ = new QWidget(stack_);
    auto* waiting = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(50, 4.0, loading_);
    spinner->setObjectName(QStringLiteral("catalogueLoading"));
    spinner->setColor(colors(this).primary);
    waiting->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    error_ = buildErrorState();
    stack_->setError(error_);

    // Listening comes last: FireImmediately asks for a first value at once, and render needs
    // stack_ with its loading and error widgets in place.
    scope_.listen(
        catalogueProvider, this,
        [this](const AsyncValue<QList<CatalogueCategorie>>& value) { render(value); }, FireImmediately);
}

void StaffCataloguePage::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    // The colour before the first stop is flat, so the top fifth is plain surface and the blend
    // runs over the rest. At a height of 500 the blend starts at 100 and is half done at 300.
    gradient.setColorAt(0.2, c.surface);
    gradient.setColorAt(1.0, c.background);
    painter.fillRect(rect(), gradient);
}

// An error counts only once loading has stopped. A value with a settled error shows the error
// state, a value whose reload is still running keeps the card, and an error being reloaded without
// any value shows the spinner.
void StaffCataloguePage::render(const AsyncValue<QList<CatalogueCategorie>>& value) {
    // A reload keeps the card on screen until the new one comes.
    if (value.hasValue() && !(value.hasError() && !value.isLoading())) {
        // During a reload nothing is redrawn and the stack is left as it is, unless no content has
        // been built yet and a value is already at hand.
        if (!value.isLoading() || !data_) {
            showData(value.value());
        }
        return;
    }
    if (value.hasError() && !value.isLoading()) {
        stack_->showError();
        return;
    }
    stack_->showLoading();
}

// Takes the cheap path when the categories have the same ids and names in the same order, and
// rebuilds everything otherwise. A renamed, added, removed or moved category therefore leads to a
// rebuild, while a change among the items of a category does not.
void StaffCataloguePage::showData(const QList<CatalogueCategorie>& categories) {
    QList<QPair<QString, QString>> sections;
    sections.reserve(categories.size());
    for (const CatalogueCategorie& categorie : categories) {
        sections.append({categorie.id, categorie.libelle});
    }
    // panels_ runs parallel to the categories, so index i pairs a panel with its data, and the
    // size test protects that pairing. An empty catalogue has no panels to refill and always goes
    // through the rebuild, which makes the empty state.
    if (data_ && !sections.isEmpty() && sections == sections_ && panels_.size() == categories.size()) {
        for (qsizetype i = 0; i < categories.size(); ++i) {
            panels_[i]->setItems(categories[i].items);
        }
        stack_->showContent();
        return;
    }
    sections_ = sections;
    // These are plain pointers to widgets inside data_, so they are dropped before that widget is
    // scheduled for deletion; the loop below finds the old panels through the widget tree.
    panels_.clear();
    if (data_) {
        for (auto* panel : data_->findChildren<CatalogueCategoryPanel*>()) {
            // Read while the old panels still exist. Entries are only added or overwritten, so a
            // category that disappears and comes back later is opened or closed as it was left.
            expanded_.insert(panel->property("categoryId").toString(), panel->isExpanded());
        }
        stack_->removeWidget(data_);
        // Deletion waits for the event loop, so a handler of a widget inside the old content can
        // finish first. Taking it out of the stack beforehand leaves room for the new content.
        data_->deleteLater();
    }
    data_ = new QWidget(stack_);
    data_->setObjectName(QStringLiteral("catalogueData"));
    // Gives the content a plain ground of its own, in place of the gradient the page paints behind
    // it.
    data_->setAutoFillBackground(true);
    QPalette palette = data_->palette();
    palette.setColor(QPalette::Window, colors(this).background);
    data_->setPalette(palette);
    auto* column = new QVBoxLayout(data_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(new KitDivider(data_, &AppColors::border));
    column->addWidget(new OnlineOrderingCard(scope_, data_));
    if (categories.isEmpty()) {
        // The stretch factor gives the last item the height left by the rows above; the category
        // list below gets the same.
        column->addWidget(buildEmptyState(), 1);
    } else {
        column->addWidget(buildCategoryBar(categories));
        column->addWidget(new KitDivider(data_, &AppColors::border));
        column->addWidget(buildCategoryList(categories), 1);
    }
    stack_->setContent(data_);
    stack_->showContent();
    // Each rebuild makes a new title and a new gap, which have neither their size nor their style
    // until this call. Waiting for the next resize would leave them bare.
    refreshHeader();
}

// Sets title_ and titleGap_ to the widgets of the header being built, which refreshHeader then
// adjusts. The left margin is zero because the gap widget supplies the inset, which varies with
// the window's width.
QWidget* StaffCataloguePage::buildHeader() {
    auto* header = new QWidget(data_);
    header->setObjectName(QStringLiteral("catalogueHeader"));
    header->setMinimumHeight(60);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, space::s8, space::s16, space::s8);
    row->setSpacing(0);
    titleGap_ = new QWidget(header);
    row->addWidget(titleGap_);
    title_ = new QLabel(QStringLiteral("Catalogue"), header);
    title_->setObjectName(QStringLiteral("catalogueTitle"));
    row->addWidget(title_, 1);
    auto* add = new IconButton(KitIcon::plus, QStringLiteral("Ajouter"), nullptr, 40, 24);
    add->setObjectName(QStringLiteral("catalogueAdd"));
    connect(add, &QToolButton::clicked, this, [this] { onAdd(); });
    row->addWidget(new PermissionGuard(scope_, PermissionCode::productsManage, add, nullptr, header));
    return header;
}

void StaffCataloguePage::refreshHeader() {
    // Resizes can come before the first data, when there is no header yet.
    if (!title_) {
        return;
    }
    // The window's width decides, not the page's: a page 900 wide in a window of 1200 gets the 22
    // title.
    const int width = window() ? window()->width() : this->width();
    titleGap_->setFixedWidth(pageTitleInset(width));
    AppTextStyle style = textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary);
    style.size = catalogueTitleSize(width);
    style.applyTo(title_);
}

void StaffCataloguePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshHeader();
}

QWidget* StaffCataloguePage::buildCategoryBar(const QList<CatalogueCategorie>& categories) {
    auto* area = framelessScrollArea(data_);
    area->setObjectName(QStringLiteral("categoryBar"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The strip goes in before its chips: moving a built subtree to another parent styles every
    // widget of it again.
    auto* strip = new QWidget;
    area->setWidget(strip);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
    row->setSpacing(space::s12);
    const AppColors& c = colors(this);
    AppTextStyle chipStyle = textStyles(this).labelLarge.weight(600).withColor(c.textPrimary);
    chipStyle.size = 13;
    for (const CatalogueCategorie& categorie : categories) {
        // A QPushButton takes a single ampersand as a shortcut mark, so a name such as "Thé &
        // café" has to be escaped to keep its sign.
        auto* chip = new QPushButton(escapeMnemonic(categorie.libelle), strip);
        chip->setObjectName(QStringLiteral("categoryChip"));
        TavikButtonStyles::standard().applyTo(chip, ButtonKind::outlined);
        chip->setFont(chipStyle.font());
        keepButtonHeight(chip, 38);
        chip->setCursor(Qt::PointingHandCursor);
        // A copy, because categorie refers to the list passed to this call, which may be gone when
        // the chip is clicked.
        const QString id = categorie.id;
        connect(chip, &QPushButton::clicked, this, [this, id] { launch(this, scrollToAnchor(id)); });
        row->addWidget(chip);
    }
    row->addStretch();
    // Measured after the chips are in, since the strip's hint depends on them. The scroll bar's
    // height is added whether or not it shows, so its arrival does not cut into the chips: a strip
    // of 58 and a bar of 14 make 72.
    area->setFixedHeight(strip->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
    return area;
}

// Appends to panels_ in the order of categories, which showData relies on when it refills by
// index; the list must be empty on entry.
QWidget* StaffCataloguePage::buildCategoryList(const QList<CatalogueCategorie>& categories) {
    // The list is built in its place, in the scroll area: moving a built subtree to another parent
    // styles every widget of it again.
    auto* body = new QWidget;
    QScrollArea* area = catalogueScrollArea(body, framelessScrollArea(data_));
    area->setObjectName(QStringLiteral("categoryList"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, space::s16, 0, space::s16);
    column->setSpacing(0);
    for (const CatalogueCategorie& categorie : categories) {
        // All panels share the one rowHeights_ object, which the page also hands to the panels of
        // later rebuilds.
        auto* panel = new CatalogueCategoryPanel(scope_, categorie, rowHeights_, body);
        // showData reads this property back to file the panel's expanded state under the right
        // category.
        panel->setProperty("categoryId", categorie.id);
        // A category with no remembered state starts open.
        panel->setExpanded(expanded_.value(categorie.id, true));
        column->addWidget(panel);
        panels_.append(panel);
    }
    // Keeps the panels at the top when they are shorter than the view.
    column->addStretch();
    return area;
}

QWidget* StaffCataloguePage::buildEmptyState() {
    auto* empty = new EmptyStateWidget(
        KitIcon::menuBook, QStringLiteral("Catalogue vide"),
        QStringLiteral("Aucun produit ni menu pour ce restaurant. Ajoutez-en avec le bouton +."), data_);
    empty->setObjectName(QStringLiteral("catalogueEmpty"));
    return empty;
}

// Called once, from the constructor, so this widget belongs to the stack and not to data_, which
// is replaced. The stretches at both ends centre the message vertically.
QWidget* StaffCataloguePage::buildErrorState() {
    auto* box = new QWidget(stack_);
    box->setObjectName(QStringLiteral("catalogueError"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
    column->addStretch();
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 64, c.error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Impossible de charger le catalogue"), box);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Vérifiez votre connexion ou vos droits, puis réessayez."), box);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(line);
    column->addWidget(line);
    auto* retry = new QPushButton(QStringLiteral("Réessayer"), box);
    retry->setObjectName(QStringLiteral("catalogueRetry"));
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    // Nothing is redrawn here: the listener set up in the constructor brings the outcome to
    // render.
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(catalogueProvider); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}

void StaffCataloguePage::onAdd() {
    launch(this, [this]() -> QCoro::Task<> {
        // The page can be destroyed while the menu is open. The pointer and the scope copy are
        // locals of the coroutine, so both can be used after the wait without touching the page.
        QPointer<StaffCataloguePage> alive(this);
        const Scope scope = scope_;
        auto shown = showTavikModalAny(this, std::make_unique<MenuManageOptionSheet>(scope),
                                       {.variant = TavikModalVariant::centeredDialog});
        co_await shown;
        // Whatever was done from the menu, the card is read again.
        if (alive) {
            scope.invalidate(catalogueProvider);
        }
    });
}

}  // namespace tavik::catalogue
