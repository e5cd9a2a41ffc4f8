#include "features/staff/etablissement/catalogue/pages/happy_hour_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/catalogue/data/happy_hour_api.h"
#include "features/staff/etablissement/catalogue/state/happy_hour_providers.h"
#include "features/staff/etablissement/catalogue/utils/happy_hour_texts.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_cards.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_day_row.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_tables_content.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/async/launch.h"
#include "shared/components/bare_retry_state.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_divider.h"
#include "shared/components/spinner.h"
#include "shared/components/time_picker_dialog.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toast/toast_overlay.h"
#include "shared/layouts/page_inset.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

QString restoIdOf(const Scope& scope) {
    return scope.read(currentRestoIdProvider).value_or(QString());
}

void showHappyHourToast(const QWidget* context, const HappyHourErrorToast& toast) {
    Toast::error(context, toast.title, toast.description);
}

}  // namespace

HappyHourPage::HappyHourPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope), stack_(new KitPageStates(this)) {
    setObjectName(u"happyHourPage"_s);
    // A click outside the controls takes the keyboard focus away.
    setFocusPolicy(Qt::ClickFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack_);

    loading_ = new QWidget(stack_);
    auto* waiting = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(50, 4.0, loading_);
    spinner->setObjectName(u"happyHourLoading"_s);
    spinner->setColor(colors(this).primary);
    waiting->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    error_ = new BareRetryState(
        u"Impossible de charger les règles Happy Hour."_s,
        [this] { scope_.invalidate(happyHourListProvider); }, stack_);
    stack_->setError(error_);

    scope_.listen(
        happyHourListProvider, this, [this](const AsyncValue<QList<HappyHour>>& value) { render(value); },
        FireImmediately);
}

void HappyHourPage::render(const AsyncValue<QList<HappyHour>>& value) {
    if (value.hasValue() && !(value.hasError() && !value.isLoading())) {
        // A reload keeps the previous rules until the new ones come.
        if (!value.isLoading() || !data_) {
            rules_ = value.value();
            if (!data_) {
                buildData();
            }
            for (WeekDay day : kWeekDays) {
                refreshRow(day);
            }
        }
        stack_->showContent();
        return;
    }
    if (value.hasError() && !value.isLoading()) {
        rules_.reset();
        stack_->showError();
        return;
    }
    stack_->showLoading();
}

void HappyHourPage::buildData() {
    data_ = new QWidget(stack_);
    data_->setObjectName(u"happyHourData"_s);
    auto* column = new QVBoxLayout(data_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(new KitDivider(data_, &AppColors::border));

    auto* area = verticalScrollArea(data_);
    area->setObjectName(u"happyHourScroll"_s);
    // The cards' column is at most 700 wide (plus their shadow) and centred; laid out in a row so
    // that the heights of wrapped texts are worked out at the column's real width.
    auto* body = new QWidget(area);
    auto* centring = new QHBoxLayout(body);
    centring->setContentsMargins(0, space::s8, 0, space::s24);
    centring->setSpacing(0);
    auto* cardsColumn = new QWidget(body);
    cardsColumn->setMaximumWidth(700 + 2 * KitCard::kShadowRoom);
    cardsColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* cards = new QVBoxLayout(cardsColumn);
    cards->setContentsMargins(0, 0, 0, 0);
    // The cards keep room for their shadow, which spaces them.
    cards->setSpacing(0);
    info_ = new HappyHourInfoSection;
    for (QWidget* content : {static_cast<QWidget*>(info_), buildDaysCard(), buildTablesCard()}) {
        auto* card = new KitCard(content, KitCard::Fill::card, 700, 18, cardsColumn);
        // A toast after a save stays off the cards being worked on: in the free room below them,
        // or over the header when the cards fill the window.
        keepToastsClearOf(card);
        cards->addWidget(card);
    }
    cards->addStretch();
    centring->addStretch(1);
    centring->addWidget(cardsColumn, 100);
    centring->addStretch(1);
    area->setWidget(body);
    column->addWidget(area, 1);
    stack_->setContent(data_);
    refreshLayout();
}

QWidget* HappyHourPage::buildHeader() {
    auto* header = new QWidget(data_);
    header->setObjectName(u"happyHourHeader"_s);
    header->setFixedHeight(62);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, space::s16, 0);
    row->setSpacing(0);
    titleGap_ = new QWidget(header);
    row->addWidget(titleGap_);
    title_ = new QLabel(u"Happy hour"_s, header);
    title_->setObjectName(u"happyHourTitle"_s);
    row->addWidget(title_, 1);
    return header;
}

