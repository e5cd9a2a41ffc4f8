/*
 * Paints a square button by hand in one of two styles and overlays a spinner while work runs.
 * setEnCours holds the running state; paintEvent reads it to mute the colours and leave out the
 * icon, and hands the spinner the same ink.
 */
#include "features/staff/comptabilite/archives/widgets/archive_action_button.h"

#include "shared/components/spinner.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik::comptabilite {

ArchiveActionButton::ArchiveActionButton(KitIcon icon, const QString& toolTip, Style style, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), style_(style) {
    setFixedSize(32, 32);
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    spinner_ = new Spinner(14, 2.0, this);
    // Centres the 14-pixel spinner: (32 - 14) / 2 = 9.
    spinner_->move(9, 9);
    spinner_->hide();
}

void ArchiveActionButton::setEnCours(bool enCours) {
    if (enCours == enCours_) {
        return;
    }
    enCours_ = enCours;
    // The running button ignores the mouse without being disabled, so isEnabled keeps the value
    // its owner set.
    setAttribute(Qt::WA_TransparentForMouseEvents, enCours);
    spinner_->setVisible(enCours);
    update();
}

void ArchiveActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const bool actif = isEnabled() && !enCours_;
    QPainterPath forme;
    // The half-pixel inset puts the one-pixel outline on whole pixels, so it isn't blurred or cut
    // at the edges.
    addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::field);
    QColor encre;
    if (style_ == Style::plein) {
        QColor fond = c.accent;
        if (!actif) {
            fond.setAlphaF(0.35);
        }
        painter.fillPath(forme, fond);
        encre = c.onAccent;
    } else {
        painter.setPen(QPen(hasFocus() ? c.focusBorder : c.border, 1));
        if (underMouse() && actif) {
            painter.fillPath(forme, c.surfaceMuted);
        }
        painter.drawPath(forme);
        encre = actif ? c.textPrimary : c.textTertiary;
    }
    spinner_->setColor(encre);
    if (!enCours_) {
        paintKitIcon(painter, icon_, QRectF(7, 7, 18, 18), encre);
    }
}

}  // namespace tavik::comptabilite
