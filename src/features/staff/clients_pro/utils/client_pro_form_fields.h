#pragma once

// The new account form's fields, declared once: each row is one request key with the step and
// the place it shows in, its caption, hint and help, its local check, and how its typed text is
// sent. The wizard builds its text fields from the rows, the local check runs their checks in
// row order, and the creation request writes its body from them, in row order. A new field of
// the form is one row here (and, to show it back, one member of the account record with its
// entry beside its key in `client_pro_fields.h`).

#include "core/utils/validators.h"

#include <QtCore/qnamespace.h>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// Where the wizard shows a field. `none`: a key of the request that no text field types (the
// lists of the third step, the billing e-mail copied from the contact's), kept here for its step.
enum class ClientProFieldPlace {
    none,
    identite,
    adressePrincipale,
    adresseFacturation,
    contact,
    credit,
    note
};

// How a field's text is sent.
enum class ClientProFieldSending {
    asTyped,      // always, as typed (a required field: the local check refused it blank)
    whenPresent,  // trimmed, left out when blank
    countryOrFr,  // trimmed, "FR" when blank
    amount,       // a decimal number read with a comma or a point, left out when blank
    days,         // whole days, 30 when blank or not whole
    number,       // a whole number, left out when blank (the billing day)
};

struct ClientProFormField {
    QString key;  // the request key, and the field's name
    int etape = 1;
    ClientProFieldPlace place = ClientProFieldPlace::none;
    ClientProFieldSending sending = ClientProFieldSending::whenPresent;
    QString caption{};
    QString hint{};
    std::optional<QString> help{};  // the (i) text beside the caption
    QString initial{};              // the text the field starts with
    Qt::InputMethodHints inputHints = Qt::ImhNone;
    // The field's name in the summary of local faults ("Champs à corriger : SIRET (étape 1)");
    // none for a field without a local check.
    std::optional<QString> summaryLabel{};
    FieldValidator check{};
    // Sent from another field's text (the billing e-mail is the contact's).
    std::optional<QString> copiedFrom{};
};

// Every field, in the request's order.
const QList<ClientProFormField>& clientProFormFields();

// The row of a request key, none for a key of no field ("id_resto").
const ClientProFormField* clientProFormField(const QString& key);

}  // namespace tavik::clients_pro
