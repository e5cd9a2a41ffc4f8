// The form declared once: its fields made from their specs and started from the record, what the
// user types read back by key, the checks in the declared order, a server's errors shown by key
// (on a picker row too, and under the field a key is shown under) with the page moved to the
// topmost once, and the body written in the declared order.

#include "shared/forms/kit_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

struct Supplier {
    QString nom;
    QString email;
    std::optional<double> franco;
    QString categorie;
};

QList<FieldSpec<Supplier>> supplierFields() {
    return {
        {.key = u"nom"_s,
         .caption = u"Nom"_s,
         .check = Validators::requis(u"Nom"_s),
         .read = [](const Supplier& s) { return s.nom; },
         .write = writeTrimmed},
        {.key = u"email"_s,
         .caption = u"E-mail"_s,
         .check = Validators::email(),
         .input = {.hint = u"contact@fournisseur.fr"_s, .hints = Qt::ImhEmailCharactersOnly},
         .read = [](const Supplier& s) { return s.email; },
         .write = writeTrimmedOrNull},
        {.key = u"franco_eur"_s,
         .caption = u"Franco (€)"_s,
         .check = Validators::decimalPositif(false),
         .read = [](const Supplier& s) { return s.franco ? QString::number(*s.franco) : QString(); },
         .write = writeDecimalWhenPresent},
        // A picker: its text is the chosen code.
        {.key = u"categorie"_s,
         .check = Validators::requis(u"Catégorie"_s),
         .read = [](const Supplier& s) { return s.categorie; },
         .write = writeTrimmedWhenPresent},
        // Typed nowhere: the server's word on it shows under the e-mail.
        {.key = u"email_commandes"_s, .write = writeTrimmedWhenPresent},
    };
}

// A page too short for its form, so that an error below the fold needs the page to move.
struct FormPage {
    explicit FormPage(const Supplier& supplier) : form(supplierFields(), supplier) {
        applyAppTheme(AppTheme::light());
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        auto* content = new QWidget;
        auto* fields = new QVBoxLayout(content);
        for (const QString& key : {u"nom"_s, u"email"_s}) {
            fields->addWidget(form.make(key, content, {.objectName = u"fournisseur_"_s + key}));
        }
        fields->addSpacing(900);
        fields->addWidget(form.make(u"franco_eur"_s, content));
        picker = new QLabel(content);
        fields->addWidget(picker);
        form.attach(u"categorie"_s, {.anchor = picker, .showError = [this](const std::optional<QString>& m) {
                                         pickerError = m;
                                     }});
        form.showUnder(u"email_commandes"_s, u"email"_s);
        scroll->setWidget(content);
        column->addWidget(scroll);
        window.resize(390, 400);
        window.show();
        test::flushEvents();
    }
    int scrolled() const { return scroll->verticalScrollBar()->value(); }

    QWidget window;
    KitForm form;
    QScrollArea* scroll = nullptr;
    QLabel* picker = nullptr;
    std::optional<QString> pickerError;
};

TEST(KitFormTest, FieldsStartFromTheRecordAndTheTypedTextIsTheFormsByKey) {
    FormPage page({.nom = u"Halles Primeurs"_s, .franco = 150.5, .categorie = u"FRUITS"_s});
    KitTextField* nom = page.form.field(u"nom"_s);
    ASSERT_NE(nom, nullptr);
    EXPECT_EQ(nom->text(), u"Halles Primeurs"_s);
    EXPECT_EQ(nom->caption(), u"Nom"_s);
    EXPECT_EQ(page.form.field(u"email"_s)->lineEdit()->placeholderText(), u"contact@fournisseur.fr"_s);
    EXPECT_EQ(page.form.field(u"email"_s)->lineEdit()->objectName(), u"fournisseur_email"_s);
    EXPECT_EQ(page.form.field(u"franco_eur"_s)->text(), u"150.5"_s);
    EXPECT_EQ(page.form.field(u"categorie"_s), nullptr) << "a row is not a text field";

    QStringList edited;
    QObject::connect(&page.form, &KitForm::edited, &page.window, [&](const QString& key) { edited << key; });
    page.form.field(u"email"_s)->lineEdit()->setFocus();
    test::replaceText(page.form.field(u"email"_s)->lineEdit(), u" achats@halles.fr "_s);
    EXPECT_EQ(page.form.text(u"email"_s), u" achats@halles.fr "_s);
    EXPECT_TRUE(edited.contains(u"email"_s));
    // A value the program sets is the form's too, and is not the user's edit.
    edited.clear();
    page.form.setText(u"nom"_s, u"Halles Bio"_s);
    EXPECT_EQ(nom->text(), u"Halles Bio"_s);
    EXPECT_TRUE(edited.isEmpty());
}

