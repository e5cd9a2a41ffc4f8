// Every form of the back office on the kit's form object, tried empty (or with a faulty value)
// and then mended one field at a time as a manager does: each message goes when its own field is
// mended, typed or picked, and only then; the others stay whatever else was typed or chosen. No
// field moves under the pointer as the messages come and go, and the sheet with its messages passes
// the layout guard on a phone and on a desktop.

#include "core/permissions/current_permissions.h"
#include "features/admin/editeur/widgets/editeur_acquittement_sheet.h"
#include "features/admin/editeur/widgets/editeur_coffre_upload_sheet.h"
#include "features/admin/editeur/widgets/editeur_fournisseur_sheet.h"
#include "features/admin/editeur/widgets/editeur_liste_choix.h"
#include "features/admin/editeur/widgets/editeur_paiement_sheet.h"
#include "features/admin/editeur/widgets/editeur_periode_sheet.h"
#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_vente_manuelle_sheet.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_creation_modal.h"
#include "features/staff/catalogue/pages/create_menu_page.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/etablissement/sheets/create_device_sheet.h"
#include "features/staff/etablissement/sheets/create_user_sheet.h"
#include "features/staff/exploitation/sheets/create_remise_sheet.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/forms/kit_form.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/catalogue/tva_rates_fixture.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik {
namespace {

using test::StandInResponse;

// What the test reaches the form by: the widget the modal shows, and the sheet opened over it.
struct Shown {
    QWidget* window;
    QWidget* form() const {
        const auto open = TavikModalOverlay::openIn(window);
        return open.isEmpty() ? nullptr : open.first()->content();
    }
    QWidget* sheetOver() const {
        const auto open = TavikModalOverlay::openIn(window);
        return open.size() < 2 ? nullptr : open.last()->content();
    }
    KitForm* kit() const { return form() ? form()->findChild<KitForm*>() : nullptr; }
};

// Scrolls the form to the widget, as a user would before tapping it.
QWidget* reach(QWidget* widget) {
    test::scrollIntoView(widget);
    return widget;
}

using Mend = std::function<void(const Shown&)>;

// Types `text` over what the field of `key` holds.
Mend typing(QString key, QString text) {
    return [key = std::move(key), text = std::move(text)](const Shown& shown) {
        KitTextField* field = shown.kit()->field(key);
        ASSERT_NE(field, nullptr) << key.toStdString();
        test::click(reach(field->edit()));
        test::replaceText(field->edit(), text);
    };
}

// Types `text` over what the field named `name` holds: a field its sheet draws itself, whose
// message shows elsewhere.
Mend typingIn(QString name, QString text) {
    return [name = std::move(name), text = std::move(text)](const Shown& shown) {
        auto* field = test::findByName<KitTextField>(shown.form(), name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        test::click(reach(field->edit()));
        test::replaceText(field->edit(), text);
    };
}

// Taps the button `name`, then in the range picker it opens the range `preset`, then applies it.
Mend pickingRange(QString name, QString preset) {
    return [name = std::move(name), preset = std::move(preset)](const Shown& shown) {
        QWidget* button = test::findByName(shown.form(), name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        test::click(reach(button));
        DateRangePicker* picker = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            QWidget* over = shown.sheetOver();
            picker = over ? qobject_cast<DateRangePicker*>(over) : nullptr;
            if (over && !picker) {
                picker = over->findChild<DateRangePicker*>();
            }
            return picker != nullptr;
        }));
        ASSERT_TRUE(test::waitForAnimations(shown.window));
        ASSERT_TRUE(test::clickText(picker->currentPage(), preset));
        test::click(test::findByName<QWidget>(picker->currentPage(), u"dateRangeApply"_s));
        ASSERT_TRUE(test::waitUntil([&] { return shown.sheetOver() == nullptr; }));
    };
}

