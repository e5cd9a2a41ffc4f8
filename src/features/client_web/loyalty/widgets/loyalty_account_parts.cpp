/*
 * Builds the widgets of the loyalty account page from records that the caller has already loaded;
 * nothing here sends a request. Colours, text styles and translations are looked up through a
 * widget, mostly the parent or the widget being built. Frames get their look from object names
 * that loyaltyTilesStyleSheet matches, so a name changed in one place must change in the other.
 * The header card is built empty and filled by setSession, while the tiles take their content
 * once, at construction. User actions leave through the std::function callbacks given by the
 * caller.
 */
#include "features/client_web/loyalty/widgets/loyalty_account_parts.h"

#include "core/utils/money.h"
#include "features/client_web/loyalty/state/loyalty_account_rules.h"
#include "l10n/app_localizations.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Plain text format shows names and translations literally, where QLabel's automatic detection
// could read markup in them. Pass wrap as false for short figures in a right-hand column, which
// should stay on one line.
QLabel* loyaltyLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                     bool wrap = true) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    style.applyTo(label);
    return label;
}

// For names and addresses of unknown length: the text is held to one line, so a long one does not
// make its row taller.
ElidedLabel* loyaltyOneLine(const QString& text, const AppTextStyle& style, const QString& name,
                            QWidget* parent) {
    auto* label = new ElidedLabel(text, 1, parent);
    label->setObjectName(name);
    label->setTextStyle(style);
    return label;
}

// The fixed size stops the surrounding layout from stretching or squeezing the icon's cell.
QLabel* loyaltyIconLabel(KitIcon icon, int side, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, side, color));
    label->setFixedSize(side, side);
    return label;
}

// The initial on the brand gradient, 44 across.
class LoyaltyAvatar : public QLabel {
  public:
    explicit LoyaltyAvatar(QWidget* parent) : QLabel(parent) {
        setObjectName(QStringLiteral("loyaltyAvatar"));
        setFixedSize(44, 44);
        setAlignment(Qt::AlignCenter);
    }

  protected:
    // Replaces QLabel's painting entirely, so the label's own palette and font play no part; only
    // its text is used. The theme is read at each paint, so a repaint is enough to pick up new
    // colours.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // No pen while the disc is drawn, or it would get an outline; the white pen set afterwards
        // is for the letter.
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradients(this).primaryGradient.brush());
        painter.drawEllipse(rect());
        painter.setPen(colors(this).white);
        painter.setFont(textStyles(this).titleMedium.weight(700).font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

// Surface and border colours fill %1 and %2, the soft accent and accent %3 and %4. The rule with
// [reachable="true"] is more specific than the plain #loyaltyTile rule, so it overrides background
// and border but keeps the radius. A tile without that property, such as a restaurant's or a
// receipt's, gets the plain look.
QString loyaltyTilesStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    return QStringLiteral(
               "#loyaltyTile { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }"
               "#loyaltyTile[reachable=\"true\"] { background: %3; border: 1px solid %4; }"
               "#loyaltyErrorCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }"
               "#loyaltyHeaderCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(block) "; }")
        .arg(sheetColor(c.surface), sheetColor(c.border), sheetColor(c.accentSoft), sheetColor(c.accent));
}