QWidget* HappyHourPage::buildDaysCard() {
    auto* card = new QWidget;
    card->setObjectName(u"happyHourDays"_s);
    auto* column = happyHourCardColumn(card);
    const AppColors& c = colors(this);
    const AppTextStyle caption = textStyles(this).labelMedium.weight(600).withColor(c.textSecondary);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s8);
    const std::pair<QString, int> headings[] = {
        {u"Jour"_s, 1}, {u"Horaire début"_s, 2}, {u"Horaire fin"_s, 2}};
    for (const auto& [text, stretch] : headings) {
        auto* label = new QLabel(text, card);
        label->setWordWrap(true);
        caption.applyTo(label);
        head->addWidget(label, stretch);
    }
    column->addLayout(head);
    column->addWidget(new KitDivider(card, &AppColors::border));
    for (WeekDay day : kWeekDays) {
        auto* row = new HappyHourDayRow(day, card);
        connect(row, &HappyHourDayRow::pickStart, this, [this](WeekDay d) { pickTime(d, true); });
        connect(row, &HappyHourDayRow::pickEnd, this, [this](WeekDay d) { pickTime(d, false); });
        connect(row, &HappyHourDayRow::save, this, [this](WeekDay d) { saveDay(d); });
        connect(row, &HappyHourDayRow::remove, this, [this](WeekDay d) { deleteRule(d); });
        rows_.insert(day, row);
        column->addWidget(row);
    }
    return card;
}

QWidget* HappyHourPage::buildTablesCard() {
    auto* card = new QWidget;
    card->setObjectName(u"happyHourTables"_s);
    tablesBody_ = happyHourCardColumn(card);
    tablesHeader_ = new HappyHourCardHeader(u"TABLES"_s, false, card);
    tablesBody_->addWidget(tablesHeader_);
    connect(tablesHeader_, &HappyHourCardHeader::toggled, this, [this](bool open) { setTablesOpen(open); });
    return card;
}

void HappyHourPage::setTablesOpen(bool open) {
    if (tablesContent_) {
        // Gone with its subscription: reopening the card fetches the tables again.
        tablesBody_->removeWidget(tablesContent_);
        delete tablesContent_;
        tablesContent_ = nullptr;
    }
    if (open) {
        tablesContent_ = new HappyHourTablesContent(scope_, tablesHeader_->parentWidget());
        tablesBody_->addWidget(tablesContent_);
    }
}

std::optional<HappyHour> HappyHourPage::ruleOf(WeekDay day) const {
    if (rules_) {
        for (const HappyHour& rule : *rules_) {
            if (rule.day == day) {
                return rule;
            }
        }
    }
    return std::nullopt;
}

void HappyHourPage::refreshRow(WeekDay day) {
    HappyHourDayRow* row = rows_.value(day);
    if (!row) {
        return;
    }
    const auto chosen = [](const QMap<WeekDay, QTime>& times, WeekDay d) -> std::optional<QTime> {
        return times.contains(d) ? std::optional<QTime>(times.value(d)) : std::nullopt;
    };
    row->showRule(ruleOf(day), chosen(chosenStart_, day), chosen(chosenEnd_, day), isNarrow());
}

bool HappyHourPage::isNarrow() const {
    const QWidget* w = window();
    return (w ? w->width() : width()) < 479;
}

void HappyHourPage::refreshLayout() {
    if (!title_) {
        return;
    }
    const int width = window() ? window()->width() : this->width();
    titleGap_->setFixedWidth(pageTitleInset(width));
    AppTextStyle style = textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary);
    style.size = happyHourTitleSize(width);
    style.applyTo(title_);
    for (HappyHourDayRow* row : std::as_const(rows_)) {
        row->setNarrow(isNarrow());
    }
}

void HappyHourPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshLayout();
}

