/*
 * Builds the sheet where a guest picks a tip and pays, and the small sheet that asks for a free
 * amount. The state is one `TipChoice`: a tapped tile replaces it, then `refresh()` redraws the
 * tiles, the recap and the pay label from it. `pay()` copies what the payment needs, closes the
 * sheet and goes on from the window, so the flow does not depend on the sheet still existing. From
 * there `startPourboirePayment` shows the progress sheet, installs the handler for the browser's
 * return, then asks for the hosted payment. The two `show...` functions at the end wrap the sheets
 * as awaitable modals, whose result is the value given to `closeTavikModal`.
 */
#include "features/client_web/widgets/pourboires_sheet.h"

#include "core/conditions/conditions_api.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "features/client_web/conditions/widgets/conditions_accept_notice.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "features/client_web/state/online_payment_start.h"
#include "features/client_web/widgets/client_web_choice_tile.h"
#include "features/client_web/widgets/payment_result_sheets.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavik::client_web {

namespace {

// `label` has no percent sign because it serves three uses: the tile's text once "%" is added, the
// end of its object name, and the value compared with `selectedPercent` to highlight the tile.
// `rate` is the same percentage as a fraction, so "15" goes with 0.15.
struct PourboireRate {
    const char* label;
    double rate;
};

constexpr double kPourboiresHeightShare = 0.93;

// The order matters: the constructor appends one tile per row, and `refresh()` reads row i for
// tile i. A tile added to `percentTiles_` from elsewhere would break that match, or read past the
// end of this table.
constexpr PourboireRate kPourboireRates[] = {{"5", 0.05}, {"10", 0.10}, {"15", 0.15}, {"20", 0.20}};

QLabel* pourboireLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                       Qt::Alignment alignment = Qt::AlignLeft) {
    // Plain text format keeps any markup in a translation or an amount from being interpreted; it
    // shows as typed.
    auto* label = new WrapLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    // The label lets mouse events through, so a tap on the text reaches the tile under it. Without
    // this, the words on a tile would be dead spots for `onTap`.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    style.applyTo(label);
    return label;
}

// A tip tile: its label and, under it, its amount.
ClientWebChoiceTile* pourboireTile(const QString& label, const QString& name, QLabel*& amount,
                                   QWidget* parent) {
    auto* tile = new ClientWebChoiceTile(parent);
    tile->setObjectName(name);
    tile->setCursor(Qt::PointingHandCursor);
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(space::s8, space::s12, space::s8, space::s12);
    column->setSpacing(space::s4);
    column->addWidget(pourboireLabel(label, t.bodyLarge.withColor(c.textPrimary).weight(700),
                                     QStringLiteral("pourboireTileLabel"), tile, Qt::AlignHCenter));
    // The amount label starts empty and is handed back through the reference, so the caller
    // decides what happens to it: a percentage tile fills it at once, the no-tip tile hides it,
    // and the free tile keeps it in `freeAmount_` for `refresh()`.
    amount = pourboireLabel(QString(), t.bodySmall.withColor(c.textSecondary),
                            QStringLiteral("pourboireTileAmount"), tile, Qt::AlignHCenter);
    column->addWidget(amount);
    return tile;
}

// Lays out a caption that takes the spare width and a value on the right. The value label is
// created empty and returned through `value`; the caller adds the row to a layout, which then owns
// it.
QHBoxLayout* pourboireRecapRow(const QString& label, QLabel*& value, const AppTextStyle& style,
                               QWidget* parent, const QString& name) {
    auto* row = new QHBoxLayout;
    row->addWidget(pourboireLabel(label, style, name + QStringLiteral("Label"), parent), 1);
    value = pourboireLabel(QString(), style, name, parent, Qt::AlignRight);
    // An amount must stay on one line; wrapping is left to the caption, which has the stretch.
    value->setWordWrap(false);
    row->addWidget(value);
    return row;
}

// The message of a payment that could not start, over the page.
QString pourboireFailureText(const QWidget* context, const PaymentStartOutcome& outcome) {
    const AppLocalizations l10n = AppLocalizations::of(context);
    // An empty key gives an empty text, which the error sheet replaces with its own default
    // message.
    if (outcome.messageKey.isEmpty()) {
        return {};
    }
    // When the outcome carries a link, it is passed as the argument of the translated message;
    // otherwise the message is looked up without arguments.
    return outcome.link.isEmpty() ? l10n.text(outcome.messageKey)
                                  : l10n.text(outcome.messageKey, {outcome.link});
}

