/*
 * Builds the pieces of the guest's order tracking: cards for dishes, a pickup banner and a folding
 * section for one member of the table. The free functions build a widget once, under the parent
 * they are given, and keep no link to the data. SuiviPrepCard is the one updated in place: setLine
 * compares the new line with the one it holds and rebuilds or resets parts as needed. Its buttons
 * read the stored line and options when clicked, so they follow the last setLine. Both dish cards
 * share suiviPrice and suiviDetailsButton.
 */
#include "features/client_web/widgets/suivi_parts.h"

#include "core/models/media_upload.h"
#include "core/utils/money.h"
#include "features/client_web/utils/suivi_rules.h"
#include "features/client_web/widgets/eta_countdown.h"
#include "features/client_web/widgets/panier_lines.h"
#include "l10n/app_localizations.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Used for both width and height, so the ellipse painted in the avatar's rectangle is a circle.
constexpr int kSuiviAvatarSide = 34;

QLabel* suiviPriceLabel(const QString& amount, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(formatPriceStringToFrench(amount), parent);
    // By default QLabel guesses whether a string is rich text; this shows the amount as written.
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

// The member's initial on the brand gradient; nothing in it for a blank name.
class SuiviMemberAvatar : public QWidget {
  public:
    SuiviMemberAvatar(const QString& name, QWidget* parent) : QWidget(parent) {
        // Trimmed before the first character is taken: "  élodie " becomes "élodie" and gives "É",
        // while a name made of spaces leaves the initial empty and paintEvent draws the disc
        // alone.
        const QString trimmed = name.trimmed();
        initial_ = trimmed.isEmpty() ? QString() : trimmed.left(1).toUpper();
        setFixedSize(kSuiviAvatarSide, kSuiviAvatarSide);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // No pen, so the disc has no outline. The text needs one, which is why a pen is set again
        // before drawText. Colours and font are looked up at each paint, so a repaint is enough to
        // pick up a changed theme.
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradients(this).primaryGradient.brush());
        painter.drawEllipse(rect());
        if (!initial_.isEmpty()) {
            painter.setPen(colors(this).white);
            painter.setFont(textStyles(this).labelLarge.weight(700).font());
            painter.drawText(rect(), Qt::AlignCenter, initial_);
        }
    }

  private:
    QString initial_;
};

}  // namespace