// Taps the button `name` with `file` waiting in the device's file picker.
Mend pickingFile(std::shared_ptr<RecordingOsServices> os, QString name, QString file) {
    return [os = std::move(os), name = std::move(name), file = std::move(file)](const Shown& shown) {
        QWidget* button = test::findByName(shown.form(), name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        os->queuePickedFiles({file});
        test::click(reach(button));
        ASSERT_TRUE(test::waitUntil([&] { return !shown.kit()->text(u"fichier"_s).isEmpty(); }));
    };
}

// Each in turn: a form tried with more than one faulty value.
Mend doing(QList<Mend> steps) {
    return [steps = std::move(steps)](const Shown& shown) {
        for (const Mend& step : steps) {
            step(shown);
        }
    };
}

// Ticks the choice `index` of the list of choices named `name`.
Mend ticking(QString name, int index) {
    return [name = std::move(name), index](const Shown& shown) {
        auto* list = test::findByName<editeur::EditeurListeChoix>(shown.form(), name);
        ASSERT_NE(list, nullptr) << name.toStdString();
        test::click(reach(list->groupe()->button(index)));
    };
}

// Picks `entry` in the drop-down of the selector named `name`.
Mend selecting(QString name, QString entry) {
    return [name = std::move(name), entry = std::move(entry)](const Shown& shown) {
        auto* selector = test::findByName<editeur::EditeurSelecteur>(shown.form(), name);
        ASSERT_NE(selector, nullptr) << name.toStdString();
        test::scrollIntoView(selector->liste());
        ASSERT_TRUE(test::pickEntry(selector->liste(), entry));
    };
}

// Taps the picker row `row` (its cell), then what `pick` taps in the sheet it opens.
Mend picking(QString row, std::function<void(QWidget* sheet)> pick) {
    return [row = std::move(row), pick = std::move(pick)](const Shown& shown) {
        QWidget* cell = test::findByName(shown.form(), row);
        ASSERT_NE(cell, nullptr) << row.toStdString();
        QWidget* frame = cell->findChild<QFrame*>(u"menuCell"_s);
        test::click(reach(frame ? frame : cell));
        ASSERT_TRUE(test::waitUntil([&] { return shown.sheetOver() != nullptr; }));
        pick(shown.sheetOver());
        ASSERT_TRUE(test::waitUntil([&] { return shown.sheetOver() == nullptr; }));
    };
}

void tapLabel(QWidget* sheet, const QString& text) {
    ASSERT_TRUE(test::waitForText(sheet, text));
    test::click(test::findByText<QLabel>(sheet, text)->parentWidget());
}

void tickCategoryPlats(QWidget* sheet) {
    ASSERT_TRUE(test::waitForText(sheet, u"Plats"_s));
    test::click(test::findByName(sheet, u"categoryBox"_s));
    test::clickText(sheet, u"Valider"_s);
}

struct Mending {
    QString key;
    Mend mend;
};

struct FormCase {
    const char* name;
    PermissionSet rights;
    std::function<std::unique_ptr<QWidget>(Scope)> make;
    QString tryLabel;      // the button that saves
    Mend before{};         // a faulty value typed before the try
    QList<Mending> mends;  // every key in error after the try, with what mends it, in turn
    // Set: why what lies below a message moves as it comes: the message the form's own text
    // quotes takes more lines than the one kept under its field.
    const char* movesBelow = nullptr;
};

const QJsonObject kPlats{{"id", "c1"},
                         {"libelle", "Plats"},
                         {"created_at", "2025-01-01T00:00:00Z"},
                         {"updated_at", "2025-01-01T00:00:00Z"}};

editeur::EditeurCorrection correctionAAcquitter() {
    editeur::EditeurCorrection correction;
    correction.id = u"c1"_s;
    correction.achatId = u"a1"_s;
    correction.versionAvant = 3;
    correction.versionApres = 4;
    return correction;
}

editeur::EditeurRegularisationOuverture regularisationAOuvrir() {
    editeur::EditeurPeriodeTva ouverte;
    ouverte.id = u"p-jan"_s;
    ouverte.libelle = u"Janvier 2027"_s;
    ouverte.dateDebut = QDate(2027, 1, 1);
    ouverte.dateFin = QDate(2027, 1, 31);
    return {.periodes = {ouverte}};
}

// `os` answers the file pickers; `file` is a file it can hand out.
QList<FormCase> formCases(const std::shared_ptr<RecordingOsServices>& os, const QString& file) {
    return {
        {"menu",
         {},
         [](Scope s) { return std::make_unique<catalogue::CreateMenuPage>(s); },
         u"Créer"_s,
         typing(u"prix"_s, u"abc"_s),
         {{u"prix"_s, typing(u"prix"_s, u"12,50"_s)},
          {u"id_categorie"_s, picking(u"menuCategorieCell"_s, tickCategoryPlats)},
          {u"nom"_s, typing(u"nom"_s, u"Soir"_s)}}},
        {"product",
         {},
         [](Scope s) { return std::make_unique<catalogue::CreateProduitPage>(s); },
         u"Créer"_s,
         {},
         {{u"id_categorie"_s, picking(u"produitCategorie"_s, tickCategoryPlats)},
          {u"prix"_s, typing(u"prix"_s, u"12,50"_s)},
          {u"id_tva"_s, picking(u"produitTva"_s, [](QWidget* sheet) { tapLabel(sheet, u"Réduit"_s); })},
          {u"nom"_s, typing(u"nom"_s, u"Burger"_s)},
          {u"id_ligne_compte"_s,
           picking(u"produitLigneCompte"_s, [](QWidget* sheet) { tapLabel(sheet, u"706100"_s); })}}},
        {"supplier",
         {PermissionCode::fournisseursRead, PermissionCode::fournisseursManage},
         [](Scope s) { return std::make_unique<achats::FournisseurCreationModal>(s); },
         u"Créer"_s,
         typing(u"email"_s, u"pas-une-adresse"_s),
         {{u"email"_s, typing(u"email"_s, u"contact@metro.fr"_s)}, {u"nom"_s, typing(u"nom"_s, u"Metro"_s)}}},
        {"employee",
         {},
         [](Scope s) { return std::make_unique<etablissement::CreateUserSheet>(s); },
         u"Créer"_s,
         {},
         {{u"email"_s, typing(u"email"_s, u"lea@tavik.fr"_s)},
          {u"role"_s,
           [](const Shown& shown) {
               auto* role = test::findByName<QComboBox>(shown.form(), u"userRole"_s);
               ASSERT_NE(role, nullptr);
               test::scrollIntoView(role);
               ASSERT_TRUE(test::pickEntry(role, u"Serveur"_s));
           }},
          {u"first_name"_s, typing(u"first_name"_s, u"Léa"_s)},
          {u"last_name"_s, typing(u"last_name"_s, u"Martin"_s)}}},
        // Checked at every keystroke from the first display.
        {"terminal",
         {},
         [](Scope s) { return std::make_unique<etablissement::CreateDeviceSheet>(s); },
         u"Créer"_s,
         {},
         {{u"plain_text_secret"_s, typing(u"plain_text_secret"_s, u"Secret-12!"_s)},
          {u"name"_s, typing(u"name"_s, u"Bar 1"_s)}}},
        // The publisher's own supplier: a SIRET too short, and no name.
        {"publisher's supplier",
         {},
         [](Scope s) { return std::make_unique<editeur::EditeurFournisseurSheet>(s, std::nullopt); },
         u"Créer"_s,
         typing(u"siret"_s, u"123 456"_s),
         {{u"siret"_s, typing(u"siret"_s, u"123 456 789 00012"_s)}, {u"nom"_s, typing(u"nom"_s, u"OVH"_s)}}},
        // The publisher's acquittal of a correction: a motive of blanks.
        {"acquittal",
         {},
         [](Scope) {
             return std::make_unique<editeur::EditeurAcquittementSheet>(
                 correctionAAcquitter(), [](QString) -> QCoro::Task<editeur::EditeurCorrection> {
                     co_return editeur::EditeurCorrection{};
                 });
         },
         u"Acquitter"_s,
         typing(u"motif"_s, u"   "_s),
         {{u"motif"_s, typing(u"motif"_s, u"Écart nul sur la ligne 20"_s)}}},
        // A payment of nothing, said in the note under the form rather than under the amount.
        {"publisher's payment",
         {},
         [](Scope) {
             return std::make_unique<editeur::EditeurPaiementSheet>(u"100.50"_s, std::nullopt,
                                                                    QDate(2026, 12, 18));
         },
         u"Enregistrer le règlement"_s,
         typingIn(u"editeurPaiementMontant"_s, u"0,00"_s),
         {{u"montant"_s, typingIn(u"editeurPaiementMontant"_s, u"12,50"_s)}}},
        // A VAT period without its bounds, picked in the range picker.
        {"VAT period",
         {},
         [](Scope s) { return std::make_unique<editeur::EditeurPeriodeSheet>(s, std::nullopt); },
         u"Créer la période"_s,
         {},
         {{u"date_debut"_s, pickingRange(u"editeurPeriodeBornes"_s, u"Ce mois-ci"_s)}}},
        // A document for the vault without its file nor its title; the title typed first, since a
        // file picked names an empty title after itself.
        {"vault upload",
         {},
         [](Scope s) {
             return std::make_unique<editeur::EditeurCoffreUploadSheet>(
                 s, QList<editeur::EditeurPeriodeTva>{}, std::nullopt,
                 editeur::EditeurDocumentFiscalType::accuseReception);
         },
         u"Déposer"_s,
         {},
         {{u"titre"_s, typing(u"titre"_s, u"Accusé de réception T4"_s)},
          {u"fichier"_s, pickingFile(os, u"editeurCoffreChoisirFichier"_s, file)}}},
        // The publisher's sale collected by hand: a negative base, and VAT under a mechanism that
        // collects none; the VAT mended first, under the mechanism it was refused for.
        {"manual sale",
         {},
         [](Scope s) { return std::make_unique<editeur::EditeurVenteManuelleSheet>(s, std::nullopt); },
         u"Enregistrer la vente"_s,
         doing({typing(u"montant_ht"_s, u"-5"_s), ticking(u"editeurVenteMecanisme"_s, 1),
                typing(u"montant_tva"_s, u"12,50"_s)}),
         {{u"montant_tva"_s, typing(u"montant_tva"_s, u"0"_s)},
          {u"montant_ht"_s, typing(u"montant_ht"_s, u"100"_s)},
          {u"libelle"_s, typing(u"libelle"_s, u"Mise en service"_s)}},
         "the amounts' messages take three lines and more in a half-width field"},
        // A regularisation of VAT due without its amount nor the nature of its error.
        {"regularisation",
         {},
         [](Scope s) {
             return std::make_unique<editeur::EditeurRegularisationSheet>(s, regularisationAOuvrir());
         },
         u"Ouvrir la régularisation"_s,
         selecting(u"editeurRegulType"_s, u"TVA due omise ou sous-déclarée"_s),
         {{u"nature_erreur"_s, typing(u"nature_erreur"_s, u"Facture de décembre omise"_s)},
          {u"montant"_s, typing(u"montant"_s, u"120,00"_s)}},
         "the nature of the error's message takes two lines, and the sheet grows with it"},
        // A value that is not a number, then a rate above 100, each its own message of the value.
        {"discount",
         {},
         [](Scope s) {
             return std::make_unique<exploitation::CreateRemiseSheet>(s, std::nullopt, std::nullopt, false);
         },
         u"Créer"_s,
         typing(u"taux"_s, u"abc"_s),
         {{u"motif"_s, typing(u"motif"_s, u"Client habitué"_s)},
          {u"taux"_s, typing(u"taux"_s, u"10"_s)},
          {u"libelle"_s, typing(u"libelle"_s, u"Fidélité janvier"_s)}}},
    };
}

class KitFormMendingTest : public test::StaffScreenTest {
  protected:
    void SetUp() override {
        test::StaffScreenTest::SetUp();
        os->setTemporaryFolder(folder.path());
        QFile pdf(QDir(folder.path()).filePath(u"accuse.pdf"_s));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 accusé");
        file = pdf.fileName();
        backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kPlats}));
        backend.on("GET", "/tva/",
                   StandInResponse::json(QJsonArray{test::tvaRateJson(u"t20"_s, u"Normal"_s, 20),
                                                    test::tvaRateJson(u"t55"_s, u"Réduit"_s, 5.5)}));
        backend.on("GET", "/ligne-comptes/7/",
                   StandInResponse::json(QJsonArray{QJsonObject{
                       {"id", "l706"}, {"numero", "706100"}, {"libelle", "Ventes"}, {"id_compte", "c7"}}}));
    }

    // The form opened in its sheet in a window of `size`, with its faulty value typed.
    Shown open(const FormCase& form, QSize size) {
        start(form.rights, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
        launch(w(), [w = w(), s = scope(), make = form.make]() -> QCoro::Task<> {
            auto shown = showTavikModalAny(w, make(s), {.isScrollControlled = true});
            co_await shown;
        });
        const Shown shown{w()};
        if (!test::waitUntil([&] { return shown.kit() != nullptr; }) || !test::waitForAnimations(w())) {
            return shown;
        }
        if (form.before) {
            form.before(shown);
        }
        return shown;
    }
    QList<FormCase> cases() const { return formCases(os, file); }

    QTemporaryDir folder;
    QString file;
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
};

