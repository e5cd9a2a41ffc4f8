/*
 * Lays out one outbox entry as a head, a scrolling body and a footer, all filled once in the
 * constructor from the copy the sheet keeps. A retry runs as a coroutine: the footer launches it,
 * it awaits the notifier and shows a toast, then the sheet closes. Both stages hold the sheet
 * through a QPointer, since it can be destroyed while the request is pending. The footer's busy
 * state takes a separate path, a listener on the shared actions state.
 */
#include "features/admin/sheets/admin_outbox_entry_sheet.h"

#include "features/admin/widgets/admin_sheet_surface.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"

#include "features/admin/state/admin_outbox_providers.h"
#include "features/admin/widgets/admin_key_value.h"
#include "features/admin/widgets/admin_outbox_widgets.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "features/admin/widgets/admin_status_displays.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

// The scope and id come by value, so the coroutine's frame owns them across the suspension. The
// widget is only a raw pointer, hence the QPointer made before the first co_await.
QCoro::Task<> relancerEcriture(QWidget* context, Scope scope, QString id) {
    const QPointer<QWidget> alive(context);
    auto retrying = scope.notifier(adminOutboxActionsProvider).relancer(id);
    const AdminOutboxRelanceResultat outcome = co_await retrying;
    // The widget may have been deleted during the wait: the retry itself has run, only its toast
    // is dropped.
    if (!alive) {
        co_return;
    }
    // The order matters: an error wins over any entry, then a done entry counts as success, and an
    // entry that is still not done as a new failure. An outcome with neither shows no toast.
    if (outcome.erreur) {
        Toast::error(alive, u"Relance impossible"_s, *outcome.erreur);
    } else if (outcome.entree && outcome.entree->isDone()) {
        Toast::success(alive, u"Écriture générée"_s, u"L'opération est enfin passée en comptabilité."_s);
    } else if (outcome.entree) {
        Toast::warning(alive, u"Toujours en échec"_s,
                       outcome.entree->lastError.value_or(u"La génération a de nouveau échoué."_s));
    }
}

