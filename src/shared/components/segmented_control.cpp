#include "shared/components/segmented_control.h"

#include "shared/components/kit_accessible.h"
#include "shared/utils/mnemonic_text.h"
#include "theme/app_colors.h"

#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tavik {

namespace {

constexpr int kSegmentRadius = 10;

}  // namespace

SegmentedControl::SegmentedControl(QList<Segment> segments, int selected, bool compact, QWidget* parent)
    : QWidget(parent), selected_(selected), compact_(compact) {
    setObjectName(QStringLiteral("segmentedControl"));
    row_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    for (int i = 0; i < segments.size(); ++i) {
        auto* button = new QPushButton(escapeMnemonic(segments[i].label), this);
        button->setObjectName(QStringLiteral("segment_%1").arg(i));
        button->setCursor(Qt::PointingHandCursor);
        // Read as one of a set of radio buttons, the chosen one checked.
        button->setCheckable(true);
        button->setAutoExclusive(true);
        if (!segments[i].tooltip.isEmpty()) {
            button->setToolTip(segments[i].tooltip);
        }
        if (segments[i].icon) {
            button->setIconSize({16, 16});
        }
        icons_.append(segments[i].icon);
        // A click, a key or a screen reader's toggle action checks the segment: each is a choice.
        // (A click on the chosen one leaves it checked: the segments are exclusive.)
        connect(button, &QAbstractButton::toggled, this, [this, i](bool on) {
            if (!on || i == selected_) {
                return;
            }
            setSelected(i);
            if (chosen_) {
                chosen_(i);
            }
        });
        row_->addWidget(button);
        buttons_.append(button);
    }
    restyle();
}

void SegmentedControl::setSelected(int index) {
    if (index == selected_) {
        return;
    }
    selected_ = index;
    restyle();
}

void SegmentedControl::setStacked(bool stacked) {
    if (stacked == stacked_) {
        return;
    }
    stacked_ = stacked;
    row_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    restyle();
}

void SegmentedControl::restyle() {
    const AppColors& c = colors(this);
    const QString divider = sheetColor(c.divider);
    const QString padding = compact_ ? QStringLiteral("6px 12px") : QStringLiteral("10px 16px");
    for (int i = 0; i < buttons_.size(); ++i) {
        const bool on = i == selected_;
        const bool first = i == 0;
        const bool last = i == buttons_.size() - 1;
        setAccessibleChosen(buttons_[i], on);
        // Only the outer corners are rounded; neighbours share one line between them.
        const int firstRadius = first ? kSegmentRadius : 0;
        const int lastRadius = last ? kSegmentRadius : 0;
        buttons_[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; %4"
                           "border-top-left-radius: %5px; border-bottom-left-radius: %6px; "
                           "border-top-right-radius: %7px; border-bottom-right-radius: %8px; "
                           "padding: %9; font-size: 13px; font-weight: %10; }")
                .arg(on ? sheetColor(c.accentSoft) : QStringLiteral("transparent"),
                     sheetColor((on ? c.accent : c.textSecondary)), divider,
                     first ? QString()
                           : (stacked_ ? QStringLiteral("border-top: none; ")
                                       : QStringLiteral("border-left: none; ")))
                .arg(firstRadius)
                .arg(stacked_ ? lastRadius : firstRadius)
                .arg(stacked_ ? firstRadius : lastRadius)
                .arg(lastRadius)
                .arg(padding)
                .arg(on ? 600 : 500));
        if (icons_.value(i)) {
            buttons_[i]->setIcon(QIcon(kitIconPixmap(*icons_[i], 16, on ? c.accent : c.textSecondary)));
        }
    }
}

}  // namespace tavik