// The way back from the hosted page: the window comes to the front, the "in progress" sheet
// closes, and the route the browser came back to opens with its status.
void followPaymentReturn(const Scope& scope, QWidget* window) {
    // With no listener there is nothing to hook, and the payment start goes on without this
    // handler.
    const std::shared_ptr<HostedPageReturnListener> listener = scope.read(hostedPageReturnListenerProvider);
    if (!listener) {
        return;
    }
    // The handler stays in the listener for as long as the listener keeps it, possibly longer than
    // the window or the router. It therefore holds both weakly and checks them when the browser
    // comes back.
    const std::weak_ptr<AppRouter> weakRouter = scope.read(appRouterProvider);
    const QPointer<QWidget> target = window;
    // A plain pointer, because a `shared_ptr` to the listener captured in a handler stored by that
    // same listener would form a cycle and keep it alive.
    const QObject* owner = listener.get();
    listener->setReturnHandler([weakRouter, target, owner](const QString& routeWithQuery) {
        if (target) {
            target->raise();
            target->activateWindow();
            closeProcessingPaymentSheets(target);
        }
        // The route opens even if the window has gone, as long as the router is still there; the
        // two checks are independent.
        if (const std::shared_ptr<AppRouter> router = weakRouter.lock()) {
            launch(owner, [router, routeWithQuery]() -> QCoro::Task<> {
                co_await router->router().go(routeWithQuery);
            });
        }
    });
}

// Runs one payment start, from the session to either the hosted page or an error sheet. It takes
// its arguments by value and the window as a `QPointer`, because it suspends while the window may
// be destroyed. `tipText` is the tip as shown in the recap, without the currency sign.
QCoro::Task<> startPourboirePayment(QPointer<QWidget> root, Scope scope, QStringList lineIds, QString tipText,
                                    QString returnRoute) {
    // A session not loaded yet reads as an empty one, so the client and order ids become empty
    // strings here and `initStripePayment` receives them as such.
    const ClientInfosState session =
        scope.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const QString clientId = session.idClient.value_or(QString());
    const QString commandeId = session.idCommande.value_or(QString());
    std::optional<QString> versionId;
    const QString restoId = session.restoId();
    // Two levels of optional: the outer one is empty while the provider has no value, the inner
    // one when it has a value but no version. Both must be filled before the id is read; otherwise
    // `versionId` stays empty.
    const std::optional<std::optional<ConditionsVersion>> version =
        scope.read(activeConditionsProvider(restoId)).valueOrNull();
    if (version && *version) {
        versionId = (*version)->id;
    }
    scope.notifier(paymentStripeStateProvider).set(QStringLiteral("PROCESSING"));
    // Launched on its own rather than awaited: waiting here for the progress sheet's task would
    // hold back the payment start below.
    launch(root, [root, scope]() -> QCoro::Task<> {
        auto showing = showProcessPaymentMsgSheet(root, scope, QStringLiteral("PROCESSING"));
        co_await showing;
    });
    // The return handler is set before the payment is started, so it is already in place when the
    // hosted page sends the guest back.
    followPaymentReturn(scope, root);
    const double tip = tipParseMontant(tipText);
    // A negative parse result is sent as a tip of 0; zero and positive amounts go through
    // unchanged.
    auto starting =
        initStripePayment(scope, clientId, commandeId, versionId, tip < 0 ? 0 : tip, lineIds, returnRoute);
    const PaymentStartOutcome outcome = co_await starting;
    // The window may have been destroyed during the wait. Nothing can be shown then, so the flow
    // ends without touching it.
    if (!root) {
        co_return;
    }
    // On failure the reason shows while the progress sheet is still open. Once it has been read,
    // the progress sheet closes and the payment state goes back to empty. The window is checked
    // again because reading the message is another wait.
    if (!outcome.errorCode.isEmpty()) {
        auto showing = showErrorCreatePaySessionSheet(root, pourboireFailureText(root, outcome));
        co_await showing;
        // Nothing is under way once the guest has read why: no spinner is left waiting for a
        // page that never opened.
        if (root) {
            closeProcessingPaymentSheets(root);
            scope.notifier(paymentStripeStateProvider).set(QString());
        }
        co_return;
    }
    // On success the progress sheet is left open on purpose: the handler set by
    // `followPaymentReturn` closes it when the guest comes back.
    scope.notifier(paymentStripeStateProvider).set(QStringLiteral("PROCESSING"));
}

}  // namespace

