#include "features/staff/reservations/config/widgets/reservation_duration_rules_editor.h"

#include "features/staff/reservations/config/utils/reservation_rules_texts.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/styled_label.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

int ruleDigits(const KitTextField* field) {
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace

ReservationDurationRulesEditor::ReservationDurationRulesEditor(const QList<ReservationDurationRule>& initial,
                                                               Changed onChanged, bool canEdit,
                                                               const std::optional<QString>& error,
                                                               QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)), canEdit_(canEdit) {
    setObjectName(u"durationRulesEditor"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    empty_ = styledLabel(u"Aucune règle : la durée par défaut s’applique à tous les groupes."_s,
                         textStyles(this).bodyMedium.withColor(c.textSecondary), this,
                         u"durationRulesEmpty"_s, StyledLabelWrap::words);
    column->addWidget(empty_);
    rowsColumn_ = new QVBoxLayout;
    rowsColumn_->setSpacing(space::s8);
    column->addLayout(rowsColumn_);
    error_ = styledLabel({}, textStyles(this).bodySmall.withColor(c.error), this, u"durationRulesError"_s,
                         StyledLabelWrap::words);
    column->addWidget(error_);
    add_ = rulesButton(u"Ajouter une règle"_s, KitIcon::plus, ButtonKind::text, this, u"durationRulesAdd"_s);
    add_->setEnabled(canEdit_);
    connect(add_, &QPushButton::clicked, this, [this] { addRow(); });
    column->addWidget(add_, 0, Qt::AlignLeft);
    for (const ReservationDurationRule& rule : initial) {
        appendRow(rule);
    }
    refreshEmpty();
    setError(error);
}

void ReservationDurationRulesEditor::appendRow(const ReservationDurationRule& rule) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    const int index = rows_.size();
    auto* threshold = rulesDigitsField(u"Jusqu’à N couverts"_s, u"ruleThreshold_%1"_s.arg(index), box);
    auto* minutes = rulesDigitsField(u"Durée (minutes)"_s, u"ruleMinutes_%1"_s.arg(index), box);
    threshold->setText(QString::number(rule.maxParty));
    minutes->setText(QString::number(rule.minutes));
    for (KitTextField* field : {threshold, minutes}) {
        field->setEnabled(canEdit_);
        field->onChanged([this](const QString&) { emitRules(); });
        row->addWidget(field, 1);
    }
    auto* remove = new IconButton(KitIcon::trash, u"Supprimer la règle"_s, box);
    remove->setObjectName(u"ruleRemove_%1"_s.arg(index));
    remove->setIconColor(colors(this).error);
    remove->setEnabled(canEdit_);
    connect(remove, &QToolButton::clicked, this, [this, box] { removeAt(box); });
    row->addWidget(remove, 0, Qt::AlignBottom);
    rowsColumn_->addWidget(box);
    rows_.append({box, threshold, minutes, remove});
}

void ReservationDurationRulesEditor::addRow() {
    const std::optional<QString> threshold =
        rows_.isEmpty() ? std::nullopt : std::optional<QString>(rows_.last().threshold->text());
    const std::optional<QString> minutes =
        rows_.isEmpty() ? std::nullopt : std::optional<QString>(rows_.last().minutes->text());
    appendRow(nextDurationRule(threshold, minutes));
    refreshEmpty();
    emitRules();
}

void ReservationDurationRulesEditor::removeAt(QWidget* box) {
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].box == box) {
            rows_.removeAt(i);
            box->hide();
            box->deleteLater();
            break;
        }
    }
    refreshEmpty();
    emitRules();
}

void ReservationDurationRulesEditor::emitRules() {
    QList<ReservationDurationRule> rules;
    for (const Row& row : rows_) {
        rules.append({.maxParty = ruleDigits(row.threshold), .minutes = ruleDigits(row.minutes)});
    }
    onChanged_(rules);
}

void ReservationDurationRulesEditor::setError(const std::optional<QString>& error) {
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
}

void ReservationDurationRulesEditor::setCanEdit(bool canEdit) {
    if (canEdit == canEdit_) {
        return;
    }
    canEdit_ = canEdit;
    add_->setEnabled(canEdit_);
    for (const Row& row : std::as_const(rows_)) {
        row.threshold->setEnabled(canEdit_);
        row.minutes->setEnabled(canEdit_);
        row.remove->setEnabled(canEdit_);
    }
}

void ReservationDurationRulesEditor::refreshEmpty() {
    empty_->setVisible(rows_.isEmpty());
}

}  // namespace tavik::reservations
