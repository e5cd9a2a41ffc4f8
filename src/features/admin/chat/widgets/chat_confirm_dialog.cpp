#include "features/admin/chat/widgets/chat_confirm_dialog.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

ChatConfirmDialog::ChatConfirmDialog(const QString& title, const QString& message,
                                     const QString& confirmLabel, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"chatConfirmDialog"_s);
    setMaximumWidth(kWidth);
    setMinimumWidth(qMin(kWidth, 300));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s22, space::s24, space::s20);
    column->setSpacing(0);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(u"chatConfirmTitle"_s);
    heading->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).withColor(c.danger).applyTo(heading);
    column->addWidget(heading);
    column->addSpacing(space::s10);
    auto* text = new QLabel(message, this);
    text->setObjectName(u"chatConfirmMessage"_s);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(text);
    column->addWidget(text);
    column->addSpacing(space::s20);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = confirmLabel;
    footer.primaryColor = c.danger;
    footer.onPrimary = [this] { closeTavikModal(this, true); };
    footer.onCancel = [this] { closeTavikModal(this, false); };
    column->addWidget(new TavikSheetFooter(footer, this));
}

void ChatConfirmDialog::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(c.danger, 0.25), 1));
    painter.setBrush(c.card);
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
}

QCoro::Task<bool> askChatConfirmation(QWidget* context, QString title, QString message,
                                      QString confirmLabel) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = false;
    auto asking = showTavikModal<bool>(
        context, std::make_unique<ChatConfirmDialog>(title, message, confirmLabel), options);
    const std::optional<bool> answer = co_await asking;
    co_return answer.value_or(false);
}

}  // namespace tavik::admin