// Builds the whole sheet once from values that do not change afterwards: the lines, the
// selection's total and the return route. What depends on the choice is left blank here, such as
// the pay button's label and the recap amounts, and is filled by the `refresh()` at the end.
WebBottomSheetPourboiresSheet::WebBottomSheetPourboiresSheet(Scope scope, QStringList lineIds,
                                                             QString selectionTotal, QString returnRoute,
                                                             QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      lineIds_(std::move(lineIds)),
      selectionTotal_(std::move(selectionTotal)),
      returnRoute_(std::move(returnRoute)) {
    setObjectName(QStringLiteral("pourboiresSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = touchScrollArea(this);
    scroll->setObjectName(QStringLiteral("pourboiresScroll"));
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(space::s20, space::s12, space::s20, space::s20);
    column->setSpacing(space::s14);

    auto* animation =
        new LottieView(QStringLiteral(":/assets/jsons/Coffee_Like.json"), QSize(200, 160), inner);
    animation->setObjectName(QStringLiteral("pourboiresAnimation"));
    animation->setPlaysOnce(true);
    column->addWidget(animation, 0, Qt::AlignHCenter);
    column->addWidget(pourboireLabel(l10n.text("clientWebTipSheetTitle"),
                                     t.titleLarge.withColor(c.textPrimary).weight(700),
                                     QStringLiteral("pourboiresTitle"), inner, Qt::AlignHCenter));

    auto* percents = new QGridLayout;
    percents->setSpacing(space::s8);
    int index = 0;
    for (const PourboireRate& rate : kPourboireRates) {
        const QString label = QString::fromLatin1(rate.label);
        QLabel* amount = nullptr;
        ClientWebChoiceTile* tile = pourboireTile(label + QStringLiteral("%"),
                                                  QStringLiteral("pourboirePercent") + label, amount, inner);
        // These amounts are set once, since the selection's total is fixed for the life of the
        // sheet. For a selection of 20 euros, the four tiles stand for tips of 1, 2, 3 and 4
        // euros.
        amount->setText(tipForRate(selectionTotal_, rate.rate) + QStringLiteral(" €"));
        // The label and the rate are captured by value: the tap comes long after the loop's own
        // variables are gone.
        tile->onTap = [this, label, value = rate.rate] { selectPercent(label, value); };
        percents->addWidget(tile, 0, index++);
        percentTiles_.append(tile);
        percentAmounts_.append(amount);
    }
    column->addLayout(percents);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(space::s8);
    QLabel* noTipAmount = nullptr;
    noTip_ = pourboireTile(l10n.text("clientWebTipSheetNoTip"), QStringLiteral("pourboireNoTip"), noTipAmount,
                           inner);
    // The shared tile helper makes an amount label in every case; it has no use on the tile
    // without a tip, so it is hidden and no pointer to it is kept.
    noTipAmount->hide();
    noTip_->onTap = [this] { selectWithout(); };
    choices->addWidget(noTip_, 1);
    free_ = pourboireTile(l10n.text("clientWebTipAmountTitle"), QStringLiteral("pourboireFree"), freeAmount_,
                          inner);
    // `selectLibre()` is a coroutine that waits for another sheet, while `onTap` is a plain
    // callback, so the tap launches it with this sheet as the owner.
    free_->onTap = [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto choosing = selectLibre();
            co_await choosing;
        });
    };
    choices->addWidget(free_, 1);
    column->addLayout(choices);

    auto* recap = new QWidget;
    auto* recapColumn = new QVBoxLayout(recap);
    recapColumn->setContentsMargins(0, 0, 0, 0);
    recapColumn->setSpacing(space::s8);
    QLabel* selection = nullptr;
    const AppTextStyle rowStyle = t.bodyMedium.withColor(c.textPrimary);
    recapColumn->addLayout(pourboireRecapRow(l10n.text("clientWebTipSheetRecapSelection"), selection,
                                             rowStyle, recap, QStringLiteral("pourboireRecapSelection")));
    // Shown exactly as received. Unlike the tip and the total, no " €" is added, so the caller
    // passes the selection with its sign, as in "20,00 €".
    selection->setText(selectionTotal_);
    recapColumn->addLayout(pourboireRecapRow(l10n.text("clientWebTipSheetRecapTip"), recapTip_, rowStyle,
                                             recap, QStringLiteral("pourboireRecapTip")));
    auto* divider = new QFrame(recap);
    divider->setFrameShape(QFrame::HLine);
    recapColumn->addWidget(divider);
    recapColumn->addLayout(pourboireRecapRow(l10n.text("clientWebTipSheetRecapTotal"), recapTotal_,
                                             t.titleMedium.withColor(c.textPrimary).weight(700), recap,
                                             QStringLiteral("pourboireRecapTotal")));
    column->addWidget(new HeroSummaryContainer(recap, 18, QMargins(16, 14, 16, 14), inner));
    auto* line = new QFrame(inner);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);

    // The button is created without a label; `refresh()` gives it one containing the total, and
    // does so again after each change of tip.
    pay_ = new TavikPrimaryButton({.onPressed = [this] { pay(); },
                                   .icon = KitIcon::padlock,
                                   .size = TavikPrimaryButtonSize::large,
                                   .fullWidth = true},
                                  inner);
    pay_->setObjectName(QStringLiteral("pourboirePay"));
    column->addWidget(pay_);
    auto* notice = new ConditionsAcceptNotice(scope_, inner);
    // The session is read once, for the restaurant named in the conditions notice. Without a
    // restaurant in the session, the name passed is empty.
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    notice->setRestaurant(session.restoId(), session.resto ? session.resto->nom : QString());
    column->addWidget(notice);
    cancel_ = new QPushButton(l10n.text("clientWebAskHelpCancel"), inner);
    cancel_->setObjectName(QStringLiteral("pourboireCancel"));
    TavikButtonStyle cancelStyle = TavikButtonStyles::standard();
    cancelStyle.minimumHeight = 50;
    cancelStyle.fullWidth = true;
    cancelStyle.applyTo(cancel_, ButtonKind::filled);
    // 0.0 tells the awaiting caller that the guest cancelled, where `pay()` closes with 1.0.
    // Neither number is the tip itself.
    connect(cancel_, &QPushButton::clicked, this, [this] { closeTavikModal(this, 0.0); });
    column->addWidget(cancel_);
    auto* secure = new QHBoxLayout;
    secure->addStretch(1);
    auto* shield = new QLabel(inner);
    shield->setObjectName(QStringLiteral("pourboireSecureIcon"));
    shield->setPixmap(kitIconPixmap(KitIcon::shield, 16, c.textSecondary));
    // Both at their own height, centred on one line: the text's box may be taller than its line.
    secure->addWidget(shield, 0, Qt::AlignVCenter);
    auto* secureText =
        pourboireLabel(l10n.text("clientWebTipSheetSecurePayment") + QStringLiteral(" Stripe"),
                       t.bodySmall.withColor(c.textSecondary), QStringLiteral("pourboireSecure"), inner,
                       Qt::AlignLeft | Qt::AlignVCenter);
    // Kept on one line so that the text takes its natural width and the two stretches centre it
    // together with the shield.
    secureText->setWordWrap(false);
    secure->addWidget(secureText, 0, Qt::AlignVCenter);
    secure->addStretch(1);
    column->addLayout(secure);
    // Must stay last: it writes to the tiles, the recap labels and the pay button, whose pointers
    // are set by the lines above.
    refresh();
}

