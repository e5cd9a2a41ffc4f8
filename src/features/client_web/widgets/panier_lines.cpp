/*
 * Builds the visual pieces of the cart and wish list pages: the cards of the guest's own lines,
 * the folding cards of the other members, the round icon button, and the page labels and error
 * state. The cards show the data they were given at construction and report taps through
 * callbacks; they send no request themselves, and their owner calls setBusy() around its own. The
 * guest's cart and wish list cards share one layout, into which each puts its own action buttons.
 * A member's card creates its lines only when it is first opened. Line details go through one
 * routine that works out the extras and picks the menu or the product sheet.
 */
#include "features/client_web/widgets/panier_lines.h"

#include "core/models/media_upload.h"
#include "core/utils/money.h"
#include "features/client_web/utils/cart_line_extras.h"
#include "features/client_web/utils/cart_page_rules.h"
#include "features/client_web/widgets/cart_line_detail_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace tavik::client_web {

namespace {

constexpr int kMemberAvatarSide = 34;

// The amount is the server's text, formatted here for display. Plain text mode keeps any markup in
// it from being interpreted. A caller that needs its own style rule renames the label afterwards,
// as the member subtotal does.
QLabel* panierPriceLabel(const QString& amount, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(formatPriceStringToFrench(amount), parent);
    label->setObjectName(QStringLiteral("panierLinePrice"));
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

// The name is cut after maxLines: two on the guest's own cards, one in a member's line and header.
ElidedLabel* panierNameLabel(const QString& nom, int maxLines, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(nom, maxLines, parent);
    label->setObjectName(QStringLiteral("panierLineName"));
    label->setTextStyle(style);
    return label;
}

QPushButton* panierSmallFilledButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyles::small().applyTo(button, ButtonKind::filled);
    return button;
}

// The card of a line of the guest's own: picture, name on two lines, price and the details button
// (returned), then the column its action buttons go in (`buttons`).
QPushButton* buildLineCard(QFrame* card, const Items& line, const QString& mediaBase,
                           const QString& detailsText, const QString& detailsName, QVBoxLayout*& buttons) {
    // Cart and wish list cards get the same object name, so one style sheet rule covers both.
    // Their buttons have different names.
    card->setObjectName(QStringLiteral("panierLineCard"));
    // Lets a style sheet rule paint the card's background.
    card->setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(card);
    const AppTextStyles& t = textStyles(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    row->setSpacing(space::s12);
    row->addWidget(panierLinePicture(line, mediaBase, 80, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s6);
    texts->addWidget(
        panierNameLabel(line.produitNom, 2, t.bodyLarge.withColor(c.textPrimary).weight(600), card));
    texts->addWidget(panierPriceLabel(line.unitPrice, t.bodyMedium.withColor(c.textSecondary), card));
    QPushButton* details = panierSmallFilledButton(detailsText, detailsName, card);
    texts->addWidget(details, 0, Qt::AlignLeft);
    // When the button column is taller than the texts, the spare height goes below them instead of
    // spreading them apart.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    // Handed back empty through the reference parameter, and owned by the row once added to it.
    // The caller must call this function before it adds any action button.
    buttons = new QVBoxLayout;
    buttons->setSpacing(space::s8);
    row->addLayout(buttons);
    return details;
}

// The round avatar of a member: their initial over a diagonal gradient.
class PanierMemberAvatar : public QWidget {
  public:
    PanierMemberAvatar(QString initial, QWidget* parent) : QWidget(parent), initial_(std::move(initial)) {
        setFixedSize(kMemberAvatarSide, kMemberAvatarSide);
        // Mouse events pass through to the header underneath, so a tap on the avatar also folds or
        // unfolds the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    // Colours are looked up at each paint, so a repaint after a theme change uses the new ones.
    // With an empty initial only the disc is drawn.
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, c.brand);
        fill.setColorAt(1, c.brandLight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        if (!initial_.isEmpty()) {
            QFont font = this->font();
            font.setWeight(QFont::Bold);
            painter.setFont(font);
            painter.setPen(c.white);
            painter.drawText(rect(), Qt::AlignCenter, initial_);
        }
    }

  private:
    QString initial_;
};

// The header of a member's card: avatar, name, and the chevron of its state.
class PanierMemberHeader : public QAbstractButton {
  public:
    PanierMemberHeader(const SharedCartSection& section, QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("panierMemberHeader"));
        setCursor(Qt::PointingHandCursor);
        // The checked state stands for "expanded": a click flips it, and setExpanded() sets it
        // from code.
        setCheckable(true);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
        row->setSpacing(space::s12);
        row->addWidget(new PanierMemberAvatar(panierMemberInitial(section.clientNom), this));
        // A section opened by the staff shows a general translated label in place of the name it
        // carries.
        const QString name = section.isEmployee
                                 ? AppLocalizations::of(this).text("clientWebCartEstablishmentServer")
                                 : section.clientNom;
        auto* label = panierNameLabel(name, 1, t.bodyLarge.withColor(c.textPrimary).weight(700), this);
        // Replaces the name set by panierNameLabel(), so that the header's text can be styled and
        // found apart from the product names.
        label->setObjectName(QStringLiteral("panierMemberName"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 1);
        chevron_ = new QLabel(this);
        chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron_);
        // Listens to toggled and not clicked, because setExpanded() changes the state without a
        // click and the arrow must follow then too. The direct call after it draws the first
        // arrow, as no change has been signalled yet.
        connect(this, &QAbstractButton::toggled, this, [this] { showChevron(); });
        showChevron();
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }

  protected:
    // The base class leaves this pure virtual, so it has to exist. The child widgets draw
    // everything, hence the empty body.
    void paintEvent(QPaintEvent*) override {}

  private:
    void showChevron() {
        chevron_->setPixmap(kitIconPixmap(isChecked() ? KitIcon::chevronUp : KitIcon::chevronDown, 20,
                                          colors(this).textSecondary));
    }

    QLabel* chevron_;
};

// One line of another member: picture, name, "Voir", price.
QWidget* panierMemberCartLine(const Items& line, const QString& mediaBase, std::function<void()> onView,
                              QWidget* parent) {
    // Another member's line can only be looked at: it has a button for its details but none to
    // remove or move it.
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("panierMemberLine"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s12);
    row->addWidget(panierLinePicture(line, mediaBase, 50, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s6);
    texts->addWidget(panierNameLabel(line.produitNom, 1, t.bodyMedium.withColor(c.textPrimary), box));
    auto* view = panierSmallFilledButton(AppLocalizations::of(box).text("clientWebCartView"),
                                         QStringLiteral("panierMemberView"), box);
    view->setIcon(QIcon(kitIconPixmap(KitIcon::openInNew, 14, c.white)));
    view->setIconSize({14, 14});
    // The callback is moved into the connection and lives as long as the button does. It is called
    // without a test, so the caller must pass a real one.
    QObject::connect(view, &QPushButton::clicked, box, [onView = std::move(onView)] { onView(); });
    texts->addWidget(view, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    // An empty price is formatted as "0" here so the right-hand column never stays blank. The
    // guest's own cards pass the price on as it is.
    row->addWidget(panierPriceLabel(line.unitPrice.isEmpty() ? QStringLiteral("0") : line.unitPrice,
                                    t.bodyMedium.withColor(c.textPrimary).weight(600), box),
                   0, Qt::AlignTop);
    return box;
}

}  // namespace

// Plain text mode shows names and messages literally, even when they contain angle brackets.
QLabel* panierPageLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                        bool wrap) {
    QLabel* label = wrap ? new WrapLabel(text, parent) : new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    style.applyTo(label);
    return label;
}

// The prefix keeps the object names of different pages apart: "wishList" gives wishListError,
// wishListErrorTitle, wishListErrorSubtitle and wishListRetry. The callback must be set, since the
// button calls it without a test.
QWidget* panierPageErrorState(const QString& title, const QString& subtitle, const QString& retryText,
                              const QString& namePrefix, std::function<void()> retry, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(namePrefix + QStringLiteral("Error"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
    // Together with the stretch added at the end, this centres the block vertically in whatever
    // height the page gives it.
    column->addStretch(1);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.textSecondary));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* heading = panierPageLabel(title, t.titleMedium.withColor(c.textPrimary).weight(600),
                                    namePrefix + QStringLiteral("ErrorTitle"), box, true);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* hint = panierPageLabel(subtitle, t.bodyMedium.withColor(c.textSecondary),
                                 namePrefix + QStringLiteral("ErrorSubtitle"), box, true);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    auto* button = new QPushButton(retryText, box);
    button->setObjectName(namePrefix + QStringLiteral("Retry"));
    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
    QObject::connect(button, &QPushButton::clicked, box, [retry = std::move(retry)] { retry(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QCoro::Task<> openCartLineDetails(QWidget* context, Items line) {
    // Must come before either call below, because line is moved into the sheet there and can no
    // longer be read afterwards.
    const CartLineExtras extras = calculateExtras(line);
    if (line.isMenu) {
        auto showing =
            showInfoDetailleMenuCartSheet(context, extras.hasExtras, std::move(line), extras.totalExtras);
        co_await showing;
    } else {
        auto showing =
            showInfoDetailleProduitCartSheet(context, extras.hasExtras, std::move(line), extras.totalExtras);
        co_await showing;
    }
}

// For callers that are not coroutines, such as click handlers. The line is stored by value in the
// launched routine, so it does not depend on the card or list it came from.
void launchCartLineDetails(QWidget* context, Items line) {
    launch(context, [context, line = std::move(line)]() -> QCoro::Task<> {
        auto showing = openCartLineDetails(context, line);
        co_await showing;
    });
}

PanierIconButton::PanierIconButton(KitIcon icon, const QString& toolTip, QSize size, int iconSide,
                                   std::optional<QColor> ink, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), size_(size), iconSide_(iconSide), ink_(std::move(ink)) {
    setToolTip(toolTip);
    // The button has no text, so the tool tip also serves as the name read out by assistive tools.
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(size);
    // Focus comes from the keyboard only. A tap therefore does not leave the focus ring that
    // paintEvent() draws.
    setFocusPolicy(Qt::TabFocus);
    // Asks for a repaint when the pointer enters or leaves; paintEvent() relies on it to change
    // the fill under the mouse.
    setAttribute(Qt::WA_Hover);
}

// Affects the drawing only: the size and the area that takes taps stay the same. A scale of 1 with
// 0 degrees is the resting state.
void PanierIconButton::setMotion(double scale, double degrees) {
    scale_ = scale;
    degrees_ = degrees;
    update();
}

void PanierIconButton::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The moves to the centre and back make the scaling and turning happen around the middle;
    // without them the icon would swing around the top left corner. The floating-point rectangle
    // gives the true centre: 22 for a side of 44, where the integer one would give 21 and the turn
    // would wobble.
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale_, scale_);
    painter.rotate(degrees_);
    painter.translate(-centre);
    const QRectF back = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the shorter side makes a circle of a square button and a pill of a wider one. At 44 by
    // 44, the inset shape is 43 wide and the radius 21.5.
    const qreal radius = std::min(back.width(), back.height()) / 2;
    painter.setPen(hasFocus() ? QPen(c.focusBorder, 1.5) : Qt::NoPen);
    // A disabled button ignores the pointer here, so it does not look as if it could be pressed.
    painter.setBrush(underMouse() && isEnabled() ? c.neutralFill : c.surfaceMuted);
    painter.drawRoundedRect(back, radius, radius);
    QColor ink = ink_.value_or(c.textSecondary);
    if (!isEnabled()) {
        ink = withOpacity(ink, 0.3);
    }
    // Centres the icon under the same transform as the background: a 20 px icon in a 44 px button
    // starts at 12. Dividing by 2.0 keeps the half pixel when the difference is odd.
    paintKitIcon(painter, icon_,
                 QRectF((width() - iconSide_) / 2.0, (height() - iconSide_) / 2.0, iconSide_, iconSide_),
                 ink);
}

// The avatar class is private to these sources; this is the way for other widgets to create one.
QWidget* panierMemberAvatar(const QString& initial, QWidget* parent) {
    return new PanierMemberAvatar(initial, parent);
}

ProductImage* panierLinePicture(const Items& line, const QString& mediaBase, int side, QWidget* parent) {
    auto* picture = new ProductImage(12, parent);
    picture->setObjectName(QStringLiteral("panierLinePicture"));
    picture->setFixedSize(side, side);
    picture->setAddress(resolveMediaUrl(line.photoUrl, mediaBase));
    return picture;
}

// The move button exists only at a table that pays at the end. Otherwise move_ stays null, and
// every method that uses it tests for that first.
PanierMyCartLine::PanierMyCartLine(const Items& line, int index, bool paysAtEnd, const QString& mediaBase,
                                   Actions actions, QWidget* parent)
    : QFrame(parent), ligneId_(line.ligneId), index_(index) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    QVBoxLayout* buttons = nullptr;
    // Fills buttons, which is null until this call returns; the action buttons are added to it
    // after that.
    details_ = buildLineCard(this, line, mediaBase, l10n.text("clientWebBillDetails"),
                             QStringLiteral("panierLineDetails"), buttons);
    remove_ = new PanierIconButton(KitIcon::trash, l10n.text("clientWebCartRemove"),
                                   {kMinTapTarget, kMinTapTarget}, 20, c.danger, this);
    remove_->setObjectName(QStringLiteral("panierLineRemove"));
    buttons->addWidget(remove_);
    if (paysAtEnd) {
        move_ = new PanierIconButton(KitIcon::bookmark, l10n.text("clientWebCartMoveToWishlist"),
                                     {kMinTapTarget, kMinTapTarget}, 20, std::nullopt, this);
        move_->setObjectName(QStringLiteral("panierLineMove"));
        buttons->addWidget(move_);
        // Copies the one callback it needs into the connection, because the actions parameter no
        // longer exists once the constructor has returned.
        connect(move_, &QAbstractButton::clicked, this, [onMove = actions.onMove] { onMove(); });
    }
    buttons->addStretch(1);
    connect(remove_, &QAbstractButton::clicked, this, [onRemove = actions.onRemove] { onRemove(); });
    connect(details_, &QPushButton::clicked, this, [onDetails = actions.onDetails] { onDetails(); });
}

// Blocks only the actions that change the cart. The details button stays usable while a request
// runs.
void PanierMyCartLine::setBusy(bool busy) {
    busy_ = busy;
    remove_->setEnabled(!busy);
    if (move_) {
        move_->setEnabled(!busy);
    }
}

// Turns and pulses the bookmark as feedback for a move. It does not perform the move, and does
// nothing on a card without that button.
void PanierMyCartLine::playMoveAnimation() {
    if (!move_) {
        return;
    }
    // Created on the first use and then kept for the next ones. The value runs from 0 to 700 over
    // 700 ms with the default linear curve, so it can be read directly as elapsed milliseconds.
    if (!moveMotion_) {
        moveMotion_ = new QVariantAnimation(this);
        moveMotion_->setDuration(700);
        moveMotion_->setStartValue(0.0);
        moveMotion_->setEndValue(700.0);
        connect(moveMotion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            const double ms = value.toDouble();
            // Three overlapping phases, each clamped to its own window: shrink from 200 to 300 ms,
            // grow from 350 to 600, turn from 100 to 700. At 300 ms the scale is 0.8 and the turn
            // 120 degrees; at 600 ms it is 0.8 × 1.3 = 1.04 and 300 degrees.
            const double shrink = 1 - 0.2 * std::clamp((ms - 200) / 100, 0.0, 1.0);
            const double grow = 1 + 0.3 * std::clamp((ms - 350) / 250, 0.0, 1.0);
            const double turn = 360 * std::clamp((ms - 100) / 600, 0.0, 1.0);
            move_->setMotion(shrink * grow, turn);
        });
        // The last frame stands at scale 1.04 and 360 degrees, so the exact resting state has to
        // be put back.
        connect(moveMotion_, &QVariantAnimation::finished, this, [this] { move_->setMotion(1, 0); });
    }
    // Starting an animation that is already running has no effect, so it is stopped first and a
    // second tap replays it from the beginning.
    moveMotion_->stop();
    moveMotion_->start();
}

// Uses the same card as a cart line, but both action buttons are present whatever the payment
// mode, and the move goes from the wish list to the cart.
WishListLine::WishListLine(const Items& line, int, const QString& mediaBase, Actions actions, QWidget* parent)
    : QFrame(parent), ligneId_(line.ligneId) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    QVBoxLayout* buttons = nullptr;
    details_ = buildLineCard(this, line, mediaBase, l10n.text("clientWebWishlistDetails"),
                             QStringLiteral("wishListLineDetails"), buttons);
    remove_ = new PanierIconButton(KitIcon::trash, l10n.text("clientWebWishlistRemove"),
                                   {kMinTapTarget, kMinTapTarget}, 18, c.danger, this);
    remove_->setObjectName(QStringLiteral("wishListLineRemove"));
    buttons->addWidget(remove_);
    move_ = new PanierIconButton(KitIcon::shoppingCart, l10n.text("clientWebWishlistMoveToCart"),
                                 {kMinTapTarget, kMinTapTarget}, 18, c.textSecondary, this);
    move_->setObjectName(QStringLiteral("wishListLineMove"));
    buttons->addWidget(move_);
    buttons->addStretch(1);
    connect(remove_, &QAbstractButton::clicked, this, [onRemove = actions.onRemove] { onRemove(); });
    connect(move_, &QAbstractButton::clicked, this, [onMove = actions.onMoveToCart] { onMove(); });
    connect(details_, &QPushButton::clicked, this, [onDetails = actions.onDetails] { onDetails(); });
}

// Needs no null test, unlike the cart card: the constructor creates both buttons unconditionally.
void WishListLine::setBusy(bool busy) {
    busy_ = busy;
    remove_->setEnabled(!busy);
    move_->setEnabled(!busy);
}

// Keeps its own copy of the section, because the body may be built long after the constructor has
// returned, when the guest first opens the card.
PanierMemberSection::PanierMemberSection(const SharedCartSection& section, const QString& mediaBase,
                                         bool expanded, std::function<void(bool)> onToggled,
                                         std::function<void(const Items&)> onDetails, QWidget* parent)
    : QFrame(parent),
      section_(section),
      clientId_(section.clientId),
      mediaBase_(mediaBase),
      onToggled_(std::move(onToggled)),
      onDetails_(std::move(onDetails)) {
    setObjectName(QStringLiteral("panierMemberCard"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new PanierMemberHeader(section_, this);
    column->addWidget(header_);
    // Reacts to clicked and not toggled, so the owner hears about the guest's taps but not about
    // its own calls to setExpanded(). The button has already flipped its checked state by the time
    // this runs.
    connect(header_, &QAbstractButton::clicked, this, [this] {
        setExpanded(header_->isChecked());
        if (onToggled_) {
            onToggled_(expanded_);
        }
    });
    // Has to follow the creation of header_, which it uses. A card that starts open builds its
    // body here.
    setExpanded(expanded);
}

// The body is created at the first opening and later only hidden or shown, so a card that is never
// opened costs no more than its header.
void PanierMemberSection::setExpanded(bool expanded) {
    expanded_ = expanded;
    // Updates the arrow through the toggled signal. It does not emit clicked, so it cannot call
    // back into this method; after a tap the value is already right and nothing happens.
    header_->setChecked(expanded);
    if (expanded && !body_) {
        buildBody();
    }
    if (body_) {
        body_->setVisible(expanded);
    }
}

// Must run only once per card, which the test on body_ in setExpanded() ensures; a second run
// would add a second body below the first.
void PanierMemberSection::buildBody() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("panierMemberBody"));
    // The cast depends on the constructor having installed a QVBoxLayout. Changing the layout
    // there means changing it here.
    static_cast<QVBoxLayout*>(layout())->addWidget(body_);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(space::s14, 0, space::s14, space::s14);
    column->setSpacing(space::s12);
    // An empty section shows a message in place of its lines; the divider and the subtotal below
    // still follow.
    if (section_.items.isEmpty()) {
        column->addWidget(new EmptyStateWidget(KitIcon::inbox, l10n.text("clientWebCartEmptyTitle"),
                                               l10n.text("clientWebCartEmptyMemberSubtitle"), body_));
    }
    // Reading through a const view keeps the Qt container from detaching, which would copy the
    // whole list if its data is shared.
    for (const Items& line : std::as_const(section_.items)) {
        column->addWidget(panierMemberCartLine(
            line, mediaBase_,
            [this, line] {
                if (onDetails_) {
                    onDetails_(line);
                }
            },
            body_));
    }
    column->addWidget(new KitDivider(body_, &AppColors::border));
    auto* subtotal = new QHBoxLayout;
    auto* label = new QLabel(l10n.text("clientWebCartSubtotal"), body_);
    label->setObjectName(QStringLiteral("panierMemberSubtotalLabel"));
    t.bodyMedium.withColor(c.textSecondary).applyTo(label);
    subtotal->addWidget(label, 1);
    // The subtotal is the figure carried by the section, not a sum of the prices displayed above
    // it.
    auto* amount =
        panierPriceLabel(section_.totalByClient, t.bodyMedium.withColor(c.textPrimary).weight(700), body_);
    amount->setObjectName(QStringLiteral("panierMemberSubtotal"));
    subtotal->addWidget(amount);
    column->addLayout(subtotal);
}

}  // namespace tavik::client_web
