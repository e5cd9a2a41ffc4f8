// The publisher's suppliers over the stand-in back-end: the page's paused search, filters, pages,
// empty states, zone chips, deletion and the toasts of a save; the supplier sheet's defaults, zone
// block, company suggestions by name and SIREN, client checks, clearing flags and refusals; and
// the supplier picker.

#include "features/admin/editeur/pages/editeur_fournisseurs_page.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/models/editeur_fournisseur.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_fournisseur_picker_sheet.h"
#include "features/admin/editeur/widgets/editeur_fournisseur_sheet.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/suggestion_list_panel.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

// Country and zone are independent here, so a record can hold a zone its country would not give,
// such as Monaco with FRANCE. The optional texts are explicit nulls, and a test that needs one
// overwrites it with insert.
QJsonObject fournisseurPageJson(const QString& id, const QString& nom, const QString& pays,
                                const QString& zone, bool actif = true) {
    return QJsonObject{{"id", id},
                       {"nom", nom},
                       {"pays", pays},
                       {"zone", zone},
                       {"devise_defaut", "EUR"},
                       {"mention_option_debits", false},
                       {"nature_defaut", "SERVICES"},
                       {"actif", actif},
                       {"created_at", "2026-01-15T09:00:00Z"},
                       {"updated_at", "2026-01-15T09:00:00Z"},
                       {"tva_intra", QJsonValue()},
                       {"siret", QJsonValue()},
                       {"siren", QJsonValue()},
                       {"adresse", QJsonValue()},
                       {"notes", QJsonValue()}};
}

// The total is given apart from the rows, so an answer can announce more suppliers than it
// carries, as the picker test does with 50 rows out of 60.
StandInResponse fournisseursPageListe(const QList<QJsonObject>& items, int total, int offset = 0,
                                      int limit = 25) {
    QJsonArray rows;
    for (const QJsonObject& o : items) {
        rows.append(o);
    }
    return StandInResponse::json(
        QJsonObject{{"items", rows}, {"total", total}, {"offset", offset}, {"limit", limit}});
}

StandInResponse fournisseursMutation(const QJsonObject& f, const QJsonArray& avertissements = {}) {
    return StandInResponse::json(QJsonObject{{"fournisseur", f}, {"avertissements", avertissements}});
}

// The code is the same in each warning, so a difference between two toasts can only come from the
// severity or the message.
QJsonObject fournisseursAvertissement(const QString& severite, const QString& message) {
    return QJsonObject{{"code", "EDITEUR_X"}, {"message", message}, {"severite", severite}};
}

class EditeurFournisseursPageTest : public test::StaffScreenTest {
  protected:
    void demarrer(QSize taille) { start({}, taille, QDateTime(QDate(2026, 12, 17), QTime(10, 0))); }
    EditeurFournisseursPage* ouvrir() { return place(new EditeurFournisseursPage(scope())); }
    // Looked up again at each call, and null once the sheet is gone, which is what
    // attendreFermeture waits for. Do not keep the pointer across a save. The helpers that go
    // through it, such as ligne, need an open sheet.
    EditeurFournisseurSheet* fiche() {
        return test::findByName<EditeurFournisseurSheet>(w(), u"editeurFournisseurSheet"_s);
    }
    QLineEdit* ligne(const QString& cle) { return fiche()->champ(cle)->lineEdit(); }
    // Setting the index from code does not make Qt emit activated, which is kept for the user's
    // own choice, so the signal is sent by hand. A failed ASSERT leaves only this helper: the
    // calling test goes on.
    void choisir(QComboBox* liste, const QString& texte) {
        const int i = liste->findText(texte);
        ASSERT_GE(i, 0) << texte.toStdString();
        liste->setCurrentIndex(i);
        Q_EMIT liste->activated(i);
    }
    // Needs a request already received on that route, as the result is dereferenced unchecked. The
    // tests wait for the sheet to close, or for the request itself, before calling it.
    QJsonObject dernierCorps(const QByteArray& methode, const QString& chemin) {
        return QJsonDocument::fromJson(backend.lastRequest(methode, chemin)->body).object();
    }
    void ouvrirNouveau() {
        test::click(test::findByName<QPushButton>(w(), u"editeurFournisseurNouveau"_s));
        ASSERT_TRUE(test::waitUntil([&] { return fiche() != nullptr && fiche()->isVisible(); }));
    }
    // Also needed before opening a second sheet in the same test: ouvrirNouveau would otherwise be
    // satisfied by the one still closing.
    void attendreFermeture() {
        ASSERT_TRUE(test::waitUntil([&] { return fiche() == nullptr; }));
    }
    const QString base = u"/admin/editeur/fournisseurs"_s;
};