TEST(KitFormTest, ChecksRunInTheDeclaredOrderAndTheBodyIsWrittenInIt) {
    FormPage page({});
    EXPECT_EQ(page.form.check(),
              (OrderedFormFieldErrors{{u"nom"_s, u"Le champ « Nom » est requis."_s},
                                      {u"categorie"_s, u"Le champ « Catégorie » est requis."_s}}));
    page.form.field(u"franco_eur"_s)->lineEdit()->setFocus();
    test::replaceText(page.form.field(u"franco_eur"_s)->lineEdit(), u"-3"_s);
    EXPECT_EQ(page.form.check().size(), 3);
    EXPECT_EQ(page.form.check().at(1).first, u"franco_eur"_s);

    test::replaceText(page.form.field(u"franco_eur"_s)->lineEdit(), u"150,50"_s);
    page.form.setText(u"nom"_s, u" Halles "_s);
    page.form.setText(u"categorie"_s, u"FRUITS"_s);
    page.form.setText(u"email_commandes"_s, u"commandes@halles.fr"_s);
    EXPECT_TRUE(page.form.check().isEmpty());
    Json body = page.form.body();
    EXPECT_EQ(body.view().keys(),
              (QStringList{u"nom"_s, u"email"_s, u"franco_eur"_s, u"categorie"_s, u"email_commandes"_s}));
    EXPECT_EQ(body["nom"].toString(), u"Halles"_s);
    EXPECT_TRUE(body["email"].isNull());
    EXPECT_EQ(body["franco_eur"].toDouble(), 150.5);
    EXPECT_EQ(body["categorie"].toString(), u"FRUITS"_s);

    // A part switched off is neither checked nor sent; its text stays for when it is on again.
    page.form.setLeftOut(u"email_commandes"_s, true);
    EXPECT_FALSE(page.form.body().contains("email_commandes"));
    page.form.setText(u"categorie"_s, QString());
    page.form.setLeftOut(u"categorie"_s, true);
    EXPECT_TRUE(page.form.check().isEmpty());
    page.form.setLeftOut(u"categorie"_s, false);
    EXPECT_EQ(page.form.check().size(), 1);
    page.form.setText(u"categorie"_s, u"FRUITS"_s);
    page.form.setLeftOut(u"email_commandes"_s, false);
    EXPECT_EQ(page.form.body()["email_commandes"].toString(), u"commandes@halles.fr"_s);
}

TEST(KitFormTest, AServersErrorsShowByKeyAndTheTopmostNewOneIsScrolledToOnce) {
    FormPage page({.nom = u"Halles"_s});
    ASSERT_EQ(page.scrolled(), 0);
    // A 422 on the ceiling (below the fold), the picker and a key shown under the e-mail.
    const FormFieldErrors refused{{u"franco_eur"_s, u"Trop élevé"_s},
                                  {u"categorie"_s, u"Catégorie inconnue"_s},
                                  {u"email_commandes"_s, u"Adresse refusée"_s}};
    page.form.showErrors(refused);
    EXPECT_EQ(page.form.field(u"franco_eur"_s)->error(), u"Trop élevé"_s);
    EXPECT_EQ(page.pickerError, u"Catégorie inconnue"_s);
    EXPECT_EQ(page.form.field(u"email"_s)->error(), u"Adresse refusée"_s);
    EXPECT_EQ(page.form.shownError(u"categorie"_s), u"Catégorie inconnue"_s);
    EXPECT_EQ(page.form.field(u"nom"_s)->error(), std::nullopt);
    // The e-mail is the topmost in error: it is in view already, the page stays.
    EXPECT_EQ(page.scrolled(), 0);

    // Only the ceiling and the picker, both below the fold: the page moves to the ceiling.
    page.form.showErrors(FormFieldErrors{{u"franco_eur"_s, u"Trop élevé"_s}});
    page.form.showErrors(FormFieldErrors{});
    page.form.showErrors(FormFieldErrors{{u"franco_eur"_s, u"Trop élevé"_s}, {u"categorie"_s, u"Non"_s}});
    test::flushEvents();
    const int moved = page.scrolled();
    EXPECT_GT(moved, 0);
    KitTextField* franco = page.form.field(u"franco_eur"_s);
    const QPoint top = franco->mapTo(page.scroll->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + franco->height(), page.scroll->viewport()->height());
    EXPECT_EQ(page.pickerError, u"Non"_s);

    // The same errors again (the user scrolled away meanwhile): the page does not move.
    page.scroll->verticalScrollBar()->setValue(0);
    page.form.showErrors(FormFieldErrors{{u"franco_eur"_s, u"Trop élevé"_s}, {u"categorie"_s, u"Non"_s}});
    test::flushEvents();
    EXPECT_EQ(page.scrolled(), 0);

    // Checked at every keystroke, the page stays where the user is; a try brings the first
    // message into view even when it shows already.
    page.form.showErrors(FormFieldErrors{}, KitForm::Reveal::nothing);
    page.form.showErrors(FormFieldErrors{{u"franco_eur"_s, u"Trop élevé"_s}}, KitForm::Reveal::nothing);
    test::flushEvents();
    EXPECT_EQ(page.scrolled(), 0);
    page.form.showErrors(FormFieldErrors{{u"franco_eur"_s, u"Trop élevé"_s}}, KitForm::Reveal::firstError);
    test::flushEvents();
    EXPECT_GT(page.scrolled(), 0);
    const QPoint shownAt = franco->mapTo(page.scroll->viewport(), QPoint(0, 0));
    EXPECT_GE(shownAt.y(), 0);
    EXPECT_LE(shownAt.y() + franco->height(), page.scroll->viewport()->height());

    // The local check's errors, in their order, clear what the server said.
    page.form.setText(u"nom"_s, QString());
    page.form.showErrors(page.form.check());
    EXPECT_EQ(page.form.field(u"nom"_s)->error(), u"Le champ « Nom » est requis."_s);
    EXPECT_EQ(page.form.field(u"franco_eur"_s)->error(), std::nullopt);
    EXPECT_EQ(page.pickerError, u"Le champ « Catégorie » est requis."_s);
}

