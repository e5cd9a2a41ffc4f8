#include "shared/components/info_tip.h"

#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace tavik {

InfoTip::InfoTip(const QString& text, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("infoTip"));
    setToolTip(text);
    setPixmap(kitIconPixmap(KitIcon::infoCircle, 16, colors(this).textSecondary));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reached by the keyboard, Space or Return shows the text as a tap does; a screen reader says
    // the text itself.
    setAccessibleName(text);
    makeAccessiblePress(this, [this] { showTip(); });
    showKeyboardRing(this, radius::chip);
}

void InfoTip::mousePressEvent(QMouseEvent* event) {
    showTip();
    event->accept();
}

void InfoTip::showTip() {
    QPointer<InfoTip> self(this);
    QTimer::singleShot(100, this, [self] {
        if (self) {
            const QPoint above = self->mapToGlobal(QPoint(self->width() / 2, -8));
            QToolTip::showText(above, self->toolTip(), self, self->rect(), 1500);
        }
    });
}

}  // namespace tavik
