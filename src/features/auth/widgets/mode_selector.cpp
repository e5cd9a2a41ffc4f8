/*
 * Lets the user pick the login mode from two cards in a dialog, and labels the button that shows
 * the current one. A tap, an accepted key or an accessibility action runs the card's callback,
 * which goes through select to the login mode notifier. The cards are not marked by the tap
 * itself: the sheet listens to the notifier and marks them from the published mode, so a change
 * made elsewhere shows as well.
 */
#include "features/auth/widgets/mode_selector.h"

#include "platform/async/launch.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/utils/style_property.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

namespace tavik::auth {

using namespace Qt::StringLiterals;

ModeSelectorButton::ModeSelectorButton(QWidget* parent) : KitButton(QString(), parent) {
    setObjectName(u"modeSelectorButton"_s);
    // A quiet segment of the card's header.
    TavikButtonStyles::segment(this).applyTo(this, ButtonKind::outlined);
    setLayoutDirection(Qt::RightToLeft);  // the arrow after the text
    const AppColors& c = colors(this);
    setIcon(kitIconPixmap(KitIcon::chevronDown, 16, c.textSecondary));
    setIconSize({16, 16});
    setMode(LoginMode::personal);
}

// Changes the label only; the notifier is neither read nor written here, so the owner has to pass
// each new mode in.
void ModeSelectorButton::setMode(LoginMode mode) {
    setFullText(u"Mode : "_s + (mode == LoginMode::shared ? u"Partagée"_s : u"Personnel"_s));
}

ModeCard::ModeCard(const QString& title, const QString& description, KitIcon icon,
                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), icon_(icon), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    row->setSpacing(space::s14);
    iconBox_ = new QLabel(this);
    iconBox_->setObjectName(u"modeCardIcon"_s);
    iconBox_->setFixedSize(40, 40);
    iconBox_->setAlignment(Qt::AlignCenter);
    row->addWidget(iconBox_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::lineGap);
    auto* titleLabel = new QLabel(title, this);
    textStyles(this).titleSmall.weight(700).applyTo(titleLabel);
    auto* descriptionLabel = new QLabel(description, this);
    descriptionLabel->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(descriptionLabel);
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    row->addLayout(texts, 1);
    check_ = new QLabel(this);
    check_->setObjectName(u"modeCardCheck"_s);
    check_->setPixmap(kitIconPixmap(KitIcon::checkCircle, 22, colors(this).accent));
    row->addWidget(check_, 0, Qt::AlignVCenter);
    // One button named by its title, which says whether it is the mode in use.
    setAccessibleName(title);
    setAccessibleDescription(description);
    // The callback may be empty, so this path tests it before calling, as the mouse and key
    // handlers do.
    makeAccessibleChoice(this, [this] {
        if (onTap_) {
            onTap_();
        }
    });
    setAccessibleTextsInName(this);
    // Comes last because setSelected uses iconBox_ and check_, which must exist by then; it also
    // hides the check at the start.
    setSelected(false);
}

// Brings the accessible state, check, icon colour and box style in line with the flag. It does not
// call onTap_, so the sheet can call it from its listener without starting another selection.
void ModeCard::setSelected(bool selected) {
    selected_ = selected;
    setAccessibleChosen(this, selected);
    check_->setVisible(selected);
    const AppColors& c = colors(this);
    iconBox_->setPixmap(kitIconPixmap(icon_, 22, selected ? c.accent : c.textSecondary));
    iconBox_->setProperty("selected", selected);
    // Qt does not re-evaluate style sheet selectors when a dynamic property changes, so the box
    // needs restyling to pick up the sheet's selected="true" rule.
    restyle(iconBox_);
}

void ModeCard::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing after dragging off the card cancels the choice.
    if (rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

void ModeCard::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Space || event->key() == Qt::Key_Enter) &&
        onTap_) {
        onTap_();
        return;
    }
    // Other keys go to the base class, which ignores them so that they can travel on to the
    // parent, Escape for instance.
    QWidget::keyPressEvent(event);
}

void ModeCard::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void ModeCard::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void ModeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const qreal width = selected_ ? 2.0 : 1.0;
    // A pen is centred on its path, so the box shrinks by half the pen width to keep the border
    // inside the widget: 1 pixel a side when selected, 0.5 otherwise.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.setPen(QPen(selected_ ? c.accent : c.border, width));
    // Selection wins over hover: a selected card keeps its tint under the pointer.
    p.setBrush(selected_ ? c.primaryWash : (hovered_ ? c.surfaceMuted : c.surfaceRaised));
    drawRounded(p, box, radius::tile);
}

ModeSelectorSheet::ModeSelectorSheet(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"modeSelectorSheet"_s);
    setMaximumWidth(500);
    setMinimumWidth(320);
    // A plain QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    setStyleSheet(
        u"#modeSelectorSheet { background: %1; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        u"QLabel#modeCardIcon { background: %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
        u"QLabel#modeCardIcon[selected=\"true\"] { background: %3; }"_s.arg(
            sheetColor(c.surface), sheetColor(c.surfaceMuted), sheetColor(c.accentSoft)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
    auto* title = new QLabel(u"Choisir le mode"_s, this);
    textStyles(this).titleLarge.weight(800).applyTo(title);
    column->addWidget(title);
    column->addSpacing(space::s4);
    personal_ = new ModeCard(
        u"Personnel"_s, u"Connexion avec votre email et mot de passe."_s, KitIcon::person,
        [this] { select(LoginMode::personal); }, this);
    personal_->setObjectName(u"modeCardPersonal"_s);
    shared_ = new ModeCard(
        u"Partagée"_s, u"Terminal partagé : code + secret pour authentifier l'appareil."_s, KitIcon::tablet,
        [this] { select(LoginMode::shared); }, this);
    shared_->setObjectName(u"modeCardShared"_s);
    column->addWidget(personal_);
    column->addWidget(shared_);
    // Registered after both cards exist, because FireImmediately runs the callback at once to mark
    // the current mode. Each call sets both cards, so the old choice is cleared together with
    // marking the new one.
    scope_.listen(
        loginModeNotifierProvider, this,
        [this](LoginMode mode) {
            personal_->setSelected(mode == LoginMode::personal);
            shared_->setSelected(mode == LoginMode::shared);
        },
        FireImmediately);
}

void ModeSelectorSheet::select(LoginMode mode) {
    launch(this, [this, mode]() -> QCoro::Task<> {
        QPointer<ModeSelectorSheet> guard(this);
        auto store = scope_.notifier(loginModeNotifierProvider).setMode(mode);
        co_await store;
        // The sheet may have been destroyed during the wait; the QPointer is then null and nothing
        // is closed. A failed write still closes the dialog, since setMode logs std::exception
        // instead of passing it on.
        if (guard) {
            closeTavikModal(guard);
        }
    });
}

}  // namespace tavik::auth
