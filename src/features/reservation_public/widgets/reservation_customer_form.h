#pragma once

// The guest's contact details in the booking wizard: name, phone, e-mail (required only for a
// card hold) and a note. The fields start from the values given and are not refreshed from
// outside afterwards; each edit hands the whole text to its field's action.

#include "shared/components/kit_text_field.h"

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

    QLineEdit* nameField() const;
    QLineEdit* phoneField() const;
    QLineEdit* emailField() const;
    QPlainTextEdit* noteField() const;

  private:
    KitTextField* field(KitTextField::Config config, bool required);

    KitTextField* name_;
    KitTextField* phone_;
    KitTextField* email_;
    KitTextField* note_;
};

}  // namespace tavik::reservation_public
