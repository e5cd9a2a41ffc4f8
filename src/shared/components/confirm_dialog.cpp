/*
 * Draws a yes/no question on a card and turns the pressed button into a bool that the caller
 * awaits. showConfirmDialog() creates the ConfirmDialog with empty callbacks, because the real
 * ones need the dialog's own pointer, then sets them on the footer and shows the dialog inside a
 * ConfirmDialogCard. Either button closes the modal with its answer, which resumes the waiting
 * coroutine.
 */
#include "shared/components/confirm_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/box_shadow.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr int kCardRadius = 24;

}  // namespace

ConfirmDialogCard::ConfirmDialogCard(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    setObjectName(QStringLiteral("confirmDialogCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kOuterSpacing, kOuterSpacing, kOuterSpacing, kOuterSpacing);
    layout->setSpacing(0);
    // Adding the content to the layout makes it a child of the card, so it is destroyed with the
    // card.
    layout->addWidget(content_);
    // The limit covers the whole widget, outer spacing included: 520 + 2 * 12 = 544.
    setMaximumWidth(kMaxCardWidth + 2 * kOuterSpacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int ConfirmDialogCard::heightForWidth(int width) const {
    // Measures the content at the width it will really get. At a width of 544 with content limited
    // to 400, inner is min(520, 400) = 400; if the content is 180 tall there, the result is 180 +
    // 24 = 204.
    const int inner = std::min(width - 2 * kOuterSpacing, content_->maximumWidth());
    const int height =
        content_->hasHeightForWidth() ? content_->heightForWidth(inner) : content_->sizeHint().height();
    return height + 2 * kOuterSpacing;
}

void ConfirmDialogCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const QRectF card = QRectF(rect()).adjusted(kOuterSpacing, kOuterSpacing, -kOuterSpacing, -kOuterSpacing);
    // The shadow goes first so that the card's fill covers the part under it.
    paintBoxShadow(painter, card, kCardRadius,
                   AppShadow{.color = c.shadow, .offset = {0, 8}, .blurRadius = 24});
    QPainterPath path;
    // The half-pixel inset centres the 1-px pen inside a pixel row, which keeps the straight edges
    // sharp.
    path.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    painter.fillPath(path, c.surfaceRaised);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(path);
}

ConfirmDialog::ConfirmDialog(const ConfirmQuestion& question, std::function<void()> onConfirm,
                             std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("confirmDialog"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);

    auto* title = new QLabel(question.title, this);
    title->setObjectName(QStringLiteral("confirmDialogTitle"));
    title->setWordWrap(true);
    t.headlineSmall.withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    column->addSpacing(space::s8);

    auto* message = new QLabel(question.message, this);
    message->setObjectName(QStringLiteral("confirmDialogMessage"));
    message->setWordWrap(true);
    // Plain text shows characters such as "<" in a message as they are instead of reading them as
    // markup.
    message->setTextFormat(Qt::PlainText);
    t.bodyMedium.withColor(c.textSecondary).applyTo(message);
    column->addWidget(message);
    column->addSpacing(space::s24);

    footer_ = new TavikSheetFooter(
        {.primaryLabel = question.confirmLabel,
         .onPrimary = std::move(onConfirm),
         .cancelLabel = question.cancelLabel,
         .onCancel = std::move(onCancel),
         .cancelKind = question.cancelIsTextButton ? ButtonKind::text : ButtonKind::outlined,
         .primaryColor = question.isDestructive ? c.error : c.accent},
        this);
    column->addWidget(footer_);
}

QCoro::Task<bool> showConfirmDialog(QWidget* context, ConfirmQuestion question, bool barrierDismissible) {
    return showConfirmDialog(context, std::move(question), barrierDismissible,
                             TavikModalVariant::centeredDialog);
}

QCoro::Task<bool> showConfirmDialog(QWidget* context, ConfirmQuestion question, bool barrierDismissible,
                                    TavikModalVariant variant) {
    auto* dialog = new ConfirmDialog(question, {}, {});
    // The buttons close the dialog's own modal with their answer.
    dialog->footer()->setOnPrimary([dialog] { closeTavikModal(dialog, true); });
    dialog->footer()->setOnCancel([dialog] { closeTavikModal(dialog, false); });
    // The dialog has no parent until the card takes it here; the card then goes to the modal as a
    // unique_ptr.
    auto showing = showTavikModal<bool>(context, std::make_unique<ConfirmDialogCard>(dialog),
                                        {.barrierDismissible = barrierDismissible, .variant = variant});
    const std::optional<bool> answer = co_await showing;
    // A modal closed without either button gives no value, which counts as a refusal.
    co_return answer.value_or(false);
}

}  // namespace tavik
