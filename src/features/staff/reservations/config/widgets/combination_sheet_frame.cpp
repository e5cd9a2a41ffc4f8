#include "features/staff/reservations/config/widgets/combination_sheet_frame.h"

#include "shared/components/styled_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {
constexpr int kSheetWidth = 520;
constexpr int kWideFrom = 640;
}  // namespace

CombinationSheetFrame::CombinationSheetFrame(const QString& title, const QString& intro, QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(space::s20, space::s18, space::s20, space::s16);
    column_->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s8);
    header->addWidget(styledLabel(title, textStyles(this).titleLarge.weight(700), this, u"sheetTitle"_s,
                                  StyledLabelWrap::words),
                      1);
    close_ = new IconButton(KitIcon::close, u"Fermer"_s, this);
    close_->setObjectName(u"sheetClose"_s);
    connect(close_, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close_, 0, Qt::AlignTop);
    column_->addLayout(header);
    column_->addWidget(styledLabel(intro, textStyles(this).bodyMedium.withColor(c.textSecondary), this, {},
                                   StyledLabelWrap::words));
    auto* scroll = verticalScrollArea(this);
    scroll_ = scroll;
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(scroll);
    inner->setAutoFillBackground(false);
    body_ = new QVBoxLayout(inner);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(space::s8);
    scroll->setWidget(inner);
    column_->addWidget(scroll, 1);
}

void CombinationSheetFrame::setFooter(QWidget* footer) {
    footer->setParent(this);
    column_->addWidget(footer);
}

QSize CombinationSheetFrame::sizeHint() const {
    const QWidget* screen = window();
    const int screenWidth = screen ? screen->width() : kSheetWidth;
    const int screenHeight = screen ? screen->height() : 800;
    const int width = screenWidth >= kWideFrom ? kSheetWidth : screenWidth;
    // As tall as the body asks, up to 90 % of the window; the body scrolls beyond.
    const int natural = QWidget::sizeHint().height() - scroll_->sizeHint().height() +
                        scroll_->widget()->sizeHint().height() + 4;
    const int height = std::min(natural, screenHeight * 9 / 10);
    return {width, height};
}

void CombinationSheetFrame::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath path;
    if (isMobile(this)) {
        addRounded(path, box.adjusted(0, 0, 0, 18), radius::panel);
    } else {
        addRounded(path, box, radius::panel);
    }
    painter.setClipRect(rect());
    painter.fillPath(path, c.surfaceRaised);
}

}  // namespace tavik::reservations
