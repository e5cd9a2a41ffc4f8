#include "shared/widgets/part_rebuild.h"

#include <QAccessible>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace tavik {

namespace {

// What the layout was last filled with, kept on the layout.
constexpr char kShownProperty[] = "partRebuildShown";

using Widgets = QList<QPointer<QWidget>>;

bool isTabStop(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

bool canTakeFocus(const QWidget* w) {
    return isTabStop(w) && w->isVisible() && w->isEnabled();
}

bool within(const QWidget* w, const Widgets& roots) {
    return std::any_of(roots.cbegin(), roots.cend(), [w](const QPointer<QWidget>& root) {
        return root && (root == w || root->isAncestorOf(w));
    });
}

// The Tab stops of `roots` and of everything under them, in the window's Tab order.
QList<QWidget*> tabStopsOf(QWidget* window, const Widgets& roots) {
    QList<QWidget*> stops;
    if (window == nullptr) {
        return stops;
    }
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
        if (isTabStop(w) && within(w, roots)) {
            stops.append(w);
        }
    }
    return stops;
}

// What a screen reader says of the control: what tells one action from another of the same kind.
QString spokenName(QWidget* w) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(w);
    return element != nullptr ? element->text(QAccessible::Name) : QString();
}

// Takes every item out of `layout`, its inner layouts' too, keeping the widgets in `taken`.
void takeAll(QLayout* layout, Widgets& taken) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            taken.append(w);
        } else if (QLayout* inner = item->layout()) {
            takeAll(inner, taken);
        }
        delete item;
    }
}

// The widgets `layout` holds, its inner layouts' too.
void widgetsOf(QLayout* layout, Widgets& held) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            held.append(w);
        } else if (QLayout* inner = item->layout()) {
            widgetsOf(inner, held);
        }
    }
}

// A control as the person knows it: its kind, its object name and what a screen reader says of it.
struct Control {
    QByteArray kind;
    QString name;
    QString spoken;

    static Control of(QWidget* w) { return {w->metaObject()->className(), w->objectName(), spokenName(w)}; }
    bool is(QWidget* w) const {
        return kind == w->metaObject()->className() && name == w->objectName() && spoken == spokenName(w);
    }
};

// The control the person was on when a rebuild had to put the focus elsewhere (the control was
// gone for a moment, or could not be pressed), and where it put it: a later rebuild made before the
// person moved on gives the focus back to that control once it is there again, as an order's
// actions that drop while its header is read again and come back with it.
class FocusToGiveBack : public QObject {
  public:
    static constexpr char kName[] = "partRebuildFocusToGiveBack";
    FocusToGiveBack(QObject* keeper, Control control, QWidget* placeholder)
        : QObject(keeper), control(std::move(control)), placeholder(placeholder) {
        setObjectName(QString::fromLatin1(kName));
    }
    static FocusToGiveBack* of(QObject* keeper) {
        return keeper != nullptr ? keeper->findChild<FocusToGiveBack*>(QString::fromLatin1(kName),
                                                                       Qt::FindDirectChildrenOnly)
                                 : nullptr;
    }

    const Control control;
    const QPointer<QWidget> placeholder;
};

// The part's place in the window, taken while its old widgets still stand, and given to the new.
class Handover {
  public:
    // `from`: where the part stands when it has no Tab stop of its own yet (its holder, or the
    // widget replaced). `keeper`: what remembers a focus to give back between rebuilds, or null.
    Handover(QWidget* holder, Widgets leaving, QWidget* from, QObject* keeper = nullptr)
        : window_(holder != nullptr ? holder->window() : nullptr),
          leaving_(std::move(leaving)),
          keeper_(keeper) {
        if (!window_) {
            return;
        }
        const QList<QWidget*> stops = tabStopsOf(window_, leaving_);
        QWidget* focus = window_->focusWidget();
        FocusToGiveBack* back = FocusToGiveBack::of(keeper_);
        const bool stillWaiting = back != nullptr && focus != nullptr && back->placeholder == focus;
        // The person moved since: what was kept is theirs no more.
        delete (stillWaiting ? nullptr : back);
        mayMove_ = focus != nullptr && within(focus, leaving_);
        if (mayMove_ || stillWaiting) {
            focusInside_ = true;
            focused_ = stillWaiting ? back->control : Control::of(focus);
            const auto holding = std::find_if(stops.cbegin(), stops.cend(), [focus](QWidget* stop) {
                return stop == focus || stop->isAncestorOf(focus);
            });
            focusRank_ = holding != stops.cend() ? int(holding - stops.cbegin()) : -1;
        }
        anchor_ = stopBefore(stops.isEmpty() ? from : stops.first());
    }

