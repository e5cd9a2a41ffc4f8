/*
 * Lets staff choose the till to mirror, leave the display or sign the device out. cfdSourceChoices
 * merges the known devices with the tills seen in snapshots, and rebuild lays the result out as
 * tiles, first from the constructor and then on each change of the mirror or the devices. A tap
 * runs the tile's callback, which leads to select, quitCfd or confirmLogoutDevice. Since these can
 * close the sheet, work that follows the closing uses local copies of the scope and the state.
 */
#include "features/staff/cfd/widgets/cfd_source_sheet.h"

#include "core/auth/auth_providers.h"
#include "features/staff/cfd/state/cfd_mirror_notifier.h"
#include "features/staff/cfd/widgets/cfd_screen_style.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/part_rebuild.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::cfd {

namespace {

// One line of the sheet: an icon, a label and, for a chosen till, a check mark. A choice shows in
// the accent colour once selected; a destructive action in the danger colour.
class CfdSheetTile : public QWidget {
  public:
    CfdSheetTile(KitIcon icon, const QString& label, QColor color, int weight, bool checked,
                 std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s20, space::s10, space::s20, space::s10);
        row->setSpacing(space::s14);
        auto* mark = new QLabel(this);
        mark->setPixmap(kitIconPixmap(icon, 22, color));
        row->addWidget(mark);
        auto* text = kitLabel(label, cfdTextStyle(this, 16, weight, color), this);
        text->setObjectName(QStringLiteral("cfdTileLabel"));
        row->addWidget(text, 1);
        if (checked) {
            auto* check = new QLabel(this);
            check->setObjectName(QStringLiteral("cfdTileCheck"));
            check->setPixmap(kitIconPixmap(KitIcon::check, 20, color));
            row->addWidget(check);
        }
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt sends the release to the widget that was pressed, even when the pointer has left it.
        // The position test lets the user cancel by sliding off the tile.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
            // The tap may close the sheet that holds this tile.
            const std::function<void()> tap = onTap_;
            // The copy keeps the callback and the values it captured alive if this tile is
            // destroyed during the call. Nothing of the tile may be used after it.
            tap();
        }
    }

  private:
    std::function<void()> onTap_;
};

QWidget* cfdSourceTile(KitIcon icon, const QString& label, bool selected, std::function<void()> onTap,
                       QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* tile = new CfdSheetTile(icon, label, selected ? c.accent : c.textPrimary, selected ? 600 : 400,
                                  selected, std::move(onTap), parent);
    tile->setObjectName(selected ? QStringLiteral("cfdSourceTileSelected") : QStringLiteral("cfdSourceTile"));
    return tile;
}

QWidget* cfdStaffActionTile(KitIcon icon, const QString& label, bool destructive, std::function<void()> onTap,
                            QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* tile = new CfdSheetTile(icon, label, destructive ? c.danger : c.textPrimary, 500, false,
                                  std::move(onTap), parent);
    tile->setObjectName(QStringLiteral("cfdStaffAction"));
    return tile;
}

}  // namespace

QList<std::pair<QString, QString>> cfdSourceChoices(const QList<DeviceModel>& devices,
                                                    const QList<std::pair<QString, QString>>& seen) {
    QList<std::pair<QString, QString>> choices;
    // Adds a till, or gives a known id its new label without moving it, so an id appears once and
    // the last label put wins.
    const auto put = [&choices](const QString& id, const QString& label) {
        for (auto& [knownId, knownLabel] : choices) {
            if (knownId == id) {
                knownLabel = label;
                return;
            }
        }
        choices.append({id, label});
    };
    for (const DeviceModel& device : devices) {
        put(device.id, device.name.trimmed().isEmpty() ? device.code : device.name);
    }
    // The seen tills come second so that their labels win. Devices a "Bar" and b "Salle" with seen
    // a "Comptoir" and c "Annexe" give Annexe, Comptoir, Salle once sorted.
    for (const auto& [id, label] : seen) {
        put(id, label);
    }
    // The sort is stable: tills whose labels differ only by case, such as "Bar" and "bar", keep
    // the order in which they were added.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const auto& a, const auto& b) { return a.second.toLower() < b.second.toLower(); });
    return choices;
}

