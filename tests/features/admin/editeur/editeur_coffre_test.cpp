// The publisher's fiscal documents vault over the stand-in back-end: the file-size text, the
// decoding of the vault and its checklist, the requests of the vault client, the page (header chip,
// type filter, opened years, frozen periods, deletion and download), the preview sheet and the
// upload sheet.

#include "editeur_samples.h"
#include "features/admin/editeur/data/editeur_documents_fiscaux_api.h"
#include "features/admin/editeur/models/editeur_document_fiscal.h"
#include "features/admin/editeur/pages/editeur_coffre_page.h"
#include "features/admin/editeur/state/editeur_coffre_providers.h"
#include "features/admin/editeur/utils/editeur_taille_fichier.h"
#include "features/admin/editeur/widgets/editeur_apercu_coffre_sheet.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_coffre_upload_sheet.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/coffre_explorateur.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include "core/utils/json_reader.h"
#include "shared/widgets/kit_drop_down.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

// Runs the vault page and its two sheets against canned answers keyed by method and path, then
// judges them by the text shown, the requests received and the calls recorded by the
// operating-system services. Plain tests of the size text, the decoding and the form parts come
// first, and small JSON builders feed the screen tests. EditeurCoffreTest holds the common
// helpers; its two subclasses add the opening of a sheet. The first answers are registered before
// the page opens, and registering the same method and path again replaces the answer, which lets a
// test change the back-end midway. The other vault routes are built from this path.
const QString kCoffre = u"/admin/editeur/documents-fiscaux"_s;

// The unit is picked from the byte count before rounding: 1048575 is one byte short of a mebibyte,
// so it reads 1024 Ko and not 1,0 Mo. Whole kibibytes round at the half, which is why 1535 gives 1
// and 1536 gives 2.
TEST(EditeurTailleFichierTest, SizesInBytesKibibytesAndMebibytes) {
    const struct {
        qint64 octets;
        const char16_t* attendu;
    } cas[] = {{0, u"0 o"},
               {1023, u"1023 o"},
               {1024, u"1 Ko"},
               {1535, u"1 Ko"},
               {1536, u"2 Ko"},
               {1048575, u"1024 Ko"},
               {1048576, u"1,0 Mo"},
               {1572864, u"1,5 Mo"},
               // 199 hundredths once rounded: the second decimal is dropped, never carried.
               {2086666, u"1,9 Mo"},
               {2097152, u"2,0 Mo"},
               {52428800, u"50,0 Mo"}};
    for (const auto& c : cas) {
        EXPECT_EQ(formaterTailleFichier(c.octets), QString::fromUtf16(c.attendu)) << c.octets;
    }
}

// Absent and null are treated alike for a total, and a group without id or status is valid, as for
// documents still to be filed. An unknown enumerated value is an error instead of a silent
// default.
TEST(EditeurCoffreDecodageTest, EmptyAnswersDefaultsAndUnknownValuesFail) {
    EXPECT_EQ(EditeurDocumentFiscalListe::fromJson(Json::parse("{}").view()).total, 0);
    EXPECT_EQ(EditeurDocumentFiscalListe::fromJson(Json::parse(R"({"total":null})").view()).total, 0);
    const auto groupe = EditeurDocumentFiscalPeriodeGroupe::fromJson(
        Json::parse(R"({"periode_libelle":"À classer"})").view());
    EXPECT_FALSE(groupe.periodeId);
    EXPECT_FALSE(groupe.periodeStatut);
    // The unknown status sits inside a period inside a year, so the error has to travel out of
    // both nested lists; dropping the group and keeping the rest would fail here.
    EXPECT_THROW(EditeurDocumentFiscalListe::fromJson(
                     Json::parse(R"({"annees":[{"annee":2026,"nb_documents":0,"periodes":[)"
                                 R"({"periode_libelle":"Mars","periode_statut":"ARCHIVEE"}]}]})")
                         .view()),
                 JsonReadError);
    // The period status is one the other fixtures use too; the value under test is FACTURE, a
    // document type the decoder does not know.
    EXPECT_THROW(EditeurChecklist::fromJson(
                     Json::parse(R"({"lignes":[{"periode_id":"p","periode_libelle":"P",)"
                                 R"("periode_statut":"DEPOSEE","date_limite_depot":"2026-02-24",)"
                                 R"("complete":false,"types_attendus":["FACTURE"]}]})")
                         .view()),
                 JsonReadError);
    // Three tolerances in one document: a size written 2048.0 is read as an integer, a MIME type
    // in capitals still counts as an image, and a null deletion date leaves the optional empty.
    const EditeurDocumentFiscal d = EditeurDocumentFiscal::fromJson(
        Json::parse(
            R"({"id":"d1","type":"AUTRE","titre":"T","nom_origine":"a.png","mime":"IMAGE/PNG",)"
            R"("taille_octets":2048.0,"sha256":"ab","uploaded_at":"2026-03-02T09:00:00Z",)"
            R"("duree_legale_annees":6,"created_at":"2026-03-02T09:00:00Z","updated_at":"2026-03-02T09:00:00Z",)"
            R"("peut_etre_supprime_le":null})")
            .view());
    EXPECT_EQ(d.tailleOctets, 2048);
    EXPECT_TRUE(d.estImage());
    EXPECT_FALSE(d.peutEtreSupprimeLe);
    // The key is written back even though its value is empty, so a document survives the trip to
    // JSON with the same set of dates.
    EXPECT_TRUE(d.toJson().view().contains("peut_etre_supprime_le"));
}

