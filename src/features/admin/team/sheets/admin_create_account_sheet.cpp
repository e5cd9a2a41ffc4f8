/*
 * Collects the fields of a new staff account, checks them locally and sends them through
 * AdminTeamActionsNotifier. addField() registers each input under a key, and submit() uses the
 * same keys to read the texts and to place the validation messages. The footer follows the
 * notifier's isCreating state rather than a flag of its own. A success closes the sheet, while a
 * failure leaves it open with what was typed.
 */
#include "features/admin/team/sheets/admin_create_account_sheet.h"

#include "features/admin/widgets/admin_sheet_surface.h"
#include "theme/app_metrics.h"

#include "features/admin/team/models/admin_team_records.h"
#include "features/admin/team/state/admin_team_actions_notifier.h"
#include "features/admin/widgets/admin_text_field.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/forms/field_errors.h"
#include "theme/context_extensions.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

// The phone argument is about the layout, not the telephone field: it lifts the width limit and is
// kept for paintEvent().
AdminCreateAccountSheet::AdminCreateAccountSheet(Scope scope, bool phone, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"adminCreateAccountSheet"_s);
    // As wide as the screen on a phone, at most kWidth elsewhere.
    setMaximumWidth(phone ? QWIDGETSIZE_MAX : kWidth);
    phone_ = phone;
    const AppColors& c = colors(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    outer->setSpacing(space::s16);
    auto* title = new WrapLabel(u"Créer un compte employé Tavik"_s, this);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(title);
    outer->addWidget(title);
    auto* text = new WrapLabel(
        u"Un code de confirmation à 6 chiffres vous sera envoyé par email. Le compte ne sera "
        "créé qu’après sa saisie."_s,
        this);
    text->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(text);
    outer->addWidget(text);
    auto* form = new QVBoxLayout;
    form->setSpacing(space::s12);
    outer->addLayout(form);
    // These keys are a contract with submit(), which looks the fields up by the same strings and
    // uses the results without a null check. They must also match the keys of
    // validateAdminAccountForm(), or a message finds no field.
    form->addWidget(addField(u"firstName"_s, u"Prénom"_s, u"Camille"_s, 100));
    form->addWidget(addField(u"lastName"_s, u"Nom"_s, u"Martin"_s, 100));
    form->addWidget(addField(u"email"_s, u"Email"_s, u"camille.martin@tavik.fr"_s, 255));
    form->addWidget(addField(u"phone"_s, u"Téléphone (optionnel)"_s, u"06 12 34 56 78"_s, 30));
    notes_ = newAdminTextArea(u"Notes (optionnel)"_s, u"Rôle, contexte, remarques internes…"_s, u"notes"_s, 3,
                              2000, this);
    form->addWidget(notes_);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Envoyer le code"_s;
    footer.onPrimary = [this] { submit(); };
    footer.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(footer, this);
    footer_->setObjectName(u"adminCreateAccountFooter"_s);
    outer->addWidget(footer_);
    // Registered after footer_ is created, because the callback runs at once and uses it. The
    // immediate call also gives the right state to a sheet opened while a creation is already
    // running.
    scope_.listen(
        adminTeamActionsProvider, this,
        [this](const AdminTeamActionsState& state) { footer_->setSubmitting(state.isCreating); },
        FireImmediately);
}

// The key serves both as the object name and as the entry in fields_.
KitTextField* AdminCreateAccountSheet::addField(const QString& key, const QString& label, const QString& hint,
                                                int maxLength) {
    auto* field =
        new KitTextField(adminFieldConfig(label, hint, {.objectName = key, .maxLength = maxLength}), this);
    // A message disappears at the first edit of its field and the text is not checked again until
    // the next submit().
    field->onChanged([field](const QString&) { field->setError(std::nullopt); });
    fields_.insert(key, field);
    return field;
}

// Nothing is sent while a field has an error. The optional texts are reduced to "no value" when
// they hold only spaces: a phone of "   " trims to an empty string and is sent as nullopt.
void AdminCreateAccountSheet::submit() {
    const AdminAccountForm form{fields_.value(u"firstName"_s)->text(), fields_.value(u"lastName"_s)->text(),
                                fields_.value(u"email"_s)->text(), fields_.value(u"phone"_s)->text()};
    const QMap<QString, QString> errors = validateAdminAccountForm(form);
    showFieldErrors(fields_, errors);
    if (!errors.isEmpty()) {
        return;
    }
    const QString phone = form.phone.trimmed();
    const QString notes = notes_->text().trimmed();
    // The form and both optional values are copied into the coroutine, so the request does not
    // depend on the input widgets once it has started.
    launch(this,
           [](QPointer<AdminCreateAccountSheet> sheet, AdminTeamActionsNotifier* notifier, AdminAccountForm f,
              std::optional<QString> notesValue, std::optional<QString> phoneValue)
               -> QCoro::Task<> {
               auto creating = notifier->createRequest(f.email.trimmed(), f.firstName.trimmed(),
                                                       f.lastName.trimmed(), notesValue, phoneValue);
               const std::optional<QString> error = co_await creating;
               // The sheet can be closed before the answer comes. Without this check the toasts
               // and the closing would use a deleted widget.
               if (!sheet) {
                   co_return;
               }
               if (error) {
                   Toast::error(sheet, u"Création impossible"_s, *error);
                   // Returning here skips the closing, so the user can correct the fields and send
                   // again.
                   co_return;
               }
               // The toast comes before the closing because it needs the sheet as its context.
               Toast::success(sheet, u"Demande créée"_s, u"Code de confirmation envoyé par email."_s);
               closeTavikModal(sheet);
           }(QPointer<AdminCreateAccountSheet>(this), &scope_.notifier(adminTeamActionsProvider), form,
               notes.isEmpty() ? std::nullopt : std::optional<QString>(notes),
               phone.isEmpty() ? std::nullopt : std::optional<QString>(phone)));
}

// Asks for the fixed width whatever the labels would need, and takes only the height from the
// layout. On a phone the sheet can still be stretched beyond it, since the constructor removed the
// maximum.
QSize AdminCreateAccountSheet::sizeHint() const {
    return {kWidth, QWidget::sizeHint().height()};
}

void AdminCreateAccountSheet::paintEvent(QPaintEvent*) {
    paintAdminSheetSurface(this, phone_);
}

}  // namespace tavik::admin
