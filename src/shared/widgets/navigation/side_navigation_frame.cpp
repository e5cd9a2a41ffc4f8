#include "shared/widgets/navigation/side_navigation_frame.h"

#include "shared/widgets/navigation/menu_floating_button.h"
#include "shared/widgets/navigation/sidebar_width_animation.h"
#include "shared/widgets/navigation/slide_in_drawer.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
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
        setFixedWidth(1);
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
    sidePanel_ = panels_.desktop(width_, this);
    sidePanel_->setFixedWidth(int(std::lround(width_->width())));
    connect(width_, &SidebarWidthAnimation::widthChanged, sidePanel_,
            [panel = sidePanel_](double width) { panel->setFixedWidth(int(std::lround(width))); });

    rule_ = new SideNavigationRule(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidePanel_);
    row->addWidget(rule_);
    row->addWidget(content_, 1);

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

void SideNavigationFrame::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colors(this).background);
}

void SideNavigationFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWidth(width() >= kDesktopMinWidth);
}

void SideNavigationFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followWidth(width() >= kDesktopMinWidth);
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
