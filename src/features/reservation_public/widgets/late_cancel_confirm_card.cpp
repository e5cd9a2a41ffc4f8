/*
 * Builds the confirmation of a late cancellation and runs it as a modal question. The card knows
 * nothing of the dialog: it reports the guest's choice through two callbacks, and askLateCancel
 * turns these into the modal's boolean result. The deadline and the amount only feed the sentence
 * and the button; nothing here checks that the deadline has passed or performs the cancellation,
 * which is left to the caller once the answer is true.
 */
#include "features/reservation_public/widgets/late_cancel_confirm_card.h"

#include "core/utils/reservation_rules.h"
#include "features/reservation_public/utils/reservation_hold_policy.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

// Both callbacks are called without a test, so they must hold something callable; an empty
// std::function would throw on the click. The card neither closes nor disables itself afterwards.
LateCancelConfirmCard::LateCancelConfirmCard(double amount, const QDateTime& deadline,
                                             std::function<void()> onConfirm, std::function<void()> onCancel,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("lateCancelConfirmCard"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The rule selects by object name, so it styles only the box named "lateCancelCharge" below,
    // and renaming one means renaming the other.
    setStyleSheet(
        QStringLiteral(
            "#lateCancelCharge { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
                card) "; }")
            .arg(sheetColor(c.warningSurface), sheetColor(c.warningBorder)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s24, space::s16, space::s20);
    column->setSpacing(space::s12);
    auto* title = new WrapLabel(u"Annuler la réservation ?"_s, this);
    title->setObjectName(QStringLiteral("lateCancelTitle"));
    title->setWordWrap(true);
    t.titleMedium.withColor(c.textPrimary).weight(700).applyTo(title);
    column->addWidget(title);
    auto* definitive = new WrapLabel(u"Cette action est définitive."_s, this);
    definitive->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(definitive);
    column->addWidget(definitive);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("lateCancelCharge"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    row->setSpacing(space::s10);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::creditCard, 20, c.warningText));
    row->addWidget(icon, 0, Qt::AlignTop);
    // The deadline is put into words by holdSlotLabel, as in the hold consent card, so the guest
    // meets the same wording when accepting the hold and when cancelling.
    auto* sentence = new WrapLabel(lateCancelDeadlineSentence(holdSlotLabel(deadline), amount), box);
    sentence->setObjectName(QStringLiteral("lateCancelSentence"));
    sentence->setWordWrap(true);
    t.bodySmall.withColor(c.warningText).applyTo(sentence);
    row->addWidget(sentence, 1);
    column->addWidget(box);

    confirm_ = new QPushButton(holdLateCancelConfirmCta(amount), this);
    confirm_->setObjectName(kConfirmName);
    TavikButtonStyle danger = TavikButtonStyles::sheetConfirm(this, c.danger);
    danger.fullWidth = true;
    danger.padding = {12, 0, 12, 0};
    danger.applyTo(confirm_, ButtonKind::filled);
    column->addWidget(confirm_);
    auto* keep = new QPushButton(u"Garder ma réservation"_s, this);
    keep->setObjectName(QStringLiteral("lateCancelKeep"));
    TavikButtonStyle text = TavikButtonStyles::standard();
    text.fullWidth = true;
    text.applyTo(keep, ButtonKind::text);
    column->addWidget(keep);
    connect(confirm_, &QPushButton::clicked, this, [onConfirm = std::move(onConfirm)] { onConfirm(); });
    connect(keep, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] { onCancel(); });
}

// The deadline is taken by value because the coroutine is suspended while the dialog is open, when
// a reference to the caller's variable could be left dangling.
QCoro::Task<bool> askLateCancel(QWidget* context, QDateTime deadline, double amount) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto card = std::make_unique<ConfirmDialogCard>(holder);
    // The plain pointer is taken before the card is moved into showTavikModal, because the
    // unique_ptr is empty afterwards. Both buttons need it to name the modal they close.
    QWidget* frame = card.get();
    layout->addWidget(new LateCancelConfirmCard(
        amount, deadline, [frame] { closeTavikModal(frame, true); },
        [frame] { closeTavikModal(frame, false); }, holder));
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto asking = showTavikModal<bool>(context, std::move(card), options);
    const std::optional<bool> answer = co_await asking;
    // A modal that ends without an answer counts as a refusal, so a cancellation that costs money
    // needs an explicit click on the confirm button.
    co_return answer.value_or(false);
}

}  // namespace tavik::reservation_public
