#pragma once

// One restaurant's public booking page ("/client/reservation/:restoId"), without an account: the
// party size and the day, a slot, the guest's contact details, then the recap with the notices
// and, when the restaurant asks for one, the card-hold consent. Confirming creates the booking,
// then opens the card-payment provider's hosted page in the browser (deposit or card) and goes to
// the pending confirmation, or goes straight to the new booking's confirmation. A refusal is shown
// in a toast and may send the guest back to an earlier step.

#include "features/reservation_public/models/reservation_public_records.h"
#include "features/reservation_public/state/reservation_wizard_notifier.h"
#include "features/reservation_public/utils/reservation_hold_policy.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class CenteredScrollColumn;
class ElidedLabel;
class IconButton;
class TavikPrimaryButton;
}  // namespace tavik

namespace tavik::reservation_public {

class ReservationSecondaryButton;
class ReservationStepIndicator;

// The recap's values, derived from the rules and the wizard's state.
struct ReservationRecapValues {
    std::optional<QString> depositLabel;
    std::optional<double> holdAmount;
    bool holdRequired = false;
    bool emailPresent = false;
    bool paymentBlocked = false;
    QString confirmLabel;
    bool confirmEnabled = false;
};
ReservationRecapValues reservationRecapValues(const ReservationPublicConfig& config,
                                              const ReservationWizardState& state, bool submitting);
// "37.50 €": two decimals and a decimal point, as the recap writes it.
QString reservationDepositLabel(const ReservationPublicConfig& config, int partySize);

class ReservationWizardPage : public QWidget {
    Q_OBJECT
  public:
    ReservationWizardPage(Scope scope, QString restoId, QWidget* parent = nullptr);
    ~ReservationWizardPage() override;

    const QString& restoId() const { return restoId_; }
    int shownStep() const { return shownStep_; }
    // The view of the step shown (null while the restaurant loads or failed).
    QWidget* stepView() const { return stepView_; }

  private:
    void showDetail(const AsyncValue<ReservableRestoDetail>& value);
    void onWizardChanged(const ReservationWizardState& state);
    void rebuildStep();
    void clearBody();
    void goBack();

    QWidget* buildDateAndParty(const ReservableRestoDetail& detail, const ReservationWizardState& state);
    QWidget* buildSlots(const ReservationWizardState& state);
    QWidget* buildCustomer(const ReservableRestoDetail& detail, const ReservationWizardState& state);
    QWidget* buildRecap(const ReservableRestoDetail& detail, const ReservationWizardState& state);
    void refreshRecapButtons();
    void submit(std::optional<double> holdAmount, bool lateCancelCharge);
    void handleError(const ReservationCreateErrorFeedback& feedback);

    ReservationWizardNotifier& wizard() const;
    ReservationWizardState wizardState() const;

    Scope scope_;
    QString restoId_;
    std::optional<ReservableRestoDetail> detail_;
    bool detailShownOnce_ = false;
    int shownStep_ = -1;
    std::optional<ReservationWizardState> shownState_;
    bool submitting_ = false;
    KitPageStates* pages_;
    QWidget* loading_;
    QWidget* failed_;
    QWidget* wizardView_;
    IconButton* back_;
    ElidedLabel* title_;
    ReservationStepIndicator* steps_;
    CenteredScrollColumn* body_;
    QWidget* stepView_ = nullptr;
    QPointer<TavikPrimaryButton> continueButton_;
    QPointer<TavikPrimaryButton> confirmButton_;
    QPointer<ReservationSecondaryButton> recapBack_;
};

}  // namespace tavik::reservation_public