CfdSourceSheet::CfdSourceSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::surface, kWidth, 20, parent), scope_(scope) {
    setObjectName(QStringLiteral("cfdSourceSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The limit applies to the whole widget, so the room for the shadow is added on both sides of
    // the card's own height.
    setMaximumHeight(kMaxHeight + 2 * kShadowRoom);
    const AppColors& c = colors(this);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, space::s18, 0, space::s8);
    column->setSpacing(space::s8);
    auto* title = kitLabel(QStringLiteral("Caisse affichée"), cfdTextStyle(body, 20, 700, c.textPrimary),
                           body, LabelWrap::oneLine);
    title->setContentsMargins(space::s20, 0, space::s20, 0);
    column->addWidget(title);

    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    // rebuild reaches the list widget through this layout's parent and makes it the parent of the
    // new tiles.
    choices_ = new QVBoxLayout(list);
    choices_->setContentsMargins(0, 0, 0, 0);
    choices_->setSpacing(0);
    auto* scroll = new FittingScrollArea(body);
    list_ = scroll;
    scroll->setObjectName(QStringLiteral("cfdSourceList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(list);
    list->setAutoFillBackground(false);  // setWidget turned it on
    // Only the list stretches and scrolls; the title above and the staff actions below stay in
    // view however many tills there are.
    column->addWidget(scroll, 1);

    column->addWidget(new KitDivider(body));
    auto* caption = kitLabel(QStringLiteral("ÉCRAN CLIENT"), cfdTextStyle(body, 12, 600, c.textSecondary),
                             body, LabelWrap::oneLine);
    caption->setContentsMargins(space::s20, space::s6, space::s20, 0);
    column->addWidget(caption);
    column->addWidget(cfdStaffActionTile(
        KitIcon::fullscreenExit, QStringLiteral("Quitter l'écran client"), false, [this] { quitCfd(); },
        body));
    column->addWidget(cfdStaffActionTile(
        KitIcon::logout, QStringLiteral("Déconnecter cet appareil"), true, [this] { confirmLogoutDevice(); },
        body));
    setContent(body);

    // Neither listener uses the value it receives: rebuild reads both providers again, so the list
    // is the same whichever of them changed.
    scope_.listen(cfdMirrorProvider, this, [this](const CfdMirrorState&) { rebuild(); });
    scope_.listen(cfdDevicesProvider, this, [this](const AsyncValue<QList<DeviceModel>>&) { rebuild(); });
    // The first fill comes last because rebuild uses choices_ and list_, which must be set by
    // then.
    rebuild();
}

void CfdSourceSheet::rebuild() {
    // A tile's tap chooses a till, which builds the list again from inside the tile's own release:
    // the kit's refill lets the old tiles go once that event has returned.
    PartRebuild::refill(choices_, [this] {
        QWidget* list = choices_->parentWidget();
        const CfdMirrorState mirror = scope_.read(cfdMirrorProvider);
        const AsyncValue<QList<DeviceModel>> devices = scope_.read(cfdDevicesProvider);
        // While the device list has no value, an empty one stands in for it, and the tills seen in
        // snapshots can still be chosen.
        const QList<std::pair<QString, QString>> choices =
            cfdSourceChoices(devices.valueOrNull().value_or(QList<DeviceModel>{}), mirror.seenSources());

        choices_->addWidget(cfdSourceTile(
            KitIcon::dashboard, QStringLiteral("Toutes les caisses"), mirror.isAllSources(),
            [this] { select(kCfdAllSources); }, list));
        // The divider separates the choice of all tills from the single ones, so it is left out
        // when there are none.
        if (!choices.isEmpty()) {
            choices_->addWidget(new KitDivider(list));
        }
        for (const auto& [id, label] : choices) {
            // The first test keeps a till from being marked together with the tile for all tills.
            // If the filter names a till that is not in the list, no tile is marked.
            QWidget* tile = cfdSourceTile(
                KitIcon::till, label, !mirror.isAllSources() && mirror.sourceFilter == id,
                [this, id = id] { select(id); }, list);
            tile->setProperty("sourceId", id);
            choices_->addWidget(tile);
        }
    });
    choices_->parentWidget()->updateGeometry();
    // The sheet takes the room of its new list.
    list_->updateGeometry();
}

// The filter can refer to the id held in a tile's callback. Setting it notifies the mirror's
// listeners, rebuild among them, and the id outlives that because the tile runs a copy of its
// callback.
void CfdSourceSheet::select(const QString& filter) {
    scope_.notifier(cfdMirrorProvider).setSourceFilter(filter);
    closeTavikModal(this);
}

void CfdSourceSheet::quitCfd() {
    // The state is read before anything changes. Signing the operator out alters the live state,
    // but this copy still tells below that the device had an operator, and so which page to open.
    const AuthState auth = scope_.read(authNotifierProvider);
    const Scope scope = scope_;
    closeTavikModal(this);
    // The task has no owner and captures no pointer to the sheet, as it goes on after the sheet is
    // closed.
    launch(nullptr, [scope, auth]() -> QCoro::Task<> {
        Router& router = scope.read(appRouterProvider)->router();
        if (std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(auth)) {
            // A customer in front of the screen must not find the operator's session behind it.
            auto locking = scope.notifier(authNotifierProvider).logoutOperator();
            co_await locking;
        }
        // A device with an operator, or one waiting for an operator, returns to the PIN page; any
        // other state goes to the staff dashboard. The operator's sign-out has been awaited by
        // then, so the page changes after it.
        const bool terminal = std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(auth) ||
                              std::holds_alternative<AuthStateAuthenticatedDevicePending>(auth);
        auto leaving = router.replace(terminal ? RouteNames::pin : RouteNames::staffDashboard);
        co_await leaving;
    });
}

void CfdSourceSheet::confirmLogoutDevice() {
    const Scope scope = scope_;
    launch(this, [this, scope]() -> QCoro::Task<> {
        // The sheet can disappear while the question is open. The guarded pointer then becomes
        // null and the closing below is skipped.
        const QPointer<CfdSourceSheet> self(this);
        const ConfirmQuestion question{
            .title = QStringLiteral("Déconnecter cet appareil ?"),
            .message =
                QStringLiteral("Ce terminal sera déconnecté. Il faudra le reconnecter avec ses identifiants "
                               "pour réafficher un écran client."),
            .confirmLabel = QStringLiteral("Déconnecter"),
            .cancelLabel = QStringLiteral("Annuler"),
            .isDestructive = true,
        };
        auto asked = showConfirmDialog(this, question);
        const bool confirmed = co_await asked;
        if (!confirmed) {
            co_return;  // the sheet stays open
        }
        if (self) {
            closeTavikModal(self);
        }
        // The notifier is reached through the copied scope, not the member, because the sheet has
        // just been closed.
        auto quitting = scope.notifier(authNotifierProvider).quitDevice();
        co_await quitting;
    });
}

}  // namespace tavik::cfd