TEST_F(KitFormMendingTest, EachMessageGoesWithItsOwnFieldOnly) {
    for (const FormCase& form : cases()) {
        SCOPED_TRACE(form.name);
        const Shown shown = open(form, {1280, 900});
        ASSERT_NE(shown.kit(), nullptr);
        ASSERT_TRUE(test::clickText(shown.form(), form.tryLabel));
        ASSERT_TRUE(test::waitUntil([&] { return !shown.kit()->errors().isEmpty(); }));
        FormFieldErrors left = shown.kit()->errors();
        QStringList expected;
        for (const Mending& m : form.mends) {
            expected << m.key;
        }
        QStringList inError = left.keys();
        inError.sort();
        expected.sort();
        ASSERT_EQ(inError, expected);
        for (const Mending& m : form.mends) {
            SCOPED_TRACE(m.key.toStdString());
            m.mend(shown);
            test::flushEvents();
            left.remove(m.key);
            EXPECT_EQ(shown.kit()->errors(), left);
            EXPECT_EQ(shown.kit()->shownError(m.key), std::nullopt);
            for (auto it = left.cbegin(); it != left.cend(); ++it) {
                EXPECT_EQ(shown.kit()->shownError(it.key()), it.value()) << it.key().toStdString();
            }
        }
        stop();
    }
}

