#include "features/reservation_public/widgets/reservation_customer_form.h"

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
    : QWidget(parent),
      name_(new QLineEdit(name, this)),
      phone_(new QLineEdit(phone, this)),
      email_(new QLineEdit(email, this)),
      note_(new QPlainTextEdit(note, this)) {
    setObjectName(u"reservationCustomerForm"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);

    name_->setObjectName(u"customerName"_s);
    name_->setPlaceholderText(u"Votre nom"_s);
    phone_->setObjectName(u"customerPhone"_s);
    phone_->setPlaceholderText(u"+33 6 12 34 56 78"_s);
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email_->setObjectName(u"customerEmail"_s);
    email_->setPlaceholderText(u"vous@exemple.fr"_s);
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    note_->setObjectName(u"customerNote"_s);
    note_->setPlaceholderText(u"Allergies, occasion spéciale…"_s);
    note_->setTabChangesFocus(true);
    const int lineHeight = note_->fontMetrics().lineSpacing();
    note_->setFixedHeight(lineHeight * 3 + 24);

    connect(name_, &QLineEdit::textEdited, this, [f = actions.onName](const QString& t) { f(t); });
    connect(phone_, &QLineEdit::textEdited, this, [f = actions.onPhone](const QString& t) { f(t); });
    connect(email_, &QLineEdit::textEdited, this, [f = actions.onEmail](const QString& t) { f(t); });
    connect(note_, &QPlainTextEdit::textChanged, this,
            [this, f = actions.onNote] { f(note_->toPlainText()); });
    // "next" moves on to the following field.
    connect(name_, &QLineEdit::returnPressed, phone_, qOverload<>(&QWidget::setFocus));
    connect(phone_, &QLineEdit::returnPressed, email_, qOverload<>(&QWidget::setFocus));
    connect(email_, &QLineEdit::returnPressed, note_, qOverload<>(&QWidget::setFocus));

    column->addWidget(field(u"Nom"_s, true, name_));
    column->addWidget(field(u"Téléphone"_s, true, phone_));
    column->addWidget(field(emailRequired ? u"E-mail"_s : u"E-mail (optionnel)"_s, emailRequired, email_));
    column->addWidget(field(u"Note pour le restaurant (optionnel)"_s, false, note_));
}

QWidget* ReservationCustomerForm::field(const QString& label, bool required, QWidget* input) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    const AppColors& c = colors(this);
    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(space::s4);
    auto* caption = new QLabel(label, box);
    textStyles(this).labelLarge.applyTo(caption);
    captionRow->addWidget(caption);
    if (required) {
        auto* star = new QLabel(u"*"_s, box);
        star->setObjectName(u"requiredMark"_s);
        textStyles(this).labelLarge.withColor(c.error).applyTo(star);
        captionRow->addWidget(star);
    }
    captionRow->addStretch(1);
    column->addLayout(captionRow);
    input->setParent(box);
    input->setProperty("reservationField", true);
    column->addWidget(input);
    return box;
}

}  // namespace tavik::reservation_public