TEST(KitFormTest, AMessageGoesWhenItsOwnFieldIsMendedAndOnlyThen) {
    FormPage page({});
    QStringList mended;
    QObject::connect(&page.form, &KitForm::mended, &page.window, [&](const QString& key) { mended << key; });
    page.form.showErrors(FormFieldErrors{{u"nom"_s, u"Le champ « Nom » est requis."_s},
                                         {u"franco_eur"_s, u"Trop élevé"_s},
                                         {u"categorie"_s, u"Le champ « Catégorie » est requis."_s},
                                         {u"email_commandes"_s, u"Adresse refusée"_s}});
    QLineEdit* nom = page.form.field(u"nom"_s)->lineEdit();
    nom->setFocus();
    // Blanks still fail the name's check: every message stays.
    test::typeText(nom, u"  "_s);
    EXPECT_EQ(page.form.field(u"nom"_s)->error(), u"Le champ « Nom » est requis."_s);
    EXPECT_TRUE(mended.isEmpty());
    // A name: its message goes, the others stay.
    test::typeText(nom, u"Halles"_s);
    EXPECT_EQ(page.form.field(u"nom"_s)->error(), std::nullopt);
    EXPECT_EQ(page.form.field(u"franco_eur"_s)->error(), u"Trop élevé"_s);
    EXPECT_EQ(page.pickerError, u"Le champ « Catégorie » est requis."_s);
    EXPECT_EQ(page.form.field(u"email"_s)->error(), u"Adresse refusée"_s);
    EXPECT_EQ(mended, QStringList{u"nom"_s});
    // The program's value mends nothing; the user's pick on the row does.
    page.form.setText(u"categorie"_s, u"FRUITS"_s);
    EXPECT_EQ(page.pickerError, u"Le champ « Catégorie » est requis."_s);
    page.form.choose(u"categorie"_s, u"LEGUMES"_s);
    EXPECT_EQ(page.pickerError, std::nullopt);
    EXPECT_EQ(page.form.text(u"categorie"_s), u"LEGUMES"_s);
    // The server's word on a key shown under the e-mail goes with the e-mail's edit.
    page.form.field(u"email"_s)->lineEdit()->setFocus();
    test::typeText(page.form.field(u"email"_s)->lineEdit(), u"a@halles.fr"_s);
    EXPECT_EQ(page.form.field(u"email"_s)->error(), std::nullopt);
    EXPECT_EQ(page.form.errors(), (FormFieldErrors{{u"franco_eur"_s, u"Trop élevé"_s}}));
    EXPECT_EQ(mended, (QStringList{u"nom"_s, u"categorie"_s, u"email_commandes"_s}));
}

}  // namespace
}  // namespace tavik