// `label` must be one of the labels in `kPourboireRates`, as `refresh()` highlights the tile whose
// label equals it. Any other text would leave all four percentage tiles unselected.
void WebBottomSheetPourboiresSheet::selectPercent(const QString& label, double rate) {
    choice_ = TipChoice::percent(selectionTotal_, label, rate);
    refresh();
}

void WebBottomSheetPourboiresSheet::selectWithout() {
    choice_ = TipChoice::without();
    refresh();
}

// Asks for an amount in a second sheet, then turns the text into the new choice. This sheet may be
// destroyed during the wait, hence the guarded pointer tested before any member is used.
// Cancelling gives no value, and the earlier choice then stays as it was.
QCoro::Task<> WebBottomSheetPourboiresSheet::selectLibre() {
    QPointer<WebBottomSheetPourboiresSheet> self(this);
    auto asking = showSetPourboireMontantSheet(this);
    const std::optional<QString> typed = co_await asking;
    if (!self || !typed || typed->isEmpty()) {
        co_return;
    }
    // The current choice is passed along with the typed text, so it must be read before being
    // overwritten; the assignment happens after the call returns.
    choice_ = TipChoice::freeAmount(choice_, *typed);
    refresh();
}

// Gives the amount without the currency sign; `refresh()` adds " €" where it displays it.
QString WebBottomSheetPourboiresSheet::totalFormatted() const {
    return tipTotalFormatted(selectionTotal_, choice_.tipText);
}