// The form is built by a static function, so its parts can be checked without a client or a
// request. The order of the parts is part of what is checked.
TEST(EditeurCoffreFormulaireTest, PartsInOrderNotesUntrimmedAndLeftOutWhenBlank) {
    const MultipartForm complet = EditeurDocumentsFiscauxApi::formulaireDepot(
        "%PDF", u"ar.pdf"_s, EditeurDocumentFiscalType::accuseReception, u"AR mars"_s, u"p1"_s,
        u"  à voir  "_s);
    QStringList noms;
    for (const MultipartPart& p : complet.parts) {
        noms.append(p.name);
    }
    EXPECT_EQ(noms, (QStringList{u"file"_s, u"type"_s, u"titre"_s, u"periode_id"_s, u"notes"_s}));
    EXPECT_EQ(complet.parts[0].fileName, u"ar.pdf"_s);
    EXPECT_FALSE(complet.parts[0].contentType);
    EXPECT_EQ(complet.parts[1].body, "ACCUSE_RECEPTION");
    // Notes keep their outer spaces when they hold some text; blankness decides whether the part
    // exists, not what it contains.
    EXPECT_EQ(complet.parts[4].body, QString(u"  à voir  "_s).toUtf8());
    const MultipartForm court = EditeurDocumentsFiscauxApi::formulaireDepot(
        "%PDF", u"ar.pdf"_s, EditeurDocumentFiscalType::autre, u"AR"_s, std::nullopt, u"   "_s);
    // The file, the type and the title remain. The missing period and the notes made of three
    // spaces leave no part at all, not an empty one.
    EXPECT_EQ(court.parts.size(), 3);
}

