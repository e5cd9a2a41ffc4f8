/*
 * Builds the widgets for one pending request and for one team member. Neither changes any data:
 * clicks and edits go out through the callbacks given at construction, and the owner sends
 * progress back through follow(). In the request card, the confirm button depends on both that
 * progress and the typed code, so refreshConfirm() is the one place that decides whether it is
 * enabled. The member tile has a button only when the owner allows the change.
 */
#include "features/admin/team/widgets/admin_team_cards.h"

#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/ends_wrap_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

// Trimming removes the joining space when one part is missing: "Camille" with an empty last name
// gives "Camille", and two empty names give an empty string.
QString adminMemberName(const UserModel& member) {
    return QString(member.firstName + u' ' + member.lastName).trimmed();
}

// The request is read only during construction and just its id is kept, so a changed request needs
// a new card.
AdminPendingRequestCard::AdminPendingRequestCard(const AdminAccountRequest& request, const QString& typedCode,
                                                 std::function<void(const QString&)> onConfirm,
                                                 std::function<void()> onCancel,
                                                 std::function<void(const QString&)> onCodeEdited,
                                                 QWidget* parent)
    : AdminPanelCard(parent, 16), id_(request.id) {
    setObjectName(u"admin-team-request-"_s + request.id);
    const AppColors& c = colors(this);
    column()->setSpacing(space::s10);
    // The person and the attempts left side by side; on a phone, where an e-mail address and the
    // chip do not fit on one line, the chip goes under the address.
    auto* head = new QWidget(this);
    auto* headRow = new EndsWrapLayout(head, space::s12, space::s8);
    headRow->setContentsMargins(0, 0, 0, 0);
    auto* whoBox = new QWidget(head);
    auto* who = new QVBoxLayout(whoBox);
    who->setContentsMargins(0, 0, 0, 0);
    who->setSpacing(space::s2);
    auto* name = new WrapLabel(request.firstName + u' ' + request.lastName, whoBox);
    textStyles(this).bodyLarge.weight(600).withColor(c.textPrimary).applyTo(name);
    who->addWidget(name);
    auto* email = new WrapLabel(request.email, whoBox);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(email);
    who->addWidget(email);
    headRow->addWidget(whoBox);
    const int remaining = request.remainingAttempts();
    // The warning colour turns to danger at the last attempt: 3 attempts made leave 2 and a
    // warning, while 4 made leave 1 and danger.
    chip_ = new AdminStatusChip(remainingAttemptsText(remaining), remaining > 1 ? c.warning : c.danger, head);
    chip_->setObjectName(u"adminTeamAttempts"_s);
    headRow->addWidget(chip_);
    column()->addWidget(head);
    // Date and time are those of the user's own time zone, so the day can differ from the stored
    // one: 22:30 UTC on 3 June reads 00:30 on 4 June at UTC+2.
    const QDateTime sent = request.confirmationSentAt.toLocalTime();
    auto* sentAt = new WrapLabel(
        u"Code envoyé le "_s + sent.toString(u"dd/MM/yyyy"_s) + u" à "_s + sent.toString(u"HH:mm"_s), this);
    textStyles(this).bodySmall.withColor(c.textTertiary).applyTo(sentAt);
    column()->addWidget(sentAt);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    auto* codeField = new KitTextField(
        {.objectName = u"adminTeamCode"_s, .look = KitTextField::Look::standard, .bareEdit = true}, this);
    code_ = codeField->lineEdit();
    // Set before textChanged is connected, so restoring a code is not reported to the owner as an
    // edit.
    code_->setText(typedCode);
    code_->setAccessibleName(u"Code à 6 chiffres"_s);
    code_->setPlaceholderText(u"Code à 6 chiffres"_s);
    code_->setMaxLength(6);
    // The pattern accepts any number of digits, including none, so the field can be emptied and
    // filled step by step. The length is limited just above, and completeness is checked in
    // refreshConfirm().
    code_->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), code_));
    code_->setInputMethodHints(Qt::ImhDigitsOnly);
    code_->setFixedWidth(180);
    code_->setMinimumHeight(40);
    // Each change is first handed to the owner, which can give the code back to a rebuilt card,
    // and then updates the button. The handler uses confirm_, created further down, so the text
    // must not change between the two.
    connect(code_, &QLineEdit::textChanged, this,
            [this, onCodeEdited = std::move(onCodeEdited)](const QString& t) {
                onCodeEdited(t);
                refreshConfirm();
            });
    row->addWidget(codeField);
    confirm_ = new KitButton(u"Confirmer"_s, this);
    confirm_->setObjectName(u"adminTeamConfirm"_s);
    TavikButtonStyles::standard().applyTo(confirm_, ButtonKind::filled);
    confirm_->setSpinnerStyle(16, c.onPrimary);
    // The code is read at the click, not captured, so the latest text is sent.
    connect(confirm_, &QPushButton::clicked, this,
            [this, onConfirm = std::move(onConfirm)] { onConfirm(code_->text().trimmed()); });
    row->addWidget(confirm_);
    row->addStretch(1);
    column()->addLayout(row);
    cancel_ = new KitButton(u"Annuler la demande"_s, this);
    cancel_->setObjectName(u"adminTeamCancel"_s);
    TavikButtonStyle cancelStyle = TavikButtonStyles::small();
    cancelStyle.foreground = c.danger;
    cancelStyle.applyTo(cancel_, ButtonKind::text);
    cancel_->setSpinnerStyle(14, c.danger);
    connect(cancel_, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] { onCancel(); });
    column()->addWidget(cancel_, 0, Qt::AlignRight);
    // Needed for a restored code: with six digits already in the field, the button is enabled
    // without any further typing.
    refreshConfirm();
}