// Reads the label itself, so the result is what the guest sees, sign included, and not a value
// computed again.
QString WebBottomSheetPourboiresSheet::recapTip() const {
    return recapTip_->text();
}

QString WebBottomSheetPourboiresSheet::recapTotal() const {
    return recapTotal_->text();
}

// The one place that turns `choice_` into what is displayed. Whatever changes `choice_` must call
// it afterwards, or the tiles, the recap and the pay button would show the former tip.
void WebBottomSheetPourboiresSheet::refresh() {
    for (int i = 0; i < percentTiles_.size(); ++i) {
        percentTiles_[i]->setChosen(choice_.selectedPercent == QString::fromLatin1(kPourboireRates[i].label));
    }
    noTip_->setChosen(choice_.noTipChosen);
    free_->setChosen(choice_.freeAmountChosen);
    // The free tile shows its amount only while it is the chosen one. Picking a percentage or no
    // tip empties and hides that line, so an abandoned amount does not remain beside the new
    // choice.
    freeAmount_->setText(choice_.freeAmountChosen ? choice_.tipText + QStringLiteral(" €") : QString());
    freeAmount_->setVisible(choice_.freeAmountChosen);
    recapTip_->setText(choice_.tipText + QStringLiteral(" €"));
    recapTotal_->setText(totalFormatted() + QStringLiteral(" €"));
    const QString total = totalFormatted() + QStringLiteral(" €");
    pay_->setLabel(AppLocalizations::of(this).text("clientWebTipSheetPay", {total}));
}

void WebBottomSheetPourboiresSheet::pay() {
    // The sheet closes first: what follows shows over the page, from its window.
    const QPointer<QWidget> root = window();
    // Everything the payment needs is copied before the sheet closes, and the launched task
    // captures these copies instead of `this`, since the sheet may be destroyed while the payment
    // is still starting.
    const Scope scope = scope_;
    const QStringList lineIds = lineIds_;
    const QString tipText = choice_.tipText;
    const QString returnRoute = returnRoute_;
    closeTavikModal(this, 1.0);
    if (!root) {
        return;
    }
    // The window is the owner of the task, not the sheet: a task tied to the sheet would be bound
    // to a widget that is closing.
    launch(root, [root, scope, lineIds, tipText, returnRoute]() -> QCoro::Task<> {
        auto paying = startPourboirePayment(root, scope, lineIds, tipText, returnRoute);
        co_await paying;
    });
}

