#pragma once

// Small pieces shared by the booking rules screens: the notice line of an icon and a text, the
// digits-only field, the row of choice chips and the header bar of the three pages.

#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitPageStates;
class KitTextField;
}  // namespace tavik

namespace tavik::reservations {

// An icon and a text side by side, aligned at the top, both in `color`.
class RulesNotice : public QWidget {
    Q_OBJECT
  public:
    RulesNotice(KitIcon icon, const QColor& color, const QString& text, QWidget* parent = nullptr);
    void setText(const QString& text, const QColor& color);
    QLabel* label() const { return label_; }

  private:
    QLabel* icon_;
    QLabel* label_;
    KitIcon kind_;
    QColor color_;
};

// An outlined one-line field with its label above, taking digits only.
KitTextField* rulesDigitsField(const QString& label, const QString& objectName, QWidget* parent);

// A standard button with an optional icon.
QPushButton* rulesButton(const QString& text, std::optional<KitIcon> icon, ButtonKind kind, QWidget* parent,
                         const QString& objectName = {});

// The bar at the top of the booking rules pages: an optional back button ("Retour", which pops
// the route), the title, then `trailing` at the end; a divider under it.
QWidget* rulesPageHeader(Scope scope, const QString& title, bool withBack, QWidget* page,
                         QWidget* trailing = nullptr);

// The rounded, bordered surface of a list tile; the border thicker in the accent colour when
// highlighted (a ticked choice).
void paintRulesTile(QWidget* tile, bool highlighted = false);

// The page's own background colour.
void fillRulesPageBackground(QWidget* page);

// A scrolling area whose content is a column at most 720 wide, centred.
struct RulesListArea {
    QScrollArea* scroll;
    QWidget* column;
    QVBoxLayout* layout;
};
RulesListArea rulesListArea(QWidget* parent, const QMargins& margins);

// Removes and deletes every widget of `layout`.
void clearRulesLayout(QVBoxLayout* layout);

// Shows `message` with "Réessayer" (which runs `retry`) in `stack`, in place of the previous
// error view held in `slot`.
void showRulesError(KitPageStates* stack, QWidget*& slot, const QString& message, std::function<void()> retry,
                    const QString& objectName);

}  // namespace tavik::reservations