TEST_F(EditeurFournisseursPageTest, ThreeLettersSendOneSearchAndAZoneGoesBackToTheFirstPage) {
    // Serves 60 suppliers by offset, so the rows on screen tell which page was asked for: offset
    // 25 gives numbers 25 to 49, and offset 50 the last ten.
    backend.on("GET", base, [](const test::RecordedRequest& r) {
        QList<QJsonObject> items;
        const int offset = r.queryItem(u"offset"_s).toInt();
        for (int i = offset; i < std::min(60, offset + 25); ++i) {
            items.append(
                fournisseurPageJson(u"f%1"_s.arg(i), u"Fournisseur %1"_s.arg(i), u"FR"_s, u"FRANCE"_s));
        }
        return fournisseursPageListe(items, 60, offset);
    });
    demarrer({1280, 900});
    EditeurFournisseursPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Fournisseur 24"_s));
    // A QPointer turns null if its field is deleted, so typing through it again after the reloads
    // requires the field to have outlived them.
    const QPointer<QLineEdit> recherche = page->recherche()->edit();
    QTest::keyClicks(recherche, u"ovh"_s);
    // One millisecond short of the 350 ms pause. Events are flushed so that a request sent too
    // early would be counted; the single one so far is the page's first load.
    session.clock->advance(349ms);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", base), 1);
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("GET", base, 2));
    EXPECT_EQ(backend.lastRequest("GET", base)->queryItem(u"q"_s), u"ovh"_s);
    EXPECT_EQ(backend.lastRequest("GET", base)->queryItem(u"offset"_s), u"0"_s);
    // A single letter is searched too: this field has no minimum length, unlike the company search
    // of the sheet.
    test::replaceText(recherche, u"o"_s);
    session.clock->advance(350ms);
    ASSERT_TRUE(backend.waitForRequests("GET", base, 3));
    // Spaces alone bring the search back to none, not to an empty text. The filter is checked here
    // rather than a request count.
    test::replaceText(recherche, u"   "_s);
    session.clock->advance(350ms);
    ASSERT_TRUE(test::waitUntil([&] { return !page->filtre().q.has_value(); }));

    // Found again at each poll, because a reload may replace or hide the bar.
    PaginationBar* pages = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        pages = test::findByName<PaginationBar>(w(), u"editeurFournisseursPagination"_s);
        return pages != nullptr && pages->isVisible();
    }));
    Q_EMIT pages->nextRequested();
    ASSERT_TRUE(test::waitUntil([&] { return page->filtre().offset == 25; }));
    ASSERT_TRUE(test::waitForText(w(), u"Fournisseur 49"_s));
    // hasPrevious tells the second page's bar from the first page's. Without this wait, the next
    // signal could come from a bar still showing the first page.
    ASSERT_TRUE(test::waitUntil([&] {
        pages = test::findByName<PaginationBar>(w(), u"editeurFournisseursPagination"_s);
        return pages != nullptr && pages->isVisible() && pages->hasPrevious();
    }));
    Q_EMIT pages->nextRequested();
    ASSERT_TRUE(test::waitUntil([&] { return page->filtre().offset == 50; }));
    // Chosen from the third page, at offset 50, so the offset of 0 below proves a return to the
    // start. A narrower list may have no rows that far down.
    choisir(test::findByName<QComboBox>(w(), u"editeurFiltreZone"_s), u"Hors Union européenne"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.lastRequest("GET", base)->hasQueryItem(u"zone"_s); }));
    EXPECT_EQ(backend.lastRequest("GET", base)->queryItem(u"zone"_s), u"HORS_UE"_s);
    EXPECT_EQ(backend.lastRequest("GET", base)->queryItem(u"offset"_s), u"0"_s);
    choisir(test::findByName<QComboBox>(w(), u"editeurFiltreEtat"_s), u"Inactifs"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.lastRequest("GET", base)->hasQueryItem(u"actif"_s); }));
    EXPECT_EQ(backend.lastRequest("GET", base)->queryItem(u"actif"_s), u"false"_s);
}

