/*
 * Centres the restaurant's name above a fixed welcome line. The name's label starts hidden and
 * setRestaurantName alone decides whether it shows, so the view can be displayed before a name is
 * known.
 */
#include "features/staff/cfd/widgets/cfd_idle_view.h"

#include "features/staff/cfd/widgets/cfd_screen_style.h"
#include "shared/components/kit_label.h"
#include "shared/components/scale_down_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik::cfd {

CfdIdleView::CfdIdleView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cfdIdleView"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s32, space::s32, space::s32, space::s32);
    column->setSpacing(space::s12);
    // This stretch and the equal one at the end share the spare height, which keeps the text in
    // the middle with or without the name.
    column->addStretch(1);
    name_ = new ScaleDownLabel({}, this);
    name_->setObjectName(QStringLiteral("cfdRestaurantName"));
    name_->setTextStyle(cfdTextStyle(this, 56, 700, c.textPrimary));
    name_->setAlignment(Qt::AlignCenter);
    name_->hide();
    column->addWidget(name_);
    welcome_ = kitLabel(QStringLiteral("Bienvenue"), cfdTextStyle(this, 28, 400, c.textSecondary), this,
                        LabelWrap::oneLine);
    welcome_->setAlignment(Qt::AlignCenter);
    column->addWidget(welcome_);
    column->addStretch(1);
}

void CfdIdleView::setRestaurantName(const std::optional<QString>& name) {
    // A missing name and one made of spaces both become empty, which hides the label and frees its
    // room; " Le Bistrot " shows as "Le Bistrot".
    const QString trimmed = name ? name->trimmed() : QString();
    name_->setText(trimmed);
    name_->setVisible(!trimmed.isEmpty());
}

}  // namespace tavik::cfd
