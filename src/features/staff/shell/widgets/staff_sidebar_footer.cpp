/*
 * Shows the footer that matches the kind of session and swaps it when the session changes.
 * StaffSidebarFooter listens to the authentication state, reduces it to a key of what the footer
 * displays, and builds a new inner footer only when that key differs. The inner footers start the
 * sign-in, sign-out and account actions but do not update themselves: the result comes back as a
 * new state through showFor. The two shared-terminal footers put their own row into the same
 * terminalCard.
 */
#include "features/staff/shell/widgets/staff_sidebar_footer.h"

#include "core/api/app_exception.h"
#include "core/auth/auth_providers.h"
#include "features/staff/shell/utils/sidebar_names.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/pin/offline_lock_refusal.h"
#include "shared/components/pin/pin_user_login_sheet.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::shell {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFooterMinHeight = 60;
constexpr int kAvatarSide = 38;

// The icon is coloured once, at creation. A theme change reaches it through the sidebar's rebuild,
// which creates a new footer.
QLabel* footerIcon(KitIcon icon, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, size, color));
    label->setFixedSize(size, size);
    return label;
}

// Limited to one line, so a long name is cut instead of making the footer taller.
ElidedLabel* footerText(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, 1, parent);
    label->setTextStyle(style);
    return label;
}

AppTextStyle nameStyle(const QWidget* context) {
    AppTextStyle style = textStyles(context).bodyMedium.weight(600).withColor(colors(context).textPrimary);
    style.size = 13;
    return style;
}

AppTextStyle roleStyle(const QWidget* context) {
    return textStyles(context).bodySmall.weight(400).withColor(colors(context).textSecondary);
}

// A terminal without a name still needs a text in its band, hence the fixed fallback.
QString terminalName(const DeviceModel& device) {
    return device.name.isEmpty() ? u"Terminal1"_s : device.name;
}

// Only while the footer is still there: a sign-out that rebuilt the sidebar says nothing.
void showLogoutToast(const Scope& scope, const QPointer<QWidget>& footer) {
    if (footer) {
        Toast::show(scope, ToastConfig::success(u"Déconnexion"_s, u"Vous avez été déconnecté"_s));
    }
}

// The terminal's card of the two shared-terminal footers: the band with the terminal's name and
// its way out, the caption "UTILISATEUR", then `row`.
QWidget* terminalCard(const DeviceModel& device, std::function<void()> onLogout, QWidget* row,
                      QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* card = new QFrame(parent);
    card->setObjectName(u"terminalCard"_s);
    auto* column = new QVBoxLayout(card);
    // The hairline margins keep the band off the card's 1 px border, which would otherwise be
    // covered on the top and the sides.
    column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::s8);
    column->setSpacing(space::s6);

    auto* band = new QFrame(card);
    band->setObjectName(u"terminalBand"_s);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(space::s10, space::s6, space::s6, space::s6);
    bandRow->setSpacing(space::s8);
    bandRow->addWidget(footerIcon(KitIcon::devices, 20, c.textPrimary, band));
    auto* name = footerText(terminalName(device),
                            textStyles(parent).bodyMedium.weight(500).withColor(c.textPrimary), band);
    name->setObjectName(u"terminalName"_s);
    bandRow->addWidget(name, 1);
    auto* logout = new IconButton(KitIcon::logout, u"Se déconnecter"_s, band, 32, 20);
    logout->setObjectName(u"terminalLogout"_s);
    // parent is the footer that the handler captures, so using it as the connection's context
    // drops the connection when that footer is destroyed.
    QObject::connect(logout, &QAbstractButton::clicked, parent, std::move(onLogout));
    bandRow->addWidget(logout);
    column->addWidget(band);

    auto* caption = new QLabel(u"UTILISATEUR"_s, card);
    AppTextStyle captionStyle = textStyles(parent).labelSmall.weight(600).withColor(c.textSecondary);
    captionStyle.size = 10;
    captionStyle.letterSpacing = 0.5;
    captionStyle.applyTo(caption);
    caption->setContentsMargins(space::s10, 0, space::s10, 0);
    column->addWidget(caption);
    // The callers create row without a parent, because the card does not exist yet; from here on
    // the card owns it and deletes it.
    row->setParent(card);
    column->addWidget(row);
    return card;
}

