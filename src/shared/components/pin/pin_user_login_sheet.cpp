/*
 * Builds the PIN sheet and keeps it in step with three providers: the PIN form, the authentication
 * state and the offline status. Pad presses and typed keys both go to the form notifier and come
 * back through onFormChanged, which redraws, reports refusals and closes the sheet once its own
 * login succeeds. onAuthChanged redraws the header and closes the sheet when the terminal is
 * signed out or changes hands. openPinUserLoginSheet shows it all as a modal and yields true when
 * a PIN was accepted or the operator changed.
 */
#include "shared/components/pin/pin_user_login_sheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/auth/auth_providers.h"
#include "core/offline/offline_providers.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "shared/components/button_height.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/pin/numeric_keypad.h"
#include "shared/components/pin/offline_lock_refusal.h"
#include "shared/components/pin/pin_dots_display.h"
#include "shared/components/pin/pin_form_notifier.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr int kPinSheetMaxWidth = 590;
// Clear space round the card for its shadow. The outer layout and paintEvent both inset by it, so
// the content and the painted card stay aligned.
constexpr int kCardMargin = 24;
// Shared by the card and the top of the header; with two different values the header's corners
// would no longer follow the card's.
constexpr int kPinSheetRadius = 18;

// The pointer leads into the state passed in, so it is good only as long as that state lives. Null
// when no operator is active.
const UserModel* operatorOf(const AuthState& state) {
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return &op->user;
    }
    return nullptr;
}

// The header drawn on the theme's header gradient, its top corners rounded with the card's.
class PinHeader : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r = rect();
        // The shape is made 18 taller than the header and clipped back to it, so the lower curves
        // fall outside and the bottom edge meets the body square.
        path.addRoundedRect(r.adjusted(0, 0, 0, kPinSheetRadius), kPinSheetRadius, kPinSheetRadius);
        painter.setClipRect(r);
        painter.fillPath(path, gradients(this).userHeader.brush());
    }
};

// The disabled colour is the same whatever the normal one, so the white, grey and red buttons fade
// alike.
QPushButton* textButton(const QString& text, const QColor& color, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 6px 12px; "
                       "font-weight: 600; } QPushButton:disabled { color: %2; }")
            .arg(sheetColor(color), sheetColor(colors(parent).textTertiary)));
    return button;
}

}  // namespace

// Reduces the authentication state to what the sheet shows: an active operator, a locked terminal
// with its previous operator if there is one, or a default selection for the other states. The
// values are given by position, so their order must follow the struct's fields.
PinSheetAuthSelection selectPinSheetAuth(const AuthState& state) {
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return {op->user, true};
    }
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state)) {
        return {pending->previousOperator, false, true,
                pending->previousOperatorLeaving == OperatorLeaving::signedOut};
    }
    return {};
}

// True only when one operator replaces another: A to B counts, A to A and locked to A do not.
// Those two are closed by onFormChanged, when the PIN was sent from the sheet itself.
bool doitFermerApresNouveauCodePin(const AuthState& previous, const AuthState& next) {
    const UserModel* before = operatorOf(previous);
    const UserModel* after = operatorOf(next);
    return before && after && before->id != after->id;
}

// Takes one letter from each name that is filled in: "ana" with no last name gives "A", and no
// name at all gives "?", so the avatar is never blank.
QString pinOperatorInitials(const UserModel& user) {
    QString initials;
    if (!user.firstName.isEmpty()) {
        initials += user.firstName.left(1).toUpper();
    }
    if (!user.lastName.isEmpty()) {
        initials += user.lastName.left(1).toUpper();
    }
    return initials.isEmpty() ? QStringLiteral("?") : initials;
}

// The trim removes the space left over when one of the two names is missing. The email and then a
// general word stand in for a blank name, so callers can put the result straight into a sentence.
QString pinOperatorName(const UserModel& user) {
    const QString name = QString(user.firstName + u' ' + user.lastName).trimmed();
    if (!name.isEmpty()) {
        return name;
    }
    if (user.email && !user.email->isEmpty()) {
        return *user.email;
    }
    return QStringLiteral("Opérateur");
}

