#pragma once

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

namespace tavik::test {

// Widgets of the kit drawn in the application's theme and faces; the light theme comes back after
// each test.
class KitWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    void TearDown() override { applyAppTheme(AppTheme::light()); }

    // Shows the widget at a size on a page of the theme's background and waits until it is on screen.
    static void showAt(QWidget* widget, QSize size) {
        widget->resize(size);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    }

    // The widget painted into an image (on a transparent ground).
    static QImage paint(QWidget* widget) {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // How many pixels of the image are not fully transparent.
    static int paintedPixels(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                count += qAlpha(line[x]) != 0;
            }
        }
        return count;
    }
};

}  // namespace tavik::test
