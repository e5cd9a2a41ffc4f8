// The navigation frame inside a shell's layout: the window narrows as far as the page now shown
// lets it, not as far as a wider page shown before it did.

#include "shared/widgets/navigation/side_navigation_frame.h"

#include "kit_widget_fixture.h"
#include "support/widget_test.h"

#include <QVBoxLayout>

#include <memory>

namespace tavik::test {
namespace {

// The staff's shell lays a banner and its pages in a column under the frame; the publisher's gives
// the frame its pages' navigator itself.
enum class ShellShape { column, navigator };

class SideNavigationFrameTest : public KitWidgetTest, public ::testing::WithParamInterface<ShellShape> {
  protected:
    // A shell: a window whose layout holds the frame around the page.
    void build(int pageMinimumWidth) {
        window = std::make_unique<QWidget>();
        QWidget* content = nullptr;
        if (GetParam() == ShellShape::column) {
            content = new QWidget;
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, 0);
            page = new QWidget(content);
            column->addWidget(page);
        } else {
            content = new QWidget;
            auto* navigator = new QVBoxLayout(content);
            navigator->setContentsMargins(0, 0, 0, 0);
            page = new QWidget;
            auto* inner = new QVBoxLayout(page);
            inner->setContentsMargins(0, 0, 0, 0);
            navigator->addWidget(page);
        }
        page->setMinimumWidth(pageMinimumWidth);
        SideNavigationFrame::Panels panels;
        panels.desktop = [](SidebarWidthAnimation*, QWidget* parent) { return new QWidget(parent); };
        panels.drawer = [](std::function<void()>, QWidget* parent) { return new QWidget(parent); };
        frame = new SideNavigationFrame(content, std::move(panels), window.get());
        auto* shell = new QVBoxLayout(window.get());
        shell->setContentsMargins(0, 0, 0, 0);
        shell->addWidget(frame);
        showAt(window.get(), QSize(1280, 800));
    }
    int widthTaken(int width) {
        window->resize(width, 844);
        flushEvents();
        return window->width();
    }

    std::unique_ptr<QWidget> window;
    SideNavigationFrame* frame = nullptr;
    QWidget* page = nullptr;
};

TEST_P(SideNavigationFrameTest, TheWindowFollowsTheMinimumOfThePageShownNow) {
    // A page that needs 407 px, then one that needs 339 in its place (a route followed), then a
    // wider one again: each time the window takes what the page lets it, at once.
    build(407);
    EXPECT_EQ(widthTaken(390), 407);
    widthTaken(1280);
    page->setMinimumWidth(339);
    flushEvents();
    EXPECT_EQ(frame->minimumSizeHint().width(), 339);
    EXPECT_EQ(widthTaken(390), 390);
    EXPECT_EQ(frame->width(), 390);
    page->setMinimumWidth(420);
    flushEvents();
    EXPECT_EQ(window->width(), 420);
    EXPECT_EQ(widthTaken(390), 420);
}

INSTANTIATE_TEST_SUITE_P(Shells, SideNavigationFrameTest,
                         ::testing::Values(ShellShape::column, ShellShape::navigator));

}  // namespace
}  // namespace tavik::test