// Both conditions are required: "12345" keeps the button disabled even when idle, and "123456"
// keeps it disabled while an action runs.
void AdminPendingRequestCard::refreshConfirm() {
    confirm_->setEnabled(!busy_ && code_->text().trimmed().size() == 6);
}

// The first flag is about the whole page, the other two about this card. busy is stored because
// refreshConfirm() also runs on later edits, when no flag is passed.
void AdminPendingRequestCard::follow(bool busy, bool confirmingThis, bool cancellingThis) {
    busy_ = busy;
    code_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    confirm_->setBusy(confirmingThis);
    cancel_->setBusy(cancellingThis);
    // The confirm button is not simply enabled when the page becomes idle, since an incomplete
    // code must keep it disabled. Running this last gives that rule the final word.
    refreshConfirm();
}

AdminMemberTile::AdminMemberTile(const UserModel& member, bool canToggle, std::function<void()> onToggle,
                                 QWidget* parent)
    : QWidget(parent), id_(member.id) {
    setObjectName(u"adminTeamMember"_s);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    row->setSpacing(space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s4);
    auto* name = new WrapLabel(adminMemberName(member), this);
    textStyles(this).bodyLarge.weight(600).withColor(c.textPrimary).applyTo(name);
    texts->addWidget(name);
    // A member without an e-mail address gets a dash, so the line is not left blank.
    auto* email = new WrapLabel(member.email.value_or(u"\u2014"_s), this);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(email);
    texts->addWidget(email);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(space::s8);
    // The three conditions are independent, so a tile can carry several chips or none.
    if (member.isSuperAdmin) {
        chips->addWidget(new AdminStatusChip(u"CEO"_s, c.accent, this));
    }
    if (!member.isActive) {
        chips->addWidget(new AdminStatusChip(u"Désactivé"_s, c.danger, this));
    }
    if (member.mustChangePassword) {
        chips->addWidget(new AdminStatusChip(u"1re connexion en attente"_s, c.warning, this));
    }
    chips->addStretch(1);
    texts->addLayout(chips);
    row->addLayout(texts, 1);
    // Without permission no button is created at all, and follow() has to allow for that.
    if (canToggle) {
        // The label and colour announce what a click will do, not the present state: an active
        // member gets the deactivation in the danger colour.
        toggle_ = new KitButton(member.isActive ? u"Désactiver"_s : u"Réactiver"_s, this);
        toggle_->setObjectName(u"adminTeamToggle"_s);
        TavikButtonStyle style = TavikButtonStyles::small();
        const QColor tint = member.isActive ? c.danger : c.success;
        style.foreground = tint;
        style.border = tint;
        style.applyTo(toggle_, ButtonKind::outlined);
        toggle_->setSpinnerStyle(14, tint);
        connect(toggle_, &QPushButton::clicked, this, [onToggle = std::move(onToggle)] { onToggle(); });
        row->addWidget(toggle_, 0, Qt::AlignVCenter);
    }
}

// Called for every tile of the page, including those without a button, hence the null check.
void AdminMemberTile::follow(bool busy, bool togglingThis) {
    if (toggle_) {
        toggle_->setEnabled(!busy);
        toggle_->setBusy(togglingThis);
    }
}

}  // namespace tavik::admin
