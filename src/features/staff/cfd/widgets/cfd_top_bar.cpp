#include "features/staff/cfd/widgets/cfd_top_bar.h"

#include "features/staff/cfd/widgets/cfd_screen_style.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_label.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace tavik::cfd {

CfdTopBar::CfdTopBar(std::function<void()> onSettings, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cfdTopBar"));
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s20, space::s12, space::s12, space::s4);
    row->setSpacing(space::s12);

    pill_ = new QWidget(this);
    pill_->setObjectName(QStringLiteral("cfdTablePill"));
    pill_->setAttribute(Qt::WA_StyledBackground);
    auto* pillRow = new QHBoxLayout(pill_);
    pillRow->setContentsMargins(space::s12, space::s6, space::s14, space::s6);
    pillRow->setSpacing(space::s8);
    auto* icon = new QLabel(pill_);
    icon->setPixmap(kitIconPixmap(KitIcon::table, 20, c.textPrimary));
    pillRow->addWidget(icon);
    table_ = new ElidedLabel({}, 1, pill_);
    table_->setObjectName(QStringLiteral("cfdTableLabel"));
    table_->setTextStyle(cfdTextStyle(pill_, 18, 600, c.textPrimary));
    pillRow->addWidget(table_, 1);
    pill_->hide();
    row->addWidget(pill_, 0);
    row->addStretch(1);

    filter_ = kitLabel({}, cfdTextStyle(this, 16, 400, c.textSecondary), this, LabelWrap::oneLine);
    filter_->setObjectName(QStringLiteral("cfdFilterLabel"));
    filter_->hide();
    row->addWidget(filter_);

    settings_ = new IconButton(KitIcon::gear, QStringLiteral("Choisir la caisse affichée"), this, 40, 22);
    settings_->setObjectName(QStringLiteral("cfdSettingsButton"));
    auto* faded = new QGraphicsOpacityEffect(settings_);
    faded->setOpacity(0.5);
    settings_->setGraphicsEffect(faded);
    connect(settings_, &QToolButton::clicked, this, [onSettings = std::move(onSettings)] {
        if (onSettings) {
            onSettings();
        }
    });
    row->addWidget(settings_);
}

void CfdTopBar::setLabels(const std::optional<QString>& tableLabel,
                          const std::optional<QString>& filterLabel) {
    const bool hasTable = tableLabel && !tableLabel->trimmed().isEmpty();
    table_->setText(hasTable ? *tableLabel : QString());
    pill_->setVisible(hasTable);
    const bool hasFilter = filterLabel && !filterLabel->trimmed().isEmpty();
    filter_->setText(hasFilter ? *filterLabel : QString());
    filter_->setVisible(hasFilter);
}

}  // namespace tavik::cfd