// A complete document with a PDF as the default. The extension follows an exact comparison with
// the PDF type, so any other type, IMAGE/PNG or image/jpeg included, gets a .png name.
QJsonObject documentJson(const QString& id, const QString& titre, const QString& mime = u"application/pdf"_s,
                         const QString& type = u"RECAPITULATIF_CA3"_s) {
    QJsonObject o;
    o.insert(u"id"_s, id);
    o.insert(u"type"_s, type);
    o.insert(u"titre"_s, titre);
    o.insert(u"nom_origine"_s, QString(id + (mime == u"application/pdf"_s ? u".pdf"_s : u".png"_s)));
    o.insert(u"mime"_s, mime);
    o.insert(u"taille_octets"_s, 48213);
    o.insert(u"sha256"_s, u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"_s);
    o.insert(u"uploaded_at"_s, u"2026-03-02T09:00:00Z"_s);
    o.insert(u"duree_legale_annees"_s, 6);
    o.insert(u"created_at"_s, u"2026-03-02T09:00:00Z"_s);
    o.insert(u"updated_at"_s, u"2026-03-02T09:00:00Z"_s);
    o.insert(u"peut_etre_supprime_le"_s, u"2033-01-01"_s);
    return o;
}

// Starts from the sample period and overwrites four keys, since insert replaces a value already
// there. The amounts and the other fields stay those of the sample.
QJsonObject periodeJson(const QString& id, const QString& libelle, const QString& statut, bool figee) {
    QJsonObject p = QJsonDocument::fromJson(samples::kPeriode).object();
    p.insert("id", id);
    p.insert("libelle", libelle);
    p.insert("statut", statut);
    p.insert("est_figee", figee);
    return p;
}

// Carries no period status, so the group itself does not tell whether its documents are locked.
// That comes from the list of periods, matched by periode_id, where March is frozen and April is
// not.
QJsonObject groupeJson(const QString& id, const QString& libelle, const QJsonArray& documents,
                       const QJsonArray& manquants = {}) {
    return QJsonObject{{"periode_libelle", libelle},
                       {"periode_id", id},
                       {"documents", documents},
                       {"types_manquants", manquants}};
}

// The id doubles as the label, and the status is DEPOSEE whatever the period, April included. A
// test that needs an unfiled period must look to the list of periods instead.
QJsonObject ligneChecklist(const QString& id, bool complete, const QJsonArray& attendus,
                           const QJsonArray& presents, const QJsonArray& manquants) {
    return QJsonObject{{"periode_id", id},
                       {"periode_libelle", id},
                       {"periode_statut", "DEPOSEE"},
                       {"date_limite_depot", "2026-04-24"},
                       {"complete", complete},
                       {"types_attendus", attendus},
                       {"types_presents", presents},
                       {"types_manquants", manquants},
                       {"messages", QJsonArray{"À suivre."}}};
}

// Encodes a real picture, because the preview has to decode the bytes before it can show them. The
// buffer writes straight into octets and must be open for writing before the save.
QByteArray petitPng() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// The usual order in a test is to register the vault and its checklist, call demarrer, then
// ouvrir. Registration may come before or after demarrer, but must precede the opening of the
// page, which loads the data.
class EditeurCoffreTest : public test::StaffScreenTest {
  protected:
    // Creates a new recorder at each call, so a test that stops and starts again does not find the
    // operating-system calls of its first screen.
    void demarrer(QSize taille) {
        os = std::make_shared<RecordingOsServices>();
        os->setTemporaryFolder(dossier.path());
        // The provider is given the interface type, while os keeps the concrete recorder through
        // which tests queue picked files and read the calls.
        start({}, taille, QDateTime(QDate(2026, 12, 17), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
        backend.on("GET", u"/admin/editeur/periodes-tva"_s,
                   StandInResponse::json(QJsonObject{
                       {"total", 2},
                       {"periodes", QJsonArray{periodeJson("p-mars", "Mars 2026", "DEPOSEE", true),
                                               periodeJson("p-avril", "Avril 2026", "BROUILLON", false)}}}));
        backend.on("GET", u"/admin/editeur/periodes-tva/p-mars/ca3"_s,
                   StandInResponse::jsonText(samples::kCa3));
    }
    // The total is passed apart and not counted from the years, so a caller has to keep the two in
    // step: two documents in 2026 and one in 2025 make the 3 given below.
    void servirCoffre(const QJsonArray& annees, int total) {
        backend.on("GET", kCoffre, StandInResponse::json(QJsonObject{{"total", total}, {"annees", annees}}));
    }
    // The year 2026 comes first, hence the one open at the start. April lacks one type and March
    // two, which makes the three missing documents the page announces.
    void servirDeuxAnnees() {
        servirCoffre(
            QJsonArray{
                QJsonObject{
                    {"annee", 2026},
                    {"nb_documents", 2},
                    {"periodes",
                     QJsonArray{
                         groupeJson("p-avril", "Avril 2026", QJsonArray{documentJson("d-avril", "CA3 avril")},
                                    QJsonArray{"ACCUSE_RECEPTION"}),
                         groupeJson("p-mars", "Mars 2026", QJsonArray{documentJson("d-mars", "CA3 mars")},
                                    QJsonArray{"ACCUSE_RECEPTION", "JUSTIFICATIF_PAIEMENT"})}}},
                QJsonObject{
                    {"annee", 2025},
                    {"nb_documents", 1},
                    {"periodes", QJsonArray{groupeJson("p-2025", "4e trimestre 2025",
                                                       QJsonArray{documentJson("d-2025", "CA3 T4")})}}}},
            3);
    }
    void servirChecklist(const QJsonArray& lignes) {
        backend.on("GET", kCoffre + u"/checklist"_s,
                   StandInResponse::json(QJsonObject{{"total", lignes.size()}, {"lignes", lignes}}));
    }
    EditeurCoffrePage* ouvrir() { return place(new EditeurCoffrePage(scope())); }
    CoffreExplorateur* explorateur() {
        return test::findByName<CoffreExplorateur>(w(), u"editeurCoffreExplorateur"_s);
    }
    // The one shown: a rebuilt explorer leaves its former rows hidden until they are deleted.
    QWidget* ligneDocument(const QString& id) {
        // Returns null for a row that is absent as well as for one that is hidden, so the tests
        // can read null as "this year is closed".
        for (QWidget* ligne : w()->findChildren<QWidget*>(u"coffreDocument:"_s + id)) {
            if (ligne->isVisible()) {
                return ligne;
            }
        }
        return nullptr;
    }
    QWidget* visible(const QString& nom) {
        for (QWidget* c : w()->findChildren<QWidget*>(nom)) {
            if (c->isVisible()) {
                return c;
            }
        }
        return nullptr;
    }
    // Searches inside the row because the button names repeat from one document to the next. The
    // result is null when the row is not shown.
    QAbstractButton* bouton(const QString& document, const QString& nom) {
        QWidget* ligne = ligneDocument(document);
        return ligne ? ligne->findChild<QAbstractButton*>(nom) : nullptr;
    }
    // Returns the full path. The file is closed when f goes out of scope, so its content is on
    // disk by the time the caller uses the path.
    QString ecrire(const QString& nom, const QByteArray& contenu) {
        QFile f(QDir(dossier.path()).filePath(nom));
        f.open(QIODevice::WriteOnly);
        f.write(contenu);
        return f.fileName();
    }
    // Sets the length without writing any content, which gives a file over the limit without a 50
    // MB buffer in memory.
    QString ecrireTaille(const QString& nom, qint64 taille) {
        QFile f(QDir(dossier.path()).filePath(nom));
        f.open(QIODevice::WriteOnly);
        f.resize(taille);
        return f.fileName();
    }
    // Waits, because a toast follows an answer that arrives later. A title and its message are
    // matched as one text, parted by a bar.
    bool toastMontre(const QString& texte) {
        return test::waitUntil([&] { return toasts().join(u'\n').contains(texte); });
    }
    // Compares the whole label and requires the chip to be visible, so a hidden chip left by an
    // earlier state does not count.
    bool chipMontree(const QString& texte) {
        return test::waitUntil([&] {
            for (auto* chip : w()->findChildren<admin::AdminStatusChip*>()) {
                if (chip->label() == texte && chip->isVisible()) {
                    return true;
                }
            }
            return false;
        });
    }

    QTemporaryDir dossier;
    std::shared_ptr<RecordingOsServices> os;
};

TEST_F(EditeurCoffreTest, HeaderChipFrozenPeriodAndLayoutOnPhoneAndDesktop) {
    servirDeuxAnnees();
    // One line is incomplete and one complete, hence "1 période incomplète". The checklist names a
    // single missing type: the total of three comes from the groups of the vault, 1 for April and
    // 2 for March.
    servirChecklist(QJsonArray{ligneChecklist("p-mars", false, {"ACCUSE_RECEPTION", "RECAPITULATIF_CA3"},
                                              {"RECAPITULATIF_CA3"}, {"ACCUSE_RECEPTION"}),
                               ligneChecklist("p-avril", true, {}, {}, {})});
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(chipMontree(u"1 période incomplète"_s));
    EXPECT_TRUE(test::waitForText(w(), u"3 document(s) conservés"_s));
    EXPECT_TRUE(test::waitForText(w(), u"3 document(s) manquant(s)"_s));
    // The frozen period: its amounts (a credit), its checklist, and no deletion.
    ASSERT_TRUE(test::waitForText(w(), u"Crédit "_s));
    EXPECT_TRUE(test::waitForText(w(), u"Accusé de réception manquant"_s));
    EXPECT_TRUE(test::waitForText(w(), u"À suivre."_s));
    // The fingerprint is cut to its first 16 characters out of 64.
    EXPECT_TRUE(test::waitForText(w(), u"SHA-256 0123456789abcdef…"_s));
    // The two documents differ in id, title and period, so the locked button follows from March
    // being frozen. April, checked next, keeps its deletion.
    QAbstractButton* supprimerMars = bouton(u"d-mars"_s, u"coffreSupprimer"_s);
    ASSERT_NE(supprimerMars, nullptr);
    EXPECT_FALSE(supprimerMars->isEnabled());
    EXPECT_EQ(supprimerMars->toolTip(), u"Conservé six ans : suppression impossible"_s);
    EXPECT_TRUE(bouton(u"d-avril"_s, u"coffreSupprimer"_s)->isEnabled());
    // Only the first year is open.
    EXPECT_EQ(ligneDocument(u"d-2025"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_coffre_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Resizes the open page instead of starting again, so the change from the desktop layout to
    // the phone one is covered too.
    window->resize(390, 844);
    ASSERT_TRUE(test::waitForText(w(), u"Historique et coffre fiscal"_s));
    test::saveSnapshot(w(), u"editeur_coffre_390"_s);
}

TEST_F(EditeurCoffreTest, CompleteFileAndAnEmptyVault) {
    servirCoffre({}, 0);
    // An empty vault can still be a complete file: the chip follows the checklist, where March
    // misses nothing, and not the number of documents.
    servirChecklist(QJsonArray{ligneChecklist("p-mars", true, {}, {}, {})});
    demarrer({390, 844});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Aucune période à afficher"_s));
    EXPECT_TRUE(test::waitForText(w(), u"0 document(s) conservés"_s));
    EXPECT_TRUE(chipMontree(u"Dossier complet"_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EditeurCoffreTest, AFailedTypeFilterRetriesTheSameType) {
    servirDeuxAnnees();
    servirChecklist({});
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"CA3 mars"_s));
    // The answer depends on the query: refused with a type, an empty vault without one. A retry
    // that forgot the type would therefore succeed, and the check of the last request would catch
    // it.
    backend.on("GET", kCoffre, [](const test::RecordedRequest& r) {
        return r.hasQueryItem(u"type"_s) ? StandInResponse::json(QJsonObject{{"detail", "Type refusé."}}, 422)
                                         : StandInResponse::json(QJsonObject{{"total", 0}});
    });
    const QPointer type = test::findByName<QWidget>(w(), u"editeurCoffreType"_s)->findChild<QComboBox*>();
    const int index = type->findText(u"Autre document"_s);
    type->setCurrentIndex(index);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a choice made by the user;
    // the test emits it to stand for that choice.
    Q_EMIT type->activated(index);
    ASSERT_TRUE(test::waitForText(w(), u"Impossible de charger les données."_s));
    // Counted before the press, so the wait below is for a request the retry itself caused.
    const int avant = backend.count("GET", kCoffre);
    ASSERT_TRUE(test::clickText(w(), u"Réessayer"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", kCoffre, avant + 1));
    EXPECT_EQ(backend.lastRequest("GET", kCoffre)->queryItem(u"type"_s), u"AUTRE"_s);
}

TEST_F(EditeurCoffreTest, AClosedYearStaysClosedAfterARefresh) {
    servirDeuxAnnees();
    servirChecklist({});
    demarrer({1280, 900});
    EditeurCoffrePage* page = ouvrir();
    ASSERT_TRUE(test::waitUntil([&] { return ligneDocument(u"d-mars"_s) != nullptr; }));
    test::click(visible(u"coffreAnneeEntete2026"_s));
    ASSERT_TRUE(test::waitUntil([&] { return ligneDocument(u"d-mars"_s) == nullptr; }));
    // A deletion refreshes the vault: the year stays closed.
    Q_UNUSED(page);
    // The count is taken after the first load and before the deletion, so one more GET proves the
    // refresh that follows it.
    const int avant = backend.count("GET", kCoffre);
    test::click(visible(u"coffreAnneeEntete2025"_s));
    ASSERT_TRUE(test::waitUntil([&] { return ligneDocument(u"d-2025"_s) != nullptr; }));
    // The vault answer is left as it was, so the deleted document comes back with the refresh.
    // That is what allows the last check to find its row and prove that 2025 stayed open.
    backend.on("DELETE", kCoffre + u"/d-2025"_s, StandInResponse::empty());
    test::click(bouton(u"d-2025"_s, u"coffreSupprimer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Supprimer ce document ?"_s));
    ASSERT_TRUE(test::clickText(topModal(), u"Supprimer"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", kCoffre, avant + 1));
    ASSERT_TRUE(toastMontre(u"Document supprimé"_s));
    // Looking for a missing row too early would pass before the refreshed explorer is built, so
    // the test first waits until the page is no longer busy.
    ASSERT_TRUE(test::waitUntil([&] { return !page->occupe(); }));
    EXPECT_EQ(ligneDocument(u"d-mars"_s), nullptr);
    EXPECT_NE(ligneDocument(u"d-2025"_s), nullptr);
}

TEST_F(EditeurCoffreTest, RefusedDeletionAndDownloadWithoutLink) {
    servirDeuxAnnees();
    servirChecklist({});
    demarrer({1280, 900});
    EditeurCoffrePage* page = ouvrir();
    ASSERT_TRUE(test::waitUntil([&] { return ligneDocument(u"d-avril"_s) != nullptr; }));
    // The refusal carries a code as well as a detail. The toast expected is the page's own wording
    // for that code, not the detail sent by the back-end.
    backend.on(
        "DELETE", kCoffre + u"/d-avril"_s,
        StandInResponse::json(
            QJsonObject{{"detail", "Période déposée."}, {"code", "EDITEUR_DOCUMENT_PERIODE_FIGEE"}}, 409));
    test::click(bouton(u"d-avril"_s, u"coffreSupprimer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Supprimer ce document ?"_s));
    ASSERT_TRUE(test::clickText(topModal(), u"Supprimer"_s));
    ASSERT_TRUE(toastMontre(u"Période figée | Cette période est déposée"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !page->occupe(); }));

    // A successful answer without download_url: the page has to report the missing link instead of
    // opening an empty address.
    backend.on("GET", kCoffre + u"/d-avril/download-url"_s,
               StandInResponse::json(QJsonObject{{"expires_in", 900}}));
    test::click(bouton(u"d-avril"_s, u"coffreTelecharger"_s));
    ASSERT_TRUE(
        toastMontre(u"Téléchargement indisponible | Le stockage n’a pas fourni de lien pour ce document."_s));
    ASSERT_TRUE(test::waitUntil([&] { return !page->occupe(); }));
    backend.on("GET", kCoffre + u"/d-avril/download-url"_s,
               StandInResponse::json(QJsonObject{{"download_url", "https://stockage.example/d-avril.pdf"}}));
    test::click(bouton(u"d-avril"_s, u"coffreTelecharger"_s));
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openUrl"_s); }));
}

class EditeurApercuCoffreTest : public EditeurCoffreTest {
  protected:
    EditeurApercuCoffreSheet* apercu() {
        return test::findByName<EditeurApercuCoffreSheet>(w(), u"editeurApercuCoffreSheet"_s);
    }
    // The explorer fills in after the page opens, so the row is awaited before the press, and the
    // sheet after it. A failed ASSERT here leaves this helper, not the calling test.
    void ouvrirApercu(const QString& id) {
        ASSERT_TRUE(test::waitUntil([&] { return ligneDocument(id) != nullptr; }));
        test::click(bouton(id, u"coffreApercu"_s));
        ASSERT_TRUE(test::waitUntil([&] { return apercu() != nullptr && apercu()->isVisible(); }));
    }
    // Files the document under April, which is not frozen, with an empty checklist.
    void servirUnDocument(const QJsonObject& document) {
        servirCoffre(
            QJsonArray{QJsonObject{
                {"annee", 2026},
                {"nb_documents", 1},
                {"periodes", QJsonArray{groupeJson("p-avril", "Avril 2026", QJsonArray{document})}}}},
            1);
        servirChecklist({});
    }
};

TEST_F(EditeurApercuCoffreTest, AnImageInCapitalsIsFetchedAndShown) {
    servirUnDocument(documentJson("d-img", "Accusé mars", "IMAGE/PNG", "ACCUSE_RECEPTION"));
    backend.on("GET", kCoffre + u"/d-img/content"_s, StandInResponse::bytes(petitPng(), "image/png"));
    backend.on("GET", kCoffre + u"/d-img/download-url"_s,
               StandInResponse::json(QJsonObject{{"download_url", "https://stockage.example/d-img.png"}}));
    demarrer({1280, 900});
    ouvrir();
    ouvrirApercu(u"d-img"_s);
    // The state changes to image once the bytes are decoded; the widget that shows them is awaited
    // apart, as it may come later.
    ASSERT_TRUE(test::waitUntil([&] { return apercu()->etat() == EtatApercuCoffre::image; }));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(w(), u"editeurApercuImage"_s) != nullptr; }));
    EXPECT_TRUE(test::waitForText(w(), u"Conservation 6 ans · supprimable à partir du 01/01/2033"_s));
    // The link has to be there before the press. With it the sheet opens the document itself and
    // stays; without it the sheet closes and the page takes over, as a later test shows.
    ASSERT_TRUE(test::waitUntil([&] { return apercu()->lienPrecharge().has_value(); }));
    test::saveSnapshot(w(), u"editeur_coffre_apercu_image_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(apercu()->boutonOuvrir());
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openUrl"_s); }));
    EXPECT_NE(apercu(), nullptr);  // the sheet stays open
}

TEST_F(EditeurApercuCoffreTest, APdfIsNotFetchedAndATooLargeImageSaysSo) {
    servirUnDocument(documentJson("d-pdf", "CA3 avril"));
    backend.on("GET", kCoffre + u"/d-pdf/download-url"_s,
               StandInResponse::json(QJsonObject{{"download_url", "https://stockage.example/d-pdf.pdf"}}));
    demarrer({390, 844});
    ouvrir();
    ouvrirApercu(u"d-pdf"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Ce format s’ouvre dans votre application par défaut."_s));
    ASSERT_TRUE(test::waitUntil([&] { return apercu()->lienPrecharge().has_value(); }));
    // Checked once the preloaded link has arrived, so the sheet has had time to send its requests
    // and the absence of a content request means something.
    EXPECT_EQ(backend.count("GET", kCoffre + u"/d-pdf/content"_s), 0);
    test::saveSnapshot(w(), u"editeur_coffre_apercu_pdf_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Starts a second screen in the same test. The new vault replaces the first before demarrer,
    // so the PDF is no longer listed.
    stop();
    servirUnDocument(documentJson("d-scan", "Scan", "image/jpeg", "AUTRE"));
    backend.on("GET", kCoffre + u"/d-scan/download-url"_s,
               StandInResponse::json(QJsonObject{{"download_url", QJsonValue()}}));
    // A 413 is told apart from other failures: the same image would be refused again, so the
    // message points to opening the document and no retry is offered.
    backend.on("GET", kCoffre + u"/d-scan/content"_s,
               StandInResponse::json(QJsonObject{{"detail", "Trop gros"}}, 413));
    demarrer({1280, 900});
    ouvrir();
    ouvrirApercu(u"d-scan"_s);
    ASSERT_TRUE(test::waitForText(
        w(), u"Document trop volumineux pour l’aperçu — utilisez « Ouvrir / télécharger »."_s));
    EXPECT_EQ(test::findByText<QPushButton>(apercu(), u"Réessayer"_s), nullptr);
}

TEST_F(EditeurApercuCoffreTest, AnEmptyAnswerRetriesAndAPressBeforeTheLinkRunsThePageDownload) {
    servirUnDocument(documentJson("d-img", "Accusé", "image/png", "ACCUSE_RECEPTION"));
    // A successful answer with no bytes has to count as a failure that can be retried, not as a
    // blank picture.
    backend.on("GET", kCoffre + u"/d-img/content"_s, StandInResponse::bytes({}, "image/png"));
    StandInResponse retenu =
        StandInResponse::json(QJsonObject{{"download_url", "https://stockage.example/x.png"}});
    // A held answer is received but not given back until releaseHeld, which keeps the sheet
    // waiting for its link as long as the test needs.
    retenu.held = true;
    backend.on("GET", kCoffre + u"/d-img/download-url"_s, retenu);
    demarrer({1280, 900});
    ouvrir();
    ouvrirApercu(u"d-img"_s);
    ASSERT_TRUE(
        test::waitForText(w(), u"L’aperçu n’a pas pu être chargé. Réessayez, ou ouvrez le document."_s));
    ASSERT_TRUE(test::clickText(apercu(), u"Réessayer"_s));
    ASSERT_TRUE(backend.waitForRequests("GET", kCoffre + u"/d-img/content"_s, 2));
    ASSERT_TRUE(test::waitUntil([&] { return apercu()->etat() == EtatApercuCoffre::echec; }));
    // The link is still held: the sheet closes and the page asks for a fresh one.
    test::click(apercu()->boutonOuvrir());
    ASSERT_TRUE(test::waitUntil([&] { return apercu() == nullptr; }));
    // Two requests for the link: the one the sheet sent on opening, still held, and the one the
    // page sends after the sheet has closed.
    ASSERT_TRUE(backend.waitForRequests("GET", kCoffre + u"/d-img/download-url"_s, 2));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openUrl"_s); }));
}

class EditeurCoffreUploadTest : public EditeurCoffreTest {
  protected:
    EditeurCoffreUploadSheet* fiche() {
        return test::findByName<EditeurCoffreUploadSheet>(w(), u"editeurCoffreUploadSheet"_s);
    }
    // Needs demarrer first. It waits for a document title before pressing the button, so the sheet
    // opens over a loaded page.
    void ouvrirDepot() {
        servirDeuxAnnees();
        servirChecklist({});
        ouvrir();
        ASSERT_TRUE(test::waitForText(w(), u"CA3 avril"_s));
        test::click(test::findByName<QPushButton>(w(), u"editeurCoffreDeposer"_s));
        ASSERT_TRUE(test::waitUntil([&] { return fiche() != nullptr && fiche()->isVisible(); }));
    }
};

TEST_F(EditeurCoffreUploadTest, NothingSentWithoutFileNorTitleAndTooLargeFileRefused) {
    demarrer({390, 844});
    ouvrirDepot();
    // Opened from the general button, the sheet proposes no period, unlike the opening from the
    // button of a period.
    EXPECT_EQ(fiche()->selecteurPeriode()->liste()->currentText(), u"Aucune (documents à classer)"_s);
    EXPECT_EQ(fiche()->selecteurType()->liste()->currentText(), u"Accusé de réception"_s);
    // Both errors have to show after a single press, so the check does not stop at the first empty
    // field, and nothing may reach the back-end.
    test::click(test::findByText<QPushButton>(fiche(), u"Déposer"_s));
    ASSERT_TRUE(test::waitForText(fiche(), u"Choisissez un fichier."_s));
    EXPECT_TRUE(test::waitForText(fiche(), u"Donnez un titre à ce document."_s));
    EXPECT_EQ(backend.count("POST", kCoffre + u"/upload"_s), 0);

    // One byte over the limit: 50 × 1024 × 1024 is 52428800. Rounding to one decimal makes the
    // size and the maximum read the same, 50,0 Mo, so the comparison has to be made on bytes and
    // not on the text.
    os->queuePickedFiles({ecrireTaille(u"enorme.pdf"_s, 52'428'801)});
    test::click(fiche()->boutonFichier());
    ASSERT_TRUE(test::waitForText(fiche(), u"Fichier trop volumineux (50,0 Mo). Maximum 50,0 Mo."_s));
    // A small file of a refused format, so its size cannot be the cause; its message has to follow
    // the one about the size.
    os->queuePickedFiles({ecrire(u"note.docx"_s, "PK")});
    test::click(fiche()->boutonFichier());
    ASSERT_TRUE(test::waitForText(fiche(), u"Format refusé : PDF, PNG, JPEG, XML, CSV ou TXT."_s));
    test::saveSnapshot(w(), u"editeur_coffre_depot_erreurs_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EditeurCoffreUploadTest, APickedFileNamesTheTitleAndIsFiledUnderThePeriod) {
    demarrer({1280, 900});
    servirDeuxAnnees();
    servirChecklist({});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"CA3 avril"_s));
    // "Ajouter un document" of April files under April.
    const QPointer<QWidget> avril = visible(u"coffrePeriode:2026/p-avril"_s);
    ASSERT_NE(avril, nullptr);
    test::click(avril->findChild<QPushButton*>(u"coffreAjout"_s));
    ASSERT_TRUE(test::waitUntil([&] { return fiche() != nullptr && fiche()->isVisible(); }));
    EXPECT_EQ(fiche()->periodeChoisie(), u"p-avril"_s);
    // The picker takes its answer from this queue, so the file is queued before the button is
    // pressed.
    os->queuePickedFiles({ecrire(u"releve.pdf"_s, "%PDF-1.4 releve")});
    test::click(fiche()->boutonFichier());
    // An empty title takes the whole file name, extension included. The test types no title, so
    // this is what allows the deposit to go through.
    ASSERT_TRUE(test::waitUntil([&] { return fiche()->champTitre()->text() == u"releve.pdf"_s; }));
    fiche()->champNotes()->setText(u"   "_s);
    QJsonObject depose = documentJson("d-new", "releve.pdf");
    backend.on("POST", kCoffre + u"/upload"_s, StandInResponse::json(depose, 201));
    test::click(test::findByText<QPushButton>(fiche(), u"Déposer"_s));
    ASSERT_TRUE(toastMontre(u"Document déposé | releve.pdf"_s));
    // Null when no such request came in, hence the ASSERT before its parts are read.
    const test::RecordedRequest* envoi = backend.lastRequest("POST", kCoffre + u"/upload"_s);
    ASSERT_NE(envoi, nullptr);
    QStringList noms;
    for (const local_http::MultipartPart& p : envoi->multipart()) {
        noms.append(p.name);
    }
    // The parts as received, in the order fixed by the form test. The period preset by April's
    // button is there, and the blank notes left no part.
    EXPECT_EQ(noms, (QStringList{u"file"_s, u"type"_s, u"titre"_s, u"periode_id"_s}));
}

}  // namespace
}  // namespace tavik::editeur
