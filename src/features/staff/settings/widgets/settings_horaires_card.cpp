#include "features/staff/settings/widgets/settings_horaires_card.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/state/operating_hours_controller.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/once_per_double_click.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/time_picker_dialog.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

enum Page { loadingPage, errorPage, dataPage };

Json flattenWeek(const QMap<QString, QList<HoraireSlot>>& week) {
    Json rows = Json::array();
    for (const HoraireDay& day : horaireDays()) {
        for (const HoraireSlot& slot : week.value(day.code)) {
            rows.append(Json::object({{"day", Json(day.code)},
                                      {"open_time", Json(serializeHoraireTime(slot.open))},
                                      {"close_time", Json(serializeHoraireTime(slot.close))}}));
        }
    }
    return rows;
}

}  // namespace

SettingsHorairesCard::SettingsHorairesCard(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"settingsHorairesCard"_s);
    const AppColors& c = colors(this);
    for (const HoraireDay& day : horaireDays()) {
        week_.insert(day.code, {});
    }
    stack_ = new QWidget;
    auto* pages = new QVBoxLayout(stack_);
    pages->setContentsMargins(0, 0, 0, 0);

    auto* loading = new QWidget;
    auto* loadingRow = new QHBoxLayout(loading);
    loadingRow->addStretch();
    loadingRow->addWidget(new Spinner(24));
    loadingRow->addStretch();
    pages->addWidget(loading);
    pages_ << loading;

    auto* failure = new QWidget;
    auto* failureRow = new QHBoxLayout(failure);
    failureRow->setContentsMargins(0, 0, 0, 0);
    auto* failureText = new QLabel(u"Impossible de charger les horaires."_s);
    failureText->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.error).applyTo(failureText);
    failureRow->addWidget(failureText, 1);
    auto* retry = new QPushButton(u"Réessayer"_s);
    retry->setObjectName(u"horairesRetry"_s);
    TavikButtonStyles::small().applyTo(retry, ButtonKind::text);
    failureRow->addWidget(retry);
    pages->addWidget(failure);
    pages_ << failure;

    auto* data = new QWidget;
    auto* dataColumn = new QVBoxLayout(data);
    dataColumn->setContentsMargins(0, 0, 0, 0);
    dataColumn->setSpacing(space::s8);
    const QList<HoraireDay>& days = horaireDays();
    for (int i = 0; i < days.size(); ++i) {
        auto* day = new QWidget;
        day->setObjectName(u"horaireDay_"_s + days.at(i).code);
        auto* box = new QVBoxLayout(day);
        box->setContentsMargins(0, space::s4, 0, space::s4);
        box->setSpacing(space::s4);
        dayBoxes_ << box;
        dataColumn->addWidget(day);
        if (i + 1 < days.size()) {
            dataColumn->addWidget(new KitDivider(nullptr, &AppColors::border));
        }
    }
    saveButton_ = new KitButton(u"Enregistrer les horaires"_s);
    actOncePerDoubleClick(saveButton_);
    saveButton_->setObjectName(u"horairesSave"_s);
    TavikButtonStyles::standard().applyTo(saveButton_, ButtonKind::filled);
    saveButton_->setIcon(kitIconForButton(KitIcon::save, 18, c.onPrimary, c.textTertiary));
    saveButton_->setMinimumWidth(saveButton_->fontMetrics().horizontalAdvance(saveButton_->text()) + 72);
    dataColumn->addWidget(saveButton_, 0, Qt::AlignRight);
    pages->addWidget(data);
    pages_ << data;
    showPage(loadingPage);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new SettingsFormCard(
        u"Horaires d'ouverture"_s, u"Ajoutez un ou plusieurs créneaux par jour (service midi et soir)."_s,
        {stack_}));

    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(operatingHoursControllerProvider); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });

    restoId_ = scope_.read(currentRestoIdProvider);
    // Another establishment's week replaces this one once it has loaded.
    scope_.listen(currentRestoIdProvider, this, [this](const std::optional<QString>& id) {
        if (id != restoId_) {
            restoId_ = id;
            hydrated_ = false;
        }
    });
    scope_.listen(
        operatingHoursControllerProvider, this, [this](const auto&) { refresh(); }, FireImmediately);
}

void SettingsHorairesCard::refresh() {
    const AsyncValue<QList<OperatingHour>> value = scope_.read(operatingHoursControllerProvider);
    if (value.isData()) {
        if (!hydrated_) {
            hydrate();
        }
        showPage(dataPage);
    } else if (value.hasError() && !value.isLoading()) {
        showPage(errorPage);
    } else if (!hydrated_) {
        showPage(loadingPage);
    }
}

void SettingsHorairesCard::showPage(int page) {
    for (int i = 0; i < pages_.size(); ++i) {
        pages_.at(i)->setVisible(i == page);
    }
}

void SettingsHorairesCard::hydrate() {
    hydrated_ = true;
    for (auto it = week_.begin(); it != week_.end(); ++it) {
        it->clear();
    }
    for (const OperatingHour& hour : scope_.read(operatingHoursControllerProvider).value()) {
        if (week_.contains(hour.day)) {
            week_[hour.day].append({parseHoraireTime(hour.openTime), parseHoraireTime(hour.closeTime)});
        }
    }
    for (int i = 0; i < dayBoxes_.size(); ++i) {
        rebuildDay(i);
    }
}