// These are the user's fields the key compares. A footer that starts to show another one needs it
// here too, or a change of that field alone would leave the old text on screen.
QStringList personKey(const UserModel& user) {
    return {user.id, user.firstName, user.lastName, wireCode(user.role)};
}

// The kind of session and what its footer shows.
QStringList footerKeyOf(const AuthState& state) {
    // The leading word keeps the kinds apart even for the same person. A user session gives five
    // parts, an operator seven and a pending terminal three. A state that differs only in
    // something left out, such as isTavikStaff, gives an equal key and so keeps the footer in
    // place.
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state)) {
        return QStringList{u"user"_s} + personKey(user->user);
    }
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return QStringList{u"operator"_s, op->device.id, op->device.name} + personKey(op->user);
    }
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state)) {
        return {u"pending"_s, pending->device.id, pending->device.name};
    }
    // Every state not handled above shares this key, just as they share the last branch of the
    // visit in showFor. A new kind of footer needs its own case in both places; with only the
    // visit changed, moving between it and another state of this group would not swap the footer.
    return {u"none"_s};
}

// The rules of the footer's pieces, whichever session it shows: set once on the footer, which
// rebuilds its content on each change of session.
QString sidebarFooterSheet(const AppColors& c) {
    // The first arg call takes four strings and fills %1 to %4; the number for %5 goes through a
    // second call, and both top corners of the band use it. The band's radius is worked out from
    // the card's radius and the hairline, so that its corners follow the inside of the border.
    return u"#terminalCard { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
           "#terminalBand { background: %2; border-top-left-radius: %5px; border-top-right-radius: %5px; }\n"
           "#notConnectedBox { background: %3; border: 1px solid %4; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"_s.arg(
               sheetColor(c.border), sheetColor(c.accentSoft), sheetColor(c.warningSurface),
               sheetColor(c.warningBorder))
        .arg(concentricRadius(radius::control, space::hairline));
}

}  // namespace

SidebarAvatar::SidebarAvatar(QString initials, QWidget* parent)
    : QWidget(parent), initials_(std::move(initials)) {
    setObjectName(u"sidebarAvatar"_s);
    setFixedSize(kAvatarSide, kAvatarSide);
    // The initials are painted rather than held in a label, so assistive tools can only read them
    // from this name.
    setAccessibleName(initials_);
}

void SidebarAvatar::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs along the diagonal and reaches the secondary colour at 0.8, then stays
    // flat for the last fifth; at 0.4 it is an even mix of the two colours. The colours are read
    // at each paint, unlike those of the footer's icons.
    QLinearGradient fill(rect().bottomLeft(), rect().topRight());
    fill.setColorAt(0.0, c.accentStrong);
    fill.setColorAt(0.8, c.secondary);
    fill.setColorAt(1.0, c.secondary);
    QPainterPath path;
    addRounded(path, QRectF(rect()), radius::control);
    painter.fillPath(path, fill);
    const AppTextStyle style = textStyles(this).labelLarge.weight(700);
    painter.setFont(style.font());
    painter.setPen(c.onAccent);
    painter.drawText(rect(), Qt::AlignCenter, initials_);
}

