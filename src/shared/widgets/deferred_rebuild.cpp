#include "shared/widgets/deferred_rebuild.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTimer>

namespace tavik {

namespace {

// The view's scrolling areas in the order of its tree; the view itself first when it scrolls.
QList<QAbstractScrollArea*> scrollingAreas(QWidget* view) {
    QList<QAbstractScrollArea*> areas;
    if (auto* self = qobject_cast<QAbstractScrollArea*>(view)) {
        areas.append(self);
    }
    areas += view->findChildren<QAbstractScrollArea*>();
    return areas;
}

// The widgets of `focusClass` and `name` under `root`, in the order of its tree.
QList<QWidget*> widgetsLike(QWidget* root, const QString& name, const QByteArray& focusClass) {
    QList<QWidget*> like;
    for (QWidget* child : root->findChildren<QWidget*>(name)) {
        if (focusClass == child->metaObject()->className()) {
            like.append(child);
        }
    }
    return like;
}

}  // namespace

DeferredRebuild::DeferredRebuild(QWidget* view, std::function<void()> rebuild)
    : QObject(view), view_(view), rebuild_(std::move(rebuild)) {}

void DeferredRebuild::request() {
    if (pending_) {
        return;
    }
    pending_ = true;
    QTimer::singleShot(0, this, [this] { run(); });
}

void DeferredRebuild::run() {
    pending_ = false;
    if (!view_) {
        return;
    }
    rebuildKeepingPlace(view_, rebuild_);
}

void DeferredRebuild::rebuildKeepingPlace(QWidget* view, const std::function<void()>& rebuild) {
    const Place place = Place::of(view);
    rebuild();
    // The rebuilt widgets show on the next pass (a layout shows what it was given then): the
    // place is found again after it.
    QTimer::singleShot(0, view, [view, place] { place.restoreIn(view); });
}

DeferredRebuild::Place DeferredRebuild::Place::of(QWidget* view) {
    Place place;
    for (QAbstractScrollArea* area : scrollingAreas(view)) {
        place.scrolled_.append(area->verticalScrollBar()->value());
    }
    QWidget* focus = view->window()->focusWidget();
    if (!focus || !view->isAncestorOf(focus)) {
        return place;
    }
    QWidget* under = view;
    for (QWidget* w = focus->parentWidget(); w && w != view; w = w->parentWidget()) {
        // Qt's own parts ("qt_scrollarea_viewport") are in every scrolling area: no landmark.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1StringView("qt_"))) {
            place.focusAncestors_.prepend(w->objectName());
            if (under == view) {
                under = w;
            }
        }
    }
    place.focusClass_ = focus->metaObject()->className();
    place.focusName_ = focus->objectName();
    place.focusRank_ = int(widgetsLike(under, place.focusName_, place.focusClass_).indexOf(focus));
    return place;
}

void DeferredRebuild::Place::restoreIn(QWidget* view) const {
    // The scrolling areas take their new content's height from the layouts asked for by the
    // rebuild: lay those out first (layout requests only, no other event), or the positions
    // would be cut to what the areas held before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QAbstractScrollArea*> areas = scrollingAreas(view);
    for (qsizetype i = 0; i < areas.size() && i < scrolled_.size(); ++i) {
        areas[i]->verticalScrollBar()->setValue(scrolled_[i]);
    }
    if (focusRank_ < 0) {
        return;
    }
    QWidget* under = view;
    for (const QString& name : focusAncestors_) {
        under = under->findChild<QWidget*>(name);
        if (!under) {
            return;
        }
    }
    const QList<QWidget*> like = widgetsLike(under, focusName_, focusClass_);
    if (focusRank_ >= like.size()) {
        return;
    }
    QWidget* at = like[focusRank_];
    // The focus a closing list gives back: the control stays the user's (its wheel included), and
    // a field's text is not selected as a Tab would.
    at->setFocus(Qt::PopupFocusReason);
}

}  // namespace tavik