TEST_F(EditeurFournisseursPageTest, TheThreeEmptyStates) {
    backend.on("GET", base, [](const test::RecordedRequest& r) {
        return fournisseursPageListe({}, r.hasQueryItem(u"q"_s) ? 0 : 0, r.queryItem(u"offset"_s).toInt());
    });
    demarrer({390, 844});
    EditeurFournisseursPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Aucun fournisseur enregistré"_s));
    test::saveSnapshot(w(), u"editeur_fournisseurs_vide_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The server still answers with no rows, so the different text comes from the search being
    // set, not from the answer.
    QTest::keyClicks(page->recherche()->edit(), u"zz"_s);
    session.clock->advance(350ms);
    ASSERT_TRUE(test::waitForText(w(), u"Aucun fournisseur ne correspond"_s));
}

TEST_F(EditeurFournisseursPageTest, ChipsDashesAndADeletionRefusedWhilePiecesAreAttached) {
    // Monaco's own zone is outside the EU, but the record says FRANCE. That disagreement is what
    // the starred chip and its tooltip report.
    QJsonObject monaco = fournisseurPageJson(u"f-mc"_s, u"Monaco Telecom"_s, u"MC"_s, u"FRANCE"_s);
    QJsonObject ovh = fournisseurPageJson(u"f-ovh"_s, u"OVH SAS"_s, u"FR"_s, u"FRANCE"_s);
    ovh.insert("siret", "42476141900045");
    ovh.insert("tva_intra", "FR22424761419");
    QJsonObject ancien = fournisseurPageJson(u"f-old"_s, u"Ancien"_s, u"IE"_s, u"UE"_s, false);
    backend.on("GET", base, fournisseursPageListe({monaco, ovh, ancien}, 3));
    // The message is a throwaway word, so the toast can only match if its text is chosen from the
    // code.
    backend.on("DELETE", base + u"/f-ovh"_s,
               StandInResponse::jsonText(
                   R"({"detail":{"code":"EDITEUR_FOURNISSEUR_RATTACHE","message":"non"}})", 409));
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Monaco Telecom"_s));
    // Keyed by label, so chips that share a label collapse into one entry. That is enough here, as
    // only the presence of each label and one tooltip are checked.
    QMap<QString, admin::AdminStatusChip*> chips;
    for (auto* chip : w()->findChildren<admin::AdminStatusChip*>()) {
        chips.insert(chip->label(), chip);
    }
    ASSERT_TRUE(chips.contains(u"France *"_s));
    EXPECT_TRUE(chips.value(u"France *"_s)->toolTip().contains(u"« Hors Union européenne »"_s));
    EXPECT_TRUE(chips.contains(u"UE"_s) && chips.contains(u"Inactif"_s) && chips.contains(u"Actif"_s));
    EXPECT_NE(test::findByText(w(), u"SIRET 42476141900045"_s), nullptr);
    // Only OVH has identifiers; Monaco Telecom and Ancien show a dash instead, hence two.
    EXPECT_EQ(test::findAllByText(w(), u"—"_s).size(), 2);
    test::saveSnapshot(w(), u"editeur_fournisseurs_table_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Cancelled: nothing is sent. Confirmed: the server's reason, in French.
    const auto supprimer = [&] {
        // Index 1 is the second row, OVH, so this depends on the order of the list answer above.
        test::click(w()->findChildren<QWidget*>(u"editeurFournisseurSupprimer"_s).value(1));
        return test::waitForText(w(), u"Supprimer ce fournisseur ?"_s);
    };
    ASSERT_TRUE(supprimer());
    EXPECT_TRUE(test::clickText(topModal(), u"Annuler"_s));
    // The first dialog must be gone before the second opens, or the wait for its title would find
    // the old one.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    ASSERT_TRUE(supprimer());
    EXPECT_NE(test::findByText(w(), u"« OVH SAS »"_s, test::TextMatch::Contains), nullptr);
    EXPECT_TRUE(test::clickText(topModal(), u"Supprimer"_s));
    ASSERT_TRUE(backend.waitForRequests("DELETE", base + u"/f-ovh"_s, 1));
    const QString attendu =
        u"Suppression impossible | "_s + *messageParCodeEditeur(u"EDITEUR_FOURNISSEUR_RATTACHE"_s);
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(attendu); }))
        << toasts().join(u'\n').toStdString();
    // One request after two dialogs: the cancelled one sent nothing. The refused supplier also
    // stays in the list.
    EXPECT_EQ(backend.count("DELETE", base + u"/f-ovh"_s), 1);
    EXPECT_NE(test::findByText(w(), u"OVH SAS"_s), nullptr);
}

