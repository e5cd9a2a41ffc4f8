/*
 * Builds a sheet's cancel, extra and primary buttons and decides whether they share one row or
 * stack. What callers set is kept in config_: after a change to an action or to the submitting
 * state, refresh() derives from it which buttons are enabled or busy, and placeButtons() picks the
 * direction of the row. Placement is worked out on every resize and after a new primary caption.
 * Clicks look up the stored callbacks when they happen.
 */
#include "shared/components/tavik_sheet_footer.h"

#include "shared/utils/mnemonic_text.h"
#include "theme/app_metrics.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "shared/components/kit_button.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

// Whether `button`, given `width`, shows `caption` (with its icon) uncut in its style's content box.
bool captionFits(const QPushButton* button, const QString& caption, int width) {
    // The option describes the button at the proposed width, so the style answers for a size the
    // button need not have yet. An icon adds its width plus 4 pixels; a caption exactly as wide as
    // the content box still fits.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = caption;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.rect = QRect(0, 0, width, std::max(button->height(), button->sizeHint().height()));
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return button->fontMetrics().horizontalAdvance(caption) + iconRoom <= contents.width();
}

}  // namespace

// config_ is declared before the buttons in the class, so it is filled by the time their labels
// are read from it; that order must stay.
TavikSheetFooter::TavikSheetFooter(Config config, QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      cancel_(new QPushButton(escapeMnemonic(config_.cancelLabel), this)),
      primary_(new KitButton(config_.primaryLabel, this)),
      row_(new QHBoxLayout(this)) {
    QBoxLayout* row = row_;
    row->setContentsMargins(config_.insets);
    row->setSpacing(space::s12);

    cancel_->setObjectName(QStringLiteral("sheetFooterCancel"));
    TavikButtonStyles::sheetCancel(this).applyTo(cancel_, config_.cancelKind);
    // The stretch factors here (1, 1 for each extra, 2 for the primary) are the shares
    // placeButtons() reckons with; change both together.
    row->addWidget(cancel_, 1);
    for (QWidget* extra : std::as_const(config_.extraActions)) {
        QSizePolicy policy = extra->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        extra->setSizePolicy(policy);
        // Adding an extra to the row makes it a child of the footer, which then deletes it.
        row->addWidget(extra, 1);
    }

    primary_->setObjectName(QStringLiteral("sheetFooterPrimary"));
    TavikButtonStyles::sheetConfirm(this, config_.primaryColor).applyTo(primary_, ButtonKind::filled);
    primary_->setSpinnerStyle(18, colors(this).white);
    if (config_.primaryIcon) {
        const AppColors& c = colors(this);
        primary_->setIcon(
            kitIconForButton(*config_.primaryIcon, 18, c.white, withOpacity(c.textPrimary, 0.38)));
        primary_->setIconSize(QSize(18, 18));
    }
    row->addWidget(primary_, 2);

    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (config_.onCancel && !config_.isSubmitting) {
            config_.onCancel();
        }
    });
    connect(primary_, &QPushButton::clicked, this, [this] {
        // The primary button stays enabled while submitting, so this check also keeps the action
        // from starting twice.
        if (config_.onPrimary && !config_.isSubmitting) {
            config_.onPrimary();
        }
    });
    refresh();
}

void TavikSheetFooter::setSubmitting(bool submitting) {
    config_.isSubmitting = submitting;
    refresh();
}

void TavikSheetFooter::setOnPrimary(Action action) {
    config_.onPrimary = std::move(action);
    refresh();
}

void TavikSheetFooter::setOnCancel(Action action) {
    config_.onCancel = std::move(action);
    refresh();
}

void TavikSheetFooter::setPrimaryLabel(const QString& label) {
    config_.primaryLabel = label;
    primary_->setFullText(label);
    // A new caption may need more or less room without any resize taking place.
    placeButtons();
}

void TavikSheetFooter::resizeEvent(QResizeEvent* event) {
    placeButtons();
    QWidget::resizeEvent(event);
}

void TavikSheetFooter::placeButtons() {
    // On one row the buttons share the width 1:1...:2; each must show its whole caption.
    const int count = 2 + int(config_.extraActions.size());
    // At 360 wide with insets of 16 a side and no extras, room is 360 - 32 - 12 = 316 over 3
    // shares: 210 for the primary button, 105 for cancel. The sum is the same while stacked, so
    // widening the footer brings the row back.
    const int shares = count + 1;
    const int room = width() - config_.insets.left() - config_.insets.right() - row_->spacing() * (count - 1);
    bool fits = captionFits(primary_, config_.primaryLabel, room * 2 / shares) &&
                captionFits(cancel_, config_.cancelLabel, room / shares);
    for (QWidget* extra : std::as_const(config_.extraActions)) {
        auto* button = qobject_cast<QPushButton*>(extra);
        fits = fits && (button ? captionFits(button, button->text(), room / shares)
                               : extra->minimumSizeHint().width() <= room / shares);
    }
    if (fits == !stacked_) {
        return;
    }
    stacked_ = !fits;
    // Stacked, the primary action comes first, above the others.
    row_->setDirection(stacked_ ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
    // Stacking changes the height the footer needs, so the parent layout has to ask for its size
    // again.
    updateGeometry();
}

QPushButton* TavikSheetFooter::primaryButton() const {
    return primary_;
}

QPushButton* TavikSheetFooter::cancelButton() const {
    return cancel_;
}

void TavikSheetFooter::refresh() {
    cancel_->setEnabled(config_.onCancel && !config_.isSubmitting);
    // A submitting primary button keeps its filled look: only its action goes away.
    primary_->setEnabled(config_.onPrimary || config_.isSubmitting);
    primary_->setBusy(config_.isSubmitting);
}

}  // namespace tavik
