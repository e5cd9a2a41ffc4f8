#pragma once

// Choosing the login mode: the button of the card header and the dialog it opens.

#include "features/auth/state/login_mode_notifier.h"
#include "platform/state/state.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "theme/app_colors.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavik::auth {

// "Mode : Personnel" / "Mode : Partagée" with a down arrow; stays enabled while a sign-in runs.
class ModeSelectorButton : public KitButton {
    Q_OBJECT
  public:
    explicit ModeSelectorButton(QWidget* parent = nullptr);
    void setMode(LoginMode mode);
};

// One choice of the selector: its icon in a small box, the title over the description and, when
// selected, a check; a selected card has a thicker accent border and a tinted background.
class ModeCard : public QWidget {
    Q_OBJECT
  public:
    ModeCard(const QString& title, const QString& description, KitIcon icon, std::function<void()> onTap,
             QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    KitIcon icon_;
    QLabel* iconBox_;
    QLabel* check_;
    std::function<void()> onTap_;
    bool selected_ = false;
    bool hovered_ = false;
};

// The selector dialog: "Choisir le mode" and the two cards. It follows the mode itself; choosing a
// card waits for the mode to be stored, then closes the dialog.
class ModeSelectorSheet : public QWidget {
    Q_OBJECT
  public:
    explicit ModeSelectorSheet(Scope scope, QWidget* parent = nullptr);

  private:
    void select(LoginMode mode);

    Scope scope_;
    ModeCard* personal_;
    ModeCard* shared_;
};

}  // namespace tavik::auth
