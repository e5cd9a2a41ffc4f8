#include "features/staff/etablissement/catalogue/widgets/happy_hour_tables_content.h"

#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/catalogue/state/happy_hour_providers.h"
#include "features/staff/etablissement/catalogue/utils/happy_hour_texts.h"
#include "features/staff/etablissement/catalogue/widgets/happy_hour_table_switch.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/components/kit_divider.h"
#include "shared/components/spinner.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

QWidget* happyHourTableLine(QWidget* label, QWidget* control, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, space::s4, 0, space::s4);
    row->addWidget(label, 1);
    row->addWidget(control, 0, Qt::AlignVCenter);
    return line;
}

}  // namespace

HappyHourTablesContent::HappyHourTablesContent(Scope scope, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      restoId_(scope.read(currentRestoIdProvider).value_or(QString())),
      stack_(new KitPageStates(this)) {
    setObjectName(u"happyHourTablesContent"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack_);

    loading_ = new QWidget(stack_);
    auto* waiting = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(28, 3.0, loading_);
    spinner->setColor(colors(this).primary);
    waiting->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->setLoading(loading_);

    error_ = new QWidget(stack_);
    auto* failed = new QVBoxLayout(error_);
    failed->addWidget(etablissementLabel(u"Impossible de charger les tables."_s,
                                         textStyles(this).bodyMedium.withColor(colors(this).error), error_,
                                         u"tablesError"_s),
                      0, Qt::AlignCenter);
    stack_->setError(error_);

    data_ = new QWidget(stack_);
    auto* dataColumn = new QVBoxLayout(data_);
    dataColumn->setContentsMargins(0, 0, 0, 0);
    dataColumn->setSpacing(0);
    rows_ = dataColumn;
    stack_->setContent(data_);

    scope_.listen(
        happyHourTablesProvider, this, [this](const AsyncValue<QList<TableEntity>>& value) { render(value); },
        FireImmediately);
}

HappyHourTableSwitch* HappyHourTablesContent::tableSwitch(const QString& tableId) const {
    return switches_.value(tableId);
}

void HappyHourTablesContent::render(const AsyncValue<QList<TableEntity>>& value) {
    // A reload keeps the rows on screen until the new list comes.
    if (value.hasValue() && !(value.hasError() && !value.isLoading())) {
        if (!value.isLoading() || !global_) {
            showTables(value.value());
        }
        return;
    }
    if (value.hasError() && !value.isLoading()) {
        stack_->showError();
        return;
    }
    if (!global_) {
        stack_->showLoading();
    }
}

void HappyHourTablesContent::showTables(const QList<TableEntity>& tables) {
    const QList<TableEntity> ordered = orderedHappyHourTables(tables);
    QStringList ids;
    for (const TableEntity& table : ordered) {
        ids << table.id;
    }
    if (!global_ || ids != shownIds_) {
        buildRows(ordered);
        shownIds_ = ids;
    } else {
        global_->setTables(ordered);
        for (const TableEntity& table : ordered) {
            switches_.value(table.id)->setTable(table.happyHour, table.id);
        }
    }
    stack_->showContent();
}

void HappyHourTablesContent::buildRows(const QList<TableEntity>& ordered) {
    // The switches of tables still listed are kept, so that a change being sent keeps its position.
    QHash<QString, HappyHourTableSwitch*> kept;
    for (const TableEntity& table : ordered) {
        if (HappyHourTableSwitch* sw = switches_.take(table.id)) {
            sw->setParent(nullptr);
            kept.insert(table.id, sw);
        }
    }
    if (global_) {
        global_->setParent(nullptr);
        global_->setTables(ordered);
    } else {
        global_ = new HappyHourGlobalTableSwitch(scope_, ordered, restoId_);
    }
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    qDeleteAll(switches_);
    switches_.clear();

    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    AppTextStyle allStyle = t.labelLarge.weight(600).withColor(c.textPrimary);
    rows_->addWidget(happyHourTableLine(
        etablissementLabel(u"TOUT SÉLECTIONNER"_s, allStyle, data_, u"allTables"_s), global_, data_));
    global_->show();
    rows_->addWidget(new KitDivider(data_, &AppColors::border));
    const AppTextStyle rowStyle = t.bodyMedium.withColor(c.textPrimary);
    for (const TableEntity& table : ordered) {
        HappyHourTableSwitch* sw = kept.take(table.id);
        if (sw) {
            sw->setTable(table.happyHour, table.id);
        } else {
            sw = new HappyHourTableSwitch(scope_, table.happyHour, table.id, restoId_);
        }
        switches_.insert(table.id, sw);
        rows_->addWidget(happyHourTableLine(
            etablissementLabel(table.identiteLabel(), rowStyle, data_, u"tableLabel"_s), sw, data_));
        sw->show();
    }
}

}  // namespace tavik::etablissement