// showsSinglePrice decides between one amount and two. When it returns false for a unit price of
// 12.00 and a discounted price of 10.00, the row shows 10.00 first, bold in the primary colour,
// then 12.00 smaller and struck through. `emphasis` matters only for the single price, where it
// selects the primary text colour and bold weight.
QWidget* suiviPrice(const Items& line, bool emphasis, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("suiviPrice"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    if (showsSinglePrice(line.unitPrice, line.unitPriceAfterRemise)) {
        AppTextStyle style = t.bodyMedium.withColor(emphasis ? c.textPrimary : c.textSecondary);
        row->addWidget(suiviPriceLabel(line.unitPrice, emphasis ? style.weight(700) : style, box));
    } else {
        row->addWidget(
            suiviPriceLabel(line.unitPriceAfterRemise, t.bodyMedium.withColor(c.primary).weight(700), box));
        AppTextStyle struck = t.bodyMedium.withColor(c.textSecondary);
        struck.size = 14;
        QLabel* unit = suiviPriceLabel(line.unitPrice, struck, box);
        // Read back after suiviPriceLabel has styled the label, so the strike-out is added to that
        // font and not to a default one.
        QFont font = unit->font();
        font.setStrikeOut(true);
        unit->setFont(font);
        unit->setObjectName(QStringLiteral("suiviUnitPriceStruck"));
        row->addWidget(unit);
    }
    // The stretch takes the spare width and keeps the prices together at the left.
    row->addStretch(1);
    return box;
}

QLabel* suiviSectionHeader(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("suiviSectionHeader"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    textStyles(parent).labelLarge.withColor(colors(parent).textSecondary).weight(700).applyTo(label);
    QFont font = label->font();
    // AbsoluteSpacing adds 0.6 pixel between letters whatever the font size. It comes after
    // applyTo so that it builds on the styled font.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    return label;
}

// Gives the look and size only; each card connects the click itself, because one passes its
// current line and the other calls a function without arguments.
QPushButton* suiviDetailsButton(QWidget* parent) {
    auto* button = new QPushButton(AppLocalizations::of(parent).text("clientWebBillDetails"), parent);
    button->setObjectName(QStringLiteral("suiviDetails"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(28);
    // Maximum makes the size hint the upper limit, so the button does not grow to the width of the
    // card.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

// Creates what the card has for any line: picture, name and details button, still without content.
// The price, the countdown and the cancel button are created by setLine, which has to be called
// before the card shows a dish. setLine inserts at fixed positions, so the order set here matters:
// name then button in texts_, and the picture row first in column_.
SuiviPrepCard::SuiviPrepCard(std::shared_ptr<Clock> clock, const QString& mediaBase, QWidget* parent)
    : QFrame(parent), clock_(std::move(clock)), mediaBase_(mediaBase) {
    setObjectName(QStringLiteral("suiviCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    column_->setSpacing(space::s10);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    picture_ = new ProductImage(12, this);
    picture_->setObjectName(QStringLiteral("suiviPicture"));
    picture_->setFixedSize(80, 80);
    row->addWidget(picture_, 0, Qt::AlignTop);
    texts_ = new QVBoxLayout;
    texts_->setSpacing(space::s6);
    auto* name = new ElidedLabel(QString(), 2, this);
    name->setObjectName(QStringLiteral("suiviLineName"));
    name->setTextStyle(textStyles(this).titleSmall.withColor(colors(this).textPrimary).weight(700));
    name_ = name;
    texts_->addWidget(name_);
    details_ = suiviDetailsButton(this);
    texts_->addWidget(details_, 0, Qt::AlignLeft);
    texts_->addStretch(1);
    row->addLayout(texts_, 1);
    column_->addLayout(row);
    // Connected once. The line and the callback are read at the click, so setLine can replace both
    // without connecting again, and an unset callback makes the click do nothing.
    connect(details_, &QPushButton::clicked, this, [this] {
        if (options_.onDetails) {
            options_.onDetails(line_);
        }
    });
}

// May be called again and again with newer states of the line. Picture, name and price are touched
// only when their values differ, which spares a new picture address or price row when, say, only
// the estimate moved. The countdown and cancel button follow the options.
void SuiviPrepCard::setLine(const Items& line, const Options& options) {
    const bool priceChanged = !hasLine_ || line.unitPrice != line_.unitPrice ||
                              line.unitPriceAfterRemise != line_.unitPriceAfterRemise;
    // hasLine_ forces the first pass. Without it, a first line with an empty photo address would
    // equal the default line_, and the picture would never be given an address at all.
    if (!hasLine_ || line.photoUrl != line_.photoUrl) {
        picture_->setAddress(resolveMediaUrl(line.photoUrl, mediaBase_));
    }
    if (!hasLine_ || line.produitNom != line_.produitNom) {
        name_->setText(line.produitNom);
    }
    if (priceChanged) {
        // Deleting the old row also takes it out of texts_, which leaves the name at 0 and the
        // details button at 1. Inserting at 1 puts the new price back between them.
        delete price_;
        price_ = suiviPrice(line, true, this);
        texts_->insertWidget(1, price_);
    }
    // Stored only now, since the comparisons above need the previous line. From here on the click
    // handlers see the new line and options.
    line_ = line;
    hasLine_ = true;
    options_ = options;

    // The pointer itself tells whether a countdown exists: it is created when first wanted,
    // deleted when no longer wanted, and otherwise handed the latest estimate, even an unchanged
    // one. Index 1 is right under the picture row, so a cancel button already at 1 moves down to 2
    // and stays last.
    if (options.showsEstimate && !countdown_) {
        countdown_ = new EtaCountdown(clock_, line.serviceTpsEstimation, this);
        column_->insertWidget(1, countdown_);
    } else if (!options.showsEstimate && countdown_) {
        delete countdown_;
        // Needed because the next call tests this pointer to choose between creating and updating.
        countdown_ = nullptr;
    } else if (countdown_) {
        countdown_->setSeconds(line.serviceTpsEstimation);
    }

    // Same scheme as the countdown, but with nothing to refresh while the button stays: its text
    // and icon colour are those found when it was created.
    if (options.showsCancel && !cancel_) {
        const AppLocalizations l10n = AppLocalizations::of(this);
        cancel_ = new QPushButton(l10n.text("clientWebTrackingRequestCancel"), this);
        cancel_->setObjectName(QStringLiteral("suiviCancelBanner"));
        cancel_->setCursor(Qt::PointingHandCursor);
        cancel_->setIcon(QIcon(kitIconPixmap(KitIcon::close, 18, colors(this).error)));
        cancel_->setIconSize({18, 18});
        column_->addWidget(cancel_);
        // Like the details click, this reads the callback and line of the latest setLine.
        connect(cancel_, &QPushButton::clicked, this, [this] {
            if (options_.onCancel) {
                options_.onCancel(line_);
            }
        });
    } else if (!options.showsCancel && cancel_) {
        delete cancel_;
        cancel_ = nullptr;
    }
}

QFrame* suiviPickupBanner(const QString& code, const QString& numeroCommande, QWidget* parent) {
    const AppLocalizations l10n = AppLocalizations::of(parent);
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* pill = new QFrame(parent);
    pill->setObjectName(QStringLiteral("suiviPickupBanner"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(space::s16, space::s6, space::s16, space::s6);
    row->setSpacing(space::s12);
    auto* codeLabel = new QLabel(l10n.text("clientWebTrackingPickupCode", {code}), pill);
    codeLabel->setObjectName(QStringLiteral("suiviPickupCode"));
    // The code on one line with its label (the order number gives way): split, the code was left
    // alone on a line of its own.
    t.labelLarge.withColor(c.textPrimary).weight(700).applyTo(codeLabel);
    row->addWidget(codeLabel);
    auto* bar = new KitDivider(pill, &AppColors::border, 2, Qt::Vertical);
    bar->setFixedHeight(30);
    row->addWidget(bar);
    // An empty order number switches to a text that takes no number, so the pill never shows a
    // label with a gap where the number belongs.
    auto* order =
        new QLabel(numeroCommande.isEmpty() ? l10n.text("clientWebTrackingOrderLabel")
                                            : l10n.text("clientWebTrackingOrderNumber", {numeroCommande}),
                   pill);
    order->setObjectName(QStringLiteral("suiviPickupOrder"));
    order->setWordWrap(true);
    t.labelLarge.withColor(c.textPrimary).weight(700).applyTo(order);
    // The stretch gives the order text the remaining width, in which it wraps.
    row->addWidget(order, 1);
    return pill;
}

// Built once from `line` and not updated afterwards; a changed line needs a new card. It resembles
// SuiviPrepCard, with a lighter name and a price without emphasis, and has neither countdown nor
// cancel button. `onDetails` receives no line, so the caller has to bind the one it means.
QFrame* suiviServedCard(const Items& line, const QString& mediaBase, std::function<void()> onDetails,
                        QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("suiviCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    row->setSpacing(space::s12);
    row->addWidget(panierLinePicture(line, mediaBase, 80, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s6);
    auto* name = new ElidedLabel(line.produitNom, 2, card);
    name->setObjectName(QStringLiteral("suiviLineName"));
    AppTextStyle style = textStyles(card).titleSmall.withColor(colors(card).textPrimary).weight(600);
    style.size = 15;
    name->setTextStyle(style);
    texts->addWidget(name);
    texts->addWidget(suiviPrice(line, false, card));
    QPushButton* details = suiviDetailsButton(card);
    texts->addWidget(details, 0, Qt::AlignLeft);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    // The lambda owns the callback, which therefore lives as long as the connection. With the card
    // as context object, the connection ends when the card is destroyed.
    QObject::connect(details, &QPushButton::clicked, card, [onDetails = std::move(onDetails)] {
        if (onDetails) {
            onDetails();
        }
    });
    return card;
}

SuiviMemberSection::SuiviMemberSection(const SharedCartSection& section, const QString& mediaBase,
                                       QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("suiviMemberSection"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    // No margins here: the header reaches the edges of the section, so its padding can be tapped
    // too. The inner space comes from the header row and the body.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new TapArea([this] { setExpanded(!expanded_); }, this);
    header_->setObjectName(QStringLiteral("suiviMemberHeader"));
    auto* headRow = new QHBoxLayout(header_);
    headRow->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    headRow->setSpacing(space::s10);
    headRow->addWidget(new SuiviMemberAvatar(section.clientNom, header_));
    // A section flagged isEmployee is titled with a localized label instead of clientNom.
    auto* name = new ElidedLabel(
        section.isEmployee ? l10n.text("clientWebCartEstablishmentServer") : section.clientNom, 1, header_);
    name->setObjectName(QStringLiteral("suiviMemberName"));
    name->setTextStyle(t.bodyLarge.withColor(c.textPrimary).weight(600));
    // Lets a press on the name pass through to the TapArea beneath; otherwise the label could keep
    // the press for itself and the section would not fold there.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    headRow->addWidget(name, 1);
    column->addWidget(header_);

    body_ = new QWidget(this);
    auto* rows = new QVBoxLayout(body_);
    rows->setContentsMargins(space::s14, 0, space::s14, space::s14);
    rows->setSpacing(space::s12);
    // A member without items gets the empty state as the body's only content, as the loop below
    // then adds nothing.
    if (section.items.isEmpty()) {
        rows->addWidget(new EmptyStateWidget(KitIcon::inbox, l10n.text("clientWebCartEmptyTitle"),
                                             l10n.text("clientWebCartEmptyMemberSubtitle"), body_));
    }
    for (const Items& item : section.items) {
        auto* itemRow = new QHBoxLayout;
        itemRow->setSpacing(space::s12);
        itemRow->addWidget(panierLinePicture(item, mediaBase, 50, body_));
        auto* itemName = new ElidedLabel(item.produitNom, 1, body_);
        itemName->setObjectName(QStringLiteral("suiviMemberItem"));
        itemName->setTextStyle(t.bodyMedium.withColor(c.textPrimary));
        // The name takes the width left beside the picture and is cut to one line within it.
        itemRow->addWidget(itemName, 1);
        rows->addLayout(itemRow);
    }
    column->addWidget(body_);
}

// Folding only hides the body: its rows are kept, so unfolding builds nothing. A hidden widget
// takes no room in the column, which shrinks the section to its header. The header's tap passes
// the opposite of expanded_, so the field has to be updated here for the next tap to reverse it.
void SuiviMemberSection::setExpanded(bool expanded) {
    expanded_ = expanded;
    body_->setVisible(expanded);
}

}  // namespace tavik::client_web