// Where each field's edit and the save button are, as the user's pointer meets them: in the window
// for the sheet itself, in its scrolled column for what the column holds (bringing a field into
// view scrolls the column, which moves nothing under a still pointer as a jump would).
QStringList placesOf(const Shown& shown, const QString& tryLabel) {
    QStringList places;
    const auto placed = [&](const QString& name, QWidget* widget) {
        auto* scroll = qobject_cast<QScrollArea*>(widget->parentWidget());
        for (QWidget* up = widget->parentWidget(); up && !scroll; up = up->parentWidget()) {
            scroll = qobject_cast<QScrollArea*>(up);
        }
        QWidget* frame = scroll && scroll->widget() && scroll->widget()->isAncestorOf(widget)
                             ? scroll->widget()
                             : shown.window;
        const QPoint at = widget->mapTo(frame, QPoint());
        places << u"%1 at %2,%3 %4x%5"_s.arg(name)
                      .arg(at.x())
                      .arg(at.y())
                      .arg(widget->width())
                      .arg(widget->height());
    };
    for (const QString& key : shown.kit()->keys()) {
        if (KitTextField* field = shown.kit()->field(key); field && field->isVisible()) {
            placed(key, field->edit());
        }
    }
    if (auto* save = test::findByText(shown.form(), tryLabel)) {
        placed(tryLabel, save);
    }
    placed(u"sheet"_s, shown.form());
    return places;
}

