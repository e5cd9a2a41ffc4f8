#include "shared/widgets/sheet_polish.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// A widget that paints itself, polished or not against the sheet.
class PaintedProbe : public QWidget {
  public:
    explicit PaintedProbe(bool skips, QWidget* parent) : QWidget(parent), skips_(skips) {
        setObjectName(u"probe"_s);
        setAttribute(Qt::WA_StyledBackground);
        resize(40, 20);
    }

  protected:
    bool event(QEvent* event) override {
        return (skips_ && skipSheetPolish(this, event)) || QWidget::event(event);
    }

  private:
    bool skips_;
};

TEST(SheetPolishTest, APaintedWidgetSkipsItsPolishYetItsStyledBackgroundReadsTheRules) {
    const QString former = qApp->styleSheet();
    qApp->setStyleSheet(u"QWidget#probe { color: #ff0000; background: #0000ff; }"_s);
    QWidget window;
    auto* polished = new PaintedProbe(false, &window);
    auto* skipping = new PaintedProbe(true, &window);
    window.show();
    polished->ensurePolished();
    skipping->ensurePolished();
    EXPECT_TRUE(skipping->testAttribute(Qt::WA_WState_Polished));
    // The sheet's colour comes through the polish only.
    EXPECT_EQ(polished->palette().color(QPalette::WindowText), QColor(0xff, 0, 0));
    EXPECT_NE(skipping->palette().color(QPalette::WindowText), QColor(0xff, 0, 0));
    // The styled background is drawn by the rule as the widget paints.
    const QImage shown = skipping->grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 10), QColor(0, 0, 0xff));
    qApp->setStyleSheet(former);
}

}  // namespace
}  // namespace tavik