TEST_F(EditeurFournisseursPageTest, ASaveToastsByTheSeverityOfItsWarnings) {
    backend.on("GET", base, fournisseursPageListe({}, 0));
    const QJsonObject cree = fournisseurPageJson(u"f9"_s, u"Scaleway"_s, u"FR"_s, u"FRANCE"_s);
    // A toast is compared as title, bar, description. INFO alone leaves the description empty,
    // AVERTISSEMENT puts its message there, and CRITIQUE changes the title too and wins over the
    // warning listed before it.
    const struct {
        QJsonArray avertissements;
        QString toast;
    } cas[] = {
        {{fournisseursAvertissement(u"INFO"_s, u"Pour info"_s)}, u"Fournisseur créé | "_s},
        {{fournisseursAvertissement(u"AVERTISSEMENT"_s, u"À regarder"_s)},
         u"Fournisseur créé | À regarder"_s},
        {{fournisseursAvertissement(u"AVERTISSEMENT"_s, u"À regarder"_s),
          fournisseursAvertissement(u"CRITIQUE"_s, u"Grave"_s)},
         u"Enregistré, avec un point à vérifier | Grave"_s},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.toast.toStdString());
        // The creation route is registered again for each case with that case's warnings, before
        // the page starts. The list route set above the loop serves all three runs.
        backend.on("POST", base, fournisseursMutation(cree, c.avertissements).withStatus(201));
        demarrer({1280, 900});
        ouvrir();
        ASSERT_TRUE(test::waitForText(w(), u"Aucun fournisseur enregistré"_s));
        ouvrirNouveau();
        // The name is the only text a creation needs; country, currency and nature have defaults.
        test::typeText(ligne(u"nom"_s), u"Scaleway"_s);
        test::click(fiche()->footer()->primaryButton());
        attendreFermeture();
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(c.toast); }))
            << toasts().join(u'\n').toStdString();
        stop();
    }
}

// The sheet is taller than a laptop's window: it keeps clear of the window's edges as a card, and
// its buttons show whole without scrolling, on a desktop and on a phone.
TEST_F(EditeurFournisseursPageTest, TheTallSheetStaysInsideTheWindowWithItsButtonsInView) {
    backend.on("GET", base, fournisseursPageListe({}, 0));
    for (const QSize taille : {QSize(1280, 800), QSize(390, 700)}) {
        SCOPED_TRACE(taille.width());
        demarrer(taille);
        ouvrir();
        ASSERT_TRUE(test::waitForText(w(), u"Aucun fournisseur enregistré"_s));
        ouvrirNouveau();
        // The sheet moves while it opens, so its position is only worth measuring once the
        // animations have ended.
        ASSERT_TRUE(test::waitForAnimations(w()));
        const QList<TavikModalOverlay*> ouverts = TavikModalOverlay::openIn(w());
        ASSERT_EQ(ouverts.size(), 1);
        const QRect carte = ouverts[0]->contentRect();
        // On a wide window the card keeps 24 pixels clear above and below: with a height of 800,
        // its bottom may not pass 776. The phone width has no such margin to check.
        if (taille.width() > 600) {
            EXPECT_GE(carte.top(), 24);
            EXPECT_LE(carte.bottom(), taille.height() - 24);
        }
        QPushButton* creer = fiche()->footer()->primaryButton();
        // The helper answers with a reason, or an empty text when all is visible, so a failure
        // prints why the button is cut.
        EXPECT_EQ(test::whyNotShownWhole(creer), QString());
        // The name is empty, so the click gets the local refusal. Its message proves that the
        // button works where it stands, and no creation route is needed.
        test::click(creer);
        EXPECT_TRUE(test::waitForText(fiche(), u"Le nom du fournisseur est obligatoire."_s));
        stop();
    }
}