// Builds the widgets from top to bottom, then connects the buttons, then listens to the providers.
// The first showHeader and showForm come last because they write to widgets from all parts of the
// sheet.
PinUserLoginSheet::PinUserLoginSheet(Scope scope, bool isDismissible, QWidget* parent)
    : QWidget(parent), scope_(scope), isDismissible_(isDismissible) {
    setObjectName(QStringLiteral("pinUserLoginSheet"));
    // The keyboard rests on the row of dots (named by what was typed); the digits it is given
    // come up here.
    setFocusPolicy(Qt::NoFocus);
    // The card is painted inset from the widget's edges, and the strip around it has to let what
    // lies behind show through.
    setAttribute(Qt::WA_TranslucentBackground);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kCardMargin, kCardMargin, kCardMargin, kCardMargin);
    outer->setSpacing(0);

    // 1. The operator header.
    header_ = new PinHeader(this);
    header_->setObjectName(QStringLiteral("pinOperatorHeader"));
    auto* headerColumn = new QVBoxLayout(header_);
    headerColumn->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    headerColumn->setSpacing(space::s12);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(space::s12);
    avatar_ = new QLabel(header_);
    avatar_->setObjectName(QStringLiteral("pinOperatorAvatar"));
    avatar_->setFixedSize(40, 40);
    avatar_->setAlignment(Qt::AlignCenter);
    avatar_->setStyleSheet(
        QStringLiteral("background: rgba(255,255,255,0.22); color: white; border-radius: " TAVIK_SHEET_RADIUS(
            block) "; "
                   "font-weight: 600;"));
    headerRow->addWidget(avatar_);
    auto* who = new QVBoxLayout;
    who->setSpacing(space::s2);
    // One line, cut with "…": on a phone a long name leaves "Se déconnecter" its whole width.
    auto* name = new ElidedLabel(QString(), 1, header_);
    name->setTextStyle(t.titleMedium.withColor(c.white));
    name_ = name;
    name_->setObjectName(QStringLiteral("pinOperatorName"));
    t.titleMedium.withColor(c.white).applyTo(name_);
    role_ = new QLabel(header_);
    role_->setObjectName(QStringLiteral("pinOperatorRole"));
    t.bodySmall.withColor(withOpacity(c.white, 0.85)).applyTo(role_);
    who->addWidget(name_);
    who->addWidget(role_);
    // The stretch gives the names all the width that the avatar and the buttons leave, which is
    // also the width the name is cut to.
    headerRow->addLayout(who, 1);
    logout_ = textButton(QStringLiteral("Se déconnecter"), c.white, header_);
    logout_->setObjectName(QStringLiteral("pinLogoutOperator"));
    logout_->setSizePolicy(QSizePolicy::Fixed, logout_->sizePolicy().verticalPolicy());
    headerRow->addWidget(logout_, 0, Qt::AlignTop);
    hideBanner_ = new QPushButton(header_);
    hideBanner_->setObjectName(QStringLiteral("pinHidePrevious"));
    hideBanner_->setToolTip(QStringLiteral("Masquer ce bandeau"));
    // The button shows an icon and no text, so a screen reader needs this name to have something
    // to say.
    hideBanner_->setAccessibleName(QStringLiteral("Masquer ce bandeau"));
    hideBanner_->setFlat(true);
    hideBanner_->setFixedWidth(28);
    keepButtonHeight(hideBanner_, 28);
    hideBanner_->setIcon(kitIconForButton(KitIcon::close, 16, c.white, c.white));
    hideBanner_->setCursor(Qt::PointingHandCursor);
    hideBanner_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    headerRow->addWidget(hideBanner_, 0, Qt::AlignTop);
    headerColumn->addLayout(headerRow);
    auto* divider = new QFrame(header_);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.3);"));
    headerColumn->addWidget(divider);
    headerMessage_ = new QLabel(header_);
    headerMessage_->setWordWrap(true);
    t.bodySmall.withColor(c.white).applyTo(headerMessage_);
    headerColumn->addWidget(headerMessage_);
    outer->addWidget(header_);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);

    // 2. The title, with a spinner while a login runs.
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(space::s8);
    titleRow->addStretch();
    auto* title = new QLabel(QStringLiteral("Entrez votre code PIN"), body);
    t.titleLarge.applyTo(title);
    titleRow->addWidget(title);
    spinner_ = new Spinner(16, 2.0, body);
    spinner_->setColor(c.primary);
    spinner_->setObjectName(QStringLiteral("pinSpinner"));
    spinner_->hide();
    titleRow->addWidget(spinner_);
    titleRow->addStretch();
    column->addLayout(titleRow);
    // Without network nobody can unlock the terminal; said before a PIN is typed in vain.
    offlineNotice_ = new QLabel(
        QStringLiteral("Sans réseau, aucun code PIN ne peut être vérifié : réessayez au retour de la "
                       "connexion."),
        body);
    offlineNotice_->setObjectName(QStringLiteral("pinOfflineNotice"));
    offlineNotice_->setWordWrap(true);
    offlineNotice_->setAlignment(Qt::AlignHCenter);
    t.bodySmall.withColor(c.warning).applyTo(offlineNotice_);
    column->addSpacing(space::s8);
    column->addWidget(offlineNotice_);
    column->addSpacing(space::s16);

    // 3. The dots; 4. the keypad.
    dots_ = new PinDotsDisplay(body, PinFormState::kPinLength, 14, 18);
    column->addWidget(dots_, 0, Qt::AlignHCenter);
    column->addSpacing(space::s32);
    // The pad only reports presses. Each callback looks the notifier up when it runs, and the dots
    // change later, when the new state comes back through onFormChanged. Capturing this is fine
    // because the pad is a descendant of the sheet.
    keypad_ = new NumericKeypad(
        {.onDigit = [this](int d) { scope_.notifier(pinFormNotifierProvider).appendDigit(d); },
         .onBackspace = [this] { scope_.notifier(pinFormNotifierProvider).removeDigit(); },
         .onClear = [this] { scope_.notifier(pinFormNotifierProvider).clearAll(); }},
        body, 72, 22);
    column->addWidget(keypad_, 0, Qt::AlignHCenter);
    column->addSpacing(space::s24);

    // 5. The footer.
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    cancel_ = textButton(QStringLiteral("Annuler"), c.textSecondary, body);
    cancel_->setObjectName(QStringLiteral("pinCancel"));
    footer->addWidget(cancel_);
    quit_ = textButton(QStringLiteral("Quitter ce terminal"), c.danger, body);
    quit_->setObjectName(QStringLiteral("pinQuitDevice"));
    footer->addWidget(quit_);
    footer->addStretch();
    column->addLayout(footer);
    column->addSpacing(space::s16);

    // 6. The warning banner.
    auto* banner = new QFrame(body);
    banner->setObjectName(QStringLiteral("pinWarningBanner"));
    // The selector limits the rule to the frame itself; a bare rule would also give the icon and
    // the label inside it a background.
    banner->setStyleSheet(
        QStringLiteral("#pinWarningBanner { background: %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }")
            .arg(sheetColor(c.surfaceMuted)));
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    bannerRow->setSpacing(space::s8);
    auto* icon = new QLabel(banner);
    icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 18, c.textSecondary));
    bannerRow->addWidget(icon, 0, Qt::AlignTop);
    auto* warning = new QLabel(
        QStringLiteral(
            "Vous allez prendre la main sur ce terminal, les futures actions seront enregistrées à "
            "votre nom."),
        banner);
    warning->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(warning);
    bannerRow->addWidget(warning, 1);
    column->addWidget(banner);
    // On a window too short for the keypad and the footer, the body scrolls under the header
    // instead of the layout squeezing the keys over the buttons.
    auto* scroll = new FittingScrollArea(this);
    scroll->setObjectName(QStringLiteral("pinSheetBody"));
    // Makes the body follow the width of the scroll area so that its wrapped texts reflow; the
    // horizontal bar is off, so anything wider would be cut.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);  // the typed digits go to the sheet
    scroll->setWidget(body);
    // The card is drawn by the sheet: the scrolling parts paint nothing over its rounded corners.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    // The scroll area would take the body's height at its narrowest (the warning wrapped on many
    // lines) as a floor and show a scroll bar on a window tall enough; its height for the width
    // it has is floor enough.
    body->setMinimumHeight(1);
    outer->addWidget(scroll, 1);
    // The limit covers the widget with its margins: 590 + 2 * 24 = 638, which leaves the card
    // itself at most 590 wide.
    setMaximumWidth(kPinSheetMaxWidth + 2 * kCardMargin);

    connect(cancel_, &QPushButton::clicked, this, [this] { close(false); });
    connect(quit_, &QPushButton::clicked, this, [this] { askQuitDevice(); });
    connect(logout_, &QPushButton::clicked, this, [this] {
        // Offline the helper has already raised its toast, so the click ends here and the operator
        // keeps the session.
        if (selection_.user && refuseOperatorLockWhileOffline(scope_, *selection_.user)) {
            return;
        }
        auto auth = scope_.read(pinSheetAuthProvider);
        // The closure takes the auth object and not the sheet, so its body never touches a widget.
        // A failure is only logged, and the header keeps showing the operator until the
        // authentication state changes.
        launch(this, [auth]() -> QCoro::Task<> {
            try {
                auto logout = auth->logoutOperator();
                co_await logout;
            } catch (const AppException& e) {
                qCWarning(lcTavik).noquote() << "PinUserLoginSheet: logoutOperator failed:" << e.toString();
            }
        });
    });
    // Nothing is hidden here: the header goes away through onAuthChanged, once the state no longer
    // carries a previous operator.
    connect(hideBanner_, &QPushButton::clicked, this,
            [this] { scope_.read(pinSheetAuthProvider)->dismissPreviousOperator(); });

    // This listener also keeps the form alive, since its provider drops the form when nobody
    // listens any more.
    scope_.listen(pinFormNotifierProvider, this,
                  [this](const std::optional<PinFormState>& previous, const PinFormState& next) {
                      onFormChanged(previous, next);
                  });
    scope_.listen(authNotifierProvider, this,
                  [this](const std::optional<AuthState>& previous, const AuthState& next) {
                      onAuthChanged(previous, next);
                  });
    // The network changes only the texts and the notice, so the rest of the header is left as it
    // is.
    scope_.listen(offlineStatusProvider, this, [this](bool) { showHeaderMessage(); });
    // Drawn once from the current values, so the sheet is complete before any provider reports a
    // change.
    showHeader(selectPinSheetAuth(scope_.read(authNotifierProvider)));
    showForm(scope_.read(pinFormNotifierProvider));
}