TEST_F(KitFormMendingTest, NoFieldMovesAsItsMessagesComeAndGo) {
    for (const QSize size : {QSize(1280, 900), QSize(390, 844)}) {
        for (const FormCase& form : cases()) {
            SCOPED_TRACE(form.name);
            SCOPED_TRACE(size.width());
            const Shown shown = open(form, size);
            ASSERT_NE(shown.kit(), nullptr);
            test::flushEvents();
            const QStringList before = placesOf(shown, form.tryLabel);
            ASSERT_TRUE(test::clickText(shown.form(), form.tryLabel));
            ASSERT_TRUE(test::waitUntil([&] { return !shown.kit()->errors().isEmpty(); }));
            ASSERT_TRUE(test::waitForAnimations(w()));
            // A form whose quoted messages take more lines than kept moves what is below them:
            // its messages are still mended one by one, and the sheet still fits.
            const bool stays = form.movesBelow == nullptr;
            if (stays) {
                EXPECT_EQ(placesOf(shown, form.tryLabel), before) << "with its messages shown";
            }
            EXPECT_TRUE(test::expectNothingClipped(w(), {{size.width(), size.height()}}));
            test::saveSnapshot(
                w(), u"form_messages_%1_%2"_s.arg(QString::fromLatin1(form.name)).arg(size.width()));
            for (const Mending& m : form.mends) {
                SCOPED_TRACE(m.key.toStdString());
                m.mend(shown);
                test::flushEvents();
                if (stays) {
                    EXPECT_EQ(placesOf(shown, form.tryLabel), before);
                }
            }
            stop();
        }
    }
}

}  // namespace
}  // namespace tavik
