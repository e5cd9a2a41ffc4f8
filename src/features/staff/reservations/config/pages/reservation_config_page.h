#pragma once

// "/staff/exploitation/reservations/config": the restaurant's booking rules as cards of switches,
// fields, chips and list editors over one form (ReservationConfigForm). The form fills itself
// from the loaded record, again after a change of restaurant; the unsaved-changes bar follows
// every keystroke; a save first runs the local checks, then sends the changed keys in one PUT
// and refills the form from the server's record. Leaving asks nothing.
//
//   new GatedPage(scope, PermissionCode::reservationRead, new ReservationConfigPage(scope), ...)

#include "features/staff/reservations/config/models/reservation_config.h"
#include "features/staff/reservations/config/state/reservation_config_form.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QMap>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitChipRow;
class KitTextField;
}  // namespace tavik

namespace tavik {
class DirtyBar;
class IconButton;
class SegmentedControl;
class SettingsFormCard;
}  // namespace tavik
namespace tavik {
class SwitchTile;
}  // namespace tavik

namespace tavik::reservations {

class ReservationDurationRulesEditor;
class ReservationHoldSection;
class ReservationLinkText;
class ReservationServiceWindowsEditor;
class ReservationTimeField;
class RulesNotice;

class ReservationConfigPage : public QWidget {
    Q_OBJECT
  public:
    explicit ReservationConfigPage(Scope scope, QWidget* parent = nullptr);

    const ReservationConfigForm& form() const { return form_; }
    bool isSaving() const { return saving_; }
    // The public site's address the booking link starts with (a build setting by default).
    void setPublicSiteBase(const QString& base);

    void onSave();
    void onCancel();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitMargins();
    void showState(const AsyncValue<ReservationConfig>& value);
    void buildCards();
    // The cards in their order, each built into the column and bound to the form
    // (reservation_config_cards.cpp).
    void buildLinkCard();
    void buildActivationCard();
    void buildCapacityCard();
    void buildDurationsCard();
    void buildPerSlotCard();
    void buildInventoryCard();
    void buildReservableTablesCard();
    void buildValidationCard();
    void buildHoldCard();
    void buildCancellationCard();
    void buildAutoDisableCard();
    void buildSmsCard();
    void buildNoShowCard();
    // A card added to the column, a digits field bound to `field`, a switch enabled with the rights.
    SettingsFormCard* addCard(const QString& title, const QString& subtitle, const QString& name);
    KitTextField* digitsField(ConfigText field, const QString& label, const QString& name, QWidget* parent);
    SwitchTile* switchTile(const QString& title, const QString& line, QWidget* parent);
    void bindText(ConfigText field, KitTextField* input);
    void openRoute(const QString& route);
    void rebuildRulesEditor();
    void writeTexts();
    void sync();
    void syncLink();
    void copyLink();
    void pickCutoff();
    bool canEdit() const;
    QString publicLink() const;
    QCoro::Task<> save(Json changes);

    Scope scope_;
    ReservationConfigForm form_;
    bool saving_ = false;
    int shownGeneration_ = -1;
    QString siteBase_;

    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_ = nullptr;
    QWidget* body_;
    QVBoxLayout* cards_ = nullptr;
    QHBoxLayout* canvasRow_ = nullptr;
    QList<QVBoxLayout*> cardBodies_;
    DirtyBar* bar_;
    QMap<ConfigText, KitTextField*> fields_;
    QList<QWidget*> editable_;

    QWidget* linkCard_ = nullptr;
    ReservationLinkText* link_ = nullptr;
    SwitchTile* enabled_ = nullptr;
    ReservationTimeField* cutoff_ = nullptr;
    IconButton* clearCutoff_ = nullptr;
    ReservationServiceWindowsEditor* windows_ = nullptr;
    QVBoxLayout* rulesSlot_ = nullptr;
    ReservationDurationRulesEditor* rules_ = nullptr;
    SwitchTile* maxCoversEnabled_ = nullptr;
    QWidget* maxCoversBox_ = nullptr;
    SwitchTile* tableInventory_ = nullptr;
    SwitchTile* autoAssign_ = nullptr;
    SegmentedControl* validation_ = nullptr;
    QWidget* autoConfirmBox_ = nullptr;
    RulesNotice* depositNotice_ = nullptr;
    ReservationHoldSection* hold_ = nullptr;
    QWidget* cancellationCard_ = nullptr;
    SwitchTile* lateCancel_ = nullptr;
    QWidget* lateCancelDetails_ = nullptr;
    KitChipRow* lateCancelDelay_ = nullptr;
    QLabel* clientSentence_ = nullptr;
    QLabel* perCoverLine_ = nullptr;
    SwitchTile* autoDisable_ = nullptr;
    QWidget* autoDisableBox_ = nullptr;
    SwitchTile* sms_ = nullptr;
    QWidget* smsBox_ = nullptr;
};

}  // namespace tavik::reservations