StaffSidebarFooterUser::StaffSidebarFooterUser(Scope scope, const UserModel& user, bool expanded,
                                               QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"staffSidebarFooterUser"_s);
    const AppColors& c = colors(this);
    const QString fullName = sidebarFullName(user.firstName, user.lastName);
    const QString initials = sidebarInitials(user.firstName, user.lastName);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // The retracted form offers only the way to the account page; the sign-out button exists in
    // the expanded form alone.
    if (!expanded) {
        column->setContentsMargins(0, space::s12, 0, space::s12);
        setMinimumHeight(kFooterMinHeight);
        auto* area = new TapArea([this] { onProfileTap(); }, this);
        area->setObjectName(u"footerProfile"_s);
        area->setToolTip(fullName);
        // With both names blank the avatar says little, so the accessible name falls back to a
        // general word: an empty fullName is read as "Mon compte (Utilisateur)".
        area->setAccessibleName(u"Mon compte ("_s + (fullName.isEmpty() ? u"Utilisateur"_s : fullName) +
                                u')');
        auto* box = new QHBoxLayout(area);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(new SidebarAvatar(initials, area), 0, Qt::AlignCenter);
        column->addWidget(area);
        return;
    }
    column->setContentsMargins(space::s16, space::s16, space::s16, 0);
    auto* area = new TapArea([this] { onProfileTap(); }, this);
    area->setObjectName(u"footerProfile"_s);
    area->setAccessibleName(u"Mon compte ("_s + (fullName.isEmpty() ? u"Utilisateur"_s : fullName) + u')');
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s10);
    row->addWidget(new SidebarAvatar(initials, area));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* name = footerText(fullName.isEmpty() ? u"Utilisateur"_s : fullName, nameStyle(this), area);
    name->setObjectName(u"footerName"_s);
    texts->addWidget(name);
    auto* role = footerText(label(user.role), roleStyle(this), area);
    role->setObjectName(u"footerRole"_s);
    texts->addWidget(role);
    row->addLayout(texts, 1);
    column->addWidget(area);

    auto* logout = new QPushButton(u"Se déconnecter"_s, this);
    logout->setObjectName(u"footerLogout"_s);
    TavikButtonStyles::link(this, &AppColors::danger).applyTo(logout, ButtonKind::text);
    logout->setIcon(kitIconForButton(KitIcon::logout, 20, c.danger, c.danger));
    logout->setIconSize(QSize(20, 20));
    connect(logout, &QPushButton::clicked, this, [this] { onLogout(); });
    column->addSpacing(space::s8);
    column->addWidget(logout, 0, Qt::AlignHCenter);
}

void StaffSidebarFooterUser::onProfileTap() {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    // The navigation is launched with the router as its context, not this footer, which a change
    // of session or form can delete.
    launch(router.get(), router->router().go(RouteNames::staffParametresMonCompte));
}

void StaffSidebarFooterUser::onLogout() {
    // The task captures a copy of the scope and a guarded pointer instead of this: signing out
    // changes the authentication state, which makes showFor delete this very footer, possibly
    // before the wait is over. QPointer then reads as null.
    launch(this, [scope = scope_, self = QPointer<QWidget>(this)]() -> QCoro::Task<> {
        co_await scope.notifier(authNotifierProvider).logout();
        showLogoutToast(scope, self);
    });
}

