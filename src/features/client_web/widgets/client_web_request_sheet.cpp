/*
 * Builds a sheet with two stacked views, a form that subclasses fill and a confirmation, plus a
 * button row set as the scaffold's footer. The confirm button calls the subclass's onConfirm(),
 * which is expected to bracket its work with setSending() and to finish with showSent(). The
 * sending flag drives the buttons and also blocks a repeated confirm.
 */
#include "features/client_web/widgets/client_web_request_sheet.h"

#include "features/client_web/widgets/client_web_animations.h"
#include "features/client_web/widgets/client_web_choice_tile.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_button.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// The form's padding but at its foot, where the pinned buttons stand, as far below the form as
// they stood within it.
constexpr QMargins kRequestBodyPadding{ClientWebGlassSheetScaffold::kFormBodyPadding.left(),
                                       ClientWebGlassSheetScaffold::kFormBodyPadding.top(),
                                       ClientWebGlassSheetScaffold::kFormBodyPadding.right(), 0};
// The sides come from the form's padding so the buttons line up with the fields, and the bottom
// restores the foot that the body padding leaves out.
constexpr QMargins kRequestActionsPadding{ClientWebGlassSheetScaffold::kFormBodyPadding.left(), space::s16,
                                          ClientWebGlassSheetScaffold::kFormBodyPadding.right(),
                                          ClientWebGlassSheetScaffold::kFormBodyPadding.bottom()};

}  // namespace

ClientWebRequestSheet::ClientWebRequestSheet(const QString& name, const char* cancelKey,
                                             const char* confirmKey, const char* closeKey,
                                             const char* sentKey, QWidget* parent)
    : ClientWebGlassSheetScaffold(new QWidget, std::nullopt, kMaxWidth, 0.82, kRequestBodyPadding, parent) {
    setObjectName(name);
    const AppLocalizations l10n = AppLocalizations::of(this);
    auto* outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    views_ = new QStackedWidget(body());
    outer->addWidget(views_);

    // Added first, so the form is page 0 and shown at the start; showSent() relies on the sent
    // view being page 1.
    auto* formView = new QWidget(views_);
    formColumn_ = new QVBoxLayout(formView);
    formColumn_->setContentsMargins(0, 0, 0, 0);
    formColumn_->setSpacing(space::s12);
    // The buttons stay under the form whatever its height: pinned under the scrolling body, above
    // the on-screen keyboard while the guest types a reason.
    actions_ = new QWidget;
    actions_->setObjectName(QStringLiteral("requestActions"));
    auto* buttons = new QHBoxLayout(actions_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(space::s12);
    buttons->addStretch(1);
    cancel_ = messagePillButton(l10n.text(cancelKey), ButtonKind::outlined, QStringLiteral("requestCancel"),
                                actions_);
    // A KitButton, since setSending() needs its busy state. A radius of 22 is half the minimum
    // height of 44, which rounds the ends fully.
    confirm_ = new KitButton(l10n.text(confirmKey), actions_);
    confirm_->setObjectName(QStringLiteral("requestConfirm"));
    TavikButtonStyle pill = TavikButtonStyles::standard();
    pill.minimumHeight = 44;
    pill.radius = 22;
    pill.padding = {28, 0, 28, 0};
    pill.applyTo(confirm_, ButtonKind::filled);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    views_->addWidget(formView);
    setFooter(actions_, kRequestActionsPadding);

    auto* sentView = new QWidget(views_);
    auto* sentLayout = new QVBoxLayout(sentView);
    // The body has no bottom padding and the button row is hidden in this view, so the layout adds
    // the foot itself.
    sentLayout->setContentsMargins(0, space::s8, 0, space::s8 + kFormBodyPadding.bottom());
    sentLayout->setSpacing(space::s16);
    auto* plane = new LottieView(QString::fromLatin1(animations::kMessageSent), QSize(140, 140), sentView);
    plane->setObjectName(QStringLiteral("requestSentAnimation"));
    plane->setPlaysOnce(true);
    sentLayout->addWidget(plane, 0, Qt::AlignHCenter);
    sentLayout->addWidget(messageText(l10n.text(sentKey),
                                      textStyles(this).bodyLarge.withColor(colors(this).textPrimary),
                                      Qt::AlignHCenter, QStringLiteral("requestSentMessage"), sentView));
    QPushButton* close = messagePillButton(l10n.text(closeKey), ButtonKind::outlined,
                                           QStringLiteral("requestClose"), sentView);
    sentLayout->addWidget(close, 0, Qt::AlignHCenter);
    views_->addWidget(sentView);

    connect(cancel_, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    // The flag is raised by setSending() and not here: a subclass that starts its request without
    // calling it can be confirmed again.
    connect(confirm_, &QPushButton::clicked, this, [this] {
        if (!sending_) {
            onConfirm();
        }
    });
}

// Pass false after a failed request too, so that the guest can try again or cancel.
void ClientWebRequestSheet::setSending(bool sending) {
    sending_ = sending;
    confirm_->setBusy(sending);
    confirm_->setEnabled(!sending);
    cancel_->setEnabled(!sending);
}

// Clears the sending state before hiding the buttons, so isSending() is false once isSent() is
// true. Nothing in this class leads back to the form.
void ClientWebRequestSheet::showSent() {
    sent_ = true;
    setSending(false);
    views_->setCurrentIndex(1);
    actions_->hide();
    updateGeometry();
}

// A press that reaches the sheet itself, outside a field that takes it, drops the keyboard focus;
// the base class still gets the event.
void ClientWebRequestSheet::mousePressEvent(QMouseEvent* event) {
    releaseKeyboardFocus(this);
    ClientWebGlassSheetScaffold::mousePressEvent(event);
}

}  // namespace tavik::client_web