TEST_F(EditeurFournisseursPageTest, ANewSupplierFollowsItsCountryUnlessTheZoneIsForced) {
    backend.on("GET", base, fournisseursPageListe({}, 0));
    backend.on(
        "POST", base,
        fournisseursMutation(fournisseurPageJson(u"f9"_s, u"Stripe"_s, u"IE"_s, u"UE"_s)).withStatus(201));
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Aucun fournisseur enregistré"_s));
    ouvrirNouveau();
    // A new sheet starts from France, euro and services, with the mention off. It has no active
    // switch at all, hence the null pointer, and the zone list stays hidden until the zone is
    // forced.
    EXPECT_EQ(fiche()->selecteurPays()->liste()->currentData().toString(), u"FR"_s);
    EXPECT_EQ(fiche()->selecteurDevise()->liste()->currentText(), u"Euro (EUR)"_s);
    EXPECT_EQ(fiche()->selecteurNature()->liste()->currentText(), u"Services"_s);
    EXPECT_FALSE(fiche()->interrupteurMention()->isChecked());
    EXPECT_EQ(fiche()->interrupteurActif(), nullptr);
    EXPECT_EQ(fiche()->titreZone()->text(), u"Zone TVA : France"_s);
    EXPECT_FALSE(fiche()->selecteurZone()->isVisible());

    test::typeText(ligne(u"nom"_s), u"Stripe"_s);
    choisir(fiche()->selecteurPays()->liste(), u"Irlande (IE)"_s);
    EXPECT_EQ(fiche()->titreZone()->text(), u"Zone TVA : Union européenne"_s);
    test::click(fiche()->footer()->primaryButton());
    attendreFermeture();
    // A zone that merely follows the country is shown in the sheet but not sent; only a forced one
    // goes into the body.
    EXPECT_FALSE(dernierCorps("POST", base).contains(u"zone"_s));
    EXPECT_EQ(dernierCorps("POST", base).value(u"pays"_s).toString(), u"IE"_s);

    ouvrirNouveau();
    test::typeText(ligne(u"nom"_s), u"Stripe"_s);
    choisir(fiche()->selecteurPays()->liste(), u"Irlande (IE)"_s);
    fiche()->caseForcer()->click();
    ASSERT_TRUE(test::waitUntil([&] { return fiche()->selecteurZone()->isVisible(); }));
    // Forcing starts from the zone derived from the country, so ticking the box alone does not
    // change the zone shown.
    EXPECT_EQ(fiche()->selecteurZone()->liste()->currentText(), u"Union européenne"_s);
    choisir(fiche()->selecteurZone()->liste(), u"France"_s);
    EXPECT_EQ(fiche()->titreZone()->text(), u"Zone TVA : France"_s);
    // The title now gives the forced zone, while the explanation still names the one Ireland would
    // have given.
    EXPECT_TRUE(fiche()->explicationZone()->text().contains(u"« Union européenne »"_s));
    test::saveSnapshot(w(), u"editeur_fournisseur_fiche_zone_forcee_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(fiche()));
    test::click(fiche()->footer()->primaryButton());
    attendreFermeture();
    EXPECT_EQ(dernierCorps("POST", base).value(u"zone"_s).toString(), u"FRANCE"_s);
}

TEST_F(EditeurFournisseursPageTest, EditingKeepsAForcedZoneSavesServicesAndSendsClearedTextsAsNull) {
    QJsonObject monaco = fournisseurPageJson(u"f-mc"_s, u"Monaco Telecom"_s, u"MC"_s, u"FRANCE"_s);
    // A nature the sheet does not keep: it shows Services on opening and the save sends SERVICES,
    // so saving this record changes its nature even when nobody touches that list.
    monaco.insert("nature_defaut", "IMMOBILISATION");
    monaco.insert("tva_intra", "FR25000047558");
    backend.on("GET", base, fournisseursPageListe({monaco}, 1));
    backend.on("PATCH", base + u"/f-mc"_s, fournisseursMutation(monaco));
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Monaco Telecom"_s));
    test::click(test::findByName<QWidget>(w(), u"editeurFournisseurLigne"_s));
    ASSERT_TRUE(test::waitUntil([&] { return fiche() != nullptr && fiche()->isVisible(); }));
    EXPECT_TRUE(test::findByText(w(), u"Modifier le fournisseur"_s));
    // The box is not stored in the record. It opens ticked because the saved zone, France, differs
    // from the one Monaco derives to.
    EXPECT_TRUE(fiche()->caseForcer()->isChecked());
    EXPECT_EQ(fiche()->selecteurZone()->liste()->currentText(), u"France"_s);
    EXPECT_TRUE(fiche()->explicationZone()->text().contains(u"« Hors Union européenne »"_s));
    EXPECT_EQ(fiche()->selecteurNature()->liste()->currentText(), u"Services"_s);
    ASSERT_NE(fiche()->interrupteurActif(), nullptr);
    // No suggestion while editing, whatever is typed.
    test::replaceText(ligne(u"tva_intra"_s), QString());
    // Nine digits would start a company search in a new sheet, and 400 ms is longer than the
    // pause, so a count of zero shows that editing turns the search off.
    test::typeText(ligne(u"siret"_s), u"123456789"_s);
    session.clock->advance(400ms);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", base + u"/recherche-entreprises"_s), 0);
    // Emptied before saving: nine digits would be refused by the check for fourteen, and this test
    // needs the field sent as null.
    test::replaceText(ligne(u"siret"_s), QString());
    test::click(fiche()->footer()->primaryButton());
    attendreFermeture();
    const QJsonObject corps = dernierCorps("PATCH", base + u"/f-mc"_s);
    EXPECT_EQ(corps.value(u"nature_defaut"_s).toString(), u"SERVICES"_s);
    EXPECT_EQ(corps.value(u"zone"_s).toString(), u"FRANCE"_s);
    // Address and notes were null from the start and never touched, yet they are sent as null like
    // the cleared VAT number. An absent key would fail here, as it would not mean a cleared field.
    for (const QString& cle : {u"tva_intra"_s, u"siret"_s, u"adresse"_s, u"notes"_s}) {
        EXPECT_TRUE(corps.contains(cle) && corps.value(cle).isNull()) << cle.toStdString();
    }
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Modifications enregistrées | "_s); }));
}

TEST_F(EditeurFournisseursPageTest, SuggestionsBySirenFillTheEmptyFields) {
    backend.on("GET", base, fournisseursPageListe({}, 0));
    // The first company has a blank address with a postcode and a padded town, to test how an
    // address is put together; the second has only an address and no SIRET.
    backend.on("GET", base + u"/recherche-entreprises"_s,
               StandInResponse::jsonText(
                   R"({"items":[{"source":"banque","nom":"Scaleway SAS",)"
                   R"("siret":"43311810500047","tva_intra":"FR35433115904",)"
                   R"("adresse":"  ","code_postal":"75008","ville":" Paris "},)"
                   R"({"source":"insee","nom":"Scalian","siret":null,"adresse":"Blagnac"}]})"));
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Aucun fournisseur enregistré"_s));
    ouvrirNouveau();
    const QString recherche = base + u"/recherche-entreprises"_s;
    // Two letters: nothing; a third: one search 350 ms after the last keystroke.
    test::typeText(ligne(u"nom"_s), u"Sc"_s);
    // Longer than the pause, so the silence is due to the length of the text and not to the clock.
    session.clock->advance(400ms);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", recherche), 0);
    test::typeText(ligne(u"nom"_s), u"a"_s);
    session.clock->advance(350ms);
    ASSERT_TRUE(backend.waitForRequests("GET", recherche, 1));
    EXPECT_EQ(backend.lastRequest("GET", recherche)->queryItem(u"q"_s), u"Sca"_s);
    ASSERT_TRUE(test::waitUntil([&] { return fiche()->suggestionsNom()->isVisible(); }));
    EXPECT_NE(test::findByText(fiche(), u"Banque Tavik"_s), nullptr);
    EXPECT_NE(test::findByText(fiche(), u"Annuaire officiel"_s), nullptr);
    EXPECT_NE(test::findByText(fiche(), u"Blagnac"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_fournisseur_fiche_suggestions_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(fiche()));

    // Eight digits: nothing; the ninth searches them; the tenth asks nothing new.
    test::replaceText(ligne(u"nom"_s), QString());
    // Ten characters but eight digits: spaces do not count towards the nine that are needed.
    test::typeText(ligne(u"siret"_s), u"433 118 10"_s);
    session.clock->advance(350ms);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", recherche), 1);
    test::typeText(ligne(u"siret"_s), u"5"_s);
    session.clock->advance(350ms);
    ASSERT_TRUE(backend.waitForRequests("GET", recherche, 2));
    EXPECT_EQ(backend.lastRequest("GET", recherche)->queryItem(u"q"_s), u"433118105"_s);
    // The search uses the first nine digits, still 433118105 after the tenth, so the count stays
    // at 2.
    test::typeText(ligne(u"siret"_s), u"0"_s);
    session.clock->advance(350ms);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", recherche), 2);
    ASSERT_TRUE(test::waitUntil([&] { return fiche()->suggestionsSiret()->isVisible(); }));
    test::click(test::findByName<QWidget>(fiche()->suggestionsSiret(), u"editeurSuggestionsSiretEntree"_s));
    // The SIRET is replaced although it was not empty: the ten digits typed give way to the full
    // fourteen of the company chosen.
    EXPECT_EQ(ligne(u"siret"_s)->text(), u"43311810500047"_s);
    EXPECT_EQ(ligne(u"nom"_s)->text(), u"Scaleway SAS"_s);
    EXPECT_EQ(ligne(u"tva_intra"_s)->text(), u"FR35433115904"_s);
    // The blank street is skipped and the town trimmed, which leaves the postcode and the town
    // joined by one space.
    EXPECT_EQ(fiche()->champ(u"adresse"_s)->text(), u"75008 Paris"_s);
    EXPECT_FALSE(fiche()->suggestionsSiret()->isVisible());
    // The field now holds fourteen digits, which would be enough to search, but picking a company
    // resets the query so that the panel does not open again on the text it has just filled in.
    EXPECT_TRUE(fiche()->requeteSiret().isEmpty());
}

TEST_F(EditeurFournisseursPageTest, ClientChecksThenAServerRefusalUnderItsField) {
    backend.on("GET", base, fournisseursPageListe({}, 0));
    // The last part of "loc" names the field, which is how the message finds its place under the
    // supplier's name.
    backend.on(
        "POST", base,
        StandInResponse::jsonText(R"({"detail":[{"loc":["body","nom"],"msg":"Ce nom existe déjà."}]})", 422));
    demarrer({390, 844});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Aucun fournisseur enregistré"_s));
    ouvrirNouveau();
    // Thirteen digits once the spaces are removed, one short. Both errors appear after a single
    // click, so the checks do not stop at the first failure.
    test::typeText(ligne(u"siret"_s), u"123 456 789 0001"_s);
    test::click(fiche()->footer()->primaryButton());
    EXPECT_EQ(fiche()->champ(u"nom"_s)->error(), u"Le nom du fournisseur est obligatoire."_s);
    EXPECT_EQ(fiche()->champ(u"siret"_s)->error(), u"Le SIRET doit comporter exactement 14 chiffres."_s);
    EXPECT_EQ(backend.count("POST", base), 0);

    test::typeText(ligne(u"nom"_s), u"OVH"_s);
    // The missing digit is added at the end, giving 12345678900012. The body carries it without
    // spaces, while the field keeps them as typed.
    test::typeText(ligne(u"siret"_s), u"2"_s);
    test::click(fiche()->footer()->primaryButton());
    ASSERT_TRUE(backend.waitForRequests("POST", base, 1));
    EXPECT_EQ(dernierCorps("POST", base).value(u"siret"_s).toString(), u"12345678900012"_s);
    // The request being received does not mean its answer has been handled, hence the wait. The
    // earlier error on the name went away when it was typed, so a value here is the server's.
    ASSERT_TRUE(test::waitUntil([&] { return fiche()->champ(u"nom"_s)->error().has_value(); }));
    EXPECT_EQ(fiche()->champ(u"nom"_s)->error(), u"Ce nom existe déjà."_s);
    EXPECT_TRUE(fiche()->bandeau()->isVisible());
    // The sheet must be ready to save again after a refusal, with what was typed still in place.
    EXPECT_FALSE(fiche()->enregistrementEnCours());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Enregistrement impossible | "_s + fiche()->bandeau()->message()->text());
    }));
    EXPECT_EQ(ligne(u"siret"_s)->text(), u"123 456 789 00012"_s);
    test::saveSnapshot(w(), u"editeur_fournisseur_fiche_refus_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(fiche()));

    // The server's word on the name stays while another field is edited, and goes with the name.
    test::typeText(ligne(u"tva_intra"_s), u"FR12"_s);
    EXPECT_EQ(fiche()->champ(u"nom"_s)->error(), u"Ce nom existe déjà."_s);
    test::typeText(ligne(u"nom"_s), u" Cloud"_s);
    EXPECT_EQ(fiche()->champ(u"nom"_s)->error(), std::nullopt);
}

