/*
 * Draws one menu entry and navigates when it is activated. The constructor fixes the form and
 * creates the child widgets for it; paintEvent() adds the background from selected_ and hovered_.
 * Mouse, keyboard and accessibility activation all meet in onTap(). A tap does not select the
 * entry itself: it asks the router to move, and the sidebar calls setSelected() once the location
 * has changed.
 */
#include "features/admin/shell/widgets/admin_sidebar_entry.h"

#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavik::admin {

namespace {

constexpr int kAdminEntryRowHeight = 36;
constexpr int kAdminEntryBox = 40;

}  // namespace

// The switch has no default, so a compiler can warn when a new AdminEntryIcon lacks its case. The
// final return covers a value outside the enumerators.
KitIcon adminEntryKitIcon(AdminEntryIcon icon) {
    switch (icon) {
        case AdminEntryIcon::dashboard:
            return KitIcon::dashboard;
        case AdminEntryIcon::storefront:
            return KitIcon::storefront;
        case AdminEntryIcon::addBusiness:
            return KitIcon::business;
        case AdminEntryIcon::unreadMail:
            return KitIcon::mail;
        case AdminEntryIcon::group:
            return KitIcon::group;
        case AdminEntryIcon::supportAgent:
            return KitIcon::supportAgent;
        case AdminEntryIcon::heartMonitor:
            return KitIcon::heart;
        case AdminEntryIcon::inventoryBox:
            return KitIcon::box;
        case AdminEntryIcon::info:
            return KitIcon::infoCircle;
        case AdminEntryIcon::verifiedUser:
            return KitIcon::shield;
        case AdminEntryIcon::factCheck:
            return KitIcon::listCheck;
        case AdminEntryIcon::localShipping:
            return KitIcon::localShipping;
        case AdminEntryIcon::longReceipt:
            return KitIcon::receipt;
        case AdminEntryIcon::assignmentReturn:
            return KitIcon::undo;
        case AdminEntryIcon::pointOfSale:
            return KitIcon::till;
        case AdminEntryIcon::accountBalance:
            return KitIcon::accountBalance;
    }
    return KitIcon::infoCircle;
}

AdminSidebarEntry::AdminSidebarEntry(Scope scope, AdminEntryDef def, bool expanded,
                                     std::function<void()> onNavigate, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      def_(std::move(def)),
      expanded_(expanded),
      onNavigate_(std::move(onNavigate)) {
    setObjectName(QStringLiteral("adminSidebarEntry"));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // One of the console's pages, the one shown checked; pressed from the keyboard or the bridge.
    makeAccessibleChoice(this, [this] { onTap(); });
    setAccessibleTextsInName(this);
    // Tab can reach the entry, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(def_.label);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(space::s8);
    auto* icon = new QLabel(this);
    if (expanded_) {
        setFixedHeight(kAdminEntryRowHeight);
        row->setContentsMargins(space::s12, 0, space::s12, 0);
        icon->setPixmap(kitIconPixmap(adminEntryKitIcon(def_.icon), 20, c.textPrimary));
        icon->setFixedSize(20, 20);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        label_ = new ElidedLabel(def_.label, 1, this);
        label_->setObjectName(QStringLiteral("adminSidebarEntryLabel"));
        row->addWidget(label_, 1, Qt::AlignVCenter);
    } else {
        // label_ stays null in this form, which is what restyle() tests before touching it.
        setFixedHeight(kAdminEntryBox);
        setToolTip(def_.label);
        row->setContentsMargins(0, 0, 0, 0);
        icon->setPixmap(kitIconPixmap(adminEntryKitIcon(def_.icon), 22, c.textPrimary));
        icon->setAlignment(Qt::AlignCenter);
        icon->setFixedSize(kAdminEntryBox, kAdminEntryBox);
        row->addWidget(icon, 0, Qt::AlignHCenter);
    }
    // selected_ is still false here, so the label starts at weight 500.
    restyle();
}

// The sidebar calls this on every entry at each location change, so an unchanged value returns
// early. Otherwise two refreshes are needed: restyle() changes the label's weight, and update()
// repaints the background, which paintEvent() draws.
void AdminSidebarEntry::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    setAccessibleChosen(this, selected_);
    restyle();
    update();
}

// Only the expanded form has text to restyle; when retracted, selection shows in the painted
// background alone.
void AdminSidebarEntry::restyle() {
    if (!label_) {
        return;
    }
    AppTextStyle style =
        textStyles(this).bodyMedium.weight(selected_ ? 700 : 500).withColor(colors(this).textPrimary);
    style.size = 14;
    style.letterSpacing = 0.2;
    label_->setTextStyle(style);
}

void AdminSidebarEntry::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A faint tint of the highlight on hover; a selected entry shows none.
    QColor hover = c.primaryContainer;
    // Scales the colour's own alpha instead of replacing it: an opaque highlight gives 0.05, one
    // at 0.5 gives 0.025.
    hover.setAlphaF(0.05 * hover.alphaF());
    if (expanded_) {
        // Selection wins over hover, so moving the pointer over the selected entry changes
        // nothing.
        const QColor fill = selected_ ? c.primaryContainer : (hovered_ ? hover : QColor(Qt::transparent));
        QPainterPath path;
        addRounded(path, QRectF(rect()), radius::control);
        painter.fillPath(path, fill);
        return;
    }
    // Centres the square across the entry's width, where the layout also centres the icon. At 60
    // px wide, (60 - 40) / 2 puts it from x = 10 to x = 50. The top is 0 because the entry's
    // height is fixed to the same 40 px.
    const QRectF box(QPointF((width() - kAdminEntryBox) / 2.0, 0), QSizeF(kAdminEntryBox, kAdminEntryBox));
    QPainterPath path;
    if (selected_) {
        // A radius of half the side, 20 px for 40, turns the square into a full circle.
        path.addRoundedRect(box, kAdminEntryBox / 2.0, kAdminEntryBox / 2.0);
        painter.fillPath(path, c.primaryContainer);
    } else if (hovered_) {
        addRounded(path, box, radius::field);
        painter.fillPath(path, hover);
    }
}

void AdminSidebarEntry::enterEvent(QEnterEvent* event) {
    // paintEvent() reads this flag, so each change is followed by update().
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void AdminSidebarEntry::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void AdminSidebarEntry::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press even when the pointer has since left
    // it. The rectangle test lets the user cancel by dragging off the entry before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AdminSidebarEntry::keyPressEvent(QKeyEvent* event) {
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // listed. Handled keys skip the base class, which would ignore the event and let it reach the
    // parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AdminSidebarEntry::onTap() {
    // Copied first: closing the drawer may delete this entry.
    const std::function<void()> onNavigate = onNavigate_;
    // The local shared pointer keeps the router alive for the rest of the call, whatever happens
    // to this entry.
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(def_.route));
    // Runs last, after def_.route has been used: from here on only locals are touched, so the
    // callback may destroy the entry. Keep any new step that needs a member above this line.
    if (onNavigate) {
        onNavigate();
    }
}

}  // namespace tavik::admin
