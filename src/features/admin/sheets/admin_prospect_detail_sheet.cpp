/*
 * Shows one prospect's request and runs two actions on it: switching its status and erasing it.
 * The constructor builds the content once from the sheet's own copy of the lead, which is not
 * refreshed afterwards. Each action launches a coroutine that awaits the shared actions notifier,
 * then shows a toast and closes the sheet on success, or leaves it open on an error. A listener on
 * that notifier's state drives the footer's busy look and the erase button.
 */
#include "features/admin/sheets/admin_prospect_detail_sheet.h"

#include "features/admin/widgets/admin_sheet_surface.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"

#include "core/state/current_context_providers.h"
#include "features/admin/state/admin_leads_actions_notifier.h"
#include "features/admin/widgets/admin_key_value.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "features/admin/widgets/admin_status_displays.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Makes a value the user can select with the mouse and copy, for the phone, e-mail and message
// lines. Styles and colours are looked up from the parent.
QLabel* selectableValue(const QString& text, QWidget* parent) {
    auto* label = new WrapLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textStyles(parent).bodyMedium.weight(600).withColor(colors(parent).textPrimary).applyTo(label);
    return label;
}

}  // namespace

// The lead is moved into lead_, so the body must read lead_ and never the emptied parameter.
AdminProspectDetailSheet::AdminProspectDetailSheet(Scope scope, AdminLeadRow lead, bool phone,
                                                   QWidget* parent)
    : QWidget(parent), scope_(scope), lead_(std::move(lead)) {
    setObjectName(u"adminProspectDetailSheet"_s);
    // As wide as the screen on a phone, at most kWidth elsewhere.
    setMaximumWidth(phone ? QWIDGETSIZE_MAX : kWidth);
    phone_ = phone;
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s16);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s12);
    auto* name = new WrapLabel(lead_.establishmentName, this);
    name->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(name);
    head->addWidget(name, 1);
    const AdminStatusDisplay display = prospectStatutDisplay(this, lead_.status);
    head->addWidget(new AdminStatusChip(display.label, display.color, this), 0, Qt::AlignTop);
    column->addLayout(head);

    auto* scroll = verticalScrollArea(this);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    // Converted once to local time, so that the date and the hour below belong to the same local
    // day.
    const QDateTime received = lead_.createdAt.toLocalTime();
    lines->addWidget(new AdminKeyValue(
        u"Reçue le"_s, received.toString(u"dd/MM/yyyy"_s) + u" à "_s + received.toString(u"HH:mm"_s), nullptr,
        body));
    lines->addWidget(new AdminKeyValue(u"Contact"_s, lead_.firstName + u' ' + lead_.lastName, nullptr, body));
    // With a widget for the value, the text argument stays empty; the plain lines do the reverse
    // and pass a null widget.
    lines->addWidget(new AdminKeyValue(u"Téléphone"_s, {}, selectableValue(lead_.phone, body), body));
    lines->addWidget(new AdminKeyValue(u"E-mail"_s, {}, selectableValue(lead_.email, body), body));
    lines->addWidget(new AdminKeyValue(u"Ville"_s, lead_.city, nullptr, body));
    lines->addWidget(new AdminKeyValue(u"Type d'établissement"_s, lead_.establishmentType, nullptr, body));
    // A message made only of blanks counts as none. The trimming serves this test alone: the text
    // is shown as it was received.
    if (lead_.message && !lead_.message->trimmed().isEmpty()) {
        lines->addWidget(new AdminKeyValue(u"Message"_s, {}, selectableValue(*lead_.message, body), body));
    }
    if (lead_.isHandled()) {
        lines->addWidget(new AdminKeyValue(u"Traitée"_s, adminLeadTraitementText(lead_), nullptr, body));
    }
    // Read once, when the sheet is built: a later change of user neither adds nor removes the
    // button. With no user, or one who is not a super-administrator, erase_ stays null.
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
    if (user && user->isSuperAdmin) {
        erase_ = new QPushButton(u"Supprimer définitivement"_s, body);
        erase_->setObjectName(u"adminProspectErase"_s);
        TavikButtonStyle style = TavikButtonStyles::small();
        style.foreground = c.danger;
        style.applyTo(erase_, ButtonKind::text);
        // Two colours are given, so the icon can follow the button when the listener below
        // disables it.
        erase_->setIcon(kitIconForButton(KitIcon::trash, 16, c.danger, c.textTertiary));
        connect(erase_, &QPushButton::clicked, this, [this] { supprimer(); });
        lines->addSpacing(space::s8);
        lines->addWidget(erase_, 0, Qt::AlignLeft);
    }
    lines->addStretch(1);
    // Measured after every line is added. Content of 250 asks for 250; content of 600 asks for 420
    // and scrolls.
    scroll->setMinimumHeight(std::min(body->sizeHint().height(), 420));
    column->addWidget(scroll, 1);

    TavikSheetFooter::Config footer;
    // The label follows the same isHandled() test as basculerStatut(), so the button names the
    // change it makes.
    footer.primaryLabel = lead_.isHandled() ? u"Rouvrir la demande"_s : u"Marquer comme traité"_s;
    footer.onPrimary = [this] { basculerStatut(); };
    footer.cancelLabel = u"Fermer"_s;
    footer.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(footer, this);
    footer_->setObjectName(u"adminProspectFooter"_s);
    column->addWidget(footer_);

    // Comes last because FireImmediately runs the callback at once, and it needs footer_ and,
    // where there is one, erase_.
    scope_.listen(
        adminLeadsActionsProvider, this,
        [this](const AdminLeadsActionsState& state) {
            // The footer is busy only for a status change on this lead, while the erase button
            // waits until the shared state is idle, so an action on another lead disables it too.
            footer_->setSubmitting(state.statutEnCoursId == lead_.id);
            if (erase_) {
                erase_->setEnabled(state.isIdle());
            }
        },
        FireImmediately);
}

