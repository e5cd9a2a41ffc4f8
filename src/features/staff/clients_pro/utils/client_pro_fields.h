#pragma once

// Every text field of a professional customer, declared once for the two forms that type them:
// the new account wizard and the profile of an account's page. A row is one request key with
// what both forms share (the field spec: the profile's caption, the check, the input hints, the
// text read back from the account; the name in the summary of local faults) and what each form
// adds (`creation`, `profile`): none when the form has no such field. A row names its field by
// the account's member (`ficheKey`), whose wire key is declared once beside the record. A new
// field of the professional customer is one row here, its member in `ClientProFiche` and its
// key in the record's wire groups.
//
// Each form is a `KitForm` of its specs (`clientProCreationSpecs`, `clientProProfileSpecs`): the
// creation request writes its keys in the rows' order; the profile update writes them place by
// place (the rows' order within a place), as the profile shows them.

#include "core/forms/field_spec.h"
#include "features/staff/clients_pro/models/client_pro_fiche.h"
#include "features/staff/clients_pro/models/client_pro_fiche_wire.h"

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

// Where the profile shows a field: the company name first, then, after the identifiers it cannot
// change, the activity code, the addresses, the contact, the terms and the notes.
// The lists come last: the page lays them out itself, each taken by its key.
enum class ClientProProfilePlace { identite, activite, adresses, contact, conditions, notes, listes };

// What the new account wizard adds to a row.
struct ClientProCreationUse {
    int etape = 1;
    ClientProFieldPlace place = ClientProFieldPlace::none;
    // How the request carries the text: trimmed and left out when blank unless told otherwise.
    FieldWriter write = writeTrimmedWhenPresent;
    QString caption{};
    QString hint{};
    QString info{};     // the (i) text beside the caption
    QString initial{};  // the text the field starts with
    // Set: the wizard's own check and summary name, in place of the row's.
    FieldValidator check{};
    std::optional<QString> summaryLabel{};
};

// What the profile adds to a row.
struct ClientProProfileUse {
    ClientProProfilePlace place = ClientProProfilePlace::identite;
    int width = 300;  // the field's width in the form's flow, narrower when the line is
    // How the update carries the text: trimmed and left out when blank unless told otherwise.
    FieldWriter write = writeTrimmedWhenPresent;
};

struct ClientProField {
    FieldSpec<ClientProFiche> spec;
    // The field's name in the summary of local faults ("Champs à corriger : SIRET (étape 1)");
    // none for a field without a local check.
    std::optional<QString> summaryLabel{};
    // Typed in no field of its own: the wizard sends the text of that key's field under this key,
    // and a message on this key shows under that field in both forms (the billing e-mail is the
    // contact's).
    std::optional<QString> copiedFrom{};
    std::optional<ClientProCreationUse> creation{};
    std::optional<ClientProProfileUse> profile{};
};

// The keys the pages handle themselves: the lists of the third step and the profile, the note.
inline const QString kFrequenceFacturationKey = ficheKey<&ClientProFiche::frequenceFacturation>();
inline const QString kJourFacturationKey = ficheKey<&ClientProFiche::jourFacturation>();
inline const QString kMoyenPaiementKey = ficheKey<&ClientProFiche::moyenPaiementPrefere>();
inline const QString kNotesInternesKey = ficheKey<&ClientProFiche::notesInternes>();

// Every row, in the creation request's order.
const QList<ClientProField>& clientProFields();
// The row of a request key, none for a key of no field ("id_resto").
const ClientProField* clientProField(const QString& key);

// The wizard's form: the rows it types or sends, in the request's order, each with the wizard's
// caption, hint, information, check and writer, starting from its initial text.
QList<FieldSpec<ClientProFiche>> clientProCreationSpecs();
// The profile's form: the rows it shows, place by place (the rows' order within a place), each
// reading the account's value.
QList<FieldSpec<ClientProFiche>> clientProProfileSpecs();

// The ceiling as the form shows it: a plain decimal with a point, "1500.0" for a whole number.
QString plafondText(double value);

}  // namespace tavik::clients_pro
