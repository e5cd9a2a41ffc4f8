// The kit's animation view: plays the till's empty-cart animation in a loop while shown, keeps a
// still frame under reduced motion, and stays empty for a file that is not an animation.

#include "shared/components/lottie_view.h"

#include "shared/utils/reduce_motion.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryFile>
#include <QTest>

namespace tavik::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The counts below belong to this animation: 90 frames in all, and frame 45, halfway through, as
// the still one. Another file here means new numbers there.
const QString kEmptyCart = u":/assets/jsons/Empty_Cart.json"_s;

// Counts the pixels that are not fully transparent after drawing the view onto a clear image. Each
// comparison adds 0 or 1, so a view that draws nothing gives exactly 0.
int paintedPixels(QWidget& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the window's own background out; with it,
    // even an empty view would count as painted.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) != 0;
        }
    }
    return count;
}

class LottieViewTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT leaves the test early, so reduced motion never carries over into
    // the next test.
    void TearDown() override { setReduceMotion(false); }
};

TEST_F(LottieViewTest, LoopsWhileShownAndStopsWhenHidden) {
    setReduceMotion(false);
    LottieView view(kEmptyCart, {160, 160});
    ASSERT_TRUE(view.isLoaded());
    EXPECT_EQ(view.frameCount(), 90);
    EXPECT_FALSE(view.isRunning());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(view.isRunning());
    EXPECT_GT(paintedPixels(view), 500);
    // Past the last frame it starts again.
    int last = view.currentFrame();
    bool wrapped = false;
    // `last` moves on at each poll, so each frame is compared with the one seen just before: 88
    // followed by 3 is a wrap, 3 followed by 5 is not.
    ASSERT_TRUE(waitUntil(
        [&] {
            wrapped = wrapped || view.currentFrame() < last;
            last = view.currentFrame();
            return wrapped;
        },
        6s));
    view.hide();
    EXPECT_FALSE(view.isRunning());
}

TEST_F(LottieViewTest, ReducedMotionShowsOneStillFrame) {
    setReduceMotion(true);
    LottieView view(kEmptyCart, {160, 160});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_FALSE(view.isRunning());
    EXPECT_EQ(view.currentFrame(), 45);
    EXPECT_GT(paintedPixels(view), 500);
}

TEST_F(LottieViewTest, AFileThatIsNotAnAnimationLeavesItEmpty) {
    QTemporaryFile notAnimation;
    ASSERT_TRUE(notAnimation.open());
    // Well-formed JSON, but with a text where the list of layers belongs, so being able to parse
    // the file is not enough to load it.
    notAnimation.write(R"({"v": "5.7.0", "layers": "nope"})");
    // Closing flushes the bytes before the view reads them; the file itself stays on disk until
    // `notAnimation` is destroyed.
    notAnimation.close();
    for (const QString& path : {notAnimation.fileName(), u":/assets/jsons/absent.json"_s}) {
        LottieView view(path, {80, 80});
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_FALSE(view.isLoaded()) << path.toStdString();
        EXPECT_FALSE(view.isRunning());
        EXPECT_EQ(paintedPixels(view), 0);
    }
}

}  // namespace
}  // namespace tavik::test