void SettingsHorairesCard::rebuildDay(int dayIndex) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const HoraireDay& day = horaireDays().at(dayIndex);
    QVBoxLayout* box = dayBoxes_.at(dayIndex);
    // The button that asked for the rebuild may be among the old rows: they go after its signal.
    while (QLayoutItem* item = box->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto* label = new QLabel(day.label);
    t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(label);
    column->addWidget(label);
    const QList<HoraireSlot>& slots = week_.value(day.code);
    if (slots.isEmpty()) {
        auto* closed = new QLabel(u"Fermé"_s);
        t.bodyMedium.withColor(c.textSecondary).applyTo(closed);
        column->addWidget(closed);
    }
    for (int s = 0; s < slots.size(); ++s) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s8);
        const auto chip = [&](QTime time, bool opening) {
            auto* button = new QPushButton(formatHoraireTime(time));
            button->setObjectName(opening ? u"horaireOpen"_s : u"horaireClose"_s);
            TavikButtonStyles::small().applyTo(button, ButtonKind::outlined);
            button->setIcon(kitIconForButton(KitIcon::clock, 16, c.primary, c.textTertiary));
            connect(button, &QPushButton::clicked, this,
                    [this, dayIndex, s, opening] { pickTime(dayIndex, s, opening); });
            return button;
        };
        row->addWidget(chip(slots.at(s).open, true));
        row->addWidget(new QLabel(u"–"_s));
        row->addWidget(chip(slots.at(s).close, false));
        auto* remove = new QPushButton;
        remove->setObjectName(u"horaireRemove"_s);
        remove->setToolTip(u"Supprimer ce créneau"_s);
        remove->setAccessibleName(u"Supprimer ce créneau"_s);
        TavikButtonStyles::small().applyTo(remove, ButtonKind::text);
        remove->setIcon(kitIconForButton(KitIcon::trash, 18, c.error, c.textTertiary));
        connect(remove, &QPushButton::clicked, this, [this, dayIndex, s] { removeSlot(dayIndex, s); });
        row->addWidget(remove);
        row->addStretch();
        column->addLayout(row);
    }
    auto* add = new QPushButton(u"Ajouter un créneau"_s);
    add->setObjectName(u"horaireAdd"_s);
    TavikButtonStyles::small().applyTo(add, ButtonKind::text);
    add->setIcon(kitIconForButton(KitIcon::plus, 16, c.primary, c.textTertiary));
    connect(add, &QPushButton::clicked, this, [this, dayIndex] { addSlot(dayIndex); });
    column->addWidget(add, 0, Qt::AlignLeft);
    box->addWidget(content);
}

void SettingsHorairesCard::addSlot(int dayIndex) {
    week_[horaireDays().at(dayIndex).code].append(HoraireSlot{});
    rebuildDay(dayIndex);
}

void SettingsHorairesCard::removeSlot(int dayIndex, int slotIndex) {
    QList<HoraireSlot>& slots = week_[horaireDays().at(dayIndex).code];
    if (slotIndex >= 0 && slotIndex < slots.size()) {
        slots.removeAt(slotIndex);
    }
    rebuildDay(dayIndex);
}

void SettingsHorairesCard::pickTime(int dayIndex, int slotIndex, bool opening) {
    const QString code = horaireDays().at(dayIndex).code;
    if (slotIndex >= week_.value(code).size()) {
        return;
    }
    const QTime current = opening ? week_[code][slotIndex].open : week_[code][slotIndex].close;
    launch(this, [this, code, dayIndex, slotIndex, opening, current]() -> QCoro::Task<> {
        QPointer<SettingsHorairesCard> guard(this);
        auto picking = showTimePickerDialog(this, current);
        const std::optional<QTime> chosen = co_await picking;
        if (!guard || !chosen || slotIndex >= week_.value(code).size()) {
            co_return;
        }
        HoraireSlot& slot = week_[code][slotIndex];
        (opening ? slot.open : slot.close) = *chosen;
        rebuildDay(dayIndex);
    });
}

void SettingsHorairesCard::save() {
    if (saving_) {
        return;
    }
    saving_ = true;
    saveButton_->setBusy(true);
    Json rows = flattenWeek(week_);
    launch(this, [this, rows = std::move(rows)]() mutable -> QCoro::Task<> {
        QPointer<SettingsHorairesCard> guard(this);
        const Scope scope = scope_;
        auto saving =
            attemptAction(this, scope.notifier(operatingHoursControllerProvider).save(std::move(rows)),
                          settingsFailure(u"Erreur"_s, u"save horaires"_s));
        const bool saved = co_await saving;
        if (!guard) {
            co_return;
        }
        if (saved) {
            Toast::success(this, u"Horaires enregistrés"_s,
                           u"Vos horaires d'ouverture ont été mis à jour."_s);
        }
        saving_ = false;
        saveButton_->setBusy(false);
    });
}

}  // namespace tavik::settings
