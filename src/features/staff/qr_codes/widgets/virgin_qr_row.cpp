#include "features/staff/qr_codes/widgets/virgin_qr_row.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/tappable_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

QWidget* buildVirginQrRow(const QrCode& code, std::function<void()> onTap, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new TappableCard(std::move(onTap), 14, parent);
    row->setObjectName(u"virginQrRow"_s);
    row->setAccessibleName(code.label.value_or(code.token));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    line->setSpacing(space::s10);
    auto* icon = new QLabel(row);
    icon->setPixmap(kitIconPixmap(KitIcon::qrCode, 24, c.textPrimary));
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* label = new ElidedLabel(code.label.value_or(QString()), 1, row);
    label->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    texts->addWidget(label);
    auto* token = new ElidedLabel(u"Token : "_s + code.token, 1, row);
    token->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    texts->addWidget(token);
    line->addLayout(texts, 1);
    return row;
}

}  // namespace tavik::qr_codes
