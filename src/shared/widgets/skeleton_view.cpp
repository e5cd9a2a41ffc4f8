/*
 * Covers a content widget with a transparent-to-mouse veil that paints an animated bar over each
 * visible label and button. The content stays laid out underneath, so the bars take their
 * positions from the real widgets at every repaint. SkeletonView keeps the veil above the content
 * and at its own size, which lets both share one coordinate system.
 */
#include "shared/widgets/skeleton_view.h"

#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavik {

class SkeletonView::Veil : public QWidget {
  public:
    Veil(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        shimmer_ = new QVariantAnimation(this);
        shimmer_->setStartValue(0.0);
        shimmer_->setEndValue(1.0);
        shimmer_->setDuration(1400);
        shimmer_->setLoopCount(-1);
        // Every animation step repaints the veil, and paintEvent reads the current value from the
        // animation.
        connect(shimmer_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }

  protected:
    // The endless animation runs only while the veil is shown, so a hidden view causes no
    // repaints.
    void showEvent(QShowEvent*) override { shimmer_->start(); }
    void hideEvent(QHideEvent*) override { shimmer_->stop(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        const double phase = shimmer_->currentValue().toDouble();
        // The gradient is one width long and moves from left of the view to right of it: at width
        // 100 it spans -100 to 0 at phase 0, 0 to 100 at 0.5 and 100 to 200 at 1. Both ends leave
        // the view in the base colour, so the loop restarts without a jump.
        QLinearGradient sweep(QPointF(width() * (phase * 2 - 1), 0), QPointF(width() * (phase * 2), 0));
        sweep.setColorAt(0, c.skeletonBase);
        sweep.setColorAt(0.5, c.skeletonHighlight);
        sweep.setColorAt(1, c.skeletonBase);
        for (QWidget* child : content_->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(content_) ||
                !(qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child))) {
                continue;
            }
            if (keptAsIs(child)) {
                continue;
            }
            // Mapped to the parent because the veil fills it from its origin, making parent and
            // veil coordinates equal.
            const QRect box(child->mapTo(parentWidget(), QPoint(0, 0)), child->size());
            const int barHeight = std::min(12, box.height());
            // At most 12 high and 80% of the width: a 100 by 20 label gets a bar 80 wide and 12
            // high.
            QRectF bar(box.left(), box.center().y() - barHeight / 2.0, box.width() * 0.8, barHeight);
            if (const auto* label = qobject_cast<QLabel*>(child);
                label && label->alignment() & Qt::AlignRight) {
                // Right-aligned text keeps its bar against the right edge, where the sample text
                // ends.
                bar.moveRight(box.right());
            }
            // Hide the sample text, then draw its bar.
            painter.fillRect(box, c.surfaceRaised);
            QPainterPath path;
            path.addRoundedRect(bar, 6, 6);
            painter.fillPath(path, sweep);
        }
    }

  private:
    bool keptAsIs(const QWidget* widget) const {
        // Walks up the parents, so setting skeletonKeep on a container exempts everything inside
        // it. The walk stops before content_, whose own property is not read.
        for (const QWidget* w = widget; w && w != content_; w = w->parentWidget()) {
            if (w->property("skeletonKeep").toBool()) {
                return true;
            }
        }
        return false;
    }

    QWidget* content_;
    QVariantAnimation* shimmer_;
};

SkeletonView::SkeletonView(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    setObjectName(QStringLiteral("skeletonView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content_);
    veil_ = new Veil(content_, this);
    // The veil lets clicks through, so the content must ignore them too.
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    veil_->raise();
}

void SkeletonView::resizeEvent(QResizeEvent* event) {
    // The veil is outside the layout, so its size has to be followed by hand.
    veil_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace tavik