StaffSidebarFooterDeviceOperator::StaffSidebarFooterDeviceOperator(Scope scope, const UserModel& user,
                                                                   const DeviceModel& device, bool expanded,
                                                                   QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"staffSidebarFooterDeviceOperator"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    if (!expanded) {
        column->setContentsMargins(0, 0, 0, 0);
        setMinimumHeight(kFooterMinHeight);
        auto* area = new TapArea([this] { onUserPinTap(); }, this);
        area->setObjectName(u"footerSwitchOperator"_s);
        auto* box = new QVBoxLayout(area);
        box->setContentsMargins(0, space::s8, 0, space::s8);
        box->setSpacing(space::s12);
        // In the narrow form the terminal's card is left out, and with it the terminal's name and
        // the sign-out button; the whole area, icon and avatar, switches operator.
        box->addWidget(footerIcon(KitIcon::switchAccount, 24, c.textSecondary, area), 0, Qt::AlignHCenter);
        box->addWidget(new SidebarAvatar(sidebarInitials(user.firstName, user.lastName), area), 0,
                       Qt::AlignHCenter);
        column->addWidget(area);
        return;
    }
    column->setContentsMargins(space::s6, space::s16, space::s6, 0);
    // Created without a parent because terminalCard takes it over below. Its tap handler uses
    // this, which stays valid since the card holding the row is a child of this footer.
    auto* row = new TapArea([this] { onUserPinTap(); }, nullptr);
    row->setObjectName(u"footerSwitchOperator"_s);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(space::s10, 0, space::s10, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* name = footerText(sidebarAbbreviatedName(user.firstName, user.lastName), nameStyle(this), row);
    name->setObjectName(u"footerName"_s);
    texts->addWidget(name);
    auto* role = footerText(label(user.role), roleStyle(this), row);
    role->setObjectName(u"footerRole"_s);
    texts->addWidget(role);
    rowLayout->addLayout(texts, 1);
    rowLayout->addWidget(footerIcon(KitIcon::switchAccount, 24, c.textSecondary, row));
    column->addWidget(terminalCard(
        device, [this] { onLogout(); }, row, this));
}

void StaffSidebarFooterDeviceOperator::onUserPinTap() {
    launch(this, [this]() -> QCoro::Task<> {
        // The flag is true here, where an operator is already signed in, and false in the pending
        // footer, where nobody is. The sheet's result is not used: a new operator shows up through
        // the authentication state.
        auto sheet = openPinUserLoginSheet(this, true);
        co_await sheet;
    });
}

void StaffSidebarFooterDeviceOperator::onLogout() {
    // The state is read at the time of the click and kept in a local, because op points into it. A
    // refusal returns before anything is launched, so the operator stays signed in; if the session
    // is no longer an operator's, the check is skipped.
    const AuthState auth = scope_.read(authNotifierProvider);
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&auth);
        op && refuseOperatorLockWhileOffline(scope_, op->user)) {
        return;
    }
    launch(this, [scope = scope_, self = QPointer<QWidget>(this)]() -> QCoro::Task<> {
        // Signs out the operator only and leaves the terminal connected, unlike the pending
        // footer, which may go on to quitDevice.
        co_await scope.notifier(authNotifierProvider).logoutOperator();
        showLogoutToast(scope, self);
    });
}

StaffSidebarFooterDevicePending::StaffSidebarFooterDevicePending(Scope scope, const DeviceModel& device,
                                                                 bool expanded, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"staffSidebarFooterDevicePending"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // As in the operator's footer, the narrow form has no card and therefore no way to leave the
    // terminal, only the icon that opens the sign-in sheet.
    if (!expanded) {
        column->setContentsMargins(0, space::s12, 0, space::s12);
        setMinimumHeight(kFooterMinHeight);
        auto* area = new TapArea([this] { onConnectTap(); }, this);
        area->setObjectName(u"footerConnect"_s);
        area->setToolTip(u"Se connecter"_s);
        auto* box = new QHBoxLayout(area);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(footerIcon(KitIcon::password, 24, c.textSecondary, area), 0, Qt::AlignCenter);
        column->addWidget(area);
        return;
    }
    column->setContentsMargins(space::s6, space::s16, space::s6, 0);
    // The row has no parent until terminalCard adopts it. With no operator to name, it carries the
    // invitation to sign in where the operator's footer shows a name and a role.
    auto* row = new TapArea([this] { onConnectTap(); }, nullptr);
    row->setObjectName(u"footerConnect"_s);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(space::s10, 0, space::s10, 0);
    rowLayout->addWidget(footerText(u"Se connecter"_s, nameStyle(this), row), 1);
    rowLayout->addWidget(footerIcon(KitIcon::password, 24, c.textSecondary, row));
    column->addWidget(terminalCard(
        device, [this] { onLogout(); }, row, this));
}

void StaffSidebarFooterDevicePending::onConnectTap() {
    launch(this, [this]() -> QCoro::Task<> {
        auto sheet = openPinUserLoginSheet(this, false);
        co_await sheet;
    });
}

