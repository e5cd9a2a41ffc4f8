#pragma once

// A form's text field declared once: its request key, its caption, its check, the kit field it
// makes (`input`, which `makeKitField` of shared/forms turns into a `KitTextField`), and how its
// text is read from the record the form edits and written into the request body. A form keeps
// its fields as one list of specs, in the form's order; its page makes the kit fields from them,
// its local check runs their checks (`checkFields`), its body is written from them
// (`writeFields`). A new field of such a form is one row of its list. The declaration holds no widget, so
// that the checks and the request body, below the screens, are built from the same rows.
//
//   const QList<FieldSpec<Fournisseur>> specs{
//       {.key = u"nom"_s, .caption = u"Nom"_s, .check = Validators::requis(u"Nom"_s),
//        .read = [](const Fournisseur& f) { return f.nom; }, .write = writeTrimmedWhenPresent},
//   };

#include "core/state/form_state.h"
#include "core/utils/json.h"
#include "core/utils/validators.h"

#include <QtCore/qnamespace.h>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace tavik {

// The record of a form that starts empty.
struct NoRecord {};

// Writes a field's text under its key into a request body.
using FieldWriter = std::function<void(Json& body, std::string_view key, const QString& text)>;

// What the kit field of a declared field shows and takes, beyond its caption.
struct FieldInput {
    QString hint{};  // the placeholder
    QString help{};  // under the edit
    QString info{};  // the text of an information icon beside the caption; empty: no icon
    Qt::InputMethodHints hints = Qt::ImhNone;
    int maxLength = 0;             // 0: none
    int maxLines = 1;              // above 1: a multi-line edit growing up to that many lines
    bool spacesUncounted = false;  // the limit leaves white space out (an identifier written in groups)
};

template <class Record = NoRecord>
struct FieldSpec {
    QString key;      // the request key and the field's name in the form's errors
    QString caption;  // the kit field's label
    FieldValidator check{};
    FieldInput input{};
    // The text the field starts with; none: empty.
    std::function<QString(const Record&)> read{};
    // How the text goes back into the record; none: the record does not keep it.
    std::function<void(Record&, const QString&)> store{};
    // How the text goes into the body; none: not sent by `writeFields`.
    FieldWriter write{};
};

// The text a field starts with, read from a member of the record: a text as it is, an absent one
// empty.
template <class Record>
std::function<QString(const Record&)> readMember(QString Record::*member) {
    return [member](const Record& record) { return record.*member; };
}
template <class Record>
std::function<QString(const Record&)> readMember(std::optional<QString> Record::*member) {
    return [member](const Record& record) { return (record.*member).value_or(QString()); };
}

// The text as typed, always.
void writeAsTyped(Json& body, std::string_view key, const QString& text);
// Trimmed, always (an empty text when blank).
void writeTrimmed(Json& body, std::string_view key, const QString& text);
// Trimmed, left out when blank.
void writeTrimmedWhenPresent(Json& body, std::string_view key, const QString& text);
// Trimmed, null when blank: the server empties the field.
void writeTrimmedOrNull(Json& body, std::string_view key, const QString& text);
// Trimmed, `fallback` when blank.
FieldWriter writeTrimmedOr(QString fallback);
// A decimal number typed with a comma or a point; left out when blank or not a number.
void writeDecimalWhenPresent(Json& body, std::string_view key, const QString& text);
// A whole number ("45", "45,0"); left out when blank, not a number or with a fraction.
void writeWholeWhenPresent(Json& body, std::string_view key, const QString& text);
// A whole number, `fallback` when blank, not a number or with a fraction.
FieldWriter writeWholeOr(qint64 fallback);

// The local check: every field's check on its text, in the declared order, one message a key.
template <class Record>
OrderedFormFieldErrors checkFields(const QList<FieldSpec<Record>>& specs,
                                   const QMap<QString, QString>& texts) {
    OrderedFormFieldErrors errors;
    for (const FieldSpec<Record>& spec : specs) {
        if (!spec.check) {
            continue;
        }
        if (std::optional<QString> message = spec.check(texts.value(spec.key))) {
            errors.append({spec.key, *message});
        }
    }
    return errors;
}

// Each field's text read from the record, by key (empty for a field that reads nothing).
template <class Record>
QMap<QString, QString> readFields(const QList<FieldSpec<Record>>& specs, const Record& record) {
    QMap<QString, QString> texts;
    for (const FieldSpec<Record>& spec : specs) {
        texts.insert(spec.key, spec.read ? spec.read(record) : QString());
    }
    return texts;
}

// The record with every field's text stored in it, from the texts by key.
template <class Record>
Record storeFields(const QList<FieldSpec<Record>>& specs, const QMap<QString, QString>& texts,
                   Record record = {}) {
    for (const FieldSpec<Record>& spec : specs) {
        if (spec.store) {
            spec.store(record, texts.value(spec.key));
        }
    }
    return record;
}

// Writes every field that has a writer, in the declared order, from the texts by key.
template <class Record>
void writeFields(const QList<FieldSpec<Record>>& specs, const QMap<QString, QString>& texts, Json& body) {
    for (const FieldSpec<Record>& spec : specs) {
        if (spec.write) {
            spec.write(body, spec.key.toStdString(), texts.value(spec.key));
        }
    }
}

}  // namespace tavik
