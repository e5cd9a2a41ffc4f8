#pragma once

// The sheet in which staff take a booking: party size, day and slot, the
// proposed placement, the guest's name and phone, optional e-mail, note and
// duration, and the card-imprint link by SMS when the restaurant's policy
// allows it. It closes after a creation with its toast, or stays on a panel
// from which the link can be copied when the SMS could not leave.

#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavik {
class ElidedLabel;
class FlowLayout;
class IconButton;
class TavikSheetFooter;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::reservations {

struct ReservationConfig;

class DateRail;
class PartySizePad;
class PlacementCard;
class SlotChipsRibbon;

class CreateReservationSheet : public QWidget {
    Q_OBJECT
  public:
    CreateReservationSheet(Scope scope, std::optional<QDateTime> initialSlotAtUtc = std::nullopt,
                           std::optional<QString> initialTableId = std::nullopt, QWidget* parent = nullptr);

    // The link whose SMS failed; the sheet then shows its panel.
    const std::optional<ReservationHoldLink>& failedSmsLink() const { return failedSmsLink_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildForm();
    QWidget* buildHeader();
    QWidget* buildSmsFailurePanel();
    // A keyboard user whose try was refused goes on from the first field in error, in the
    // sheet's order.
    void focusFirstInError();
    QWidget* labelled(const QString& label, QWidget* content, const QString& name = {});
    void render();
    void renderSlots(const std::optional<DayAvailability>& day, bool loading, bool failed);
    void renderDurations(const std::optional<int>& automatic);
    void renderHoldSection(const reservations::ReservationConfig* config, bool linkAllowed,
                           bool holdByDefault);
    void watchDay();
    void scheduleHoldPolicy(bool linkAllowed, bool holdByDefault);
    void submit();
    void openMap();
    void showCreationToast(const Reservation& created);
    void copyLink(const QString& url);
    void fitToWindow();

    Scope scope_;
    std::optional<QDateTime> initialSlotAtUtc_;
    std::optional<QString> initialTableId_;
    std::optional<DayAvailabilityKey> dayKey_;
    ProviderSubscription daySubscription_;
    std::optional<ReservationHoldLink> failedSmsLink_;
    bool holdPolicyPending_ = false;

    QStackedLayout* pages_ = nullptr;
    QWidget* form_ = nullptr;
    QWidget* smsPanel_ = nullptr;
    QLabel* smsPanelMessage_ = nullptr;
    IconButton* close_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PartySizePad* partySize_ = nullptr;
    DateRail* dateRail_ = nullptr;
    KitPageStates* slotStates_ = nullptr;
    QWidget* slotsLoading_ = nullptr;
    QWidget* slotsFailed_ = nullptr;
    QLabel* slotsEmpty_ = nullptr;
    SlotChipsRibbon* slots_ = nullptr;
    QLabel* slotError_ = nullptr;
    PlacementCard* placement_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* nameError_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLabel* phoneError_ = nullptr;
    QWidget* holdSection_ = nullptr;
    QWidget* holdSwitchBox_ = nullptr;
    ToggleSwitch* holdSwitch_ = nullptr;
    QLabel* holdSwitchLine_ = nullptr;
    QLabel* holdLateCancel_ = nullptr;
    QWidget* holdNotice_ = nullptr;
    QLabel* holdNoticeText_ = nullptr;
    QPushButton* detailsToggle_ = nullptr;
    QWidget* details_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLabel* emailError_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QWidget* durations_ = nullptr;
    FlowLayout* durationFlow_ = nullptr;
    QWidget* recapBar_ = nullptr;
    ElidedLabel* recap_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
    QPointer<QWidget> watchedWindow_;
};

// Opens the sheet (not dismissible by a tap outside or a drag) and completes
// when it closes.
QCoro::Task<> showCreateReservationSheet(QWidget* context, Scope scope,
                                         std::optional<QDateTime> initialSlotAtUtc = std::nullopt,
                                         std::optional<QString> initialTableId = std::nullopt);

}  // namespace tavik::reservations
