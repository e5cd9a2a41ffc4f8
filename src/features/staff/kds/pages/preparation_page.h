#pragma once

// The screen of cooks and barmen: the kitchen cards of the runs still to prepare, filtered by
// channel and station, by run or by order; lines, runs or cards are picked and marked ready or
// cancelled, cooking is launched and cancellation requests are answered. It replays the open
// work when it opens with the socket connected and whenever the pages are refreshed.

#include "core/api/app_exception.h"
#include "core/ws/page_refresh_registry.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/kds/models/ws_order_dispatch.h"
#include "features/staff/kds/state/kds_replay.h"
#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace tavik {
class KitButton;
class KitChip;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::kds {

class KdsCardStrip;
class KdsOfflineBanner;

class PreparationPage : public QWidget {
    Q_OBJECT
  public:
    explicit PreparationPage(Scope scope, QWidget* parent = nullptr);
    ~PreparationPage() override;

    bool loading() const { return loading_; }
    bool loadFailed() const { return loadFailed_; }
    KdsCardStrip* strip() const { return strip_; }
    // The events counted as operator activity, the table transfer left out.
    static QStringList activityEvents();

    // The replay of the open work (the page's refresh).
    QCoro::Task<> refreshPreparationPage();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildToolbar();
    QWidget* buildFooter();
    KitButton* pill(const QString& label, const QString& objectName, std::function<void()> onTap);
    // A compact kit chip of the header or the toolbar, with its icon.
    KitChip* choiceChip(const QString& label, KitIcon icon, const QString& objectName,
                        std::function<void()> onTap);
    void afterFirstFrame();
    void registerPageRefresh();
    void registerWsActivityHook();
    void showState();
    void showFooter();
    void showPills();
    QString currentDeviceId() const;

    void onPrets();
    void onAnnuler();
    void launchCuisson(const QString& commandeId, const QStringList& ids);
    void acceptCancelRequest(const WsOrderCancelRequest& request);
    void refuseCancelRequest(const WsOrderCancelRequest& request);
    void signalerArticleDejaPaye(const AppException& error);
    void openRefundSheet(const QString& ticketId);

    Scope scope_;
    bool timingHelp_ = true;
    bool loading_ = false;
    bool loadFailed_ = false;
    WsHandler wsActivityHook_;
    PageRefreshRegistration refresh_;
    KdsReplayQueue replays_;

    KdsOfflineBanner* offline_;
    QBoxLayout* headerRow_ = nullptr;
    QBoxLayout* titleColumn_ = nullptr;
    QBoxLayout* toolbarRow_ = nullptr;
    QBoxLayout* footerRow_ = nullptr;
    // A chip of a choice with its value and its icon, drawn in the chip's text colour.
    struct ChoiceChip {
        QString value;
        KitChip* chip;
        KitIcon icon;
        std::optional<bool> shownSelected;  // none until first shown
    };
    QList<ChoiceChip> channelPills_;
    QList<ChoiceChip> modePills_;
    QLabel* allDot_;
    ToggleSwitch* timing_;
    KitPageStates* body_;
    QWidget* spinnerPane_;
    QWidget* failedPane_;
    QWidget* emptyPane_;
    KdsCardStrip* strip_;
    QLabel* count_;
    WsOrderDispatch shownView_;
    QStringList shownSelection_;
    QString shownMode_;
    QList<WsOrderCancelRequest> shownRequests_;
    bool shownTiming_ = true;
    bool shownCompact_ = false;  // the dates drawn short, for a phone width
    bool shownOnce_ = false;
};

}  // namespace tavik::kds