// Both callbacks must be set, because the click handlers call them without a check. The greeting,
// e-mail and initial stay empty until setSession is called.
LoyaltyAccountHeaderCard::LoyaltyAccountHeaderCard(std::function<void()> onLogout,
                                                   std::function<void()> onResend, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("loyaltyHeaderCard"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s12);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    avatar_ = new LoyaltyAvatar(this);
    row->addWidget(avatar_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    greeting_ = loyaltyOneLine(QString(), t.titleMedium.withColor(c.textPrimary).weight(700),
                               QStringLiteral("loyaltyHello"), this);
    texts->addWidget(greeting_);
    email_ = loyaltyOneLine(QString(), t.bodySmall.withColor(c.textSecondary), QStringLiteral("loyaltyEmail"),
                            this);
    texts->addWidget(email_);
    // The stretch gives the texts all the spare width, which pushes the sign-out button to the far
    // edge.
    row->addLayout(texts, 1);
    logout_ = new IconButton(KitIcon::logout, l10n.text("clientWebLoyaltyLogout"), this, 40, 20);
    logout_->setObjectName(QStringLiteral("loyaltyLogout"));
    connect(logout_, &QAbstractButton::clicked, this, [onLogout = std::move(onLogout)] { onLogout(); });
    row->addWidget(logout_);
    column->addLayout(row);

    auto* notice = new KitNotice({.kind = KitNotice::Kind::warning,
                                  .icon = KitIcon::mail,
                                  .text = l10n.text("clientWebLoyaltyEmailNotVerified"),
                                  .margins = {12, 10, 12, 8},
                                  .spacing = 8,
                                  .actionsBelow = true,
                                  .objectName = QStringLiteral("loyaltyNotice")},
                                 this);
    notice->textLabel()->setObjectName(QStringLiteral("loyaltyNotVerified"));
    // The member has the plain QWidget type, while the local pointer keeps the KitNotice type
    // needed for textLabel and addControl. It is assigned before the resend button is created,
    // since that button takes notice_ as its parent and so hides along with it.
    notice_ = notice;
    resend_ = new KitButton(l10n.text("clientWebLoyaltyResendVerification"), notice_);
    resend_->setObjectName(QStringLiteral("loyaltyResend"));
    TavikButtonStyle resendStyle = TavikButtonStyles::small();
    // The button borrows the notice's own text colour, so it stays matched to the warning
    // background.
    resendStyle.foreground = KitNotice::colorsOf(KitNotice::Kind::warning, this).text;
    resendStyle.applyTo(resend_, ButtonKind::text);
    notice->addControl(resend_);
    connect(resend_, &QPushButton::clicked, this, [onResend = std::move(onResend)] { onResend(); });
    column->addWidget(notice_);
}

// Can be called again whenever the session changes: it overwrites the texts and shows or hides the
// notice both ways. The initial is taken from the same display name as the greeting, so the two
// cannot disagree.
void LoyaltyAccountHeaderCard::setSession(const CustomerSession& session) {
    const QString name = loyaltyDisplayName(session.firstName, session.email);
    avatar_->setText(loyaltyInitial(name));
    greeting_->setText(AppLocalizations::of(this).text("clientWebLoyaltyHello", {name}));
    email_->setText(session.email);
    notice_->setVisible(!session.emailVerified);
}

// Shows the progress state and blocks further clicks together, so a second request cannot be
// started from the button while one is running. Call it with false on failure too, or the button
// stays disabled.
void LoyaltyAccountHeaderCard::setResending(bool resending) {
    resend_->setBusy(resending);
    resend_->setEnabled(!resending);
}

// The returned frame belongs to parent, and its content is a snapshot: new figures need a new
// tile. The style sheet must be set on an ancestor for the frame to show its background and
// border.
QFrame* loyaltyRestoPointsTile(const LoyaltyRestoOverview& resto, QWidget* parent) {
    const AppLocalizations l10n = AppLocalizations::of(parent);
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("loyaltyTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    row->setSpacing(space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    texts->addWidget(loyaltyOneLine(resto.restoNom, t.bodyLarge.withColor(c.textPrimary).weight(700),
                                    QStringLiteral("loyaltyRestoName"), tile));
    // Joining a list avoids a stray separator when the city is absent or empty. With the city Lyon
    // the line reads "Lyon • " followed by the visit count; without a city it is the visit count
    // alone.
    QStringList details;
    if (resto.restoVille && !resto.restoVille->isEmpty()) {
        details << *resto.restoVille;
    }
    details << l10n.plural("clientWebLoyaltyVisitsCount", resto.visites);
    texts->addWidget(loyaltyOneLine(details.join(QStringLiteral(" • ")),
                                    t.bodySmall.withColor(c.textSecondary),
                                    QStringLiteral("loyaltyRestoDetails"), tile));
    row->addLayout(texts, 1);
    // Not wrapped and given no stretch, so the points keep their width and the name beside them is
    // shortened instead.
    row->addWidget(loyaltyLabel(l10n.text("clientWebLoyaltyPointsCount", {resto.points}),
                                t.titleLarge.withColor(c.accent).weight(800),
                                QStringLiteral("loyaltyRestoPoints"), tile, false));
    return tile;
}