void StaffSidebarFooterDevicePending::onLogout() {
    launch(this, [scope = scope_, self = QPointer<QWidget>(this)]() -> QCoro::Task<> {
        AuthNotifier& auth = scope.notifier(authNotifierProvider);
        // C++ does not allow co_await inside a catch block, so the handler only records the
        // conflict and quitDevice is awaited after it.
        bool noOperator = false;
        try {
            co_await auth.logoutOperator();
        } catch (const ConflictException&) {
            // Nobody is signed in on the terminal, the usual case here: leave the terminal.
            noOperator = true;
        }
        // If logoutOperator succeeds, someone was signed in after all: that person is signed out
        // and the terminal stays connected. An exception of another type leaves the task here,
        // with neither quitDevice nor the toast.
        if (noOperator) {
            co_await auth.quitDevice();
        }
        showLogoutToast(scope, self);
    });
}

// Takes no scope because it offers no action: it only states that nobody is connected, with the
// icon alone when retracted and the icon and text in a box when expanded.
StaffSidebarFooterUnauthenticated::StaffSidebarFooterUnauthenticated(bool expanded, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"staffSidebarFooterUnauthenticated"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    if (!expanded) {
        column->setContentsMargins(0, space::s12, 0, space::s12);
        column->addWidget(footerIcon(KitIcon::warningTriangle, 20, c.warning, this), 0, Qt::AlignCenter);
        return;
    }
    column->setContentsMargins(space::s16, space::s16, space::s16, 0);
    auto* box = new QFrame(this);
    box->setObjectName(u"notConnectedBox"_s);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(space::s8, space::s8, space::s8, space::s8);
    row->setSpacing(space::s8);
    // The icon takes the text's colour here because it sits on the box's warning surface; the
    // retracted form has no box and uses the plain warning colour.
    row->addWidget(footerIcon(KitIcon::warningTriangle, 20, c.warningText, box));
    row->addWidget(footerText(u"Non connecté"_s, textStyles(this).bodyMedium.withColor(c.warningText), box),
                   1);
    column->addWidget(box);
}

StaffSidebarFooter::StaffSidebarFooter(Scope scope, bool expanded, QWidget* parent)
    : QWidget(parent), scope_(scope), expanded_(expanded) {
    setObjectName(u"staffSidebarFooter"_s);
    // The sheet selects by object name, so it also applies to the inner footers created later. Its
    // colours are those of the moment the footer is built.
    setStyleSheet(sidebarFooterSheet(colors(this)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // FireImmediately calls showFor during this very call, and showFor adds to layout(), so the
    // column must already be installed.
    scope_.listen(
        authNotifierProvider, this, [this](const AuthState& state) { showFor(state); }, FireImmediately);
}

void StaffSidebarFooter::showFor(const AuthState& state) {
    const QStringList shown = footerKeyOf(state);
    // On the first call there is no footer yet, so one is built whatever the key. Later, an equal
    // key keeps the current widgets, so a state that changes nothing visible causes no flicker and
    // does not delete a footer whose sheet is open.
    if (current_ && shown == shownFor_) {
        return;
    }
    shownFor_ = shown;
    // The change often starts from a button inside the current footer, whose handler may still be
    // running, so the deletion is left to the event loop. Hiding it keeps the old and new footers
    // from showing together until then.
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    // Each branch returns a different class, so the lambda states QWidget* as its result;
    // std::visit needs one common type. The new footer is a child of this widget, which owns it
    // until the next swap.
    current_ = std::visit(
        [this](const auto& s) -> QWidget* {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, AuthStateAuthenticatedUser>) {
                return new StaffSidebarFooterUser(scope_, s.user, expanded_, this);
            } else if constexpr (std::is_same_v<S, AuthStateAuthenticatedDeviceOperator>) {
                return new StaffSidebarFooterDeviceOperator(scope_, s.user, s.device, expanded_, this);
            } else if constexpr (std::is_same_v<S, AuthStateAuthenticatedDevicePending>) {
                return new StaffSidebarFooterDevicePending(scope_, s.device, expanded_, this);
            } else {
                return new StaffSidebarFooterUnauthenticated(expanded_, this);
            }
        },
        state);
    layout()->addWidget(current_);
}

}  // namespace tavik::shell
