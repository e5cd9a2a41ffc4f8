#include "features/staff/reservations/config/widgets/reservation_combination_tile.h"

#include "features/staff/reservations/config/utils/reservation_rules_texts.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "shared/components/elided_label.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

QString combinationSubtitle(const reservations::TableCombination& combination) {
    const QString covers = coversRangeLabel(combination.capMin, combination.capMax);
    if (combination.tables.isEmpty()) {
        return covers;
    }
    QList<std::optional<int>> numeros;
    for (const auto& table : combination.tables) {
        numeros << table.numero;
    }
    return tableNumbersLabel(numeros) + u" · "_s + covers;
}

ReservationCombinationTile::ReservationCombinationTile(const reservations::TableCombination& combination,
                                                       bool canManage, std::function<void(bool)> onToggle,
                                                       std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"combinationTile_"_s + combination.id);
    const AppColors& c = colors(this);
    const QColor tone = combination.isActive ? c.textPrimary : c.textTertiary;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, space::s10, space::s8, space::s10);
    row->setSpacing(space::s12);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::table, 22, combination.isActive ? c.primary : c.textTertiary));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* name = new ElidedLabel(combination.name, 1, this);
    name->setObjectName(u"combinationName"_s);
    textStyles(this).titleSmall.weight(600).withColor(tone).applyTo(name);
    texts->addWidget(name);
    auto* subtitle = new ElidedLabel(combinationSubtitle(combination), 2, this);
    subtitle->setObjectName(u"combinationSubtitle"_s);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(subtitle);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    toggle_ = new ToggleSwitch(this);
    toggle_->setObjectName(u"combinationSwitch_"_s + combination.id);
    toggle_->setAccessibleName(combination.name);
    toggle_->setChecked(combination.isActive);
    toggle_->setEnabled(canManage);
    connect(toggle_, &QAbstractButton::clicked, this,
            [onToggle = std::move(onToggle)](bool on) { onToggle(on); });
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
    delete_ = new IconButton(KitIcon::trash, u"Supprimer"_s, this);
    delete_->setObjectName(u"combinationDelete_"_s + combination.id);
    delete_->setEnabled(canManage);
    connect(delete_, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
    row->addWidget(delete_, 0, Qt::AlignVCenter);
}

void ReservationCombinationTile::paintEvent(QPaintEvent*) {
    paintRulesTile(this);
}

}  // namespace tavik::reservations
