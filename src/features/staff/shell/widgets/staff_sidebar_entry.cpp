/*
 * Draws one clickable entry and carries out its action. The constructor fixes the form, colours
 * the icon once and subscribes to the access of the entry's route, which shows or hides it. The
 * active state is set from outside through setActive, whereas hover follows the enter and leave
 * events; paintEvent turns both into the background behind the child labels. Mouse, keyboard and
 * accessibility actions all end in onTap.
 */
#include "features/staff/shell/widgets/staff_sidebar_entry.h"

#include "shared/components/kit_accessible.h"

#include "core/state/theme_mode_provider.h"
#include "features/staff/shell/state/sidebar_entry_access_provider.h"
#include "features/staff/shell/widgets/sidebar_icons.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/elided_label.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavik::shell {

namespace {

constexpr int kEntryRowHeight = 36;
constexpr int kEntryBox = 40;

}  // namespace

StaffSidebarEntry::StaffSidebarEntry(Scope scope, EntryDef entry, bool expanded,
                                     std::function<void()> onNavigate, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      entry_(std::move(entry)),
      expanded_(expanded),
      onNavigate_(std::move(onNavigate)) {
    setObjectName(QStringLiteral("sidebarEntry"));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // A button that says whether its page is the one shown.
    makeAccessibleChoice(this, [this] { onTap(); });
    setAccessibleTextsInName(this);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(entry_.label);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(space::s8);
    if (expanded_) {
        setFixedHeight(kEntryRowHeight);
        row->setContentsMargins(space::s12, 0, space::s12, 0);
        if (!entry_.hideIcon) {
            icon_ = new QLabel(this);
            // The colour is baked into the pixmap here and restyle only touches the label, so a
            // new theme reaches the icon when the sidebar is rebuilt with new entries.
            icon_->setPixmap(kitIconPixmap(kitIconOf(entry_.icon), 20, c.textPrimary));
            icon_->setFixedSize(20, 20);
            row->addWidget(icon_, 0, Qt::AlignVCenter);
        }
        label_ = new ElidedLabel(entry_.label, 1, this);
        label_->setObjectName(QStringLiteral("sidebarEntryLabel"));
        // A cut label would show itself whole under a resting pointer: the expanded menu shows
        // no tooltip, only the retracted one names its icons.
        label_->installEventFilter(this);
        row->addWidget(label_, 1, Qt::AlignVCenter);
    } else {
        setFixedHeight(kEntryBox);
        setToolTip(entry_.label);
        row->setContentsMargins(0, 0, 0, 0);
        // hideIcon is not consulted here: in this form the icon is all the entry shows.
        icon_ = new QLabel(this);
        icon_->setPixmap(kitIconPixmap(kitIconOf(entry_.icon), 22, c.textPrimary));
        icon_->setAlignment(Qt::AlignCenter);
        icon_->setFixedSize(kEntryBox, kEntryBox);
        row->addWidget(icon_, 0, Qt::AlignHCenter);
    }
    restyle();
    // FireImmediately applies the current access before the constructor returns, so the entry does
    // not wait for a change to take its right visibility. An entry without a route asks with an
    // empty path.
    scope_.listen(
        sidebarEntryAccessProvider(entry_.routePath.value_or(QString())), this,
        [this](const SidebarEntryAccess& access) {
            allowed_ = access.visible;
            setVisible(allowed_);
        },
        FireImmediately);
}

void StaffSidebarEntry::setActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    setAccessibleChosen(this, active_);
    restyle();
    update();
}

// Only the expanded form has a label to make bold; the retracted one shows its active state
// through the circle drawn in paintEvent.
void StaffSidebarEntry::restyle() {
    if (!label_) {
        return;
    }
    AppTextStyle style =
        textStyles(this).bodyMedium.weight(active_ ? 700 : 500).withColor(colors(this).textPrimary);
    style.letterSpacing = 0.2;
    label_->setTextStyle(style);
}

bool StaffSidebarEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::ToolTip) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StaffSidebarEntry::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor hover = c.border;
    hover.setAlphaF(0.6);
    if (expanded_) {
        QColor fill = active_ ? c.primaryContainer : (hovered_ ? hover : QColor(Qt::transparent));
        QPainterPath path;
        addRounded(path, QRectF(rect()), radius::control);
        painter.fillPath(path, fill);
        return;
    }
    // The square is centred to stay behind the icon, which the layout centres too: in a 60 px wide
    // entry it starts at x = 10. An active entry keeps its circle under the pointer, as hover is
    // only looked at when it is inactive.
    const QRectF box(QPointF((width() - kEntryBox) / 2.0, 0), QSizeF(kEntryBox, kEntryBox));
    if (active_) {
        painter.setBrush(c.primaryContainer);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(box);
    } else if (hovered_) {
        QPainterPath path;
        addRounded(path, box, radius::field);
        painter.fillPath(path, hover);
    }
}

void StaffSidebarEntry::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void StaffSidebarEntry::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void StaffSidebarEntry::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // so the position check lets the user cancel by dragging away. Other releases go to the base
    // class, which passes them on to the parent.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void StaffSidebarEntry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StaffSidebarEntry::onTap() {
    // A local copy, so that it can still be called if the change of theme or location leads to
    // this entry being deleted; nothing below reads a member after that change.
    const std::function<void()> onNavigate = onNavigate_;
    if (entry_.routePath == kThemeTogglePath) {
        ThemeModeNotifier& theme = scope_.notifier(themeModeProvider);
        const ThemeMode mode = scope_.read(themeModeProvider);
        // The system mode is resolved to what is on screen, so that a click visibly changes the
        // theme: under system on a dark desktop, dark is true and the mode becomes light. Either
        // way the choice is now explicit and no longer follows the system.
        const bool dark =
            mode == ThemeMode::dark || (mode == ThemeMode::system && systemBrightness() == Brightness::dark);
        theme.setMode(dark ? ThemeMode::light : ThemeMode::dark);
        if (onNavigate) {
            onNavigate();
        }
        return;
    }
    // An entry without a route does nothing, and onNavigate is not run either.
    if (!entry_.routePath || entry_.routePath->isEmpty()) {
        return;
    }
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(*entry_.routePath));
    if (onNavigate) {
        onNavigate();
    }
}

}  // namespace tavik::shell
