#include "features/staff/achats/factures/widgets/pickers/saisie_choix_chip.h"

#include "shared/utils/painted_text.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace tavik::achats {

SaisieChoixChip::SaisieChoixChip(const QString& libelle, QWidget* parent) : QAbstractButton(parent) {
    setText(libelle);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(libelle);
    setProperty("shownTexts", QStringList{libelle});
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
}

QSize SaisieChoixChip::sizeHint() const {
    const QFontMetrics mesure(textStyles(this).bodyMedium.weight(700).font());
    return {mesure.horizontalAdvance(text()) + 28, 34};
}

void SaisieChoixChip::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 17, 17);
    painter.fillPath(forme, isChecked() ? withOpacity(c.primary, 0.12) : c.surface);
    painter.setPen(QPen(isChecked() ? c.primary : c.border, 1));
    painter.drawPath(forme);
    painter.setPen(isEnabled() ? (isChecked() ? c.primary : c.textPrimary) : c.textSecondary);
    paintText(painter, textStyles(this).bodyMedium.weight(isChecked() ? 700 : 500).font(), rect(),
              Qt::AlignCenter, text());
}

}  // namespace tavik::achats
