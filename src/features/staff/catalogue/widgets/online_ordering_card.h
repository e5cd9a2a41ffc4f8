#pragma once

// The card under the catalogue page's header: whether customers may order online from their
// table, a switch to open or close it (closing asks for an optional message) and, while closed, the
// message customers read. It shows what the restaurant record says; a change is sent, then the
// record is read again.

#include "core/models/resto_model.h"
#include "platform/state/state.h"
#include "theme/app_colors.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class Spinner;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::catalogue {

// The card's rules, for the one sheet of the page that holds it: its frame and the grey box of the
// reason shown to guests.
QString onlineOrderingCardRules(const AppColors& c);

class OnlineOrderingCard : public QWidget {
    Q_OBJECT

  public:
    explicit OnlineOrderingCard(Scope scope, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    ToggleSwitch* toggle() const { return switch_; }

    void onToggle(bool enabled);
    void onEditReason();

  private:
    void render();
    // Asks for the message, then closes ordering with it (nothing sent when the sheet is closed).
    QCoro::Task<> closeWithReason(RestoModel resto, QString successTitle);
    QCoro::Task<> apply(QString restoId, std::optional<QString> reason, bool enabled, QString successTitle);

    Scope scope_;
    std::optional<RestoModel> resto_;
    bool canManage_ = false;
    bool busy_ = false;
    QWidget* card_;
    QLabel* line_;
    ToggleSwitch* switch_;
    Spinner* spinner_;
    QWidget* reasonBox_;
    QLabel* reason_;
    QPushButton* editReason_;
};

}  // namespace tavik::catalogue
