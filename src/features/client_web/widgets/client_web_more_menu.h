#pragma once

// The menu of the customer headers' more button: on a phone a bottom sheet holding the entries as
// a card at most 460 wide; on wider windows a card 268 wide hung 8 under the button, its right edge
// on the button's, kept 12 inside the window, over a transparent layer that closes it on a tap
// (Escape too). A plain entry closes the menu, then runs its action; a switch entry flips and
// stays open. The returned task completes when the menu has closed (at once for no entry, or
// while the button has not been laid out).
//
//   co_await showClientWebMoreMenu(this, actions, moreButton);

#include "features/client_web/widgets/client_web_menu_actions.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace tavik::client_web {

inline constexpr int kMoreMenuCardWidth = 268;

// Where the floating card's top left corner goes, in the layer's coordinates.
QPoint moreMenuCardPosition(const QRect& anchor, const QSize& layer, int entries);

// The entries as rows between thin dividers, on a glass card that fades and grows in (150 ms).
class MoreMenuCard : public QWidget {
    Q_OBJECT
  public:
    // `onChosen` receives each plain entry tapped.
    MoreMenuCard(const QList<ClientWebMenuAction>& actions,
                 std::function<void(const ClientWebMenuAction&)> onChosen, QWidget* parent = nullptr);

    void playEntrance();

  private:
    QVariantAnimation* entrance_ = nullptr;
};

QCoro::Task<> showClientWebMoreMenu(QWidget* context, QList<ClientWebMenuAction> actions, QWidget* anchor);

}  // namespace tavik::client_web
