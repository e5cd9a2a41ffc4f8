#include "shared/widgets/navigation/side_navigation_frame.h"

#include "shared/widgets/navigation/menu_floating_button.h"
#include "shared/widgets/navigation/sidebar_width_animation.h"
#include "shared/widgets/navigation/slide_in_drawer.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace tavik {

namespace {

// The 1 px line between the side panel and the content, in the theme's border colour.
class SideNavigationRule : public QWidget {
  public:
    explicit SideNavigationRule(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("sideNavigationRule"));
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors(this).border); }
};

}  // namespace

SideNavigationFrame::SideNavigationFrame(QWidget* content, Panels panels, QWidget* parent)
    : QWidget(parent),
      panels_(std::move(panels)),
      content_(content),
      width_(new SidebarWidthAnimation(this)) {
    setObjectName(QStringLiteral("sideNavigationFrame"));
    width_->jumpTo(panels_.isExpanded ? panels_.isExpanded() : true);
    // Placed by hand rather than by a layout: the side panel must not hold the window at its width
    // when it narrows to a phone's.
    content_->setParent(this);
    sidePanel_ = panels_.desktop(width_, this);
    rule_ = new SideNavigationRule(this);
    connect(width_, &SidebarWidthAnimation::widthChanged, this, [this] { layOut(); });

    drawer_ = new SlideInDrawer(
        this, [this](QWidget* parent) { return panels_.drawer([this] { closeDrawer(); }, parent); });
    connect(drawer_, &SlideInDrawer::drawerVisibleChanged, this, [this](bool) { updateMenuButton(); });

    menuButton_ = new MenuFloatingButton(this);
    menuButton_->move(kMenuButtonInset, kMenuButtonInset);
    connect(menuButton_, &QAbstractButton::clicked, this, &SideNavigationFrame::openDrawer);

    // Nothing is shown of either layout before the first size is known.
    sidePanel_->hide();
    rule_->hide();
    menuButton_->hide();
}

void SideNavigationFrame::followExpanded(bool expanded) {
    if (lastIsDesktop_ == true) {
        width_->animateTo(expanded);
    }
}

void SideNavigationFrame::setMenuButtonAllowed(bool allowed) {
    menuButtonAllowed_ = allowed;
    updateMenuButton();
}

void SideNavigationFrame::openDrawer() {
    if (lastIsDesktop_ != false) {
        return;
    }
    drawer_->open();
}

void SideNavigationFrame::closeDrawer() {
    drawer_->close();
}

QSize SideNavigationFrame::sizeHint() const {
    return content_->sizeHint();
}

QSize SideNavigationFrame::minimumSizeHint() const {
    return content_->minimumSizeHint();
}

bool SideNavigationFrame::event(QEvent* event) {
    // The content asks its parent to lay out again when its hints change (a route shows another
    // page). With no layout of its own the frame would let the request go, and the shell's layout
    // would keep the hints it read first: a window held at a page's width seen earlier. The frame's
    // hints are the content's, so they changed with them.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QWidget::event(event);
}

void SideNavigationFrame::layOut() {
    const bool desktop = lastIsDesktop_ == true;
    const int panel = desktop ? int(std::lround(width_->width())) : 0;
    if (desktop) {
        sidePanel_->setGeometry(0, 0, panel, height());
        rule_->setGeometry(panel, 0, 1, height());
    }
    const int left = desktop ? panel + 1 : 0;
    content_->setGeometry(left, 0, std::max(0, width() - left), height());
}

void SideNavigationFrame::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colors(this).background);
}

void SideNavigationFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWidth(width() >= kDesktopMinWidth);
    layOut();
}

void SideNavigationFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followWidth(width() >= kDesktopMinWidth);
    layOut();
}

void SideNavigationFrame::followWidth(bool isDesktop) {
    if (lastIsDesktop_ == isDesktop) {
        return;
    }
    lastIsDesktop_ = isDesktop;
    initializeForBreakpoint(isDesktop);
}

void SideNavigationFrame::initializeForBreakpoint(bool isDesktop) {
    if (isDesktop) {
        drawer_->reset();
        width_->jumpTo(panels_.isExpanded ? panels_.isExpanded() : true);
    } else {
        width_->stop();
        drawer_->reset();
    }
    sidePanel_->setVisible(isDesktop);
    rule_->setVisible(isDesktop);
    layOut();
    updateMenuButton();
}

void SideNavigationFrame::updateMenuButton() {
    const bool shown = lastIsDesktop_ == false && !drawer_->isDrawerVisible() && menuButtonAllowed_;
    menuButton_->setVisible(shown);
    if (shown) {
        menuButton_->raise();
    }
    if (shown != menuButtonShown_) {
        menuButtonShown_ = shown;
        Q_EMIT menuButtonShownChanged(shown);
    }
}

}  // namespace tavik