    void complete(const Widgets& arriving) {
        for (const QPointer<QWidget>& w : arriving) {
            // Shown now rather than on the layout's next pass, so that the focus can go to them; one
            // its builder hid stays hidden.
            const bool hiddenByBuilder = w && w->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                         w->testAttribute(Qt::WA_WState_Hidden);
            if (w && !hiddenByBuilder && w->parentWidget() != nullptr && w->parentWidget()->isVisible()) {
                w->show();
            }
        }
        const QList<QWidget*> stops = tabStopsOf(window_, arriving);
        if (anchor_) {
            QWidget* previous = anchor_;
            for (QWidget* stop : stops) {
                QWidget::setTabOrder(previous, stop);
                previous = stop;
            }
        }
        if (focusInside_) {
            giveFocus(stops);
        }
        for (const QPointer<QWidget>& w : std::as_const(leaving_)) {
            if (w) {
                w->hide();
                w->deleteLater();
            }
        }
    }

  private:
    // The Tab stop before `start` that is not one of the part's, or null when the part comes
    // first in its window.
    QWidget* stopBefore(QWidget* start) const {
        if (start == nullptr) {
            return nullptr;
        }
        for (QWidget* w = start->previousInFocusChain(); w != nullptr && w != start;
             w = w->previousInFocusChain()) {
            if (w == window_) {
                return nullptr;
            }
            if (isTabStop(w) && !within(w, leaving_)) {
                return w;
            }
        }
        return nullptr;
    }

    // The focus on the same control built anew, else on the one at its place or after it, else on
    // the next control after the part, as a Tab from its last control would; in the last two cases
    // the control is remembered, to come back to if it returns before the person moves.
    void giveFocus(const QList<QWidget*>& stops) {
        delete FocusToGiveBack::of(keeper_);
        for (QWidget* stop : stops) {
            if (canTakeFocus(stop) && focused_.is(stop)) {
                stop->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        QWidget* instead = mayMove_ ? elsewhere(stops) : window_->focusWidget();
        if (instead == nullptr) {
            return;
        }
        if (mayMove_) {
            instead->setFocus(Qt::OtherFocusReason);
        }
        if (keeper_) {
            new FocusToGiveBack(keeper_, focused_, instead);
        }
    }

    QWidget* elsewhere(const QList<QWidget*>& stops) const {
        for (qsizetype i = std::max(focusRank_, 0); i < stops.size(); ++i) {
            if (canTakeFocus(stops[i])) {
                return stops[i];
            }
        }
        QWidget* last = !stops.isEmpty() ? stops.last() : anchor_.data();
        if (last == nullptr) {
            return nullptr;
        }
        for (QWidget* w = last->nextInFocusChain(); w != nullptr && w != last; w = w->nextInFocusChain()) {
            if (w != window_ && canTakeFocus(w) && !within(w, leaving_)) {
                return w;
            }
        }
        return nullptr;
    }

    QPointer<QWidget> window_;
    Widgets leaving_;
    QPointer<QObject> keeper_;
    QPointer<QWidget> anchor_;
    // Whether a control of the part is to have the focus, and which.
    bool focusInside_ = false;
    Control focused_;
    // Whether the focus is on one of the old controls (else on the control a previous rebuild put it
    // on, outside the part, where it stays unless the control it stands for comes back).
    bool mayMove_ = false;
    int focusRank_ = -1;
};

}  // namespace

void PartRebuild::refill(QLayout* layout, const QStringList& shown, const std::function<void()>& build) {
    const QVariant before = layout->property(kShownProperty);
    if (before.isValid() && before.toStringList() == shown) {
        return;
    }
    layout->setProperty(kShownProperty, shown);
    refill(layout, build);
}

void PartRebuild::refill(QLayout* layout, const std::function<void()>& build) {
    Widgets leaving;
    takeAll(layout, leaving);
    QWidget* holder = layout->parentWidget();
    Handover handover(holder, leaving, holder, layout);
    build();
    Widgets arriving;
    widgetsOf(layout, arriving);
    handover.complete(arriving);
}

void PartRebuild::orderTabStops(QWidget* part, const QList<QWidget*>& rows) {
    QWidget* window = part->window();
    // The part's stops by row, in the window's order within each row: one walk of the window.
    QHash<const QWidget*, qsizetype> rank;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rank.insert(rows[i], i);
    }
    QList<QList<QWidget*>> byRow(rows.size());
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
        if (!isTabStop(w)) {
            continue;
        }
        for (const QWidget* up = w; up != nullptr && up != part; up = up->parentWidget()) {
            if (const auto found = rank.constFind(up); found != rank.cend()) {
                byRow[*found].append(w);
                break;
            }
        }
    }
    QWidget* previous = nullptr;
    for (QWidget* w = part->previousInFocusChain(); w != nullptr && w != part && w != window;
         w = w->previousInFocusChain()) {
        if (isTabStop(w) && !part->isAncestorOf(w)) {
            previous = w;
            break;
        }
    }
    if (previous == nullptr) {
        return;
    }
    for (const QList<QWidget*>& stops : std::as_const(byRow)) {
        for (QWidget* stop : stops) {
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

void PartRebuild::replace(QWidget* old, QWidget* next) {
    QWidget* parent = old->parentWidget();
    Handover handover(parent, {old}, old);
    if (parent != nullptr && parent->layout() != nullptr) {
        delete parent->layout()->replaceWidget(old, next);
    }
    handover.complete({next});
}

}  // namespace tavik
