#include "shared/components/info_tip.h"

#include "shared/components/kit_icon.h"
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
}

void InfoTip::mousePressEvent(QMouseEvent* event) {
    QPointer<InfoTip> self(this);
    QTimer::singleShot(100, this, [self] {
        if (self) {
            const QPoint above = self->mapToGlobal(QPoint(self->width() / 2, -8));
            QToolTip::showText(above, self->toolTip(), self, self->rect(), 1500);
        }
    });
    event->accept();
}

}  // namespace tavik