void HappyHourPage::pickTime(WeekDay day, bool start) {
    launch(this, pickTimeTask(day, start));
}

void HappyHourPage::saveDay(WeekDay day) {
    launch(this, saveDayTask(day));
}

void HappyHourPage::deleteRule(WeekDay day) {
    if (const std::optional<HappyHour> rule = ruleOf(day)) {
        launch(this, deleteRuleTask(*rule));
    }
}

QCoro::Task<> HappyHourPage::pickTimeTask(WeekDay day, bool start) {
    QPointer<HappyHourPage> alive(this);
    QMap<WeekDay, QTime>& times = start ? chosenStart_ : chosenEnd_;
    const QTime initial = times.value(day, start ? QTime(18, 0) : QTime(20, 0));
    auto picking = showTimePickerDialog(this, initial, start ? u"HORAIRE DÉBUT"_s : u"HORAIRE FIN"_s);
    const std::optional<QTime> picked = co_await picking;
    if (!alive || !picked) {
        co_return;
    }
    (start ? chosenStart_ : chosenEnd_).insert(day, QTime(picked->hour(), picked->minute()));
    refreshRow(day);
}

QCoro::Task<> HappyHourPage::saveDayTask(WeekDay day) {
    const QString restoId = restoIdOf(scope_);
    if (restoId.isEmpty()) {
        co_return;
    }
    if (!chosenStart_.contains(day) || !chosenEnd_.contains(day)) {
        Toast::warning(this, u"Veuillez sélectionner l'horaire"_s);
        co_return;
    }
    const QString start = happyHourTimeText(chosenStart_.value(day));
    const QString end = happyHourTimeText(chosenEnd_.value(day));
    if (start == end) {
        Toast::error(this, u"Horaires invalides"_s,
                     u"L'heure de début et de fin doivent être différentes."_s);
        co_return;
    }
    if (savingDays_.contains(day)) {
        co_return;
    }
    savingDays_.append(day);
    QPointer<HappyHourPage> alive(this);
    const auto done = qScopeGuard([alive, day] {
        if (alive) {
            alive->savingDays_.removeAll(day);
        }
    });
    auto sent = scope_.read(happyHourApiProvider)->create(day, start, end, restoId);
    auto sending =
        sendChange(std::move(sent), u"Enregistré"_s, u"HappyHourPage._handleSave: unhandled exception"_s);
    co_await sending;
}

QCoro::Task<> HappyHourPage::deleteRuleTask(HappyHour rule) {
    const QString restoId = restoIdOf(scope_);
    if (restoId.isEmpty()) {
        co_return;
    }
    const qsizetype loaded = rules_ ? rules_->size() : 0;
    ConfirmQuestion question;
    question.title = u"Supprimer l'Happy Hour du "_s + weekDayLabel(rule.day).toLower() + u" ?"_s;
    question.message = happyHourDeleteMessage(rule, loaded);
    question.confirmLabel = u"Supprimer"_s;
    question.isDestructive = true;
    QPointer<HappyHourPage> alive(this);
    auto asking = showConfirmDialog(this, question);
    const bool confirmed = co_await asking;
    if (!confirmed || !alive) {
        co_return;
    }
    auto sent = scope_.read(happyHourApiProvider)->remove(rule.id, restoId);
    auto sending = sendChange(std::move(sent), u"Supprimé avec succès"_s,
                              u"HappyHourPage._handleDelete: unhandled exception"_s);
    co_await sending;
}

QCoro::Task<> HappyHourPage::sendChange(QCoro::Task<> request, QString successTitle, QString logLine) {
    QPointer<HappyHourPage> alive(this);
    const Scope scope = scope_;
    try {
        co_await request;
        if (alive) {
            Toast::success(this, successTitle);
            scope.invalidate(happyHourListProvider);
        }
    } catch (const AppException& e) {
        if (alive) {
            showHappyHourToast(this, happyHourPageErrorToast(e));
        }
    } catch (const std::exception&) {
        if (alive) {
            ErrorReporter::log(logLine, log_names::kTavik, std::current_exception());
            showHappyHourToast(this, happyHourUnexpectedErrorToast());
        }
    }
}

}  // namespace tavik::etablissement
