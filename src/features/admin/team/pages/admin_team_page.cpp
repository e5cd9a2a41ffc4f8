/*
 * Shows the staff list and routes its actions to AdminTeamActionsNotifier. Data arrives through
 * adminTeamProvider: each value goes to show(), which picks a loading, error or content block and
 * hands it to setBody(). The cards and tiles built there call back into confirm(), cancel() and
 * toggle(), which run as coroutines and report with toasts. Progress comes back separately:
 * adminTeamActionsProvider triggers follow(), which updates the existing widgets without
 * rebuilding them. requests_ and members_ are raw pointers into the current body, so they must be
 * emptied whenever that body is replaced.
 */
#include "features/admin/team/pages/admin_team_page.h"

#include "core/state/current_context_providers.h"
#include "features/admin/team/sheets/admin_create_account_sheet.h"
#include "features/admin/team/state/admin_team_actions_notifier.h"
#include "features/admin/team/widgets/admin_team_cards.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_section_title.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// The texts are taken by value because the coroutine stays suspended while the dialog is open,
// long after the caller's temporary strings are gone. They are moved into a question that lives in
// the coroutine frame for the same time.
QCoro::Task<bool> askTeamConfirmation(QWidget* context, QString title, QString message, QString confirmLabel,
                                      bool destructive) {
    ConfirmQuestion question;
    question.title = std::move(title);
    question.message = std::move(message);
    question.confirmLabel = std::move(confirmLabel);
    question.isDestructive = destructive;
    auto asking = showConfirmDialog(context, question, true, TavikModalVariant::adaptive);
    co_return co_await asking;
}

}  // namespace

// The order matters: the listener on the list runs at once and reaches setBody(), so create_ and
// bodyColumn_ must already exist when it is registered.
AdminTeamPage::AdminTeamPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"AdminTeamPage"_s);
    const AppColors& c = colors(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new AdminPageHeader(u"Équipe Tavik"_s, nullptr, this);
    create_ = new QPushButton(u"Créer un compte"_s, header);
    create_->setObjectName(u"adminTeamCreate"_s);
    TavikButtonStyles::standard().applyTo(create_, ButtonKind::filled);
    create_->setIcon(kitIconForButton(KitIcon::person, 18, c.onPrimary, c.textTertiary));
    connect(create_, &QPushButton::clicked, this, [this] { openCreateSheet(); });
    header->addAction(create_);
    layout->addWidget(header);
    QWidget* body = nullptr;
    bodyColumn_ = admin::adminScrollBody(this, layout, body);
    // The stretch keeps the content at the top. setBody() inserts at index 0, so every new body
    // lands above it.
    bodyColumn_->addStretch(1);
    scope_.listen(
        adminTeamProvider, this, [this](const AsyncValue<AdminTeamList>& value) { show(value); },
        FireImmediately);
    // This listener needs no immediate call, because setBody() already applies the current action
    // state to each new body.
    scope_.listen(adminTeamActionsProvider, this, [this](const AdminTeamActionsState&) { follow(); });
}

void AdminTeamPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The short label follows the width, on a window turned or resized as well as at the start.
    create_->setText(isMobile(this) ? u"Créer"_s : u"Créer un compte"_s);
}

// Gives null when no card carries the id, which is the case while the loading or error block is
// shown. cancel() relies on this to learn whether the request is still listed.
AdminPendingRequestCard* AdminTeamPage::requestCard(const QString& id) const {
    for (AdminPendingRequestCard* card : requests_) {
        if (card->requestId() == id) {
            return card;
        }
    }
    return nullptr;
}

void AdminTeamPage::show(const AsyncValue<AdminTeamList>& value) {
    // While the list reloads after an action, the previous content stays.
    if (value.isLoading() && (value.hasValue() || value.hasError())) {
        // Leaving before the lists are cleared keeps the visible cards usable: follow() can still
        // reach them, and the codes being typed stay in place.
        return;
    }
    // The old widgets are about to be deleted with their body. Emptying both lists first means
    // that follow(), called at the end of setBody(), meets only the widgets of the new body, or
    // none for the loading and error blocks.
    requests_.clear();
    members_.clear();
    if (value.isLoading()) {
        setBody(new AdminLoadingBlock);
    } else if (value.hasError()) {
        // The block's callback invalidates the provider, so a retry comes back through the same
        // listener as any other reload.
        setBody(new AdminErrorBlock([this] { scope_.invalidate(adminTeamProvider); }));
    } else {
        setBody(buildContent(value.value()));
    }
}

