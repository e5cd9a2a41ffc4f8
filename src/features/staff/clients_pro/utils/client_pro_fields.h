#pragma once

// Every text field of a professional customer, declared once for the two forms that type them:
// the new account wizard and the profile of an account's page. A row is one request key with
// what both forms share (the field spec: the profile's caption, the check, the input hints, the
// text read back from the account; the name in the summary of local faults) and what each form
// adds (`creation`, `profile`): none when the form has no such field. A new field of the
// professional customer is one row here (and, to show it back, one member of `ClientProFiche`).
//
// The creation request writes its keys in the rows' order; the profile update writes them place
// by place (the rows' order within a place), as the profile shows them.

#include "core/forms/field_spec.h"
#include "features/staff/clients_pro/models/client_pro_fiche.h"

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

// How the wizard sends a field's text.
enum class ClientProFieldSending {
    asTyped,      // always, as typed (a required field: the local check refused it blank)
    whenPresent,  // trimmed, left out when blank
    countryOrFr,  // trimmed, "FR" when blank
    amount,       // a decimal number read with a comma or a point, left out when blank
    days,         // whole days, 30 when blank or not whole
    number,       // a whole number, left out when blank (the billing day)
};

// Where the profile shows a field: the company name first, then, after the identifiers it cannot
// change, the activity code, the addresses, the contact, the terms and the notes.
enum class ClientProProfilePlace { identite, activite, adresses, contact, conditions, notes };

// How the profile sends a field's text.
enum class ClientProProfileSending {
    whenPresent,  // trimmed, left out when blank
    orNull,       // trimmed, null when blank: the server empties the field
    amount,       // a decimal number read with a comma or a point, left out when blank or not one
    wholeDays,    // a whole number, left out when blank or not whole
};

// What the new account wizard adds to a row.
struct ClientProCreationUse {
    int etape = 1;
    ClientProFieldPlace place = ClientProFieldPlace::none;
    ClientProFieldSending sending = ClientProFieldSending::whenPresent;
    QString caption{};
    QString hint{};
    std::optional<QString> help{};  // the (i) text beside the caption
    QString initial{};              // the text the field starts with
    // Set: the wizard's own check and summary name, in place of the row's.
    FieldValidator check{};
    std::optional<QString> summaryLabel{};
    // Sent from another field's text (the billing e-mail is the contact's).
    std::optional<QString> copiedFrom{};
};

// What the profile adds to a row.
struct ClientProProfileUse {
    ClientProProfilePlace place = ClientProProfilePlace::identite;
    int width = 300;  // the field's width in the form's flow, narrower when the line is
    ClientProProfileSending sending = ClientProProfileSending::whenPresent;
};

struct ClientProField {
    FieldSpec<ClientProFiche> spec;
    // The field's name in the summary of local faults ("Champs à corriger : SIRET (étape 1)");
    // none for a field without a local check.
    std::optional<QString> summaryLabel{};
    std::optional<ClientProCreationUse> creation{};
    std::optional<ClientProProfileUse> profile{};
};

// Every row, in the creation request's order.
const QList<ClientProField>& clientProFields();

// The ceiling as the form shows it: a plain decimal with a point, "1500.0" for a whole number.
QString plafondText(double value);

}  // namespace tavik::clients_pro