// Stores the selection before anything else, because showHeaderMessage reads it from the field, as
// do the logout click and the refusal toast later on.
void PinUserLoginSheet::showHeader(const PinSheetAuthSelection& selection) {
    selection_ = selection;
    header_->setVisible(selection.user.has_value());
    if (selection.user) {
        avatar_->setText(pinOperatorInitials(*selection.user));
        name_->setText(pinOperatorName(*selection.user));
        role_->setText(label(selection.user->role));
    }
    showHeaderMessage();
    // These two buttons exclude each other: an active operator can log out, while the banner of a
    // previous one can only be hidden. With no user both are hidden along with the header.
    logout_->setVisible(selection.user && selection.isActiveOperator);
    hideBanner_->setVisible(selection.user && !selection.isActiveOperator);
    // A locked terminal is left only by a PIN: "Annuler" there would read as a way round it, also
    // on a sheet that could be left when it opened over an operator's session.
    cancel_->setVisible(selection.isActiveOperator || (isDismissible_ && !selection.isLocked));
}

void PinUserLoginSheet::showHeaderMessage() {
    const bool offline = scope_.read(offlineStatusProvider);
    // Set before the early return, because a locked terminal without a previous operator has no
    // header but still needs the notice. Over an active session the header message speaks of the
    // network instead.
    offlineNotice_->setVisible(offline && !selection_.isActiveOperator);
    if (!selection_.user) {
        return;
    }
    // Over an operator's session nothing is locked: the sheet lets another employee take over,
    // and says that the session stays the operator's until one does.
    const QString holder = pinOperatorName(*selection_.user);
    if (selection_.isActiveOperator) {
        headerMessage_->setText(
            offline ? QStringLiteral("Sans réseau, la caisse reste ouverte au nom de %1.").arg(holder)
                    : QStringLiteral("Session de %1 en cours : un autre employé peut prendre la main.")
                          .arg(holder));
    } else {
        headerMessage_->setText(selection_.previousSignedOut ? QStringLiteral("Précédente session fermée")
                                                             : QStringLiteral("Précédente session expirée"));
    }
}