// The entry is moved into entry_, so the body must read entry_ and never the emptied parameter.
AdminOutboxEntrySheet::AdminOutboxEntrySheet(Scope scope, AdminOutboxEntry entry, bool phone, QWidget* parent)
    : QWidget(parent), scope_(scope), entry_(std::move(entry)) {
    setObjectName(u"adminOutboxEntrySheet"_s);
    // As wide as the screen on a phone, at most kWidth elsewhere.
    setMaximumWidth(phone ? QWIDGETSIZE_MAX : kWidth);
    phone_ = phone;
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s16);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s12);
    auto* source = new WrapLabel(libelleSourceOutbox(entry_.sourceType), this);
    source->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(source);
    head->addWidget(source, 1);
    const AdminStatusDisplay display = outboxStatutDisplay(this, entry_.status);
    head->addWidget(new AdminStatusChip(display.label, display.color, this), 0, Qt::AlignTop);
    column->addLayout(head);

    auto* scroll = verticalScrollArea(this);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    // The cause shows whenever an error is stored, whatever the status; the flag only tells the
    // block whether that status is FAILED.
    if (entry_.lastError) {
        lines->addWidget(new AdminOutboxCauseBlock(*entry_.lastError, entry_.status == u"FAILED", body));
        lines->addSpacing(space::s8);
    }
    lines->addWidget(
        new AdminKeyValue(u"Établissement"_s, entry_.restoNom.value_or(u"Inconnu"_s), nullptr, body));
    lines->addWidget(
        new AdminKeyValue(u"Demandée le"_s, outboxLocalDateTime(entry_.createdAt), nullptr, body));
    lines->addWidget(new AdminKeyValue(
        u"Tentatives"_s, u"%1 sur %2"_s.arg(entry_.retryCount).arg(entry_.maxRetries), nullptr, body));
    // Each of these dates may be missing, and a missing one leaves out its whole line rather than
    // showing an empty value.
    const QList<std::pair<QString, std::optional<QDateTime>>> dates{
        {u"Dernière tentative"_s, entry_.lastAttemptAt},
        {u"Prochaine tentative"_s, entry_.nextAttemptAt},
        {u"Générée le"_s, entry_.doneAt}};
    for (const auto& [label, date] : dates) {
        if (date) {
            lines->addWidget(new AdminKeyValue(label, outboxLocalDateTime(*date), nullptr, body));
        }
    }
    lines->addSpacing(space::s8);
    auto* heading = new QLabel(u"Références techniques"_s, body);
    AppTextStyle headingStyle = textStyles(this).bodySmall.weight(600).withColor(c.textTertiary);
    headingStyle.size = 12;
    headingStyle.applyTo(heading);
    lines->addWidget(heading);
    lines->addSpacing(space::s4);
    QStringList references{u"Opération : "_s + entry_.sourceType, u"Pièce d'origine : "_s + entry_.sourceId,
                           u"Établissement : "_s + entry_.idResto};
    if (entry_.payload.size() > 0) {
        references.append(u"Contexte : "_s + outboxPayloadText(entry_.payload));
    }
    // One label holds all the references, joined by line breaks, so that a single mouse selection
    // can span several of them.
    references_ = new WrapLabel(references.join(u'\n'), body);
    references_->setObjectName(u"adminOutboxReferences"_s);
    references_->setWordWrap(true);
    references_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AppTextStyle refStyle = textStyles(this).bodySmall.withColor(c.textSecondary);
    refStyle.size = 12;
    refStyle.applyTo(references_);
    lines->addWidget(references_);
    // Takes the spare height when the view is taller than the lines, which keeps them packed at
    // the top.
    lines->addStretch(1);
    // Measured once all the lines are in. Content of 300 asks for 300 and shows whole; content of
    // 700 asks for 420 and scrolls.
    scroll->setMinimumHeight(std::min(body->sizeHint().height(), 420));
    column->addWidget(scroll, 1);

    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Relancer"_s;
    // An entry already done gets no primary callback, so the sheet gives it no way to start a
    // retry.
    if (!entry_.isDone()) {
        footer.onPrimary = [this] {
            // The lambda captures nothing and takes its values as parameters: these are copied
            // into the coroutine's frame, while captures would die with the temporary closure at
            // the first suspension.
            launch(this, [](QPointer<AdminOutboxEntrySheet> sheet, Scope s, QString id) -> QCoro::Task<> {
                auto retrying = relancerEcriture(sheet, s, id);
                co_await retrying;
                // Closes after any outcome, a failed retry included; the toast has already told
                // the user which one it was.
                if (sheet) {
                    closeTavikModal(sheet);
                }
            }(QPointer<AdminOutboxEntrySheet>(this), scope_, entry_.id));
        };
    }
    footer.cancelLabel = u"Fermer"_s;
    footer.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(footer, this);
    footer_->setObjectName(u"adminOutboxSheetFooter"_s);
    column->addWidget(footer_);
    // Stays after the footer's creation: FireImmediately runs the callback during this call, and
    // it uses footer_. Comparing ids keeps the footer idle while another entry is retried, and
    // shows it busy if this one's retry was already under way when the sheet opened.
    scope_.listen(
        adminOutboxActionsProvider, this,
        [this](const AdminOutboxActionsState& state) {
            footer_->setSubmitting(state.relanceEnCoursId == entry_.id);
        },
        FireImmediately);
}

// The width is fixed at kWidth whatever the content; only the height follows the layout.
QSize AdminOutboxEntrySheet::sizeHint() const {
    return {kWidth, QWidget::sizeHint().height()};
}

void AdminOutboxEntrySheet::paintEvent(QPaintEvent*) {
    paintAdminSheetSurface(this, phone_);
}

}  // namespace tavik::admin
