// The field spec's helpers over a small form: the checks run in the rows' order, the texts come
// from the record and go back into it, and the body is written in the rows' order with each
// row's writer.

#include "core/forms/field_spec.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

struct Contact {
    QString nom;
    QString email;
    QString note;
};

QList<FieldSpec<Contact>> contactFields() {
    return {
        {.key = u"nom"_s,
         .caption = u"Nom"_s,
         .check = Validators::requis(u"Nom"_s),
         .read = [](const Contact& c) { return c.nom; },
         .store = [](Contact& c, const QString& text) { c.nom = text; },
         .write = writeAsTyped},
        {.key = u"email"_s,
         .caption = u"E-mail"_s,
         .check = Validators::email(),
         .read = [](const Contact& c) { return c.email; },
         .store = [](Contact& c, const QString& text) { c.email = text; },
         .write = writeTrimmedWhenPresent},
        {.key = u"note"_s,
         .caption = u"Note"_s,
         .read = [](const Contact& c) { return c.note; },
         .write = writeTrimmedOrNull},
        // A field typed but never sent nor kept (a confirmation).
        {.key = u"confirmation"_s, .caption = u"Confirmation"_s},
    };
}

TEST(FieldSpecForm, ChecksRunInTheRowsOrderOneMessageAKey) {
    const OrderedFormFieldErrors errors =
        checkFields(contactFields(), {{u"email"_s, u"pas-une-adresse"_s}, {u"nom"_s, u"  "_s}});
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.at(0).first, u"nom"_s);
    EXPECT_EQ(errors.at(1).first, u"email"_s);
    EXPECT_TRUE(checkFields(contactFields(), {{u"nom"_s, u"Dupont"_s}}).isEmpty());
}

TEST(FieldSpecForm, TextsComeFromTheRecordAndGoBackIntoIt) {
    const Contact shown{.nom = u"Dupont"_s, .email = u"a@b.fr"_s, .note = u"Livrer tôt"_s};
    QMap<QString, QString> texts = readFields(contactFields(), shown);
    EXPECT_EQ(texts.value(u"note"_s), u"Livrer tôt"_s);
    EXPECT_EQ(texts.value(u"confirmation"_s), QString());
    texts.insert(u"nom"_s, u"Martin"_s);
    const Contact kept = storeFields(contactFields(), texts, shown);
    EXPECT_EQ(kept.nom, u"Martin"_s);
    EXPECT_EQ(kept.email, u"a@b.fr"_s);
    // A row without a way back leaves the record's value alone.
    EXPECT_EQ(kept.note, u"Livrer tôt"_s);
}

TEST(FieldSpecForm, TheBodyIsWrittenInTheRowsOrderByEachWriter) {
    struct Case {
        QMap<QString, QString> texts;
        QByteArray body;
    };
    const Case cases[] = {
        {{{u"nom"_s, u" Dupont "_s}, {u"email"_s, u" a@b.fr "_s}, {u"note"_s, u" x "_s}},
         R"({"nom":" Dupont ","email":"a@b.fr","note":"x"})"},
        // Blank: the e-mail left out, the note sent as null so that the server empties it.
        {{{u"nom"_s, u""_s}, {u"email"_s, u"  "_s}, {u"note"_s, u"  "_s}}, R"({"nom":"","note":null})"},
    };
    for (const Case& c : cases) {
        Json body = Json::object();
        writeFields(contactFields(), c.texts, body);
        EXPECT_EQ(body.toBytes(), c.body);
    }
}

}  // namespace
}  // namespace tavik
