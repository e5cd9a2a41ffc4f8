/*
 * Builds the tiles, identity texts, badges and error view of the account list, with the style
 * rules they need. `tileRow` prepares a button as a tile and returns its row, to which a caller
 * adds pieces such as `identityBlock`, `captionOver` or `statusBadge`. Most pieces are created
 * without a parent and get one when the caller puts them in a layout. What sits inside a tile lets
 * the mouse through, so that the whole tile reacts as one button.
 */
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/layout_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// The avatar and the badge are matched by object name, the tiles by a property. Placeholders are
// reused: %2, the primary colour, starts the avatar's gradient, draws the hovered tile's border
// and colours the badge's text, so the order of the arguments matters.
QString clientsProListPartsRules(const AppColors& c) {
    return u"#clientProAvatar { border-radius: " TAVIK_SHEET_RADIUS(chip) "; color: %1; font-weight: 700; "
           u"background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); }\n"
           u"QPushButton[clientProTile=\"true\"] { background: %4; border: 1px solid %5; border-radius: " TAVIK_SHEET_RADIUS(control) ";"
           u" text-align: left; }\n"
           u"QPushButton[clientProTile=\"true\"]:hover { border-color: %2; }\n"
           u"#clientProBadge { background: %6; color: %2; border: 1px solid %7; "
           u"border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 2px 10px; font-weight: 600; }\n"_s.arg(
               sheetColor(c.onAvatar), sheetColor(c.primary), sheetColor(c.primaryBright),
               sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.primaryWash),
               sheetColor(c.primaryBorder));
}

QLabel* avatarSquare(const QString& letters, QWidget*) {
    auto* avatar = new QLabel(letters);
    avatar->setObjectName(u"clientProAvatar"_s);
    avatar->setFixedSize(38, 38);
    avatar->setAlignment(Qt::AlignCenter);
    return avatar;
}

// Makes layouts ask the tile for its height at a given width, which a tile needs when its texts
// wrap onto more lines as it gets narrower.
void applyTilePolicy(QWidget* tile) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    tile->setSizePolicy(policy);
}

// Returns the row with the avatar already in it; what the caller adds comes to its right.
QHBoxLayout* tileRow(LayoutButton* tile, const QString& objectName, const QString& letters,
                     std::function<void()> onTap) {
    tile->setObjectName(objectName);
    // Selecting tiles by this property leaves the object name free, so tiles with different names
    // share one rule.
    tile->setProperty("clientProTile", true);
    tile->setCursor(Qt::PointingHandCursor);
    applyTilePolicy(tile);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    row->setSpacing(space::s14);
    QLabel* avatar = avatarSquare(letters, tile);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatar, 0, Qt::AlignTop);
    // The callback is moved into the connection and lives as long as it does. An empty one is
    // accepted: the tap then does nothing.
    QObject::connect(tile, &QPushButton::clicked, tile, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return row;
}

QWidget* identityBlock(const QString& name, const QString& nameObject, const QString& email,
                       const std::optional<QString>& telephone, QWidget* context) {
    const AppColors& c = colors(context);
    const AppTextStyles& t = textStyles(context);
    auto* identity = new QWidget;
    identity->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texts = new QVBoxLayout(identity);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(space::s2);
    auto* title = new ElidedLabel(name, 2);
    title->setObjectName(nameObject);
    title->setTextStyle(t.bodyLarge.weight(700).withColor(c.textPrimary));
    texts->addWidget(title);
    auto* mail = new ElidedLabel(email, 1);
    mail->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    texts->addWidget(mail);
    // A missing number and an empty one end up the same here, so both show the replacement text.
    const QString phone = telephone.value_or(QString());
    auto* phoneLine = new ElidedLabel(phone.isEmpty() ? u"Tel non renseigné"_s : phone, 1);
    phoneLine->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    texts->addWidget(phoneLine);
    return identity;
}

// The labels have no parent until the returned layout is placed in a widget's layout; `context` is
// used only for the theme.
QVBoxLayout* headerTitles(const QString& title, const QString& subtitle, QWidget* context) {
    const AppColors& c = colors(context);
    const AppTextStyles& t = textStyles(context);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* heading = new QLabel(title);
    heading->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(heading);
    titles->addWidget(heading);
    auto* line = new QLabel(subtitle);
    line->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(line);
    titles->addWidget(line);
    return titles;
}

// `value` passes to the returned column and then ignores the mouse, as do its children, so it has
// to be something to look at, not a control.
QWidget* captionOver(const QString& caption, QWidget* value, QWidget* context, Qt::Alignment align) {
    const AppColors& c = colors(context);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s4);
    auto* label = new QLabel(caption);
    label->setWordWrap(true);
    label->setAlignment(align);
    textStyles(context).labelSmall.weight(600).withColor(c.textTertiary).applyTo(label);
    layout->addWidget(label);
    // With an alignment the value keeps its own size and sits at that side, where it would
    // otherwise fill the column's width. The stretch after it takes spare height, keeping caption
    // and value together at the top.
    layout->addWidget(value, 0, align);
    layout->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(label), value}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return column;
}

QWidget* statusBadge(const QString& text, QWidget*) {
    auto* badge = new QLabel(text);
    badge->setObjectName(u"clientProBadge"_s);
    // Keeps the badge at the size of its text, so a wider layout does not stretch the pill.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

// `current` is a reference to the caller's pointer, which therefore follows the swap; it may be
// null the first time. `next` must be a different, non-null widget, since the old one is scheduled
// for deletion.
void swapBodyContent(QVBoxLayout* body, QWidget*& current, QWidget* next) {
    if (current) {
        current->hide();
        // Removing the parent takes the old view out of the layout at once, while `deleteLater`
        // delays its destruction. A swap can start from a signal of a button inside that view,
        // which must outlive its own handler.
        current->setParent(nullptr);
        current->deleteLater();
    }
    current = next;
    body->addWidget(current, 1);
}

QString loadFailureMessage(const std::exception_ptr& error) {
    return failureMessage(error, {.fault = u"Une erreur est survenue."_s});
}

ClientsProErrorView::ClientsProErrorView(const std::exception_ptr& error, std::function<void()> onRetry,
                                         QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s24, space::s16, space::s24);
    column->setSpacing(space::s12);
    // This stretch and the one at the end share the spare height equally, which centres the icon,
    // message and button.
    column->addStretch();
    auto* icon = new QLabel;
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 56, c.error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* message = new QLabel(loadFailureMessage(error));
    message->setObjectName(u"clientsProErrorMessage"_s);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignHCenter);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(message);
    column->addWidget(message);
    auto* retry = new QPushButton(u"Réessayer"_s);
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.onAccent, c.textTertiary));
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    // Called without a check for emptiness, unlike a tile's tap, so `onRetry` must hold a
    // function.
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
}

}  // namespace tavik::clients_pro
