#include "shared/components/anchors/anchor_registry.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "platform/async/one_shot.h"
#include "shared/utils/reduce_motion.h"

namespace tavik {

QHash<QString, QPointer<QWidget>>& AnchorRegistry::map() {
    static QHash<QString, QPointer<QWidget>> anchors;
    return anchors;
}

QWidget* AnchorRegistry::registerAnchor(const QString& id, QWidget* marker) {
    map().insert(id, marker);
    return marker;
}

void AnchorRegistry::unregisterAnchor(const QString& id) {
    map().remove(id);
}

QWidget* AnchorRegistry::of(const QString& id) {
    return map().value(id).data();
}

AnchorMarker::AnchorMarker(QString id, QWidget* parent) : QWidget(parent), id_(std::move(id)) {
    setFixedSize(0, 0);
    QPointer<AnchorMarker> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            AnchorRegistry::registerAnchor(self->id_, self);
        }
    });
}

AnchorMarker::~AnchorMarker() {
    AnchorRegistry::unregisterAnchor(id_);
}

QCoro::Task<> scrollToAnchor(QString id) {
    QWidget* marker = AnchorRegistry::of(id);
    if (!marker) {
        co_return;
    }
    QList<QPropertyAnimation*> running;
    for (QWidget* up = marker->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget()) {
            continue;
        }
        QScrollBar* bar = area->verticalScrollBar();
        const int target =
            qBound(bar->minimum(), marker->mapTo(area->widget(), QPoint(0, 0)).y(), bar->maximum());
        if (reduceMotion()) {
            bar->setValue(target);
            continue;
        }
        auto* animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(400);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        animation->setStartValue(bar->value());
        animation->setEndValue(target);
        running << animation;
    }
    QList<OneShot<bool>> ends;
    for (QPropertyAnimation* animation : running) {
        OneShot<bool> done;
        QObject::connect(animation, &QObject::destroyed, [done] { done.resolve(true); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        ends << done;
    }
    for (const OneShot<bool>& done : ends) {
        co_await done;
    }
}

}  // namespace tavik