// Fills a tile that must not have a layout yet: Qt refuses a second one on the same widget, so
// call this once per tile. Whether the reward is reachable comes from its atteignable flag and is
// not worked out from points; points only feeds the count of missing points. A caller passing an
// outdated balance would therefore change that text but not the icon or the colours.
void fillLoyaltyRewardTile(QFrame* tile, const LoyaltyReward& reward, qint64 points, bool muteUnreachable) {
    const AppLocalizations l10n = AppLocalizations::of(tile);
    const AppColors& c = colors(tile);
    const AppTextStyles& t = textStyles(tile);
    const bool reachable = reward.atteignable;
    tile->setObjectName(QStringLiteral("loyaltyTile"));
    // Read by the [reachable="true"] selector. Qt does not restyle a widget when a dynamic
    // property changes, so it is set here, while the tile is being built; a later change would
    // need the style to be polished again.
    tile->setProperty("reachable", reachable);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    row->setSpacing(space::s12);
    row->addWidget(loyaltyIconLabel(reachable ? KitIcon::gift : KitIcon::padlock, 22,
                                    reachable ? c.accent : c.textSecondary, tile));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    // The label is greyed only when both conditions hold, out of reach and muteUnreachable. A
    // reachable reward keeps the primary colour whatever the flag says.
    texts->addWidget(loyaltyOneLine(
        reward.libelle,
        t.bodyLarge.withColor(reachable || !muteUnreachable ? c.textPrimary : c.textSecondary).weight(700),
        QStringLiteral("loyaltyRewardLabel"), tile));
    texts->addWidget(loyaltyOneLine(reward.targetNom, t.bodySmall.withColor(c.textSecondary),
                                    QStringLiteral("loyaltyRewardTarget"), tile));
    row->addLayout(texts, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(space::s2);
    right->addWidget(loyaltyLabel(l10n.text("clientWebLoyaltyPointsCount", {reward.pointsRequis}),
                                  t.bodyLarge.withColor(reachable ? c.accent : c.textPrimary).weight(700),
                                  QStringLiteral("loyaltyRewardPoints"), tile, false),
                     0, Qt::AlignRight);
    // The missing points are computed only in the out-of-reach branch, from the reward's price and
    // the balance passed in.
    right->addWidget(loyaltyLabel(reachable ? l10n.text("clientWebLoyaltyRewardReachable")
                                            : l10n.text("clientWebLoyaltyRewardMissingPoints",
                                                        {loyaltyMissingPoints(reward.pointsRequis, points)}),
                                  t.bodySmall.withColor(c.textSecondary),
                                  QStringLiteral("loyaltyRewardState"), tile, false),
                     0, Qt::AlignRight);
    row->addLayout(right);
}

// The label keeps its full colour here even when the reward is out of reach; the padlock and the
// state line carry that information.
QFrame* loyaltyRewardTile(const LoyaltyReward& reward, qint64 points, QWidget* parent) {
    auto* tile = new QFrame(parent);
    fillLoyaltyRewardTile(tile, reward, points, false);
    return tile;
}

QWidget* loyaltyProgramInactiveBanner(QWidget* parent) {
    auto* banner =
        new KitNotice({.kind = KitNotice::Kind::information,
                       .icon = KitIcon::infoCircle,
                       .text = AppLocalizations::of(parent).text("clientWebLoyaltyProgramInactive"),
                       .signalIcon = true,
                       .margins = {12, 10, 12, 10},
                       .objectName = QStringLiteral("loyaltyBanner")},
                      parent);
    // Renames the inner label so that it can be found apart from the banner, which has its own
    // object name.
    banner->textLabel()->setObjectName(QStringLiteral("loyaltyInactiveText"));
    return banner;
}

// retry must be set, since it is called without a check. The card does not remove itself or show
// progress after a click; replacing it is up to the caller.
QFrame* loyaltyErrorRetryCard(std::function<void()> retry, QWidget* parent) {
    const AppLocalizations l10n = AppLocalizations::of(parent);
    const AppColors& c = colors(parent);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("loyaltyErrorCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s8);
    column->addWidget(loyaltyIconLabel(KitIcon::errorCircle, 28, c.error, card), 0, Qt::AlignHCenter);
    QLabel* text = loyaltyLabel(l10n.text("clientWebLoyaltyLoadError"),
                                textStyles(parent).bodyMedium.withColor(c.textPrimary),
                                QStringLiteral("loyaltyLoadError"), card);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto* button = new QPushButton(l10n.text("clientWebLoyaltyRetry"), card);
    button->setObjectName(QStringLiteral("loyaltyRetry"));
    TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
    // With the card as the context object, the connection and the callback it holds go away when
    // the card is destroyed.
    QObject::connect(button, &QPushButton::clicked, card, [retry = std::move(retry)] { retry(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    return card;
}

// Keeps the ticket's id and the callback, and turns the rest into labels at once, so the ticket
// itself need not outlive the constructor. An empty onTap is allowed and gives a tile that does
// nothing when tapped.
LoyaltyTicketTile::LoyaltyTicketTile(const LoyaltyTicket& ticket, std::function<void()> onTap,
                                     QWidget* parent)
    : QFrame(parent), id_(ticket.id), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("loyaltyTile"));
    setCursor(Qt::PointingHandCursor);
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s12, space::s10, space::s10, space::s10);
    row->setSpacing(space::s10);
    icon_ = loyaltyIconLabel(KitIcon::receipt, 22, c.textSecondary, this);
    row->addWidget(icon_);
    spinner_ = new Spinner(18, 2, this);
    spinner_->setColor(c.primary);
    // The receipt icon and the spinner share the leading place in the row. The spinner is hidden
    // explicitly so that showing the tile does not show it as well; setOpening then swaps the two.
    spinner_->hide();
    row->addWidget(spinner_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    texts->addWidget(loyaltyOneLine(ticket.restoNom, t.bodyLarge.withColor(c.textPrimary).weight(700),
                                    QStringLiteral("loyaltyTicketResto"), this));
    texts->addWidget(loyaltyOneLine(dateLine(ticket, l10n.localeName()),
                                    t.bodySmall.withColor(c.textSecondary),
                                    QStringLiteral("loyaltyTicketDate"), this));
    row->addLayout(texts, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(space::s2);
    right->addWidget(
        loyaltyLabel(l10n.text("clientWebLoyaltyTicketPaid", {formatPriceDoubleToFrench(ticket.montantPaye)}),
                     t.bodyMedium.withColor(c.textPrimary).weight(700), QStringLiteral("loyaltyTicketPaid"),
                     this, false),
        0, Qt::AlignRight);
    // The points are derived from the amount paid, the same figure as on the line above, and are
    // not read from the ticket. The plus sign is added here, outside the translated text.
    right->addWidget(
        loyaltyLabel(
            u'+' + l10n.text("clientWebLoyaltyPointsCount", {loyaltyPointsEarned(ticket.montantPaye)}),
            t.bodySmall.withColor(c.accent).weight(600), QStringLiteral("loyaltyTicketPoints"), this, false),
        0, Qt::AlignRight);
    row->addLayout(right);
    row->addWidget(loyaltyIconLabel(KitIcon::chevronRight, 18, c.textSecondary, this));
}

// A missing date and an invalid one are treated alike, so a bad timestamp never gives an empty
// line. Being static, it can be used without building a tile.
QString LoyaltyTicketTile::dateLine(const LoyaltyTicket& ticket, const QString& localeName) {
    if (!ticket.dateEdition || !ticket.dateEdition->isValid()) {
        return ticket.numeroTicketAddition;
    }
    const QLocale locale(localeName);
    // Converted before the date and time are taken apart, because the day itself can change. For
    // example, 5 March 2024 at 23:30 UTC, seen in Paris in French, becomes "6 mars 2024 00:30".
    const QDateTime local = ticket.dateEdition->toLocalTime();
    return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + u' ' +
           locale.toString(local.time(), QStringLiteral("HH:mm"));
}

// Call with true when the receipt starts to open and with false when it ends, on failure too.
// Disabling the tile stops Qt from delivering mouse events to it, and opening_ is checked on
// release as well.
void LoyaltyTicketTile::setOpening(bool opening) {
    opening_ = opening;
    icon_->setVisible(!opening);
    spinner_->setVisible(opening);
    setEnabled(!opening);
}

// A press with another button is left unaccepted, so Qt offers it to the parent widget.
void LoyaltyTicketTile::mousePressEvent(QMouseEvent* event) {
    // Taken here so that the release comes back to the tile.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void LoyaltyTicketTile::mouseReleaseEvent(QMouseEvent* event) {
    // The tap counts on release and only inside the tile, so a press can be cancelled by dragging
    // off before letting go.
    if (!opening_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
        onTap_();
    }
    // The base handler still runs on this tile after the callback, so onTap_ must not delete the
    // tile directly; deleteLater is fine.
    QFrame::mouseReleaseEvent(event);
}

}  // namespace tavik::client_web
