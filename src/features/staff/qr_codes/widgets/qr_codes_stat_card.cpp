#include "features/staff/qr_codes/widgets/qr_codes_stat_card.h"

#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

QrCodesStatCard::QrCodesStatCard(const QString& label, const QString& value, QWidget* parent)
    : QFrame(parent) {
    // Framed by the page's sheet (QFrame#qrStatCard).
    setObjectName(u"qrStatCard"_s);
    setMinimumWidth(150);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    column->setSpacing(space::s4);
    auto* caption = new QLabel(label, this);
    AppTextStyle captionStyle = t.labelSmall.weight(600).withColor(c.textSecondary);
    captionStyle.letterSpacing = 0.6;
    captionStyle.applyTo(caption);
    column->addWidget(caption);
    value_ = new QLabel(value, this);
    value_->setObjectName(u"qrStatValue"_s);
    t.statValue.withColor(c.textPrimary).applyTo(value_);
    column->addWidget(value_);
}

void QrCodesStatCard::setValue(const QString& value) {
    value_->setText(value);
}

QString QrCodesStatCard::value() const {
    return value_->text();
}

}  // namespace tavik::qr_codes
