#pragma once

// The profile form of an account's page, declared once: each row is one key of the update with
// the part of the form it shows in, its caption and width, the account's value it starts with,
// its local check and how its text is sent. The page builds its fields from the rows, the local
// check runs their checks in row order, and the update writes its body from them, in row order.
// A new field of the profile is one row here (and its member in `ClientProFiche`, read and
// written beside its key in `client_pro_fields.h`).

#include "core/utils/validators.h"
#include "features/staff/clients_pro/models/client_pro_fiche.h"

#include <QtCore/qnamespace.h>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace tavik::clients_pro {

// Where the page shows a field: the company name first, then, after the identifiers it cannot
// change, the activity code, the addresses, the contact, the terms and the notes.
enum class ClientProProfilePlace { identite, activite, adresses, contact, conditions, notes };

// How a field's text is sent.
enum class ClientProProfileSending {
    whenPresent,  // trimmed, left out when blank
    orNull,       // trimmed, null when blank: the server empties the field
    amount,       // a decimal number read with a comma or a point, left out when blank or not one
    wholeDays,    // a whole number, left out when blank or not whole
};

// The account's value a field starts with.
using ClientProProfileValue =
    std::variant<QString ClientProFiche::*, std::optional<QString> ClientProFiche::*,
                 std::optional<double> ClientProFiche::*, qint64 ClientProFiche::*>;

struct ClientProProfileField {
    QString key;  // the update's key, and the field's name
    ClientProProfilePlace place;
    QString caption;
    int width;  // the field's width in the form's flow, narrower when the line is
    ClientProProfileValue value;
    ClientProProfileSending sending = ClientProProfileSending::whenPresent;
    Qt::InputMethodHints inputHints = Qt::ImhNone;
    // The field's name in the summary of local faults ("Champs à corriger : Raison sociale"); none
    // for a field without a local check.
    std::optional<QString> summaryLabel{};
    FieldValidator check{};
};

// Every field, in the form's order.
const QList<ClientProProfileField>& clientProProfileFields();

// The text a field starts with: the account's value, the ceiling as "1500.0", the term in days.
QString clientProProfileText(const ClientProFiche& account, const ClientProProfileField& field);

// The ceiling as the form shows it: a plain decimal with a point, "1500.0" for a whole number.
QString plafondText(double value);

}  // namespace tavik::clients_pro
