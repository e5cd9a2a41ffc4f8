#pragma once

// The guest's contact details in the booking wizard: name, phone, e-mail (required only for a
// card hold) and a note. The fields start from the values given and are not refreshed from
// outside afterwards; each edit hands the whole text to its field's action.

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace tavik::reservation_public {

struct ReservationCustomerFormActions {
    std::function<void(const QString&)> onName;
    std::function<void(const QString&)> onPhone;
    std::function<void(const QString&)> onEmail;
    std::function<void(const QString&)> onNote;
};

class ReservationCustomerForm : public QWidget {
    Q_OBJECT
  public:
    ReservationCustomerForm(const QString& name, const QString& phone, const QString& email,
                            const QString& note, bool emailRequired, ReservationCustomerFormActions actions,
                            QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* phoneField() const { return phone_; }
    QLineEdit* emailField() const { return email_; }
    QPlainTextEdit* noteField() const { return note_; }

  private:
    QWidget* field(const QString& label, bool required, QWidget* input);

    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* email_;
    QPlainTextEdit* note_;
};

}  // namespace tavik::reservation_public
