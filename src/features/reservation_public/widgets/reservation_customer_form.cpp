/*
 * Lays out four contact fields and reports each edit through the callback of its field. The
 * constructor does all the work: it creates the fields with a shared look, fills them, connects
 * the edits and then chains the focus from one field to the next. The form keeps no copy of the
 * texts and validates nothing, so the owner of the callbacks holds the current values and decides
 * whether they are acceptable.
 */
#include "features/reservation_public/widgets/reservation_customer_form.h"

#include "shared/components/kit_text_field.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

ReservationCustomerForm::ReservationCustomerForm(const QString& name, const QString& phone,
                                                 const QString& email, const QString& note,
                                                 bool emailRequired, ReservationCustomerFormActions actions,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"reservationCustomerForm"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);

    name_ = field({.label = u"Nom"_s, .objectName = u"customerName"_s, .placeholder = u"Votre nom"_s}, true);
    phone_ = field({.label = u"Téléphone"_s,
                    .objectName = u"customerPhone"_s,
                    .hints = Qt::ImhDialableCharactersOnly,
                    .placeholder = u"+33 6 12 34 56 78"_s},
                   true);
    // A required e-mail changes only the label and the mark. The choice is made once, at
    // construction, so a form built for a booking without a card hold does not follow a later
    // change.
    email_ = field({.label = emailRequired ? u"E-mail"_s : u"E-mail (optionnel)"_s,
                    .objectName = u"customerEmail"_s,
                    .hints = Qt::ImhEmailCharactersOnly,
                    .placeholder = u"vous@exemple.fr"_s},
                   emailRequired);
    note_ = field({.label = u"Note pour le restaurant (optionnel)"_s,
                   .objectName = u"customerNote"_s,
                   .maxLines = 3,
                   .placeholder = u"Allergies, occasion spéciale…"_s,
                   .fixedLinesMargin = 24},
                  false);
    // The texts are set before the change handlers exist, so filling in the starting values is not
    // reported as an edit by the guest.
    name_->setText(name);
    phone_->setText(phone);
    email_->setText(email);
    note_->setText(note);
    for (const auto& [input, changed] :
         {std::pair{name_, actions.onName}, std::pair{phone_, actions.onPhone},
          std::pair{email_, actions.onEmail}, std::pair{note_, actions.onNote}}) {
        // The callback is copied into the handler because the pairs of this loop are temporaries
        // that die with it. It is called without a test, so all four actions must be set.
        input->onChanged([f = changed](const QString& t) { f(t); });
    }
    // "next" moves on to the following field.
    name_->onSubmitted([this] { phone_->edit()->setFocus(); });
    phone_->onSubmitted([this] { email_->edit()->setFocus(); });
    email_->onSubmitted([this] { note_->edit()->setFocus(); });
    for (KitTextField* input : {name_, phone_, email_, note_}) {
        column->addWidget(input);
    }
}

// Sets what the four fields have in common on top of the caller's own label, hints and
// placeholder; a look, spacing, caption style or mark set by the caller is overwritten. The new
// field is a child of the form, which deletes it.
KitTextField* ReservationCustomerForm::field(KitTextField::Config config, bool required) {
    config.look = KitTextField::Look::standard;
    config.spacing = space::s6;
    config.captionStyle = textStyles(this).labelLarge;
    config.requiredMark = required;
    auto* input = new KitTextField(std::move(config), this);
    // The guest pages' own edit look, matched by the application's sheet.
    input->edit()->setProperty("reservationField", true);
    return input;
}

QLineEdit* ReservationCustomerForm::nameField() const {
    return name_->lineEdit();
}
QLineEdit* ReservationCustomerForm::phoneField() const {
    return phone_->lineEdit();
}
QLineEdit* ReservationCustomerForm::emailField() const {
    return email_->lineEdit();
}
// The note is the one field with several lines, hence a QPlainTextEdit here where the other
// accessors return a QLineEdit.
QPlainTextEdit* ReservationCustomerForm::noteField() const {
    return note_->textEdit();
}

}  // namespace tavik::reservation_public
