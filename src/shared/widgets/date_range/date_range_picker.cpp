#include "shared/widgets/date_range/date_range_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScroller>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/utils/date_format.h"
#include "platform/time/clock_provider.h"
#include "platform/time/system_clock.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/date_range/date_range_parts.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_card.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

// The parts of one layout; both layouts exist, one is shown.
struct DateRangePicker::Page {
    QWidget* root = nullptr;
    DateRangeChip* start = nullptr;
    DateRangeChip* end = nullptr;
    QList<DateRangePresetOption*> presets;
    QList<DateRangeMonthGrid*> grids;
    QList<QLabel*> titles;
    IconButton* back = nullptr;
    IconButton* forward = nullptr;
    IconButton* close = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* applyButton = nullptr;
};

namespace {

IconButton* iconButton(QWidget* parent, KitIcon icon, const QString& name, const QString& tip) {
    auto* button = new IconButton(icon, tip, parent);
    button->setObjectName(name);
    return button;
}

QLabel* monthLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    textStyles(parent).titleSmall.withColor(colors(parent).textPrimary).applyTo(label);
    return label;
}

}  // namespace

DateRangePicker::DateRangePicker(std::optional<QDateTime> start, std::optional<QDateTime> end,
                                 ConventionJournee convention, std::shared_ptr<Clock> clock, QWidget* parent)
    : QWidget(parent),
      model_(std::move(start), std::move(end), convention,
             (clock ? clock : std::make_shared<SystemClock>())->now()),
      clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      desktop_(std::make_unique<Page>()),
      mobile_(std::make_unique<Page>()) {
    setObjectName(QStringLiteral("dateRangePicker"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMaximumWidth(kMaxWidth + 2 * KitCard::kShadowRoom);

    // Both layouts are built; the hidden one takes no room and sets no minimum size.
    auto* body = new QWidget;
    auto* pages = new QVBoxLayout(body);
    pages->setContentsMargins(0, 0, 0, 0);
    buildDesktop(*desktop_);
    buildMobile(*mobile_);
    pages->addWidget(desktop_->root);
    pages->addWidget(mobile_->root);
    mobile_->root->hide();
    connectPage(*desktop_);
    connectPage(*mobile_);

    card_ = new KitCard(body, KitCard::Fill::surface, kMaxWidth, 20, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
    refresh();
}

DateRangePicker::~DateRangePicker() = default;

QDateTime DateRangePicker::now() const {
    return clock_->now();
}

bool DateRangePicker::isDesktopLayout() const {
    return !desktop_->root->isHidden();
}

QWidget* DateRangePicker::currentPage() const {
    return isDesktopLayout() ? desktop_->root : mobile_->root;
}

int DateRangePicker::heightForWidth(int width) const {
    const Page& page = width >= kDesktopMinWidth ? *desktop_ : *mobile_;
    return page.root->sizeHint().height() + 2 * KitCard::kShadowRoom;
}

QSize DateRangePicker::sizeHint() const {
    return {kMaxWidth + 2 * KitCard::kShadowRoom, heightForWidth(kMaxWidth)};
}

QSize DateRangePicker::minimumSizeHint() const {
    return {280, currentPage()->minimumSizeHint().height() + 2 * KitCard::kShadowRoom};
}

void DateRangePicker::resizeEvent(QResizeEvent* event) {
    const bool desktop = event->size().width() >= kDesktopMinWidth;
    if (desktop != isDesktopLayout()) {
        desktop_->root->setVisible(desktop);
        mobile_->root->setVisible(!desktop);
        refresh();
        updateGeometry();
    }
    QWidget::resizeEvent(event);
}

// "Effacer" and "Appliquer", at the bottom right.
void DateRangePicker::addButtons(Page& page, QVBoxLayout* column) {
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(space::s12);
    bottom->addStretch();
    page.clear = new QPushButton(QStringLiteral("Effacer"), page.root);
    page.applyButton = new QPushButton(QStringLiteral("Appliquer"), page.root);
    bottom->addWidget(page.clear);
    bottom->addWidget(page.applyButton);
    column->addLayout(bottom);
}

void DateRangePicker::buildDesktop(Page& page) {
    page.root = new QWidget;
    page.root->setObjectName(QStringLiteral("dateRangeDesktop"));
    auto* column = new QVBoxLayout(page.root);
    column->setContentsMargins(space::s20, space::s18, space::s16, space::s18);
    column->setSpacing(space::s16);

    auto* top = new QHBoxLayout;
    top->setSpacing(space::s12);
    page.start = new DateRangeChip(QStringLiteral("Début"), page.root);
    page.end = new DateRangeChip(QStringLiteral("Fin"), page.root);
    page.start->setMaximumWidth(220);
    page.end->setMaximumWidth(220);
    page.close =
        iconButton(page.root, KitIcon::close, QStringLiteral("dateRangeClose"), QStringLiteral("Fermer"));
    top->addWidget(page.start);
    top->addWidget(page.end);
    top->addStretch();
    top->addWidget(page.close, 0, Qt::AlignTop);
    column->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    auto* presets = new QVBoxLayout;
    presets->setContentsMargins(0, 0, 0, 0);
    presets->setSpacing(space::s2);
    for (PresetPlage preset : kPresetsPlage) {
        auto* option = new DateRangePresetOption(preset, DateRangePresetOption::Shape::row, page.root);
        option->setFixedWidth(148);
        page.presets.append(option);
        presets->addWidget(option);
    }
    presets->addStretch();
    middle->addLayout(presets);
    auto* rule = new QWidget(page.root);
    rule->setObjectName(QStringLiteral("dateRangeRule"));
    rule->setFixedWidth(1);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, colors(this).border);
    rule->setPalette(palette);
    middle->addSpacing(space::s16);
    middle->addWidget(rule);
    middle->addSpacing(space::s16);

    auto* months = new QVBoxLayout;
    months->setSpacing(space::s8);
    auto* header = new QHBoxLayout;
    page.back = iconButton(page.root, KitIcon::chevronLeft, QStringLiteral("dateRangeBack"),
                           QStringLiteral("Mois précédent"));
    page.forward = iconButton(page.root, KitIcon::chevronRight, QStringLiteral("dateRangeForward"),
                              QStringLiteral("Mois suivant"));
    header->addWidget(page.back);
    for (int i = 0; i < 2; ++i) {
        page.titles.append(monthLabel(page.root));
        header->addWidget(page.titles.last(), 1);
    }
    header->addWidget(page.forward);
    months->addLayout(header);
    auto* grids = new QHBoxLayout;
    grids->setSpacing(space::s16);
    for (int i = 0; i < 2; ++i) {
        auto* grid = new DateRangeMonthGrid(
            &model_, [this] { return now(); }, page.root);
        grid->setObjectName(QStringLiteral("dateRangeMonth%1").arg(i));
        page.grids.append(grid);
        grids->addWidget(grid, 1, Qt::AlignTop);
    }
    months->addLayout(grids);
    months->addStretch();
    middle->addLayout(months, 1);
    column->addLayout(middle, 1);

    addButtons(page, column);
}

void DateRangePicker::buildMobile(Page& page) {
    page.root = new QWidget;
    page.root->setObjectName(QStringLiteral("dateRangeMobile"));
    auto* column = new QVBoxLayout(page.root);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s16);
    column->setSpacing(space::s10);

    auto* top = new QHBoxLayout;
    top->addStretch();
    page.close =
        iconButton(page.root, KitIcon::close, QStringLiteral("dateRangeClose"), QStringLiteral("Fermer"));
    top->addWidget(page.close);
    column->addLayout(top);
    page.start = new DateRangeChip(QStringLiteral("Début"), page.root);
    page.end = new DateRangeChip(QStringLiteral("Fin"), page.root);
    column->addWidget(page.start);
    column->addWidget(page.end);

    auto* pills = new QWidget;
    auto* row = new QHBoxLayout(pills);
    row->setContentsMargins(0, space::s4, 0, space::s4);
    row->setSpacing(space::s8);
    for (PresetPlage preset : kPresetsPlage) {
        auto* option = new DateRangePresetOption(preset, DateRangePresetOption::Shape::pill, pills);
        page.presets.append(option);
        row->addWidget(option);
    }
    auto* scroll = new QScrollArea(page.root);
    scroll->setObjectName(QStringLiteral("dateRangePresetRow"));
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(pills);
    scroll->setWidgetResizable(false);
    scroll->setFrameShape(QFrame::NoFrame);
    // Scrolled by dragging or the wheel, as a row of chips; no bar.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(pills->sizeHint().height());
    scroll->viewport()->setAutoFillBackground(false);
    pills->setAutoFillBackground(false);
    column->addWidget(scroll);

    auto* header = new QHBoxLayout;
    page.back = iconButton(page.root, KitIcon::chevronLeft, QStringLiteral("dateRangeBack"),
                           QStringLiteral("Mois précédent"));
    page.forward = iconButton(page.root, KitIcon::chevronRight, QStringLiteral("dateRangeForward"),
                              QStringLiteral("Mois suivant"));
    page.titles.append(monthLabel(page.root));
    header->addWidget(page.back);
    header->addWidget(page.titles.first(), 1);
    header->addWidget(page.forward);
    column->addLayout(header);
    auto* grid = new DateRangeMonthGrid(
        &model_, [this] { return now(); }, page.root);
    grid->setObjectName(QStringLiteral("dateRangeMonth0"));
    page.grids.append(grid);
    column->addWidget(grid);

    addButtons(page, column);
}

void DateRangePicker::connectPage(Page& page) {
    page.start->setObjectName(QStringLiteral("dateRangeStart"));
    page.end->setObjectName(QStringLiteral("dateRangeEnd"));
    page.clear->setObjectName(QStringLiteral("dateRangeClear"));
    page.applyButton->setObjectName(QStringLiteral("dateRangeApply"));
    TavikButtonStyles::standard().applyTo(page.clear, ButtonKind::outlined);
    TavikButtonStyles::standard().applyTo(page.applyButton, ButtonKind::filled);

    connect(page.start, &DateRangeChip::activated, this, [this] {
        model_.setPickingEnd(false);
        refresh();
    });
    connect(page.end, &DateRangeChip::activated, this, [this] {
        model_.setPickingEnd(true);
        refresh();
    });
    connect(page.start, &DateRangeChip::dayTyped, this, [this](const QDate& day) {
        model_.typeStart(day, now());
        refresh();
    });
    connect(page.end, &DateRangeChip::dayTyped, this, [this](const QDate& day) {
        model_.typeEnd(day, now());
        refresh();
    });
    for (DateRangePresetOption* option : page.presets) {
        connect(option, &QAbstractButton::clicked, this, [this, option] {
            model_.applyPreset(option->preset(), now());
            refresh();
        });
    }
    for (DateRangeMonthGrid* grid : page.grids) {
        connect(grid, &DateRangeMonthGrid::dayTapped, this, [this](const QDate& day) {
            model_.tapDay(day, now());
            refresh();
        });
    }
    connect(page.back, &QToolButton::clicked, this, [this] {
        model_.previousMonth(now());
        refresh();
    });
    connect(page.forward, &QToolButton::clicked, this, [this] {
        model_.nextMonth(now());
        refresh();
    });
    connect(page.clear, &QPushButton::clicked, this, [this] {
        model_.clear(now());
        refresh();
    });
    connect(page.applyButton, &QPushButton::clicked, this, &DateRangePicker::apply);
    connect(page.close, &QToolButton::clicked, this, &DateRangePicker::dismiss);
}

void DateRangePicker::refresh() {
    const QDateTime current = now();
    const bool compact = isMobile(this);
    for (Page* page : {desktop_.get(), mobile_.get()}) {
        page->start->setDate(formatDateNumeriqueFr(model_.tempStart().toLocalTime(), compact));
        page->end->setDate(formatDateNumeriqueFr(model_.tempEnd().toLocalTime(), compact));
        page->start->setActive(!model_.pickingEnd());
        page->end->setActive(model_.pickingEnd());
        for (DateRangePresetOption* option : page->presets) {
            option->setSelected(model_.selectedPreset() == option->preset());
        }
        // The second month follows the first, also past the last month (then all faded).
        for (qsizetype i = 0; i < page->grids.size(); ++i) {
            const QDate month = model_.focusedMonth().addMonths(int(i));
            page->grids[i]->setMonth(month);
            page->titles[i]->setText(monthTitle(month));
        }
        page->back->setEnabled(model_.canGoBack());
        page->forward->setEnabled(model_.canGoForward(current));
    }
}

void DateRangePicker::apply() {
    const DateRangeSelection range = model_.result();
    Q_EMIT applied(range);
    closeTavikModal(this, range);
}

void DateRangePicker::dismiss() {
    Q_EMIT dismissed();
    closeTavikModal(this);
}

QCoro::Task<std::optional<DateRangeSelection>> showDateRangePicker(QWidget* context,
                                                                   std::optional<QDateTime> start,
                                                                   std::optional<QDateTime> end,
                                                                   ConventionJournee convention) {
    std::shared_ptr<Clock> clock;
    if (const std::optional<Scope> scope = scopeOf(context)) {
        clock = scope->read(clockProvider);
    }
    auto picker =
        std::make_unique<DateRangePicker>(std::move(start), std::move(end), convention, std::move(clock));
    TavikModalOptions options;
    options.enableDrag = false;
    options.isScrollControlled = true;
    co_return co_await showTavikModal<DateRangeSelection>(context, std::move(picker), options);
}

}  // namespace tavik