// Swaps the page's content and takes over the new widget through the layout. The old body is
// hidden at once, so the two are not seen together.
void AdminTeamPage::setBody(QWidget* content) {
    if (body_) {
        body_->hide();
        // Deferred deletion lets a handler of a widget in the old body finish if it is still on
        // the call stack. Deleting directly would destroy that widget under it.
        body_->deleteLater();
    }
    bodyColumn_->insertWidget(0, content);
    body_ = content;
    // New cards and tiles know nothing of a running action. Without this call a list rebuilt in
    // the middle of one would show enabled buttons.
    follow();
}

// Builds the whole content anew for each list and fills requests_ and members_ on the way, so
// show() must have cleared them. The title and cards of the requests are left out when none is
// pending, while the members' title is there even for an empty list.
QWidget* AdminTeamPage::buildContent(const AdminTeamList& team) {
    const AppColors& c = colors(this);
    auto* content = new QWidget(this);
    content->setObjectName(u"adminTeamContent"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    // Typed codes of requests that are gone are forgotten.
    QHash<QString, QString> kept;
    if (!team.pendingRequests.isEmpty()) {
        column->addWidget(new AdminSectionTitle(u"Demandes en attente"_s, content));
        for (const AdminAccountRequest& request : team.pendingRequests) {
            // A request seen for the first time has no stored code and gets an empty string.
            kept.insert(request.id, typedCodes_.value(request.id));
            auto* card = new AdminPendingRequestCard(
                request, typedCodes_.value(request.id),
                [this, request](const QString& code) { confirm(request, code); },
                [this, request] { cancel(request); },
                [this, id = request.id](const QString& code) { typedCodes_.insert(id, code); }, content);
            requests_.append(card);
            column->addWidget(card);
        }
        column->addSpacing(space::s12);
    }
    // Replaced only after the loop, which still reads the old map. With codes stored for requests
    // A and B and a reload that lists only B, kept holds B alone and A's code is dropped. An empty
    // list drops them all.
    typedCodes_ = kept;
    column->addWidget(new AdminSectionTitle(u"Membres"_s, content));
    if (team.members.isEmpty()) {
        auto* none = new QLabel(u"Aucun membre"_s, content);
        textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(none);
        column->addWidget(none);
        return content;
    }
    // Read once for each build and not listened to, so the tiles keep this answer until the next
    // list arrives.
    const std::optional<UserModel> me = scope_.read(currentUserProvider);
    auto* card = new AdminPanelCard(content);
    card->setObjectName(u"adminTeamMembers"_s);
    for (qsizetype i = 0; i < team.members.size(); ++i) {
        const UserModel& member = team.members.at(i);
        if (i > 0) {
            auto* divider = new QFrame(card);
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            QPalette palette = divider->palette();
            palette.setColor(QPalette::WindowText, c.divider);
            divider->setPalette(palette);
            card->column()->addWidget(divider);
        }
        // A super-administrator's tile has no button, nor has the signed-in user's own. If the
        // current user is "u1", the tile of "u1" gets false and an ordinary "u2" gets true. With
        // no current user only the first rule applies.
        const bool canToggle = !member.isSuperAdmin && !(me && me->id == member.id);
        auto* tile = new AdminMemberTile(
            member, canToggle, [this, member] { toggle(member); }, card);
        members_.append(tile);
        card->column()->addWidget(tile);
    }
    column->addWidget(card);
    return content;
}

// Every control is disabled while any action runs, but only the widget whose id matches shows its
// spinner. An empty optional never equals an id, so during a confirmation no cancel or toggle
// button spins.
void AdminTeamPage::follow() {
    const AdminTeamActionsState state = scope_.read(adminTeamActionsProvider);
    const bool busy = state.isBusy();
    for (AdminPendingRequestCard* card : std::as_const(requests_)) {
        card->follow(busy, state.confirmingRequestId == card->requestId(),
                     state.cancellingRequestId == card->requestId());
    }
    for (AdminMemberTile* tile : std::as_const(members_)) {
        tile->follow(busy, state.togglingUserId == tile->memberId());
    }
}

void AdminTeamPage::openCreateSheet() {
    TavikModalOptions options;
    options.isScrollControlled = true;
    // The sheet is created without a parent and its ownership passes to the modal. Nothing is
    // awaited here for the list: a successful creation reloads it through the notifier.
    launch(this, showTavikModalAny(this, std::make_unique<AdminCreateAccountSheet>(scope_, isMobile(this)),
                                   options));
}

// The lambda captures nothing and receives all it needs as parameters. Parameters are copied into
// the coroutine frame, whereas captures would die with the lambda at the end of this statement,
// before the answer arrives.
void AdminTeamPage::confirm(const AdminAccountRequest& request, const QString& code) {
    launch(this,
           [](QPointer<AdminTeamPage> page, AdminTeamActionsNotifier* notifier, AdminAccountRequest r,
              QString typed) -> QCoro::Task<> {
               auto confirming = notifier->confirmRequest(typed, r.id);
               const std::optional<QString> error = co_await confirming;
               // The page may have been closed during the wait; the QPointer is then null and
               // there is nothing to show a toast on.
               if (!page) {
                   co_return;
               }
               if (error) {
                   Toast::error(page, u"Confirmation impossible"_s, *error);
               } else {
                   Toast::success(page, u"Compte créé"_s,
                                  u"Un mot de passe temporaire a été envoyé à "_s + r.email + u"."_s);
               }
           }(QPointer<AdminTeamPage>(this), &scope_.notifier(adminTeamActionsProvider), request, code));
}

void AdminTeamPage::cancel(const AdminAccountRequest& request) {
    launch(this,
           [](QPointer<AdminTeamPage> page, AdminTeamActionsNotifier* notifier,
              AdminAccountRequest r) -> QCoro::Task<> {
               auto asking =
                   askTeamConfirmation(page, u"Annuler la demande ?"_s,
                                       u"La demande de compte pour "_s + r.email +
                                           u" sera annulée. Vous pourrez en recréer une ensuite si besoin."_s,
                                       u"Annuler la demande"_s, true);
               const bool yes = co_await asking;
               // The list can change while the dialog is open. If the request has left it by then,
               // for example after a confirmation elsewhere, nothing is sent.
               if (!yes || !page || !page->requestCard(r.id)) {
                   co_return;
               }
               auto cancelling = notifier->cancelRequest(r.id);
               const std::optional<QString> error = co_await cancelling;
               if (!page) {
                   co_return;
               }
               if (error) {
                   Toast::error(page, u"Annulation impossible"_s, *error);
               } else {
                   Toast::success(page, u"Demande annulée"_s,
                                  u"La demande pour "_s + r.email + u" a été annulée."_s);
               }
           }(QPointer<AdminTeamPage>(this), &scope_.notifier(adminTeamActionsProvider), request));
}

// Works on a copy of the member as it was at the click. That copy decides the question, the value
// sent and the success text, so the three agree even if the list reloads meanwhile.
void AdminTeamPage::toggle(const UserModel& member) {
    launch(
        this,
        [](QPointer<AdminTeamPage> page, AdminTeamActionsNotifier* notifier, UserModel m) -> QCoro::Task<> {
            const QString name = adminMemberName(m);
            auto asking =
                m.isActive
                    ? askTeamConfirmation(page, u"Désactiver ce compte ?"_s,
                                          name + u" ne pourra plus se connecter au back-office Tavik."_s,
                                          u"Désactiver"_s, true)
                    : askTeamConfirmation(page, u"Réactiver ce compte ?"_s,
                                          name + u" pourra de nouveau se connecter au back-office Tavik."_s,
                                          u"Réactiver"_s, false);
            const bool yes = co_await asking;
            if (!yes || !page) {
                co_return;
            }
            // Sends the opposite of the state at the click: an active member gives false, which
            // deactivates the account.
            auto toggling = notifier->setUserActive(!m.isActive, m.id);
            const std::optional<QString> error = co_await toggling;
            if (!page) {
                co_return;
            }
            if (error) {
                // m still holds the state before the change, so an active m here means the account
                // has just been deactivated.
                Toast::error(page, u"Action impossible"_s, *error);
            } else if (m.isActive) {
                Toast::success(page, u"Compte désactivé"_s, name + u" ne peut plus se connecter."_s);
            } else {
                Toast::success(page, u"Compte réactivé"_s, name + u" peut de nouveau se connecter."_s);
            }
        }(QPointer<AdminTeamPage>(this), &scope_.notifier(adminTeamActionsProvider), member));
}

}  // namespace tavik::admin
