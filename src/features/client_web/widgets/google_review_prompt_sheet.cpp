/*
 * Shows a centred card that invites the guest to leave a review, with a large button that opens
 * the review page and a text button that puts it off. showGoogleReviewPromptSheet builds the
 * sheet, hands it to the modal layer and waits until that ends. Both buttons end in
 * closeTavikModal without a value, so the caller learns nothing of the choice. Two private widgets
 * do the painting: the stars and the gradient ground on which the texts and buttons are laid out.
 */
#include "features/client_web/widgets/google_review_prompt_sheet.h"

#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/widgets/kit_card.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

constexpr int kPromptWidth = 420;
constexpr int kPromptRadius = radius::sheet;

// Five stars in a row.
class ReviewStars : public QWidget {
  public:
    explicit ReviewStars(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("reviewStars"));
        // Five stars of 32 with four gaps of 6 make 184 wide; the step of 38 in paintEvent must
        // change together with these numbers.
        setFixedSize(5 * 32 + 4 * 6, 32);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 5; ++i) {
            // The step of 38 is one star plus one gap, so the last star starts at 152 and ends at
            // 184, exactly the fixed width.
            paintKitIcon(painter, KitIcon::starOutline, QRectF(i * 38, 0, 32, 32), colors(this).warning);
        }
    }
};

// The card's ground: the theme's page gradient for the brightness in force, laid inside the card's
// border so that the card keeps its outline and shadow.
class ReviewCardGround : public QWidget {
  public:
    ReviewCardGround(int radius, QWidget* parent) : QWidget(parent), radius_(radius) {
        setObjectName(QStringLiteral("reviewCardGround"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppGradients& g = gradients(this);
        // The gradient is looked up at paint time rather than stored, so a change of brightness
        // shows at the next repaint.
        const AppLinearGradient& ground =
            themeOf(this).brightness() == Brightness::dark ? g.pageDark : g.pageLight;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Pulled in by 1 on each side, with the radius 1 smaller to match, so the rounded corners
        // of the fill stay parallel to the card's own outline.
        shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius_ - 1, radius_ - 1);
        painter.fillPath(shape, ground.brush());
    }

  private:
    int radius_;
};

}  // namespace

GoogleReviewPromptSheet::GoogleReviewPromptSheet(Scope scope, QString reviewUrl, QWidget* parent)
    : QWidget(parent), scope_(scope), reviewUrl_(std::move(reviewUrl)) {
    setObjectName(QStringLiteral("googleReviewPromptSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The ground is the card's content as well as its background: the column below is laid out on
    // it, so the texts and buttons are its children and paint above the gradient.
    auto* content = new ReviewCardGround(kPromptRadius, nullptr);
    auto* card = new KitCard(content, KitCard::Fill::card, kPromptWidth, kPromptRadius, this);
    // The card takes the width it may (up to its bound), so that the question keeps its mark on
    // its line rather than wrapping in a card as narrow as its words.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The bound adds the card's shadow on both sides and 32 for the side margins to the 420 of the
    // card; a smaller sum would squeeze the card below its full width.
    setMaximumWidth(kPromptWidth + 2 * KitCard::kShadowRoom + 2 * 16);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    outer->addStretch(1);
    // With stretches of 1, 100 and 1 the card gets nearly all the width while it can still grow;
    // once it reaches its bound, the two side stretches share the rest equally and keep it
    // centred.
    outer->addWidget(card, 100, Qt::AlignVCenter);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);
    column->addWidget(new ReviewStars(content), 0, Qt::AlignHCenter);
    column->addWidget(messageText(l10n.text("clientWebGoogleReviewTitle"),
                                  t.titleMedium.withColor(c.textPrimary), Qt::AlignHCenter,
                                  QStringLiteral("reviewTitle"), content));
    column->addWidget(messageText(l10n.text("clientWebGoogleReviewSubtitle"),
                                  t.bodyMedium.withColor(c.textSecondary), Qt::AlignHCenter,
                                  QStringLiteral("reviewSubtitle"), content));
    auto* cta = new TavikPrimaryButton({.label = l10n.text("clientWebGoogleReviewCta"),
                                        .onPressed = [this] { onLeaveReview(); },
                                        .size = TavikPrimaryButtonSize::large,
                                        .fullWidth = true},
                                       content);
    cta->setObjectName(QStringLiteral("reviewLeave"));
    column->addWidget(cta);
    auto* later = new QPushButton(l10n.text("clientWebGoogleReviewLater"), content);
    later->setObjectName(QStringLiteral("reviewLater"));
    TavikButtonStyles::standard().applyTo(later, ButtonKind::text);
    later->setCursor(Qt::PointingHandCursor);
    column->addWidget(later, 0, Qt::AlignHCenter);
    connect(later, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
}

// The page is opened first and the sheet closed straight after. Nothing is read back from the
// opening, so the sheet closes whatever came of it; the text passed along names the failure.
void GoogleReviewPromptSheet::onLeaveReview() {
    openGoogleReview(scope_, reviewUrl_,
                     QStringLiteral("GoogleReviewPromptSheet._onLeaveReview: launchUrl echoue"));
    closeTavikModal(this);
}

// The address is taken by value and moved into the sheet, which keeps it for the later tap. A null
// context gives a sheet without a parent instead of a call through a null pointer.
QCoro::Task<> showGoogleReviewPromptSheet(QWidget* context, Scope scope, QString reviewUrl) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_await showTavikModalAny(context,
                               std::make_unique<GoogleReviewPromptSheet>(
                                   scope, std::move(reviewUrl), context ? context->window() : nullptr),
                               options);
}

}  // namespace tavik::client_web