SetPourboireMontantSheet::SetPourboireMontantSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("setPourboireMontantSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    auto* card = new KitCard(new QWidget, KitCard::Fill::card, 500, 20, this);
    card->setObjectName(QStringLiteral("setPourboireMontantCard"));
    outer->addWidget(card, 0, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(card->content());
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    column->setSpacing(space::s12);
    column->addWidget(pourboireLabel(l10n.text("clientWebTipAmountTitle"),
                                     t.titleMedium.withColor(c.textPrimary).weight(700),
                                     QStringLiteral("setPourboireMontantTitle"), card->content()));
    auto* fieldKit = new KitTextField({.objectName = QStringLiteral("setPourboireMontantField"),
                                       .look = KitTextField::Look::standard,
                                       .bareEdit = true},
                                      card->content());
    // The inner line edit is kept rather than the kit field, because validation, focus and the
    // Return key all work on it directly.
    field_ = fieldKit->lineEdit();
    field_->setPlaceholderText(l10n.text("clientWebTipAmountHint"));
    field_->setClearButtonEnabled(true);
    field_->setMinimumHeight(44);
    // This hint concerns the on-screen keyboard and does not restrict what can be typed or pasted;
    // the text is checked in `validate()`.
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->addAction(QIcon(kitIconPixmap(KitIcon::euro, 18, c.textSecondary)), QLineEdit::LeadingPosition);
    column->addWidget(fieldKit);
    error_ = pourboireLabel(QString(), t.bodySmall.withColor(c.error),
                            QStringLiteral("setPourboireMontantError"), card->content());
    error_->hide();
    column->addWidget(error_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = messagePillButton(l10n.text("clientWebAskHelpCancel"), ButtonKind::text,
                                QStringLiteral("setPourboireMontantCancel"), card->content());
    buttons->addWidget(cancel_);
    validate_ = messagePillButton(l10n.text("clientWebNameClientValidate"), ButtonKind::filled,
                                  QStringLiteral("setPourboireMontantValidate"), card->content());
    buttons->addWidget(validate_);
    column->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    connect(validate_, &QPushButton::clicked, this, [this] { validate(); });
    // Return follows the same path as the validate button, so a wrong amount is refused in the
    // same way.
    connect(field_, &QLineEdit::returnPressed, this, [this] { validate(); });
}

QString SetPourboireMontantSheet::shownError() const {
    // `isHidden()` reports whether the label was hidden explicitly. `isVisible()` would also be
    // false when the sheet itself is not on screen, and an error already set would then be missed.
    return error_->isHidden() ? QString() : error_->text();
}

// An amount that fails keeps the sheet open, with the reason under the field. The message stays
// there until the next attempt, which either replaces it or closes the sheet.
void SetPourboireMontantSheet::validate() {
    const QString text = field_->text();
    const QString key = tipFreeAmountErrorKey(text);
    if (!key.isEmpty()) {
        error_->setText(AppLocalizations::of(this).text(key));
        error_->show();
        return;
    }
    // The result is a `QString`, the type `showSetPourboireMontantSheet` asks of the modal; the
    // two must change together.
    closeTavikModal(this, text);
}

// Focus goes to the field when the sheet appears, so the guest can type without tapping it first.
void SetPourboireMontantSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    field_->setFocus();
}

QSize WebBottomSheetPourboiresSheet::sizeHint() const {
    const QSize content = QWidget::sizeHint();
    const QWidget* top = window();
    // A sheet that is its own window has no surrounding height to take a share of, so the
    // content's size is used. Inside a window 800 high, the height is 800 × 0.93 = 744.
    if (!top || top == this) {
        return content;
    }
    return {content.width(), int(std::lround(top->height() * kPourboiresHeightShare))};
}

// The result is 1.0 after paying, 0.0 after cancelling, and empty when the sheet closes without
// giving a value. A 1.0 says that the payment was launched, not that it succeeded.
QCoro::Task<std::optional<double>> showWebBottomSheetPourboiresSheet(QWidget* context, Scope scope,
                                                                     QStringList lineIds,
                                                                     QString selectionTotal,
                                                                     QString returnRoute) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.bottomSheetAtEveryWidth = true;
    auto showing = showTavikModal<double>(
        context, std::make_unique<WebBottomSheetPourboiresSheet>(scope, lineIds, selectionTotal, returnRoute),
        options);
    co_return co_await showing;
}

QCoro::Task<std::optional<QString>> showSetPourboireMontantSheet(QWidget* context) {
    TavikModalOptions options;
    options.enableDrag = false;
    options.bottomSheetAtEveryWidth = true;
    options.transparentSheet = true;
    // The template type must match the value `validate()` closes with; cancelling gives none,
    // which arrives here as an empty optional.
    auto showing = showTavikModal<QString>(context, std::make_unique<SetPourboireMontantSheet>(), options);
    co_return co_await showing;
}

}  // namespace tavik::client_web
