#include "shared/widgets/deferred_rebuild.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace tavik {

namespace {

// The view's scrolling areas in the order of its tree; the view itself first when it scrolls.
QList<QAbstractScrollArea*> scrollingAreas(QWidget* view) {
    QList<QAbstractScrollArea*> areas;
    if (auto* self = qobject_cast<QAbstractScrollArea*>(view)) {
        areas.append(self);
    }
    // The view's own areas, matched by their order: a list's popup is a window of its own, made
    // when the list first opens, which would shift the order of those after it.
    for (QAbstractScrollArea* area : view->findChildren<QAbstractScrollArea*>()) {
        if (area->window() == view->window()) {
            areas.append(area);
        }
    }
    return areas;
}

// The rank in `areas` of the innermost of them that holds `widget`; -1 when none does.
int areaHolding(const QList<QAbstractScrollArea*>& areas, const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
            const qsizetype rank = areas.indexOf(const_cast<QAbstractScrollArea*>(area));
            if (rank >= 0) {
                return int(rank);
            }
        }
    }
    return -1;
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

// Rebuilds asked for and places not yet given back, in every view.
int rebuildsUnderway = 0;

// The name the place kept for a view goes by among the view's children.
const QString kPlaceToRestore = QStringLiteral("deferredRebuildPlaceToRestore");

}  // namespace

// The place of a view taken before its first rebuild, until it is given back; a child of the view,
// so that it goes with it.
class DeferredRebuild::PlaceToRestore : public QObject {
  public:
    PlaceToRestore(QWidget* view, Place place) : QObject(view), place_(std::move(place)) {
        setObjectName(kPlaceToRestore);
        ++rebuildsUnderway;
    }
    ~PlaceToRestore() override { --rebuildsUnderway; }
    PlaceToRestore(const PlaceToRestore&) = delete;
    PlaceToRestore& operator=(const PlaceToRestore&) = delete;

    const Place& place() const { return place_; }

  private:
    Place place_;
};

bool DeferredRebuild::anyUnderway() {
    return rebuildsUnderway > 0;
}

DeferredRebuild::DeferredRebuild(QWidget* view, std::function<void()> rebuild)
    : QObject(view), view_(view), rebuild_(std::move(rebuild)) {}

DeferredRebuild::~DeferredRebuild() {
    if (pending_) {
        --rebuildsUnderway;
    }
}

void DeferredRebuild::request() {
    if (pending_) {
        return;
    }
    pending_ = true;
    ++rebuildsUnderway;
    QTimer::singleShot(0, this, [this] { run(); });
}

void DeferredRebuild::run() {
    pending_ = false;
    --rebuildsUnderway;
    if (!view_) {
        return;
    }
    rebuildKeepingPlace(view_, rebuild_);
}

void DeferredRebuild::rebuildKeepingPlace(QWidget* view, const std::function<void()>& rebuild) {
    // Taken now, the place would be what the previous rebuild left: no focus (its widget went)
    // and the scrolling areas at their top.
    if (view->findChild<QObject*>(kPlaceToRestore, Qt::FindDirectChildrenOnly)) {
        rebuild();
        return;
    }
    QPointer<PlaceToRestore> toRestore = new PlaceToRestore(view, Place::of(view));
    rebuild();
    // The rebuilt widgets show on the next pass (a layout shows what it was given then): the
    // place is found again after it, in whatever the latest rebuild made.
    QTimer::singleShot(0, view, [view, toRestore] {
        if (toRestore) {
            const Place place = toRestore->place();
            delete toRestore.data();
            place.restoreIn(view);
        }
    });
}

DeferredRebuild::Place DeferredRebuild::Place::of(QWidget* view) {
    Place place;
    const QList<QAbstractScrollArea*> areas = scrollingAreas(view);
    for (QAbstractScrollArea* area : areas) {
        place.scrolled_.append({area, area->verticalScrollBar()->value()});
    }
    QWidget* focus = view->window()->focusWidget();
    if (!focus || !view->isAncestorOf(focus)) {
        return place;
    }
    place.focusArea_ = areaHolding(areas, focus);
    if (place.focusArea_ >= 0) {
        place.focusTop_ = focus->mapTo(areas[place.focusArea_]->viewport(), QPoint()).y();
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
    // would be cut to what the areas held before. An area sizes its content, then its bars, then
    // the content again for the width the bars leave: a few passes.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    const QList<QAbstractScrollArea*> areas = scrollingAreas(view);
    // Each area as it was: itself when the rebuild kept it, else the next of those built anew.
    QList<QAbstractScrollArea*> fresh;
    for (QAbstractScrollArea* area : areas) {
        const bool kept = std::any_of(scrolled_.cbegin(), scrolled_.cend(),
                                      [area](const Scrolled& was) { return was.area == area; });
        if (!kept) {
            fresh.append(area);
        }
    }
    QList<QAbstractScrollArea*> now;
    for (const Scrolled& was : scrolled_) {
        QAbstractScrollArea* area = was.area && areas.contains(was.area.data()) ? was.area.data()
                                    : fresh.isEmpty()                           ? nullptr
                                                                                : fresh.takeFirst();
        now.append(area);
        if (area) {
            area->verticalScrollBar()->setValue(was.value);
        }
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
    // What the rebuild added or took away above the control moves it by as much: the area scrolls
    // by that much too, so that the control shows where the user left it.
    QAbstractScrollArea* area = focusArea_ >= 0 && focusArea_ < now.size() ? now[focusArea_] : nullptr;
    if (area && areaHolding(areas, at) == areas.indexOf(area)) {
        const int moved = at->mapTo(area->viewport(), QPoint()).y() - focusTop_;
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + moved);
    }
    // The focus a closing list gives back: the control stays the user's (its wheel included), and
    // a field's text is not selected as a Tab would.
    at->setFocus(Qt::PopupFocusReason);
}

}  // namespace tavik