class EditeurFournisseurPickerTest : public test::StaffScreenTest {};

TEST_F(EditeurFournisseurPickerTest, ActiveSuppliersOnlyWithTheCheckMarkAndAPausedSearch) {
    QList<QJsonObject> actifs;
    for (int i = 0; i < 50; ++i) {
        actifs.append(fournisseurPageJson(u"f%1"_s.arg(i), u"Fournisseur %1"_s.arg(i), u"IE"_s, u"UE"_s));
    }
    // The same fifty rows answer whatever is asked, so the search at the end is judged by its
    // query, not by the rows shown.
    backend.on("GET", u"/admin/editeur/fournisseurs"_s, fournisseursPageListe(actifs, 60, 0, 50));
    start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    // f2 is the supplier already chosen: one row among the fifty carries the check mark.
    auto* picker = place(new EditeurFournisseurPickerSheet(scope(), u"f2"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Fournisseur 49"_s));
    // Read before anything is typed, so this is the opening request: active suppliers only, fifty
    // at a time instead of the page's 25.
    const auto* premiere = backend.lastRequest("GET", u"/admin/editeur/fournisseurs"_s);
    EXPECT_EQ(premiere->queryItem(u"actif"_s), u"true"_s);
    EXPECT_EQ(premiere->queryItem(u"limit"_s), u"50"_s);
    EXPECT_EQ(w()->findChildren<QWidget*>(u"editeurPickerLigne"_s).size(), 50);
    EXPECT_EQ(w()->findChildren<QLabel*>(u"editeurPickerCoche"_s).size(), 1);
    EXPECT_NE(test::findByText(w(), u"Irlande · Services par défaut"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_fournisseur_picker_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The spaces around the text are trimmed before sending, and the search still asks for active
    // suppliers only, so typing cannot bring an inactive one into the choice.
    QTest::keyClicks(picker->recherche(), u" ovh "_s);
    session.clock->advance(349ms);
    test::flushEvents();
    EXPECT_EQ(backend.count("GET", u"/admin/editeur/fournisseurs"_s), 1);
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("GET", u"/admin/editeur/fournisseurs"_s, 2));
    const auto* cherche = backend.lastRequest("GET", u"/admin/editeur/fournisseurs"_s);
    EXPECT_EQ(cherche->queryItem(u"q"_s), u"ovh"_s);
    EXPECT_EQ(cherche->queryItem(u"actif"_s), u"true"_s);
}

}  // namespace
}  // namespace tavik::editeur