// Switches between the two statuses: a handled lead goes back to NEW, any other becomes HANDLED.
// The former status is kept for the toast's wording.
void AdminProspectDetailSheet::basculerStatut() {
    const bool wasHandled = lead_.isHandled();
    const QString target = wasHandled ? u"NEW"_s : u"HANDLED"_s;
    QPointer<AdminProspectDetailSheet> self(this);
    // Taken here so that the coroutine works from its own arguments and does not reach through the
    // sheet for scope_.
    AdminLeadsActionsNotifier* actions = &scope_.notifier(adminLeadsActionsProvider);
    launch(this,
           [](QPointer<AdminProspectDetailSheet> sheet, AdminLeadsActionsNotifier* notifier,
              AdminLeadRow lead, QString status, bool handled) -> QCoro::Task<> {
               auto changing = notifier->setStatut(lead.id, status);
               const std::optional<QString> error = co_await changing;
               // The sheet may have been closed during the request; the change still went through
               // the notifier, but nothing is left to show a toast on.
               if (!sheet) {
                   co_return;
               }
               // The sheet stays open on an error, so the user can read it and try again.
               if (error) {
                   Toast::error(sheet, u"Action impossible"_s, *error);
                   co_return;
               }
               // The wording follows the status before the change: with handled true the lead has
               // just been reopened.
               Toast::success(sheet, handled ? u"Demande rouverte"_s : u"Demande traitée"_s,
                              handled ? lead.establishmentName + u" repasse dans les demandes à traiter."_s
                                      : lead.establishmentName + u" est marquée comme traitée."_s);
               closeTavikModal(sheet);
           }(self, actions, lead_, target, wasHandled));
}

// Erases the lead after a confirmation. The coroutine waits twice, for the answer and then for the
// erasure, and checks the sheet after each wait.
void AdminProspectDetailSheet::supprimer() {
    QPointer<AdminProspectDetailSheet> self(this);
    AdminLeadsActionsNotifier* actions = &scope_.notifier(adminLeadsActionsProvider);
    launch(this,
           [](QPointer<AdminProspectDetailSheet> sheet, AdminLeadsActionsNotifier* notifier,
              AdminLeadRow lead) -> QCoro::Task<> {
               ConfirmQuestion question;
               question.title = u"Supprimer cette demande ?"_s;
               question.message =
                   u"Les coordonnées de "_s + lead.firstName + u' ' + lead.lastName +
                   u" seront effacées définitivement, sans corbeille. À faire quand la personne demande "
                   "la suppression de ses données."_s;
               question.confirmLabel = u"Supprimer"_s;
               question.isDestructive = true;
               auto asking = showConfirmDialog(sheet, question);
               const bool confirmed = co_await asking;
               // Stops on a refusal, and also when the sheet vanished while the question was open,
               // so nothing is erased in either case.
               if (!confirmed || !sheet) {
                   co_return;
               }
               auto erasing = notifier->supprimer(lead.id);
               const std::optional<QString> error = co_await erasing;
               if (!sheet) {
                   co_return;
               }
               // A failed erasure keeps the sheet and its data on screen; only a success closes
               // it.
               if (error) {
                   Toast::error(sheet, u"Suppression impossible"_s, *error);
                   co_return;
               }
               Toast::success(sheet, u"Demande supprimée"_s, u"Les coordonnées ont été effacées."_s);
               closeTavikModal(sheet);
           }(self, actions, lead_));
}

// The width is fixed at kWidth; the height is the layout's own.
QSize AdminProspectDetailSheet::sizeHint() const {
    return {kWidth, QWidget::sizeHint().height()};
}

void AdminProspectDetailSheet::paintEvent(QPaintEvent*) {
    paintAdminSheetSurface(this, phone_);
}

}  // namespace tavik::admin
