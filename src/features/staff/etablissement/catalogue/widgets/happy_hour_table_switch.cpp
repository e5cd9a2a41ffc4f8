#include "features/staff/etablissement/catalogue/widgets/happy_hour_table_switch.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/etablissement/catalogue/data/happy_hour_api.h"
#include "features/staff/etablissement/catalogue/state/happy_hour_providers.h"
#include "features/staff/etablissement/catalogue/utils/happy_hour_texts.h"
#include "platform/async/launch.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"

#include <QHBoxLayout>
#include <QPointer>

#include <algorithm>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

bool everyTableHasHappyHour(const QList<TableEntity>& tables) {
    return !tables.isEmpty() &&
           std::all_of(tables.begin(), tables.end(), [](const TableEntity& t) { return t.happyHour; });
}

QStringList happyHourTableIdsOf(const QList<TableEntity>& tables) {
    QStringList ids;
    ids.reserve(tables.size());
    for (const TableEntity& table : tables) {
        ids << table.id;
    }
    return ids;
}

}  // namespace

HappyHourLinkSwitch::HappyHourLinkSwitch(Scope scope, bool value, QString restoId, QWidget* parent)
    : QWidget(parent), scope_(scope), restoId_(std::move(restoId)), switch_(new ToggleSwitch(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(switch_);
    switch_->setObjectName(u"happyHourToggle"_s);
    switch_->setChecked(value);
    connect(switch_, &QAbstractButton::clicked, this, [this](bool checked) { onChanged(checked); });
}

bool HappyHourLinkSwitch::value() const {
    return switch_->isChecked();
}

void HappyHourLinkSwitch::showValue(bool value) {
    const QSignalBlocker blocker(switch_);
    switch_->setChecked(value);
}

void HappyHourLinkSwitch::follow(bool value) {
    if (!sending_) {
        showValue(value);
    }
}

void HappyHourLinkSwitch::onChanged(bool value) {
    if (sending_) {
        // One change at a time: the click already moved the knob, put it back.
        showValue(!value);
        return;
    }
    sending_ = true;
    showValue(value);
    launch(this, [this, value]() -> QCoro::Task<> {
        QPointer<HappyHourLinkSwitch> alive(this);
        const Scope scope = scope_;
        try {
            const std::shared_ptr<HappyHourApi> api = scope.read(happyHourApiProvider);
            if (value) {
                auto sent = api->linkTables(restoId_, tableIds_);
                co_await sent;
            } else {
                auto sent = api->unlinkTables(restoId_, tableIds_);
                co_await sent;
            }
            if (alive) {
                scope.invalidate(happyHourTablesProvider);
                Q_EMIT saved(value);
            }
        } catch (const AppException& e) {
            if (alive) {
                const HappyHourErrorToast toast = refusalToast(e);
                showValue(!value);
                Toast::error(this, toast.title, toast.description);
            }
        } catch (const std::exception&) {
            if (alive) {
                ErrorReporter::log(logContext() + u"._onChanged: unhandled exception"_s, log_names::kTavik,
                                   std::current_exception());
                const HappyHourErrorToast toast = happyHourUnexpectedErrorToast();
                showValue(!value);
                Toast::error(this, toast.title, toast.description);
            }
        }
        if (alive) {
            sending_ = false;
        }
    });
}

HappyHourTableSwitch::HappyHourTableSwitch(Scope scope, bool happyHour, QString tableId, QString restoId,
                                           QWidget* parent)
    : HappyHourLinkSwitch(scope, happyHour, std::move(restoId), parent),
      happyHour_(happyHour),
      tableId_(std::move(tableId)) {
    setObjectName(u"hh_table_"_s + tableId_);
    setTableIds({tableId_});
}

void HappyHourTableSwitch::setTable(bool happyHour, QString tableId) {
    if (happyHour != happyHour_ || tableId != tableId_) {
        follow(happyHour);
    }
    happyHour_ = happyHour;
    tableId_ = std::move(tableId);
    setObjectName(u"hh_table_"_s + tableId_);
    setTableIds({tableId_});
}

HappyHourErrorToast HappyHourTableSwitch::refusalToast(const AppException& error) const {
    return happyHourTableErrorToast(error);
}

QString HappyHourTableSwitch::logContext() const {
    return u"HappyHourTableSwitch"_s;
}

HappyHourGlobalTableSwitch::HappyHourGlobalTableSwitch(Scope scope, const QList<TableEntity>& tables,
                                                       QString restoId, QWidget* parent)
    : HappyHourLinkSwitch(scope, everyTableHasHappyHour(tables), std::move(restoId), parent),
      allOn_(everyTableHasHappyHour(tables)) {
    setObjectName(u"happyHourAllTables"_s);
    setTableIds(happyHourTableIdsOf(tables));
}

void HappyHourGlobalTableSwitch::setTables(const QList<TableEntity>& tables) {
    const bool allOn = everyTableHasHappyHour(tables);
    if (allOn != allOn_) {
        follow(allOn);
    }
    allOn_ = allOn;
    setTableIds(happyHourTableIdsOf(tables));
}

HappyHourErrorToast HappyHourGlobalTableSwitch::refusalToast(const AppException& error) const {
    return happyHourPageErrorToast(error);
}

QString HappyHourGlobalTableSwitch::logContext() const {
    return u"_GlobalTableSwitch"_s;
}

}  // namespace tavik::etablissement
