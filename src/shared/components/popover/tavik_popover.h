#pragma once

#include <QCoro/QCoroTask>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "platform/async/one_shot.h"
#include "shared/components/kit_icon.h"

namespace tavik {

// One entry of a popover menu, or a separator line between groups of entries.
struct TavikPopoverItem {
    std::optional<KitIcon> icon{};
    QString label{};
    std::function<void()> onTap{};
    bool isSeparator = false;
    // A second, smaller line under the label (what the action touches); the entry is then taller.
    QString subtitle{};

    static TavikPopoverItem separator() {
        return {std::nullopt, QString(), [] {}, true};
    }
};

// The entries of a menu as a column: 8 above and below, 40-high entries (56 with a subtitle),
// separators of 1 with 4 above and below. Choosing an entry calls `onChoose`.
class PopoverItemsList : public QWidget {
    Q_OBJECT
  public:
    PopoverItemsList(const QList<TavikPopoverItem>& items,
                     std::function<void(const TavikPopoverItem&)> onChoose, QWidget* parent = nullptr);
};

// The desktop menu: an invisible layer over the whole window that catches every click (a click
// outside the card closes the menu and reaches nothing below), and the card beside its anchor.
class TavikPopoverOverlay : public QWidget {
    Q_OBJECT
  public:
    // `area`: the part of the anchor the card stands beside (the whole anchor when empty).
    TavikPopoverOverlay(QWidget* window, QWidget* anchor, const QList<TavikPopoverItem>& items,
                        QRect area = {});
    ~TavikPopoverOverlay() override;

    QWidget* card() const { return card_; }
    // Removes the menu and completes its opener, once.
    void dismiss();
    OneShot<bool> closed() const { return closed_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* card_;
    OneShot<bool> closed_;
    bool dismissed_ = false;
};

// Opens a small menu of actions from a button: on a window 479 or more wide, a card beside the
// anchor (below it when there is room, else above), closed by a click outside, Escape or a chosen
// entry; on a phone-width window, the same entries in a bottom sheet. A chosen entry's action runs
// after the menu is gone. Completes when the menu closes, at once when there is nothing to show
// (no entries, or an anchor not laid out). `area` is the button's place in the anchor, for a
// button the anchor paints itself (the whole anchor when empty).
QCoro::Task<> showTavikPopover(QWidget* anchor, QList<TavikPopoverItem> items, QRect area = {});

}  // namespace tavik