// Mirrors the form onto the widgets and keeps nothing itself. Disabling the pad does not stop the
// keyboard: typed digits and erasures still reach the form, whose own steps ignore them while a
// login runs.
void PinUserLoginSheet::showForm(const PinFormState& state) {
    dots_->setFilledCount(int(state.pinCode.size()));
    keypad_->setKeypadEnabled(!state.isSubmitting);
    spinner_->setVisible(state.isSubmitting);
    cancel_->setEnabled(!state.isSubmitting);
    quit_->setEnabled(!state.isSubmitting);
}

// Works in a fixed order: redraw, note a login that starts, close on success, then report a new
// error. The flag sentHere_ is set on the step from idle to busy, so a sheet opened in the middle
// of a login sees only the step back to idle and stays open.
void PinUserLoginSheet::onFormChanged(const std::optional<PinFormState>& previous, const PinFormState& next) {
    showForm(next);
    // The form is shared by every PIN sheet: a login sent before this sheet opened (the unlock
    // sheet's, still ending when the operator taps "switch user") is not this sheet's to close on.
    if (next.isSubmitting && !(previous && previous->isSubmitting)) {
        sentHere_ = true;
    }
    // This sheet's own PIN was accepted: its job is done, even when the operator who typed it
    // already held the terminal (resuming their session, or a PIN asked again by a page), where the
    // terminal does not change hands and nothing else would close it.
    if (sentHere_ && previous && previous->isSubmitting && !next.isSubmitting && !next.globalError &&
        operatorOf(scope_.read(authNotifierProvider))) {
        close(true);
        return;
    }
    // An error that was already there is not reported twice when something else in the form
    // changes. A second wrong PIN still counts as new, because typing its first digit cleared the
    // earlier error.
    if (!next.globalError || (previous && previous->globalError == next.globalError)) {
        return;
    }
    dots_->shake();
    if (next.deviceTokenDead) {
        Toast::error(this, QStringLiteral("Session appareil expirée"), *next.globalError);
    } else if (next.networkDown) {
        // Not a wrong PIN: nobody could judge it. Whoever holds the terminal keeps it.
        Toast::error(this, QStringLiteral("Réseau indisponible"),
                     pinUncheckedOfflineText(selection_.isActiveOperator ? selection_.user : std::nullopt));
    } else {
        Toast::error(this, QStringLiteral("PIN incorrect"), *next.globalError);
    }
    // The pad keeps the keyboard after a refusal, wherever the refusal's message took it.
    if (QWidget* focus = QApplication::focusWidget(); focus == nullptr || !isAncestorOf(focus)) {
        dots_->setFocus(Qt::OtherFocusReason);
    }
    // The terminal's own sign-in is over, so no PIN can succeed here: the terminal is signed out
    // and the sheet closed. The closure holds the auth object rather than the sheet, which is
    // closed while the request is still under way.
    if (next.deviceTokenDead) {
        auto auth = scope_.read(pinSheetAuthProvider);
        launch(nullptr, [auth]() -> QCoro::Task<> {
            try {
                auto quitting = auth->quitDevice();
                co_await quitting;
            } catch (const AppException& e) {
                qCWarning(lcTavik).noquote() << "PinUserLoginSheet: quitDevice failed:" << e.toString();
            }
        });
        close(false);
    }
}

