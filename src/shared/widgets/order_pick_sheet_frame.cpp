/*
 * Builds the whole sheet once in the constructor: a header row, then a stack holding the loading,
 * error and content pages in that order. showLoading, showError and showContent only switch the
 * stack by index, so their numbers depend on the order of the addWidget calls. The constructor is
 * protected: a derived class fills the content column and the error text through the accessors and
 * decides which page shows.
 */
#include "shared/widgets/order_pick_sheet_frame.h"

#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik {

namespace {
constexpr int kOrderPickSheetMaxWidth = 800;
}  // namespace

OrderPickSheetFrame::OrderPickSheetFrame(const Options& options, QWidget* parent) : QWidget(parent) {
    setMaximumWidth(kOrderPickSheetMaxWidth);
    // A plain child widget paints no background of its own; with this on, Qt fills it with the
    // palette's Window colour, set to the card colour below.
    setAutoFillBackground(true);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, c.card);
    setPalette(p);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s16);
    column->setSpacing(space::s10);
    auto* header = new QHBoxLayout();
    // Offsets the room the close button takes on the right, so that the centred title sits near
    // the middle of the sheet.
    header->addSpacing(space::s36);
    auto* title = new QLabel(options.title, this);
    title->setObjectName(options.titleName);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(title);
    header->addWidget(title, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), this);
    close->setObjectName(options.closeName);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close);
    column->addLayout(header);

    stack_ = new QStackedWidget(this);
    auto* loading = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new Spinner(options.spinnerDiameter, options.spinnerStroke, loading), 0,
                             Qt::AlignCenter);
    stack_->addWidget(loading);

    auto* error = new QWidget(stack_);
    errorColumn_ = new QVBoxLayout(error);
    // Shares the free height with the closing stretch, which keeps the icon and text vertically
    // centred. addErrorAction counts on that closing stretch staying the last item.
    errorColumn_->addStretch(1);
    auto* icon = new QLabel(error);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.error));
    icon->setAlignment(Qt::AlignCenter);
    errorColumn_->addWidget(icon);
    errorText_ = new QLabel(error);
    errorText_->setWordWrap(true);
    errorText_->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textPrimary).applyTo(errorText_);
    errorColumn_->addWidget(errorText_);
    errorColumn_->addStretch(1);
    stack_->addWidget(error);

    content_ = new QWidget(stack_);
    contentColumn_ = new QVBoxLayout(content_);
    contentColumn_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(content_);
    column->addWidget(stack_, 1);
}

QSize OrderPickSheetFrame::sizeHint() const {
    // window() returns the widget itself when it has no window above it; its own height would then
    // feed its own hint, so 600 is used instead. A 900 px window gives 750, and a 400 px one gives
    // 300, the floor, rather than 250.
    const QWidget* window = this->window() != this ? this->window() : nullptr;
    return {kOrderPickSheetMaxWidth, window ? std::max(300, window->height() - 150) : 600};
}

void OrderPickSheetFrame::addErrorAction(QWidget* action) {
    // Above the closing stretch.
    errorColumn_->insertWidget(errorColumn_->count() - 1, action);
}

void OrderPickSheetFrame::showLoading() {
    // Also the page that shows before any of these calls, as QStackedWidget makes the first page
    // added the current one.
    stack_->setCurrentIndex(0);
}

void OrderPickSheetFrame::showError() {
    stack_->setCurrentIndex(1);
}

void OrderPickSheetFrame::showContent() {
    stack_->setCurrentIndex(2);
}

}  // namespace tavik
