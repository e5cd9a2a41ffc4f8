/*
 * Shows whether a restaurant takes online orders and lets permitted staff change it. Two
 * listeners, one on the restaurant record and one on the permission, store what they receive and
 * call render(), which turns that state into visible widgets. User actions enter through
 * onToggle() or onEditReason(); closing goes through closeWithReason() first, and both directions
 * meet in apply(), which sends the change. The stored record is not edited locally: after a
 * success the provider is invalidated, and the new record arrives through the listener.
 */
#include "features/staff/catalogue/widgets/online_ordering_card.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/api/services/resto_api.h"
#include "core/api/services/service_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/catalogue/sheets/online_ordering_reason_sheet.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/conges_renvoi_link.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::catalogue {
namespace {

QLabel* orderingCardLabel(const QString& text, const AppTextStyle& style, const char* name, QWidget* parent) {
    // The kit's label; plain text, whatever the text holds.
    WrapLabel* label = kitLabel(text, style, parent, QString::fromLatin1(name));
    // With its default format a QLabel detects markup by itself and would render a message such as
    // "<b>Fermé</b>" in bold; here the tags stay visible as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// The selectors match object names set in the constructor, so renaming a frame there drops its
// look. The radius macros join the neighbouring literals at compile time, while %1, %2 and %3
// receive the raised surface, the border and the muted surface, in that order.
QString onlineOrderingCardRules(const AppColors& c) {
    return QStringLiteral(
               "QFrame#onlineOrderingFrame { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               "QFrame#orderingReasonBox { background: %3; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }\n")
        .arg(sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.surfaceMuted));
}

OnlineOrderingCard::OnlineOrderingCard(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("onlineOrderingCard"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s16, space::s12, space::s16, 0);

    card_ = new QFrame(this);
    card_->setObjectName(QStringLiteral("onlineOrderingFrame"));
    outer->addWidget(card_);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    column->setSpacing(space::s8);

    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    auto* icon = new QLabel(card_);
    icon->setPixmap(kitIconPixmap(KitIcon::shoppingBag, 22, c.textPrimary));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    texts->addWidget(orderingCardLabel(QStringLiteral("Commande en ligne"),
                                       t.bodyLarge.weight(600).withColor(c.textPrimary), "orderingTitle",
                                       card_));
    line_ = orderingCardLabel(QString(), t.bodySmall.withColor(c.textSecondary), "orderingLine", card_);
    texts->addWidget(line_);
    row->addLayout(texts, 1);
    switch_ = new ToggleSwitch(card_);
    switch_->setObjectName(QStringLiteral("orderingSwitch"));
    // clicked, not toggled: setChecked() in render() does not emit clicked, so showing the record
    // never sends a request. The button has already flipped when this runs, so `checked` is the
    // state the user wants.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool checked) { onToggle(checked); });
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    spinner_ = new Spinner(20, 2.0, card_);
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(new CongesRenvoiLink(
        scope_,
        [this] {
            launch(this, scope_.read(appRouterProvider)->router().go(RouteNames::staffParametresConges));
        },
        card_));

    reasonBox_ = new QFrame(card_);
    reasonBox_->setObjectName(QStringLiteral("orderingReasonBox"));
    auto* reasonColumn = new QVBoxLayout(reasonBox_);
    reasonColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    reasonColumn->addWidget(orderingCardLabel(QStringLiteral("Message affiché aux clients"),
                                              t.labelSmall.withColor(c.textSecondary),
                                              "orderingReasonCaption", reasonBox_));
    reason_ =
        orderingCardLabel(QString(), t.bodyMedium.withColor(c.textPrimary), "orderingReason", reasonBox_);
    reasonColumn->addWidget(reason_);
    editReason_ = new QPushButton(QStringLiteral("Modifier la raison"), reasonBox_);
    editReason_->setObjectName(QStringLiteral("orderingEditReason"));
    TavikButtonStyles::standard().applyTo(editReason_, ButtonKind::text);
    connect(editReason_, &QPushButton::clicked, this, [this] { onEditReason(); });
    reasonColumn->addWidget(editReason_, 0, Qt::AlignRight);
    column->addWidget(reasonBox_);

    // The listeners come last because their callbacks call render(), which uses every widget
    // pointer created above. Registering them earlier with FireImmediately could reach pointers
    // that are not set yet.
    scope_.listen(
        currentRestoInfoProvider, this,
        [this](const AsyncValue<std::optional<RestoModel>>& value) {
            // Two levels of absence end up the same: a provider that is loading or in error, and a
            // provider that answered without a restaurant. Both leave resto_ empty, which hides
            // the whole card.
            resto_ = value.hasValue() && !value.hasError() ? value.value() : std::nullopt;
            render();
        },
        FireImmediately);
    scope_.listen(
        hasPermissionProvider(PermissionCode::productsManage), this,
        [this](bool allowed) {
            // Until this callback runs, canManage_ is false, so the card starts read-only rather
            // than briefly offering the switch.
            canManage_ = allowed;
            render();
        },
        FireImmediately);
}

void OnlineOrderingCard::render() {
    // Everything below dereferences resto_, so the card hides and returns when there is no record.
    // It shows itself again on the next render that has one.
    setVisible(resto_.has_value());
    if (!resto_) {
        return;
    }
    const bool enabled = resto_->onlineOrderingEnabled;
    line_->setText(enabled ? QStringLiteral("Vos clients peuvent commander en ligne (QR code).")
                           : QStringLiteral("La commande en ligne est désactivée pour vos clients."));
    {
        // Stops setChecked() from emitting toggled when the record, and not the user, moves the
        // switch.
        const QSignalBlocker blocker(switch_);
        switch_->setChecked(enabled);
    }
    switch_->setEnabled(canManage_);
    // Switch and spinner take turns in the same place: while a request runs, only the spinner
    // shows.
    switch_->setVisible(!busy_);
    spinner_->setVisible(busy_);
    reasonBox_->setVisible(!enabled);
    const std::optional<QString>& reason = resto_->onlineOrderingDisabledReason;
    // A missing reason and an empty one are treated alike, so staff see the placeholder instead of
    // a blank box.
    reason_->setText(reason && !reason->isEmpty()
                         ? *reason
                         : QStringLiteral("Message générique (aucune raison renseignée)."));
    editReason_->setVisible(canManage_);
    editReason_->setEnabled(!busy_);
}

void OnlineOrderingCard::onToggle(bool enabled) {
    if (!resto_) {
        return;
    }
    // A copy, because render() and the coroutine below work on after this point, while the
    // listener may replace resto_ at any time.
    const RestoModel resto = *resto_;
    if (enabled) {
        // Opening needs no question, so it goes straight to apply() without a reason.
        launch(this, apply(resto.id, std::nullopt, true, QStringLiteral("Commande en ligne activée")));
        return;
    }
    // Until the sheet answers, the switch keeps showing the record's state.
    render();
    launch(this, closeWithReason(resto, QStringLiteral("Commande en ligne désactivée")));
}

void OnlineOrderingCard::onEditReason() {
    if (resto_) {
        // Editing the message is the same request as closing: ordering is already off, and it is
        // sent as off again with the new text. Only the success title differs.
        launch(this, closeWithReason(*resto_, QStringLiteral("Raison mise à jour")));
    }
}

// The parameters are taken by value so that they live in the coroutine's frame; references to the
// caller's locals would dangle after the first suspension.
QCoro::Task<> OnlineOrderingCard::closeWithReason(RestoModel resto, QString successTitle) {
    QPointer<OnlineOrderingCard> alive(this);
    auto asked = showOnlineOrderingReasonSheet(this, resto.onlineOrderingDisabledReason);
    const std::optional<QString> text = co_await asked;
    // An empty optional means the sheet was dismissed, so nothing is sent. An empty string is an
    // answer and goes on. The card may also have been destroyed while the sheet was open, hence
    // the second test before any member is used.
    if (!text || !alive) {
        co_return;
    }
    // An empty message means none: customers then read the generic one.
    const std::optional<QString> reason = text->isEmpty() ? std::nullopt : text;
    auto applied = apply(resto.id, reason, false, successTitle);
    co_await applied;
}

// Sends one change and keeps the card busy until the answer is in. A failure leaves resto_
// untouched, so the last render() puts the switch back to the recorded state: a failed opening
// shows it unchecked again.
QCoro::Task<> OnlineOrderingCard::apply(QString restoId, std::optional<QString> reason, bool enabled,
                                        QString successTitle) {
    QPointer<OnlineOrderingCard> alive(this);
    const Scope scope = scope_;
    busy_ = true;
    // Called before the request so that the spinner replaces the switch at once and the edit
    // button is disabled during the wait.
    render();
    // Opening always clears the message.
    const std::optional<QString> sentReason = enabled ? std::nullopt : reason;
    auto sent = attemptAction(
        this, scope.read(restoApiProvider)->setOnlineOrdering(restoId, enabled, sentReason),
        {.title = QStringLiteral("Action impossible"),
         .forbidden = QStringLiteral("Vous n'avez pas la permission de gérer la commande en ligne."),
         .other = unexpectedFailureMessage(),
         .titles = {{FailureKind::forbidden, QStringLiteral("Action non autorisée")}},
         .faultTitle = QStringLiteral("Action impossible"),
         .faultLine = QStringLiteral("OnlineOrderingCard._apply unhandled")});
    // co_await binds tighter than &&, so `alive` is read after the answer has come, which is when
    // it matters: the card may have gone in the meantime.
    if (co_await sent && alive) {
        // Makes the record be read again; the listener set up in the constructor then updates the
        // switch, the line and the message.
        scope.invalidate(currentRestoInfoProvider);
        Toast::success(this, successTitle);
    }
    // Reached after success and failure alike, otherwise the spinner would stay in place of the
    // switch.
    if (alive) {
        busy_ = false;
        render();
    }
}

}  // namespace tavik::catalogue