// Follows the terminal wherever the change came from. Without a terminal sign-in there is nothing
// left to unlock, so the sheet closes with false; a new operator closes it with true. With no
// previous state there is nothing to compare, and the sheet stays.
void PinUserLoginSheet::onAuthChanged(const std::optional<AuthState>& previous, const AuthState& next) {
    showHeader(selectPinSheetAuth(next));
    if (std::holds_alternative<AuthStateUnauthenticated>(next)) {
        close(false);
    } else if (previous && doitFermerApresNouveauCodePin(*previous, next)) {
        close(true);
    }
}

// One takeover can arrive here twice, from onAuthChanged and from onFormChanged. The flag lets the
// first result stand and makes the second call do nothing.
void PinUserLoginSheet::close(bool result) {
    if (closing_) {
        return;
    }
    closing_ = true;
    closeTavikModal(this, result);
}

void PinUserLoginSheet::askQuitDevice() {
    // The sheet can be closed while the dialog or the request is pending, so the coroutine holds a
    // QPointer and tests it after a wait before using the sheet again.
    QPointer<PinUserLoginSheet> self(this);
    launch(this, [self]() -> QCoro::Task<> {
        ConfirmQuestion question;
        question.title = QStringLiteral("Quitter ce terminal ?");
        question.message = QStringLiteral(
            "Cela déconnectera ce terminal. Vous devrez vous reconnecter avec les identifiants device pour "
            "le "
            "réutiliser.");
        question.confirmLabel = QStringLiteral("Quitter");
        question.isDestructive = true;
        auto asking = showConfirmDialog(self, question, false);
        const bool confirmed = co_await asking;
        if (!confirmed || !self) {
            co_return;
        }
        // The shared pointer lives in the coroutine and lasts until the sign-out ends, even if the
        // sheet goes first. Success needs no step here, since onAuthChanged closes the sheet when
        // the state becomes unauthenticated.
        auto auth = self->scope_.read(pinSheetAuthProvider);
        try {
            auto quitting = auth->quitDevice();
            co_await quitting;
        } catch (const AppException& e) {
            if (self) {
                Toast::error(self, QStringLiteral("Erreur"), e.message());
            }
        }
    });
}

void PinUserLoginSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QPointer<PinUserLoginSheet> self(this);
    // Waits for the next turn of the event loop, so the dots take the focus after the showing is
    // done and not in the middle of it.
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->dots_->setFocus(Qt::OtherFocusReason);
        }
    });
}

// Gets the keys that the focused child leaves unhandled, which Qt passes up to its parents. The
// dots have no key handler of their own, so what is typed there arrives here. Other keys go to the
// base class, which leaves them to the widgets above.
void PinUserLoginSheet::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    const bool erase = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (!digit && !erase) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted before the repeat test, so the repeats of a held key stop here instead of
    // travelling on to a parent. Holding 5 types one digit, and holding Backspace erases one.
    event->accept();
    if (event->isAutoRepeat()) {
        return;
    }
    PinFormNotifier& form = scope_.notifier(pinFormNotifierProvider);
    if (digit) {
        // The key codes of the ten digits follow one another, so Key_7 - Key_0 is 7.
        form.appendDigit(key - Qt::Key_0);
    } else {
        form.removeDigit();
    }
}

void PinUserLoginSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
    const AppShadow& shadow = shadows(this).small;
    // The shadow is three stacked shapes, the widest first, so it grows denser towards the card.
    // Layer 3 is 3 larger on every side and 4.5 lower, reaching 7.5 below the card, well within
    // the margin of 24.
    for (int i = 3; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(shadow.color, 0.25));
        painter.drawRoundedRect(card.translated(0, i * 1.5).adjusted(-i, -i, i, i), kPinSheetRadius + i,
                                kPinSheetRadius + i);
    }
    // Drawn last, over the middle of the shadow. The pen is still off from the loop, so the card
    // gets no outline.
    painter.setBrush(colors(this).background);
    painter.drawRoundedRect(card, kPinSheetRadius, kPinSheetRadius);
}

QCoro::Task<bool> openPinUserLoginSheet(QWidget* context, bool isDismissible, QPointer<QWidget>* opened) {
    const std::optional<Scope> scope = scopeOf(context);
    // The sheet cannot work without providers, so nothing is shown. The caller gets the same false
    // as for a cancelled sheet, and the log line tells the two apart.
    if (!scope) {
        qCWarning(lcTavik) << "openPinUserLoginSheet: no provider scope above the context";
        co_return false;
    }
    TavikModalOptions options;
    // The same flag goes to the sheet, which weighs it with the lock when it decides whether to
    // show "Annuler".
    options.barrierDismissible = isDismissible;
    options.enableDrag = false;
    options.isScrollControlled = true;
    options.bottomSheetAtEveryWidth = true;
    // The sheet draws its own card, with its margin and shadow: no sheet surface behind it.
    options.transparentSheet = true;
    auto sheet = std::make_unique<PinUserLoginSheet>(*scope, isDismissible);
    // Filled in before the move below, which leaves the unique_ptr empty. A caller can then reach
    // the sheet while it is up, and its QPointer turns null by itself when the sheet is destroyed.
    if (opened) {
        *opened = sheet.get();
    }
    auto showing = showTavikModal<bool>(context, std::move(sheet), options);
    const std::optional<bool> result = co_await showing;
    // A modal that ends without a result counts as false.
    co_return result.value_or(false);
}

}  // namespace tavik
