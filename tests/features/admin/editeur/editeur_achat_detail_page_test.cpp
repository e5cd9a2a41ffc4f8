// The purchase detail page of the publisher's books over the stand-in back-end: what a save sends
// (blank coefficients and totals, a piece in euros, a new supplier), the duplicate confirmation,
// the toasts of a validation and of a refusal naming lines, the justificatif (an imported file, a
// stored one without content, a file too large), the blocks' checks and proposals, the line
// decision flow, and the layout at both widths.

#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/widgets/editeur_acquittement_sheet.h"
#include "features/admin/editeur/widgets/editeur_facture_origine_sheet.h"
#include "features/admin/editeur/widgets/editeur_ligne_date.h"
#include "features/admin/editeur/widgets/editeur_ligne_tva_row.h"
#include "features/admin/editeur/widgets/editeur_paiement_sheet.h"
#include "features/admin/editeur/widgets/editeur_qualification_sheet.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/deferred_rebuild.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

const QString kDetailChemin = u"/admin/editeur/achats/a1"_s;

QJsonObject detailLigneJson(const QString& id, bool bloque, bool confirmee = false) {
    QJsonObject l{{u"id"_s, id},
                  {u"achat_id"_s, u"a1"_s},
                  {u"base_ht"_s, u"100.00"_s},
                  {u"montant_tva"_s, u"20.00"_s},
                  {u"regime"_s, u"STANDARD"_s},
                  {u"nature"_s, u"SERVICES"_s},
                  {u"tva_saisie_manuellement"_s, false},
                  {u"ordre"_s, 0},
                  {u"taux"_s, u"20"_s},
                  {u"exonere"_s, false},
                  {u"origine_decision"_s, confirmee ? u"CONFIRMEE_UTILISATEUR"_s : u"AUTOMATIQUE"_s},
                  {u"statut_qualification"_s, bloque ? u"VERIFICATION_REQUISE"_s : u"QUALIFIEE"_s}};
    if (!bloque) {
        l.insert(u"mecanisme_tva"_s, u"ACHAT_FRANCE"_s);
    }
    return l;
}

QJsonObject detailPieceJson(const QJsonArray& lignes = {detailLigneJson(u"l1"_s, false)}) {
    QJsonObject achat{{u"id"_s, u"a1"_s},
                      {u"type"_s, u"FACTURE"_s},
                      {u"numero"_s, u"F-100"_s},
                      {u"numero_normalise"_s, u"F100"_s},
                      {u"date_facture"_s, u"2024-03-31"_s},
                      {u"date_reception"_s, u"2024-03-31"_s},
                      {u"statut_paiement"_s, u"PARTIEL"_s},
                      {u"montant_paye"_s, u"19.50"_s},
                      {u"devise"_s, u"eur"_s},
                      {u"montant_ht_eur"_s, u"100.00"_s},
                      {u"montant_tva_eur"_s, u"20.00"_s},
                      {u"montant_ttc_eur"_s, u"120.00"_s},
                      {u"mecanisme"_s, u"ACHAT_FRANCE"_s},
                      {u"nature"_s, u"SERVICES"_s},
                      {u"mention_option_debits"_s, false},
                      {u"coefficient_admission"_s, u"1"_s},
                      {u"coefficient_assujettissement"_s, u"1"_s},
                      {u"statut_saisie"_s, u"BROUILLON"_s},
                      {u"created_at"_s, u"2024-04-02T09:00:00Z"_s},
                      {u"updated_at"_s, u"2024-04-02T09:00:00Z"_s},
                      {u"fournisseur_id"_s, u"f1"_s},
                      {u"piece_storage_key"_s, u"editeur/a1.pdf"_s},
                      {u"lignes_tva"_s, lignes},
                      {u"paiements"_s, QJsonArray{QJsonObject{{u"id"_s, u"p1"_s},
                                                              {u"achat_id"_s, u"a1"_s},
                                                              {u"date_paiement"_s, u"2024-04-05"_s},
                                                              {u"montant"_s, u"19.50"_s},
                                                              {u"moyen_paiement"_s, u"VIREMENT"_s}}}}};
    return QJsonObject{{u"achat"_s, achat},
                       {u"mecanisme_propose"_s, u"ACHAT_FRANCE"_s},
                       {u"avertissements"_s, QJsonArray()},
                       {u"doublon"_s, QJsonValue()},
                       {u"exigibilite"_s, QJsonValue()},
                       {u"periode"_s, QJsonValue()}};
}

QJsonObject avecAchat(QJsonObject detail, const QString& cle, const QJsonValue& valeur) {
    QJsonObject achat = detail.value(u"achat"_s).toObject();
    achat.insert(cle, valeur);
    detail.insert(u"achat"_s, achat);
    return detail;
}

StandInResponse refusEditeur(int statut, const QString& code, const QJsonObject& details = {}) {
    QJsonObject corps = details;
    corps.insert(u"code"_s, code);
    corps.insert(u"detail"_s, code);
    return StandInResponse::json(corps, statut);
}

class EditeurAchatDetailPageTest : public test::StaffScreenTest {
  protected:
    void demarrer(QSize taille, const QJsonObject& detail) {
        os = std::make_shared<RecordingOsServices>();
        os->setTemporaryFolder(dossier.path());
        backend.on("GET", kDetailChemin, StandInResponse::json(detail));
        backend.on("GET", kDetailChemin + u"/piece"_s,
                   StandInResponse::json(QJsonObject{{u"achat_id"_s, u"a1"_s},
                                                     {u"nom_origine"_s, u"facture.pdf"_s},
                                                     {u"mime"_s, u"application/pdf"_s},
                                                     {u"fichier_base64"_s, u"%%pas du base64%%"_s}}));
        backend.on("GET", u"/admin/editeur/fournisseurs/f1"_s,
                   StandInResponse::jsonText(
                       R"({"id":"f1","nom":"OVH SAS","pays":"FR","zone":"FRANCE","devise_defaut":"EUR",)"
                       R"("mention_option_debits":false,"nature_defaut":"SERVICES","actif":true,)"
                       R"("created_at":"2026-01-15T09:00:00Z","updated_at":"2026-01-15T09:00:00Z"})"));
        backend.on("GET", u"/admin/editeur/achats/exists"_s,
                   StandInResponse::json(QJsonObject{
                       {u"existe"_s, false}, {u"numero_normalise"_s, u""_s}, {u"achats"_s, QJsonArray()}}));
        start({}, taille, QDateTime(QDate(2024, 4, 10), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    }
    EditeurAchatDetailPage* ouvrir(const EditeurPieceImportee* importee = nullptr) {
        page = place(new EditeurAchatDetailPage(scope(), u"a1"_s, EditeurAchatType::facture, importee));
        EXPECT_TRUE(test::waitUntil([&] { return page->detail().has_value() && !page->enCours(); }));
        return page;
    }
    QLineEdit* champ(const QString& nom) {
        auto* c = test::findByName<KitTextField>(w(), nom);
        return c ? c->lineEdit() : nullptr;
    }
    void enregistrer() {
        ASSERT_TRUE(test::waitUntil([&] { return page->dirtyBar() && page->dirtyBar()->isVisible(); }));
        test::click(page->dirtyBar()->saveButton());
    }
    QJsonObject dernierCorps(const QByteArray& methode, const QString& chemin) {
        const QList<test::RecordedRequest> r = backend.requests(methode, chemin);
        return r.isEmpty() ? QJsonObject() : r.last().jsonObject();
    }
    bool toast(const QString& texte) {
        return test::waitUntil([&] { return toasts().contains(texte); });
    }

    QTemporaryDir dossier;
    std::shared_ptr<RecordingOsServices> os;
    EditeurAchatDetailPage* page = nullptr;
};

TEST_F(EditeurAchatDetailPageTest, ASaveSendsBlankCoefficientsAsOneBlankTotalsAsZeroAndEuroWithoutRate) {
    QJsonObject detail = detailPieceJson();
    backend.on("PATCH", kDetailChemin, StandInResponse::json(detail));
    demarrer({1280, 900}, detail);
    ouvrir();
    EXPECT_FALSE(page->modifie());
    // Every field emptied as the user would: the page hears each change.
    for (const QString& nom :
         {u"editeurAchatCoefficientAdmission"_s, u"editeurAchatCoefficientAssujettissement"_s,
          u"editeurAchatTotalHt"_s, u"editeurAchatTotalTva"_s, u"editeurAchatTotalTtc"_s}) {
        test::replaceText(champ(nom), QString());
    }
    enregistrer();
    ASSERT_TRUE(backend.waitForRequests("PATCH", kDetailChemin, 1));
    const QJsonObject corps = dernierCorps("PATCH", kDetailChemin);
    EXPECT_EQ(corps.value(u"coefficient_admission"_s).toString(), u"1"_s);
    EXPECT_EQ(corps.value(u"coefficient_assujettissement"_s).toString(), u"1"_s);
    EXPECT_EQ(corps.value(u"montant_ht_eur"_s).toString(), u"0"_s);
    EXPECT_EQ(corps.value(u"montant_ttc_eur"_s).toString(), u"0"_s);
    EXPECT_EQ(corps.value(u"devise"_s).toString(), u"eur"_s);
    for (const QString& cle :
         {u"montant_ht_devise"_s, u"taux_change"_s, u"date_taux_change"_s, u"source_taux"_s}) {
        EXPECT_TRUE(corps.contains(cle) && corps.value(cle).isNull()) << cle.toStdString();
    }
    EXPECT_FALSE(corps.contains(u"mecanisme"_s));
    EXPECT_FALSE(corps.contains(u"ignorer_doublon"_s));
    EXPECT_TRUE(toast(u"Modifications enregistrées | "_s)) << toasts().join(u'\n').toStdString();
}

TEST_F(EditeurAchatDetailPageTest, AChangedSupplierSendsEveryLineUnconfirmed) {
    QJsonObject detail =
        detailPieceJson({detailLigneJson(u"l1"_s, false, true), detailLigneJson(u"l2"_s, false, true)});
    backend.on("PATCH", kDetailChemin, StandInResponse::json(detail));
    backend.on("GET", u"/admin/editeur/fournisseurs"_s,
               StandInResponse::jsonText(
                   R"({"items":[{"id":"f2","nom":"AWS EMEA","pays":"LU","zone":"UE","devise_defaut":"USD",)"
                   R"("mention_option_debits":false,"nature_defaut":"SERVICES","actif":true,)"
                   R"("created_at":"2026-01-15T09:00:00Z","updated_at":"2026-01-15T09:00:00Z"}],)"
                   R"("total":1,"offset":0,"limit":50})"));
    demarrer({1280, 900}, detail);
    ouvrir();
    test::click(test::findByName<QWidget>(test::findByName<QWidget>(w(), u"editeurAchatFournisseur"_s),
                                          u"editeurSelectionOuvrir"_s));
    ASSERT_TRUE(test::waitForText(w(), u"AWS EMEA"_s));
    ASSERT_TRUE(test::clickText(topModal(), u"AWS EMEA"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // The piece in "eur" is not exactly "EUR": the supplier's currency does not replace it.
    ASSERT_TRUE(test::waitForText(w(), u"le fournisseur de la pièce"_s, test::TextMatch::Contains));
    EXPECT_NE(test::findByText(w(), u"Les 2 confirmation(s)"_s, test::TextMatch::Contains), nullptr);
    enregistrer();
    ASSERT_TRUE(backend.waitForRequests("PATCH", kDetailChemin, 1));
    const QJsonObject corps = dernierCorps("PATCH", kDetailChemin);
    EXPECT_EQ(corps.value(u"fournisseur_id"_s).toString(), u"f2"_s);
    const QJsonArray lignes = corps.value(u"lignes_tva"_s).toArray();
    ASSERT_EQ(lignes.size(), 2);
    for (const QJsonValue& l : lignes) {
        EXPECT_FALSE(l.toObject().value(u"confirmee_par_utilisateur"_s).toBool());
    }
}

TEST_F(EditeurAchatDetailPageTest, ADuplicateRefusalConfirmedIsSentOnceMoreWithTheForceFlag) {
    QJsonObject detail = detailPieceJson();
    int envois = 0;
    backend.on("PATCH", kDetailChemin, [&envois, detail](const test::RecordedRequest&) {
        return ++envois == 1 ? refusEditeur(409, u"EDITEUR_ACHAT_DOUBLON"_s) : StandInResponse::json(detail);
    });
    demarrer({1280, 900}, detail);
    ouvrir();
    test::typeText(champ(u"editeurAchatNumero"_s), u"1"_s);
    enregistrer();
    ASSERT_TRUE(test::waitForText(w(), u"Une pièce porte déjà ce numéro"_s));
    EXPECT_TRUE(test::clickText(topModal(), u"Enregistrer quand même"_s));
    ASSERT_TRUE(backend.waitForRequests("PATCH", kDetailChemin, 2));
    EXPECT_TRUE(dernierCorps("PATCH", kDetailChemin).value(u"ignorer_doublon"_s).toBool());
    EXPECT_TRUE(toast(u"Modifications enregistrées | "_s)) << toasts().join(u'\n').toStdString();
    EXPECT_EQ(backend.count("PATCH", kDetailChemin), 2);
}

TEST_F(EditeurAchatDetailPageTest, AValidationWithACriticalWarningAndARefusalNamingLines) {
    QJsonObject detail = detailPieceJson();
    QJsonObject validee = avecAchat(detail, u"statut_saisie"_s, u"VALIDEE"_s);
    validee.insert(
        u"avertissements"_s,
        QJsonArray{
            QJsonObject{{u"code"_s, u"X_INCONNU"_s},
                        {u"message"_s, u"Taux atypique"_s},
                        {u"severite"_s, u"CRITIQUE"_s}},
            QJsonObject{{u"code"_s, u"Y"_s}, {u"message"_s, u"Pour info"_s}, {u"severite"_s, u"INFO"_s}},
            QJsonObject{{u"code"_s, u"Z"_s}, {u"message"_s, u"À regarder"_s}, {u"severite"_s, u"AUTRE"_s}}});
    int envois = 0;
    backend.on("POST", kDetailChemin + u"/valider"_s, [&envois, validee](const test::RecordedRequest&) {
        return ++envois == 1 ? refusEditeur(409, u"EDITEUR_ACHAT_QUALIFICATION_A_CONFIRMER"_s,
                                            {{u"numeros_ligne"_s, QJsonArray{2, 3}}})
                             : StandInResponse::json(validee);
    });
    demarrer({1280, 900}, detail);
    ouvrir();
    const auto valider = [&] {
        test::click(test::findByName<QPushButton>(w(), u"editeurAchatValider"_s));
        EXPECT_TRUE(test::waitForText(w(), u"Valider cette pièce ?"_s));
        EXPECT_TRUE(test::clickText(topModal(), u"Valider"_s));
    };
    valider();
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().filter(u"Lignes 2, 3 à trancher | "_s).isEmpty(); }))
        << toasts().join(u'\n').toStdString();
    valider();
    ASSERT_TRUE(toast(u"Pièce validée — un point à vérifier | Taux atypique"_s))
        << toasts().join(u'\n').toStdString();
    EXPECT_FALSE(page->modifiable());
    // The rebuilt banners show once the event loop has run the layout's queued show.
    EXPECT_TRUE(test::waitForText(w(), u"À vérifier avant de valider"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Information"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Avertissement"_s));
    EXPECT_EQ(page->dirtyBar(), nullptr);
    test::saveSnapshot(w(), u"editeur_achat_detail_validee_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EditeurAchatDetailPageTest, TheJustificatifFromTheImportFromBadContentAndTooLarge) {
    const QJsonObject detail = detailPieceJson();
    demarrer({1280, 900}, detail);
    // Imported just now: shown from the bytes held, without asking for the content.
    EditeurPieceImportee importee{EditeurAchatDetail::fromJson(Json::parse(QJsonDocument(detail).toJson())),
                                  QByteArray("%PDF-1.4\n%%EOF\n"), u"scan.PDF"_s};
    ouvrir(&importee);
    EXPECT_FALSE(page->apercuOctets().isEmpty());
    EXPECT_EQ(backend.count("GET", kDetailChemin + u"/piece"_s), 0);
    stop();
    // Stored, but the content is not base64: the card offers to open it.
    demarrer({1280, 900}, detail);
    ouvrir();
    ASSERT_TRUE(backend.waitForRequests("GET", kDetailChemin + u"/piece"_s, 1));
    ASSERT_TRUE(test::waitForText(w(), u"Ouvrir le document"_s));
    EXPECT_TRUE(page->apercuOctets().isEmpty());
    // A 12 MB file is refused before any request.
    QFile gros(QDir(dossier.path()).filePath(u"gros.pdf"_s));
    ASSERT_TRUE(gros.open(QIODevice::WriteOnly));
    gros.write(QByteArray(12 * 1024 * 1024, 'x'));
    gros.close();
    os->queuePickedFiles({gros.fileName()});
    test::click(test::findByName<QPushButton>(w(), u"editeurAchatRemplacerJustificatif"_s));
    ASSERT_TRUE(toast(u"Fichier trop volumineux | Ce fichier pèse 12.0 Mo : la limite est de 10 Mo."_s))
        << toasts().join(u'\n').toStdString();
    EXPECT_EQ(backend.count("POST", kDetailChemin + u"/piece"_s), 0);
}

TEST_F(EditeurAchatDetailPageTest, PaymentSheetProposesWhatIsDueAndRefusesZero) {
    QJsonObject detail = avecAchat(detailPieceJson(), u"montant_paye"_s, u"19.50"_s);
    backend.on("POST", kDetailChemin + u"/paiements"_s, StandInResponse::json(detail));
    demarrer({1280, 900}, detail);
    ouvrir();
    test::click(test::findByName<QPushButton>(w(), u"editeurAchatAjouterPaiement"_s));
    QPointer<EditeurPaiementSheet> sheet;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (sheet = test::findByName<EditeurPaiementSheet>(w(), u"editeurPaiementSheet"_s)); }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->montant()->text(), u"100,50"_s);
    // The amount is in euros after its field; the notes take two lines.
    auto* suffixe = test::findByName<QLabel>(sheet, u"montantSuffix"_s);
    ASSERT_NE(suffixe, nullptr);
    EXPECT_EQ(suffixe->text(), u"€"_s);
    ASSERT_NE(sheet->notes(), nullptr);
    EXPECT_GE(sheet->notes()->height(), 2 * sheet->notes()->fontMetrics().lineSpacing());
    // The date row opens the picker with its help, and keeps its date when it is cancelled.
    test::click(sheet->date()->valeur());
    QPointer<DayPickerSheet> picker;
    ASSERT_TRUE(test::waitUntil([&] { return (picker = w()->findChild<DayPickerSheet*>()) != nullptr; }));
    EXPECT_NE(test::findByText(picker, u"Date d’encaissement chez le fournisseur"_s), nullptr);
    ASSERT_TRUE(test::clickText(picker, u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChild<DayPickerSheet*>() == nullptr; }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->date()->valeur()->text(), u"10/04/2024"_s);
    test::typeText(sheet->notes(), u"Acompte"_s);
    test::saveSnapshot(w(), u"editeur_achat_paiement_sheet_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(sheet));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    sheet->montant()->setText(u"0,00"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->erreur()->text(),
              u"Un règlement de 0 € n’existe pas. Un remboursement se saisit comme un avoir."_s);
    sheet->montant()->setText(u"1 234,50 €"_s);
    EXPECT_TRUE(sheet->depassement()->isVisible());
    sheet->reference()->setText(u"   "_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(backend.waitForRequests("POST", kDetailChemin + u"/paiements"_s, 1));
    const QJsonObject corps = dernierCorps("POST", kDetailChemin + u"/paiements"_s);
    EXPECT_EQ(corps.value(u"montant"_s).toString(), u"1234.50"_s);
    EXPECT_EQ(corps.value(u"date_paiement"_s).toString(), u"2024-04-10"_s);
    EXPECT_FALSE(corps.contains(u"reference"_s));
    EXPECT_EQ(corps.value(u"notes"_s).toString(), u"Acompte"_s);
    EXPECT_TRUE(toast(u"Règlement enregistré | "_s)) << toasts().join(u'\n').toStdString();
}

TEST_F(EditeurAchatDetailPageTest, BlocksProposeTheTaxPointTheEcbRateAndShowTheTotalsGap) {
    QJsonObject detail = avecAchat(detailPieceJson(), u"mecanisme"_s, u"AUTOLIQ_SERVICE_ETRANGER"_s);
    detail = avecAchat(detail, u"devise"_s, u"USD"_s);
    detail = avecAchat(detail, u"montant_ht_devise"_s, u"108.32"_s);
    detail.insert(u"mecanisme_propose"_s, u"AUTOLIQ_SERVICE_ETRANGER"_s);
    backend.on("POST", u"/admin/editeur/achats/convertir-devise"_s,
               StandInResponse::jsonText(R"({"montant":"108.32","devise":"USD","montant_eur":"100.00",)"
                                         R"("taux":"1.0832","date_taux":"2024-03-28","source":"BCE"})"));
    demarrer({1280, 900}, detail);
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Fin de la période facturée : 29/02/2024"_s));
    EXPECT_NE(test::findByText(w(), u"Prestation achevée à l’émission : 31/03/2024"_s), nullptr);
    test::click(test::findByName<QPushButton>(w(), u"editeurAchatProposerBce"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", u"/admin/editeur/achats/convertir-devise"_s, 1));
    EXPECT_EQ(dernierCorps("POST", u"/admin/editeur/achats/convertir-devise"_s)
                  .value(u"date_exigibilite"_s)
                  .toString(),
              u"2024-03-31"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return champ(u"editeurAchatTauxChange"_s) &&
               champ(u"editeurAchatTauxChange"_s)->text() == u"1,0832"_s;
    }));
    auto* source = test::findByName<QLabel>(w(), u"editeurAchatSourceTaux"_s);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->text(), u"Source : Banque centrale européenne"_s);
    // Totals 100 + 20 against 120.01: the gap of the addition shows, and follows the keystrokes.
    test::replaceText(champ(u"editeurAchatTotalTtc"_s), u"120,01"_s);
    auto* addition = test::findByName<QLabel>(w(), u"editeurAchatControleAddition"_s);
    ASSERT_NE(addition, nullptr);
    EXPECT_FALSE(addition->isHidden());
    EXPECT_TRUE(addition->text().contains(u"écart de 0,01"_s)) << addition->text().toStdString();
    // Arbitration with unsaved edits only toasts.
    test::click(test::findByName<QPushButton>(w(), u"editeurQualificationAction"_s));
    EXPECT_TRUE(
        toast(u"Enregistrez d’abord vos modifications | L’arbitrage porte sur la ligne telle qu’elle est "
              "enregistrée : le serveur requalifie à partir de ce qu’il connaît de la pièce."_s))
        << toasts().join(u'\n').toStdString();
    EXPECT_EQ(topModal(), nullptr);
}

TEST_F(EditeurAchatDetailPageTest,
       ValidateLeadsToTheFirstLineToDecideAndAnUntouchedConfirmationSendsItAlone) {
    QJsonObject detail = detailPieceJson({detailLigneJson(u"l1"_s, false), detailLigneJson(u"l2"_s, true),
                                          detailLigneJson(u"l3"_s, false), detailLigneJson(u"l4"_s, true)});
    backend.on("PATCH", kDetailChemin + u"/lignes/l2/qualification"_s, StandInResponse::json(detail));
    backend.on("GET", u"/admin/editeur/achats/categories-service"_s, StandInResponse::json(QJsonArray()));
    backend.on("GET", u"/admin/editeur/achats/motifs-exoneration"_s, StandInResponse::json(QJsonArray()));
    demarrer({390, 844}, detail);
    ouvrir();
    // A first hydration proposes nothing here (the reception date is set): the page is unchanged.
    EXPECT_FALSE(page->modifie());
    ASSERT_TRUE(test::waitForText(w(), u"2 lignes restent à trancher"_s));
    test::saveSnapshot(w(), u"editeur_achat_detail_brouillon_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByName<QPushButton>(w(), u"editeurAchatValider"_s));
    QPointer<EditeurQualificationSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        return (sheet = test::findByName<EditeurQualificationSheet>(w(), u"editeurQualificationSheet"_s));
    }));
    EXPECT_TRUE(
        toasts().contains(u"Lignes 2, 4 à trancher | La pièce ne peut pas être validée tant qu’une ligne n’a "
                          "pas de traitement TVA tranché : ces lignes n’entrent dans aucune déclaration."_s))
        << toasts().join(u'\n').toStdString();
    EXPECT_NE(test::findByText(sheet, u"Trancher la ligne 2"_s), nullptr);
    // Without served motives, no exemption can be declared.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_FALSE(sheet->exoneration()->isEnabled());
    EXPECT_FALSE(sheet->sansConfirmer()->isEnabled());
    test::saveSnapshot(w(), u"editeur_achat_qualification_sheet_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(sheet));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(backend.waitForRequests("PATCH", kDetailChemin + u"/lignes/l2/qualification"_s, 1));
    EXPECT_EQ(dernierCorps("PATCH", kDetailChemin + u"/lignes/l2/qualification"_s),
              (QJsonObject{{u"confirmee_par_utilisateur"_s, true}}));
    EXPECT_TRUE(toast(u"Ligne 2 — traitement confirmé | "_s)) << toasts().join(u'\n').toStdString();
}

TEST_F(EditeurAchatDetailPageTest, ADraftWithItsDocumentStandsInTwoColumnsAndFoldsAtPhoneWidth) {
    QJsonObject detail = avecAchat(detailPieceJson(), u"date_reception"_s, QJsonValue());
    demarrer({1280, 900}, detail);
    EditeurPieceImportee importee{EditeurAchatDetail::fromJson(Json::parse(QJsonDocument(detail).toJson())),
                                  QByteArray("%PDF-1.4\n%%EOF\n"), u"facture.pdf"_s};
    ouvrir(&importee);
    // The first hydration proposes the invoice date as reception date, and counts as a change.
    EXPECT_EQ(page->dateReception(), QDate(2024, 3, 31));
    EXPECT_TRUE(page->modifie());
    ASSERT_NE(page->dirtyBar(), nullptr);
    auto* panneau = test::findByName<QWidget>(w(), u"editeurAchatPanneauApercu"_s);
    ASSERT_NE(panneau, nullptr);
    EXPECT_EQ(panneau->width(), 460);
    test::saveSnapshot(w(), u"editeur_achat_detail_brouillon_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(page->dirtyBar()->discardButton());
    EXPECT_EQ(page->dateReception(), std::nullopt);
    EXPECT_FALSE(page->modifie());
}

// Opening a piece changes nothing: whatever its blocks show (a foreign currency with its rate, a
// reverse-charged line, a credit note), no unsaved-changes bar until the user edits something.
TEST_F(EditeurAchatDetailPageTest, OpeningADraftShowsNoUnsavedChanges) {
    QJsonObject ligne = detailLigneJson(u"l1"_s, false);
    ligne.insert(u"regime"_s, u"AUTOLIQUIDEE"_s);
    ligne.insert(u"mecanisme_tva"_s, u"AUTOLIQ_SERVICE_ETRANGER"_s);
    ligne.insert(u"categorie_service"_s, u"LOGICIEL_SAAS"_s);
    QJsonObject detail = detailPieceJson({ligne});
    for (const auto& [cle, valeur] : std::initializer_list<std::pair<QString, QJsonValue>>{
             {u"devise"_s, u"USD"_s},
             {u"mecanisme"_s, u"AUTOLIQ_SERVICE_ETRANGER"_s},
             {u"montant_ht_devise"_s, u"210.00"_s},
             {u"taux_change"_s, u"1.0858"_s},
             {u"date_taux_change"_s, u"2024-03-29"_s},
             {u"source_taux"_s, u"BCE"_s},
             {u"notes"_s, u"Facture mensuelle"_s},
             {u"coefficient_admission"_s, u"1"_s}}) {
        detail = avecAchat(detail, cle, valeur);
    }
    detail.insert(u"mecanisme_propose"_s, u"AUTOLIQ_SERVICE_ETRANGER"_s);
    demarrer({1280, 900}, detail);
    ouvrir();
    test::runEventsFor(200ms);
    EXPECT_FALSE(page->modifie());
    EXPECT_TRUE(page->dirtyBar() == nullptr || !page->dirtyBar()->isVisible());
    EXPECT_TRUE(test::findAllByText(w(), u"Modifications non enregistrées"_s).isEmpty());
}

// The page's title names the kind of piece and its stored number.
// A date row opens its picker wherever it is tapped, the picker titled with what it dates; the
// dates the server derives stand after a divider as locked rows; a validated piece opens nothing.
TEST_F(EditeurAchatDetailPageTest, ADateRowOpensItsTitledPickerAndTheDerivedDatesStandLocked) {
    QJsonObject detail = avecAchat(detailPieceJson(), u"date_paiement"_s, u"2024-04-05"_s);
    demarrer({1280, 900}, detail);
    ouvrir();
    auto* reception = test::findByName<EditeurLigneDate>(w(), u"editeurDate-Date de réception"_s);
    ASSERT_NE(reception, nullptr);
    EXPECT_EQ(reception->valeur()->text(), u"31/03/2024"_s);
    // Its text, not an icon at its end.
    test::click(reception->valeur());
    QPointer<DayPickerSheet> picker;
    ASSERT_TRUE(test::waitUntil([&] { return (picker = w()->findChild<DayPickerSheet*>()) != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_NE(test::findByText(picker, u"Date de réception"_s), nullptr);
    ASSERT_TRUE(picker) << "picker went while the events ran";
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2024, 3, 31));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2014, 1, 1));
    // The next day, from the keyboard.
    auto* jours = picker->calendar()->findChild<QTableView*>();
    ASSERT_NE(jours, nullptr);
    QTest::keyClick(jours, Qt::Key_Right);
    ASSERT_TRUE(test::clickText(picker, u"OK"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* row = test::findByName<EditeurLigneDate>(w(), u"editeurDate-Date de réception"_s);
        return row && row->valeur()->text() == u"01/04/2024"_s;
    }));
    EXPECT_TRUE(page->modifie());

    QWidget* carte = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        for (QWidget* bloc : w()->findChildren<QWidget*>(u"editeurBlocDates"_s)) {
            if (bloc->isVisible() && bloc->height() > 100) {
                carte = bloc;
            }
        }
        return carte != nullptr;
    }));
    auto* derniere = test::findByName<QWidget>(carte, u"editeurDate-Mise à la consommation"_s);
    auto* paiement = test::findByName<QWidget>(carte, u"editeurLecture-Paiement"_s);
    auto* exigibilite = test::findByName<QWidget>(carte, u"editeurLecture-Exigibilité"_s);
    ASSERT_NE(derniere, nullptr);
    ASSERT_NE(paiement, nullptr);
    ASSERT_NE(exigibilite, nullptr);
    EXPECT_NE(test::findByText(paiement, u"05/04/2024"_s), nullptr);
    EXPECT_NE(test::findByText(exigibilite, u"Non déterminée"_s), nullptr);
    const auto haut = [&](const QWidget* widget) { return widget->mapTo(carte, QPoint()).y(); };
    bool separees = false;
    for (const QWidget* enfant : carte->findChildren<QWidget*>()) {
        if (enfant->isVisible() && enfant->height() == 1 &&
            haut(enfant) > haut(derniere) + derniere->height() - 1 && haut(enfant) < haut(paiement)) {
            separees = true;
        }
    }
    EXPECT_TRUE(separees) << "no divider before the derived dates";
    EXPECT_TRUE(test::expectNothingClipped(w()));

    stop();
    demarrer({1280, 900}, avecAchat(detail, u"statut_saisie"_s, u"VALIDEE"_s));
    ouvrir();
    auto* figee = test::findByName<EditeurLigneDate>(w(), u"editeurDate-Date de réception"_s);
    ASSERT_NE(figee, nullptr);
    EXPECT_FALSE(figee->effacer() && figee->effacer()->isVisible());
    QTest::mouseClick(figee, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(w()->findChild<DayPickerSheet*>(), nullptr);
}

TEST_F(EditeurAchatDetailPageTest, TheTitleNamesTheKindOfPieceAndItsStoredNumber) {
    const struct {
        QString type;
        QString numero;
        QString titre;
    } cas[] = {
        {u"FACTURE"_s, u"GH-202612-7781"_s, u"Facture d’achat · GH-202612-7781"_s},
        {u"FACTURE"_s, QString(), u"Facture d’achat"_s},
        {u"AVOIR"_s, u"AV-12"_s, u"Avoir fournisseur · AV-12"_s},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre.toStdString());
        stop();
        QJsonObject detail =
            avecAchat(avecAchat(detailPieceJson(), u"type"_s, c.type), u"numero"_s, c.numero);
        demarrer({1280, 900}, detail);
        ouvrir();
        EXPECT_TRUE(test::waitForText(w(), c.titre));
        if (!c.numero.isEmpty()) {
            // What is typed in the number field leaves the title as stored.
            test::replaceText(champ(u"editeurAchatNumero"_s), u"X-1"_s);
            EXPECT_TRUE(test::waitForText(w(), c.titre));
        }
    }
}

// A VAT row stands on one line once the page is wide enough beside the document, and goes back
// to two when the window narrows again, whichever width the page was opened at.
TEST_F(EditeurAchatDetailPageTest, TheVatRowsFollowTheWindowWidthBothWays) {
    demarrer({1280, 900}, detailPieceJson());
    ouvrir();
    const auto disposition = [&] {
        (void)test::waitUntil([&] {
            auto* r = w()->findChild<EditeurLigneTvaRow*>();
            return r && r->isVisible();
        });
        EditeurLigneTvaRow* rangee = nullptr;
        for (auto* r : w()->findChildren<EditeurLigneTvaRow*>()) {
            if (r->isVisible()) {
                rangee = r;
            }
        }
        if (!rangee) {
            return u"absente"_s;
        }
        const int yTaux = rangee->taux()->mapTo(rangee, QPoint()).y();
        const int yNature = rangee->nature()->mapTo(rangee, QPoint()).y();
        return yNature == yTaux ? u"une ligne"_s : u"plusieurs lignes"_s;
    };
    EXPECT_EQ(test::readAtSizes(w(), disposition, {{1280, 900}, {1700, 900}, {1280, 900}}),
              (QStringList{u"plusieurs lignes"_s, u"une ligne"_s, u"plusieurs lignes"_s}));
}

// Drafts of VAT lines: the proposal behind the padlock, the checks and what is sent.
TEST(EditeurLigneTvaDraft, ProposalChecksAndInput) {
    const struct {
        QString taux;
        QString base;
        EditeurRegimeLigneTva regime;
        QString tvaAttendue;
    } propositions[] = {
        {u"20"_s, u"100"_s, EditeurRegimeLigneTva::standard, u"20,00"_s},
        {u"10"_s, u"10,005"_s, EditeurRegimeLigneTva::standard, u"1,00"_s},
        {u"5,5"_s, u"1 000,00"_s, EditeurRegimeLigneTva::standard, u"55,00"_s},
        {QString(), u"100"_s, EditeurRegimeLigneTva::standard, QString()},
        {u"20"_s, u"100"_s, EditeurRegimeLigneTva::aucune, u"0"_s},
    };
    for (const auto& p : propositions) {
        SCOPED_TRACE(QString(p.taux + u" × "_s + p.base).toStdString());
        EditeurLigneTvaDraft d(u"n1"_s, EditeurNatureAchat::services, p.regime);
        d.tauxTexte = p.taux;
        d.baseHtTexte = p.base;
        d.refreshTvaAuto();
        EXPECT_EQ(d.montantTvaTexte, p.tvaAttendue);
    }
    const struct {
        QString taux;
        QString base;
        QString tva;
        EditeurRegimeLigneTva regime;
        std::optional<QString> message;
    } controles[] = {
        {u"20"_s, QString(), u"20"_s, EditeurRegimeLigneTva::standard, u"Base HT manquante ou illisible."_s},
        {u"20"_s, u"-1"_s, u"20"_s, EditeurRegimeLigneTva::standard,
         u"La base HT ne peut pas être négative."_s},
        {u"100"_s, u"10"_s, u"10"_s, EditeurRegimeLigneTva::standard, std::nullopt},
        {u"100,01"_s, u"10"_s, u"10"_s, EditeurRegimeLigneTva::standard,
         u"Le taux de TVA doit être compris entre 0 et 100 %."_s},
        {u"-1"_s, u"10"_s, u"0"_s, EditeurRegimeLigneTva::standard, u"Le taux ne peut pas être négatif."_s},
        {QString(), u"10"_s, u"1"_s, EditeurRegimeLigneTva::standard, u"Taux de TVA manquant."_s},
        {u"20"_s, u"10"_s, QString(), EditeurRegimeLigneTva::standard,
         u"Montant de TVA manquant ou illisible."_s},
        {u"20"_s, u"10"_s, u"2"_s, EditeurRegimeLigneTva::aucune,
         u"Régime « Sans TVA » : le montant de TVA doit être zéro."_s},
        {QString(), u"10"_s, QString(), EditeurRegimeLigneTva::aucune, std::nullopt},
    };
    for (const auto& c : controles) {
        SCOPED_TRACE(QString(c.taux + u" / "_s + c.base + u" / "_s + c.tva).toStdString());
        EditeurLigneTvaDraft d(u"n1"_s, EditeurNatureAchat::services, c.regime);
        d.tauxTexte = c.taux;
        d.baseHtTexte = c.base;
        d.montantTvaTexte = c.tva;
        EXPECT_EQ(d.valider(), c.message);
    }
    // "Sans TVA" with the padlock open: the typed amount stays in the field, "0" is sent.
    EditeurLigneTvaDraft ouvert(u"n1"_s, EditeurNatureAchat::services, EditeurRegimeLigneTva::standard);
    ouvert.cadenasFerme = false;
    ouvert.baseHtTexte = u"1 234,50 €"_s;
    ouvert.tauxTexte = u"20"_s;
    ouvert.montantTvaTexte = u"20,01"_s;
    ouvert.regime = EditeurRegimeLigneTva::aucune;
    ouvert.refreshTvaAuto();
    EXPECT_EQ(ouvert.montantTvaTexte, u"20,01"_s);
    const EditeurLigneTvaInput input = ouvert.toInput(3);
    EXPECT_EQ(input.baseHt, u"1234.50"_s);
    EXPECT_EQ(input.montantTva, u"0"_s);
    EXPECT_EQ(input.taux, std::nullopt);
    EXPECT_TRUE(input.tvaSaisieManuellement);
    EXPECT_EQ(input.ordre, 3);
}

TEST(EditeurLigneTvaDraft, AConfirmationLapsesWithItsEntriesAndWithThePiece) {
    EditeurAchatLigneTva ligne = EditeurAchatLigneTva::fromJson(
        Json::parse(QJsonDocument(detailLigneJson(u"l1"_s, false, true)).toJson()));
    ligne.origineDecision = EditeurOrigineDecision::confirmeeUtilisateur;
    EditeurLigneTvaDraft d = EditeurLigneTvaDraft::depuis(ligne);
    EXPECT_TRUE(d.confirmeeParUtilisateur());
    EXPECT_TRUE(d.toInput(0).confirmeeParUtilisateur);
    EXPECT_FALSE(d.toInput(0, true).confirmeeParUtilisateur);
    d.nature = EditeurNatureAchat::biens;
    EXPECT_TRUE(d.confirmationTombera());
    EXPECT_EQ(d.raisonChuteConfirmation(), u"la nature de la ligne (bien, service ou immobilisation)"_s);
    EXPECT_FALSE(d.toInput(0).confirmeeParUtilisateur);
    d.nature = EditeurNatureAchat::services;
    EXPECT_TRUE(d.toInput(0).confirmeeParUtilisateur);
    // A mechanism the user confirmed is kept as the user's own; an automatic one is not.
    EXPECT_EQ(d.mecanismeTva, EditeurMecanismeTva::achatFrance);
    ligne.origineDecision = EditeurOrigineDecision::automatique;
    EXPECT_EQ(EditeurLigneTvaDraft::depuis(ligne).mecanismeTva, std::nullopt);
    EXPECT_EQ(chuteConfirmationsPiece(u"f1"_s, u"f2"_s, false, true, EditeurMecanismeTva::horsChamp),
              u"le fournisseur de la pièce"_s);
    EXPECT_EQ(chuteConfirmationsPiece(u"f1"_s, u"f1"_s, false, true, EditeurMecanismeTva::horsChamp),
              u"la nature de l’immobilisation (corporelle ou incorporelle)"_s);
    EXPECT_EQ(chuteConfirmationsPiece(u"f1"_s, u"f1"_s, true, true, EditeurMecanismeTva::horsChamp),
              u"le mécanisme de TVA de la pièce"_s);
    EXPECT_EQ(chuteConfirmationsPiece(u"f1"_s, u"f1"_s, true, true, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace tavik::editeur

namespace tavik::editeur {
namespace {

QJsonObject factureOrigineJson(const QString& id, const QString& numero, const QString& statut) {
    QJsonObject a = detailPieceJson().value(u"achat"_s).toObject();
    a.insert(u"id"_s, id);
    a.insert(u"numero"_s, numero);
    a.insert(u"statut_saisie"_s, statut);
    a.insert(u"date_facture"_s, u"2024-02-10"_s);
    a.insert(u"montant_ttc_eur"_s, u"1234.50"_s);
    return a;
}

StandInResponse facturesDuFournisseur(const QList<QJsonObject>& factures) {
    QJsonArray items;
    for (const QJsonObject& f : factures) {
        items.append(f);
    }
    return StandInResponse::json(
        QJsonObject{{u"items"_s, items}, {u"total"_s, items.size()}, {u"offset"_s, 0}, {u"limit"_s, 50}});
}

TEST_F(EditeurAchatDetailPageTest, ACreditNoteWithoutSupplierAsksForItBeforeItsCorrectedInvoice) {
    QJsonObject detail =
        avecAchat(avecAchat(detailPieceJson(), u"type"_s, u"AVOIR"_s), u"fournisseur_id"_s, QJsonValue());
    demarrer({1280, 900}, detail);
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Aucune"_s));
    EXPECT_EQ(test::findByText(w(), u"Retirer le lien"_s), nullptr);
    QWidget* ligne = nullptr;
    for (QWidget* bouton : w()->findChildren<QWidget*>(u"editeurSelectionOuvrir"_s)) {
        if (bouton->toolTip() == u"Facture corrigée"_s || bouton->accessibleName() == u"Facture corrigée"_s) {
            ligne = bouton;
        }
    }
    ASSERT_NE(ligne, nullptr);
    test::click(ligne);
    EXPECT_TRUE(
        toast(u"Choisissez d’abord le fournisseur | La facture d’origine doit appartenir au même "
              "fournisseur que l’avoir."_s))
        << toasts().join(u'\n').toStdString();
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(backend.count("GET", u"/admin/editeur/achats"_s), 0);
}

TEST_F(EditeurAchatDetailPageTest, TheCorrectedInvoiceIsChosenAmongTheSuppliersInvoices) {
    backend.on("GET", u"/admin/editeur/achats"_s,
               facturesDuFournisseur({factureOrigineJson(u"fa1"_s, u"F-11"_s, u"VALIDEE"_s),
                                      factureOrigineJson(u"fa2"_s, QString(), u"BROUILLON"_s)}));
    demarrer({1280, 900}, avecAchat(detailPieceJson(), u"type"_s, u"AVOIR"_s));
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
    const auto ouvrirFeuille = [&] {
        for (QWidget* bouton : w()->findChildren<QWidget*>(u"editeurSelectionOuvrir"_s)) {
            if (bouton->toolTip() == u"Facture corrigée"_s ||
                bouton->accessibleName() == u"Facture corrigée"_s) {
                test::click(bouton);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(ouvrirFeuille());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && test::findByText(topModal(), u"F-11"_s); }));
    const auto* lecture = backend.lastRequest("GET", u"/admin/editeur/achats"_s);
    EXPECT_EQ(lecture->queryItem(u"fournisseur_id"_s), u"f1"_s);
    EXPECT_EQ(lecture->queryItem(u"limit"_s), u"50"_s);
    EXPECT_FALSE(lecture->query.hasQueryItem(u"q"_s));
    EXPECT_NE(test::findByText(topModal(), u"Sans numéro"_s), nullptr);
    EXPECT_NE(test::findByText(topModal(), u"Facture du 10/02/2024"_s), nullptr);
    QStringList statuts;
    for (auto* chip : topModal()->findChildren<admin::AdminStatusChip*>()) {
        statuts << chip->label();
    }
    EXPECT_EQ(statuts, (QStringList{u"Validée"_s, u"Brouillon"_s}));
    EXPECT_EQ(topModal()->findChildren<QLabel*>(u"editeurFactureOrigineCoche"_s).size(), 0);
    test::saveSnapshot(w(), u"editeur_facture_origine_sheet_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(test::clickText(topModal(), u"F-11"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr && page->modifie(); }));
    ASSERT_TRUE(test::waitForText(w(), u"F-11"_s));
    bool retirer = false;
    for (QWidget* bouton : w()->findChildren<QWidget*>()) {
        retirer = retirer || (bouton->isVisible() && bouton->toolTip() == u"Retirer le lien"_s);
    }
    EXPECT_TRUE(retirer);

    // Opened again: the linked invoice carries the check mark; a search of spaces lists them all again.
    ASSERT_TRUE(ouvrirFeuille());
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && test::findByText(topModal(), u"Sans numéro"_s); }));
    EXPECT_EQ(topModal()->findChildren<QLabel*>(u"editeurFactureOrigineCoche"_s).size(), 1);
    const int lectures = backend.count("GET", u"/admin/editeur/achats"_s);
    const QPointer recherche = test::findByName<QLineEdit>(topModal(), u"editeurFactureOrigineRecherche"_s);
    ASSERT_NE(recherche, nullptr);
    QTest::keyClicks(recherche, u"F-1"_s);
    session.clock->advance(350ms);
    ASSERT_TRUE(backend.waitForRequests("GET", u"/admin/editeur/achats"_s, lectures + 1));
    EXPECT_EQ(backend.lastRequest("GET", u"/admin/editeur/achats"_s)->queryItem(u"q"_s), u"F-1"_s);
    test::replaceText(recherche, u"   "_s);
    session.clock->advance(350ms);
    auto* feuille = test::findByName<EditeurFactureOrigineSheet>(topModal(), u"editeurFactureOrigineSheet"_s);
    ASSERT_NE(feuille, nullptr);
    EXPECT_EQ(feuille->filtre().q, std::nullopt);
    EXPECT_EQ(feuille->filtre().offset, 0);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText(topModal(), u"Sans numéro"_s) != nullptr; }));
}

}  // namespace
}  // namespace tavik::editeur

namespace tavik::editeur {
namespace {

QJsonObject correctionHistoriqueJson(const QString& id, qint64 avant, const QString& statut,
                                     const QString& numeroAvant, const QString& numeroApres) {
    return QJsonObject{
        {u"id"_s, id},
        {u"achat_id"_s, u"a1"_s},
        {u"famille"_s, u"TRANSCRIPTION"_s},
        {u"version_avant"_s, avant},
        {u"version_apres"_s, avant + 1},
        {u"avant"_s, QJsonObject{{u"numero"_s, numeroAvant}, {u"montant_ttc_eur"_s, u"120.00"_s}}},
        {u"apres"_s, QJsonObject{{u"numero"_s, numeroApres}, {u"montant_ttc_eur"_s, u"120"_s}}},
        {u"motif"_s, u"Numéro mal recopié"_s},
        {u"auteur_user_id"_s, u"3f2a9c1b-0000-4000-8000-000000000001"_s},
        {u"corrige_le"_s, u"2026-12-01T10:00:00Z"_s},
        {u"periode_id"_s, u"ept-2024-03"_s},
        {u"regularisation_requise"_s, true},
        {u"statut_traitement"_s, statut}};
}

// A read the server refuses is told in the publisher's words under the action's own title: the
// piece's document, opened from its card, and the regularisation a correction's history links to.
TEST_F(EditeurAchatDetailPageTest, AReadTheServerRefusesIsToldInTheBooksWords) {
    const StandInResponse introuvable =
        StandInResponse::json(QJsonObject{{u"detail"_s, u"Not found"_s}}, 404);
    demarrer({1280, 900}, detailPieceJson());
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Ouvrir le document"_s));
    backend.on("GET", kDetailChemin + u"/piece"_s, introuvable);
    ASSERT_TRUE(test::clickText(w(), u"Ouvrir le document"_s));
    EXPECT_TRUE(toast(u"Document indisponible | Cet élément est introuvable."_s))
        << toasts().join(u'\n').toStdString();
    stop();

    QJsonObject regularisee = correctionHistoriqueJson(u"c2"_s, 2, u"REGULARISEE"_s, u"F-10"_s, u"F-100"_s);
    regularisee.insert(u"regularisation_id"_s, u"r9"_s);
    backend.on("GET", kDetailChemin + u"/historique-corrections"_s,
               StandInResponse::json(QJsonObject{{u"achat_id"_s, u"a1"_s},
                                                 {u"transcription_version"_s, 2},
                                                 {u"nb_en_attente"_s, 0},
                                                 {u"corrections"_s, QJsonArray{regularisee}},
                                                 {u"lignes"_s, QJsonArray()}}));
    backend.on("GET", u"/admin/editeur/regularisations/r9"_s, introuvable);
    demarrer({1280, 900}, avecAchat(detailPieceJson(), u"statut_saisie"_s, u"VALIDEE"_s));
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Voir la régularisation"_s));
    ASSERT_TRUE(test::clickText(w(), u"Voir la régularisation"_s));
    EXPECT_TRUE(toast(u"Régularisation illisible | Cet élément est introuvable."_s))
        << toasts().join(u'\n').toStdString();
}

TEST_F(EditeurAchatDetailPageTest, TheHistoryOfAValidatedPieceAcknowledgesAPendingCorrection) {
    const QString cheminHistorique = kDetailChemin + u"/historique-corrections"_s;
    QJsonObject historique{
        {u"achat_id"_s, u"a1"_s},
        {u"transcription_version"_s, 4},
        {u"nb_en_attente"_s, 1},
        {u"corrections"_s,
         QJsonArray{correctionHistoriqueJson(u"c1"_s, 1, u"SANS_OBJET"_s, u"F-10"_s, u"F-100"_s),
                    correctionHistoriqueJson(u"c2"_s, 2, u"REGULARISEE"_s, u"F-100"_s, u"F-1000"_s),
                    correctionHistoriqueJson(u"c3"_s, 3, u"EN_ATTENTE"_s, u"F-1000"_s, u"F-100"_s)}},
        {u"lignes"_s, QJsonArray()}};
    backend.on("GET", cheminHistorique, StandInResponse::json(historique));
    QJsonObject acquittee = correctionHistoriqueJson(u"c3"_s, 3, u"ACQUITTEE"_s, u"F-1000"_s, u"F-100"_s);
    acquittee.insert(u"acquittement_motif"_s, u"écart nul"_s);
    backend.on("POST", kDetailChemin + u"/corrections/c3/acquitter"_s, StandInResponse::json(acquittee));
    demarrer({1280, 900}, avecAchat(detailPieceJson(), u"statut_saisie"_s, u"VALIDEE"_s));
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Historique des corrections"_s));
    ASSERT_TRUE(test::waitForText(w(), u"V1 — version validée"_s));
    // Only the last transcription correction is the one in force.
    auto* active = test::findByText(w(), u"V4 — corrigée le "_s, test::TextMatch::Contains);
    ASSERT_NE(active, nullptr);
    const QString titreActif = test::shownTexts(active).join(QString());
    EXPECT_TRUE(titreActif.endsWith(u"par un utilisateur tracé (3f2a9c1b…) (active)"_s))
        << titreActif.toStdString();
    EXPECT_EQ(w()->findChildren<QWidget*>(u"editeurVersionActive"_s).size(), 1);
    QStringList differences;
    for (auto* l : w()->findChildren<QWidget*>(u"editeurDifferences"_s)) {
        differences << l->accessibleDescription();
    }
    // 120.00 against 120 is no change.
    EXPECT_EQ(differences, (QStringList{u"Numéro : F-10 → F-100"_s, u"Numéro : F-100 → F-1000"_s,
                                        u"Numéro : F-1000 → F-100"_s}));
    EXPECT_NE(test::findByText(w(), u"Voir la régularisation"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_historique_corrections_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    const int lectures = backend.count("GET", cheminHistorique);
    ASSERT_TRUE(test::clickText(w(), u"Acquitter sans régulariser"_s));
    QPointer<EditeurAcquittementSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = test::findByName<EditeurAcquittementSheet>(w(), u"editeurAcquittementSheet"_s);
        return sheet && sheet->isVisible();
    }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_NE(test::findByText(sheet, u"V3 → V4"_s, test::TextMatch::Contains), nullptr);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::typeText(sheet->motif()->textEdit(), u"écart nul"_s);
    test::click(sheet->footer()->primaryButton());
    EXPECT_TRUE(
        toast(u"Correction acquittée | Votre motif est conservé dans l’historique : c’est lui qui explique "
              "pourquoi cette correction n’a pas été régularisée."_s))
        << toasts().join(u'\n').toStdString();
    EXPECT_EQ(backend.requests("POST", kDetailChemin + u"/corrections/c3/acquitter"_s).last().jsonObject(),
              (QJsonObject{{u"motif"_s, u"écart nul"_s}}));
    // The history is read again.
    EXPECT_TRUE(backend.waitForRequests("GET", cheminHistorique, lectures + 1));
}

// Under real hands. The scrolling area of the form that holds `control`.
QScrollArea* zoneDefilante(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* zone = qobject_cast<QScrollArea*>(w)) {
            return zone;
        }
    }
    return nullptr;
}

// Scrolls the form to `control` as a user does before working it; how far the form then is.
int defilerJusqua(QWidget* control) {
    QScrollArea* zone = zoneDefilante(control);
    if (!zone) {
        ADD_FAILURE() << "the control is in no scrolling area";
        return 0;
    }
    zone->ensureWidgetVisible(control);
    return zone->verticalScrollBar()->value();
}

// A list picked through its popup rebuilds the form once the list's signal has returned (from
// inside it, the rebuild deleted the list under Qt: a crash), and the user keeps their place: the
// list where it showed in the form, the focus on it.
TEST_F(EditeurAchatDetailPageTest, AListPickedInItsPopupRebuildsTheFormAndKeepsThePlace) {
    const struct {
        const char* liste;
        QString entree;
        QString ensuite;  // what the rebuilt form shows for the choice
    } cas[] = {
        {"editeurAchatDevise", u"Dollar américain (USD)"_s, u"Montant HT en USD"_s},
        {"editeurAchatMecanisme", editeurLibelle(EditeurMecanismeTva::autoliqServiceEtranger),
         u"Cette prestation est autoliquidée : le fait générateur est obligatoire pour valider"_s},
        {"editeurAchatNature", editeurLibelle(EditeurNatureAchat::immobilisation),
         editeurLibelle(EditeurNatureAchat::immobilisation)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.liste);
        demarrer({1280, 900}, detailPieceJson());
        ouvrir();
        // The supplier's name comes in a moment later and the form shows it.
        ASSERT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
        QPointer<EditeurSelecteur> selecteur =
            test::findByName<EditeurSelecteur>(w(), QString::fromLatin1(c.liste));
        ASSERT_NE(selecteur, nullptr);
        const int defile = defilerJusqua(selecteur);
        ASSERT_GT(defile, 0);
        const int hauteur = selecteur->mapTo(zoneDefilante(selecteur)->viewport(), QPoint()).y();

        ASSERT_TRUE(test::pickEntry(selecteur->liste(), c.entree));
        ASSERT_TRUE(test::waitForText(w(), c.ensuite));
        test::flushEvents();
        EXPECT_TRUE(page->modifie());
        const QPointer apres = test::findByName<EditeurSelecteur>(w(), QString::fromLatin1(c.liste));
        ASSERT_NE(apres, nullptr);
        EXPECT_EQ(apres->liste()->currentText(), c.entree);
        ASSERT_TRUE(test::waitUntil([&] { return apres && apres->liste()->hasFocus(); }));
        // Where it showed in the form's window, whatever the choice added above it.
        EXPECT_EQ(apres->mapTo(zoneDefilante(apres)->viewport(), QPoint()).y(), hauteur);
        page = nullptr;
        stop();
    }
}

// How a hand picks an entry of a list: in its popup with the mouse, in its popup opened from the
// keyboard, or with the arrows on the list itself (each arrow a choice).
enum class Main { souris, clavierPopup, fleches };

// The list is reached as a Tab reaches it; then the keys go to whatever has the focus by then (a
// form rebuilt after a choice gives it back to the list built anew).
bool choisirAuClavier(KitDropDown* liste, const QString& entree, bool parLaPopup) {
    if (!liste) {
        return false;
    }
    const int cible = liste->findText(entree, Qt::MatchExactly);
    if (cible < 0) {
        ADD_FAILURE() << "no entry " << entree.toStdString();
        return false;
    }
    QPointer<QWidget> fenetre = liste->window();
    liste->setFocus(Qt::TabFocusReason);
    const int pas = cible - liste->currentIndex();
    const Qt::Key fleche = pas > 0 ? Qt::Key_Down : Qt::Key_Up;
    if (parLaPopup) {
        test::pressKey(liste, Qt::Key_F4);
        const QPointer<QAbstractItemView> vue = liste->view();
        if (!vue || !vue->isVisible()) {
            ADD_FAILURE() << "F4 did not open the list";
            return false;
        }
        for (int i = 0; i < std::abs(pas); ++i) {
            test::pressKey(vue, fleche);
        }
        test::pressKey(vue, Qt::Key_Return);
        // A desktop gives the activation back to the window under a popup that closed; the
        // offscreen platform leaves none active.
        test::flushEvents();
        if (fenetre && !fenetre->isActiveWindow()) {
            QApplication::setActiveWindow(fenetre);
        }
        return true;
    }
    for (int i = 0; i < std::abs(pas); ++i) {
        QWidget* focus = nullptr;
        (void)test::waitUntil([&] {
            focus = fenetre ? fenetre->focusWidget() : nullptr;
            return qobject_cast<KitDropDown*>(focus) != nullptr && !DeferredRebuild::anyUnderway();
        });
        if (!qobject_cast<KitDropDown*>(focus)) {
            ADD_FAILURE() << "the focus left the list after " << i << " arrows";
            return false;
        }
        test::pressKey(focus, fleche);
    }
    return true;
}

// Whatever entry of the piece's VAT mechanism is picked, and however, the form stays where the
// user scrolled it, at both widths, as it does for the nature and the currency: the choice changes
// the blocks that follow it (a chargeability date made compulsory, the forced mechanism's
// warning), never the place.
TEST_F(EditeurAchatDetailPageTest, EveryMechanismPickedKeepsTheFormWhereTheUserScrolledIt) {
    using enum EditeurMecanismeTva;
    // The one that makes the chargeability date compulsory adds a notice above the list.
    const QList<EditeurMecanismeTva> tous{autoliqServiceEtranger, autoliqService259a, aicBiens, importBiens,
                                          horsChamp};
    const QList<EditeurMecanismeTva> deux{autoliqServiceEtranger, horsChamp};
    const struct {
        QSize taille;
        Main main;
        QString devise;
        QList<EditeurMecanismeTva> mecanismes;
    } cas[] = {
        {{1280, 800}, Main::souris, u"eur"_s, tous},       {{390, 844}, Main::souris, u"eur"_s, tous},
        {{1280, 800}, Main::clavierPopup, u"eur"_s, deux}, {{390, 844}, Main::clavierPopup, u"eur"_s, deux},
        {{1280, 800}, Main::fleches, u"eur"_s, deux},      {{390, 844}, Main::fleches, u"eur"_s, deux},
        {{1280, 800}, Main::souris, u"USD"_s, deux},       {{390, 844}, Main::souris, u"USD"_s, deux},
    };
    for (const auto& c : cas) {
        for (const EditeurMecanismeTva m : c.mecanismes) {
            const QString entree = editeurLibelle(m);
            SCOPED_TRACE(QStringLiteral("%1x%2, %3, %4 piece, %5")
                             .arg(c.taille.width())
                             .arg(c.taille.height())
                             .arg(c.main == Main::souris         ? u"mouse"_s
                                  : c.main == Main::clavierPopup ? u"keyboard in the popup"_s
                                                                 : u"arrows"_s,
                                  c.devise, entree)
                             .toStdString());
            QJsonObject detail = detailPieceJson();
            if (c.devise != u"eur"_s) {
                detail = avecAchat(detail, u"devise"_s, c.devise);
                detail = avecAchat(detail, u"taux_change"_s, u"1.0832"_s);
                detail = avecAchat(detail, u"date_taux_change"_s, u"2024-03-28"_s);
                detail = avecAchat(detail, u"source_taux"_s, u"BCE"_s);
            }
            demarrer(c.taille, detail);
            ouvrir();
            ASSERT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
            // The document's preview in too (on a phone, above the form in the same column).
            ASSERT_TRUE(
                test::waitUntil([&] { return backend.count("GET", kDetailChemin + u"/piece"_s) > 0; }));
            test::runEventsFor(100ms);
            const QPointer selecteur = test::findByName<EditeurSelecteur>(w(), u"editeurAchatMecanisme"_s);
            ASSERT_NE(selecteur, nullptr);
            // Scrolled down to the list, the list then a third of the way down the form's window.
            const QPointer<QScrollArea> zone = zoneDefilante(selecteur);
            zone->ensureWidgetVisible(selecteur, 0, zone->viewport()->height() / 3);
            test::flushEvents();
            ASSERT_TRUE(zone) << "zone went while the events ran";
            const int defile = zone->verticalScrollBar()->value();
            ASSERT_GT(defile, 0);
            ASSERT_TRUE(selecteur) << "selecteur went while the events ran";
            const int hauteurAvant = selecteur->mapTo(zone->viewport(), QPoint()).y();

            if (c.main == Main::souris) {
                ASSERT_TRUE(test::pickEntry(selecteur->liste(), entree));
            } else {
                ASSERT_TRUE(selecteur) << "selecteur went while the events ran";
                ASSERT_TRUE(choisirAuClavier(selecteur->liste(), entree, c.main == Main::clavierPopup));
            }
            ASSERT_TRUE(test::waitUntil([&] {
                auto* apres = test::findByName<EditeurSelecteur>(w(), u"editeurAchatMecanisme"_s);
                return apres && apres->liste()->currentText() == entree && apres->liste()->hasFocus();
            }));
            test::runEventsFor(300ms);
            auto* apres = test::findByName<EditeurSelecteur>(w(), u"editeurAchatMecanisme"_s);
            ASSERT_NE(apres, nullptr);
            QScrollArea* zoneApres = zoneDefilante(apres);
            EXPECT_EQ(apres->mapTo(zoneApres->viewport(), QPoint()).y(), hauteurAvant)
                << "the list moved in the form's window, scrolled " << defile << " then "
                << zoneApres->verticalScrollBar()->value();
            EXPECT_TRUE(apres->liste()->hasFocus());
            page = nullptr;
            stop();
        }
    }
}

// The document's preview comes while the user is at work in the form: it shows beside the form,
// which stays as the user has it (the same widgets, the focus on the list, scrolled as it was).
TEST_F(EditeurAchatDetailPageTest, APreviewComingLateLeavesTheFormAsTheUserHasIt) {
    demarrer({1280, 900}, detailPieceJson());
    backend.on("GET", kDetailChemin + u"/piece"_s,
               StandInResponse::json(QJsonObject{{u"achat_id"_s, u"a1"_s},
                                                 {u"nom_origine"_s, u"facture.pdf"_s},
                                                 {u"mime"_s, u"application/pdf"_s},
                                                 {u"fichier_base64"_s, u"%%pas du base64%%"_s}})
                   .heldUntilReleased());
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    QPointer<EditeurSelecteur> selecteur = test::findByName<EditeurSelecteur>(w(), u"editeurAchatNature"_s);
    ASSERT_NE(selecteur, nullptr);
    const int defile = defilerJusqua(selecteur);
    ASSERT_GT(defile, 0);
    const QString entree = editeurLibelle(EditeurNatureAchat::immobilisation);
    ASSERT_TRUE(test::pickEntry(selecteur->liste(), entree));
    ASSERT_TRUE(test::waitForText(w(), entree));
    selecteur = test::findByName<EditeurSelecteur>(w(), u"editeurAchatNature"_s);
    ASSERT_NE(selecteur, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return selecteur && selecteur->liste()->hasFocus(); }));

    EXPECT_EQ(test::findByText(w(), u"facture.pdf"_s, test::TextMatch::Contains), nullptr);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(w(), u"facture.pdf"_s, test::TextMatch::Contains));
    test::flushEvents();
    ASSERT_FALSE(selecteur.isNull()) << "the form was built anew under the user";
    EXPECT_EQ(selecteur->liste()->currentText(), entree);
    EXPECT_TRUE(selecteur->liste()->hasFocus());
    EXPECT_EQ(zoneDefilante(selecteur)->verticalScrollBar()->value(), defile);
    EXPECT_TRUE(page->modifie());
}

// A wheel passing over the lists of the form (none clicked) scrolls the form; no value changes, so
// nothing is rebuilt and nothing is to save.
TEST_F(EditeurAchatDetailPageTest, AWheelPassingOverTheListsScrollsTheFormAndChangesNothing) {
    demarrer({1280, 900}, detailPieceJson());
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
    for (const char* nom : {"editeurAchatDevise", "editeurAchatMecanisme", "editeurAchatNature"}) {
        SCOPED_TRACE(nom);
        QPointer<EditeurSelecteur> selecteur =
            test::findByName<EditeurSelecteur>(w(), QString::fromLatin1(nom));
        ASSERT_NE(selecteur, nullptr);
        const QPointer<QScrollArea> zone = zoneDefilante(selecteur);
        zone->ensureWidgetVisible(selecteur, 0, 200);
        const QString avant = selecteur->liste()->currentText();
        const int defile = zone->verticalScrollBar()->value();
        test::turnWheel(selecteur->liste(), -1);
        test::flushEvents();
        ASSERT_FALSE(selecteur.isNull()) << "the list was deleted";
        EXPECT_EQ(selecteur->liste()->currentText(), avant);
        ASSERT_TRUE(zone) << "zone went while the events ran";
        EXPECT_GT(zone->verticalScrollBar()->value(), defile) << "the form scrolls instead";
    }
    EXPECT_FALSE(page->modifie());
    EXPECT_EQ(page->dirtyBar(), nullptr);
}

// A rate typed by hand says at once that it was: the source the ECB proposal had set goes.
TEST_F(EditeurAchatDetailPageTest, ARateTypedByHandShowsItsSourceAtOnce) {
    QJsonObject detail = avecAchat(detailPieceJson(), u"devise"_s, u"USD"_s);
    detail = avecAchat(detail, u"taux_change"_s, u"1.0832"_s);
    detail = avecAchat(detail, u"date_taux_change"_s, u"2024-03-28"_s);
    detail = avecAchat(detail, u"source_taux"_s, u"BCE"_s);
    demarrer({1280, 900}, detail);
    ouvrir();
    const QPointer source = test::findByName<QLabel>(w(), u"editeurAchatSourceTaux"_s);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->text(), u"Source : Banque centrale européenne"_s);
    const QPointer<QLineEdit> taux = champ(u"editeurAchatTauxChange"_s);
    ASSERT_NE(taux, nullptr);
    test::click(taux);
    test::replaceText(taux, u"1,09"_s);
    ASSERT_TRUE(source) << "source went while the events ran";
    EXPECT_EQ(source->text(), u"Source : saisie manuelle"_s);
}

// Turns the wheel over the form, as a user scrolls down to `control`, until it shows whole.
void roulerJusqua(QWidget* control) {
    QScrollArea* zone = zoneDefilante(control);
    ASSERT_NE(zone, nullptr);
    for (int i = 0; i < 120 && !test::whyNotShownWhole(control).isEmpty(); ++i) {
        test::turnWheel(zone->viewport(), -1);
        test::flushEvents();
    }
    ASSERT_EQ(test::whyNotShownWhole(control), QString());
}

// The buttons whose click builds the form anew do it once the click has returned (from inside it,
// the button was deleted under Qt), and the page then shows what the action did.
TEST_F(EditeurAchatDetailPageTest, AButtonThatRebuildsTheFormOutlivesItsClick) {
    QJsonObject sansReglement = avecAchat(detailPieceJson(), u"paiements"_s, QJsonArray());
    sansReglement = avecAchat(sansReglement, u"statut_paiement"_s, u"NON_PAYE"_s);
    sansReglement = avecAchat(sansReglement, u"montant_paye"_s, u"0.00"_s);
    const struct {
        QString bouton;
        QString ensuite;  // what the page shows once the action is done
    } cas[] = {
        {u"editeurPaiementAnnuler-p1"_s, u"Aucun règlement enregistré."_s},
        {u"editeurAchatRecalculer"_s, u"Exigibilité recalculée"_s},
        {u"editeurAchatAjouterLigne"_s,
         u"Ligne pas encore enregistrée : son traitement TVA sera qualifié "
         "par le serveur à l’enregistrement."_s},
        {u"editeurAchatCasParticuliers"_s, u"Facture d’acompte"_s},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton.toStdString());
        backend.on("DELETE", kDetailChemin + u"/paiements/p1"_s, StandInResponse::json(sansReglement));
        backend.on(
            "POST", kDetailChemin + u"/recalculer-exigibilite"_s,
            StandInResponse::json(avecAchat(detailPieceJson(), u"date_exigibilite"_s, u"2024-04-05"_s)));
        demarrer({1280, 900}, detailPieceJson());
        ouvrir();
        ASSERT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
        QPointer<QWidget> bouton = test::findByName<QWidget>(w(), c.bouton);
        ASSERT_NE(bouton, nullptr);
        if (zoneDefilante(bouton)) {
            roulerJusqua(bouton);
        }
        test::click(bouton);
        EXPECT_FALSE(bouton.isNull()) << "deleted inside its own click";
        ASSERT_TRUE(test::waitUntil([&] {
            return !page->enCours() && !DeferredRebuild::anyUnderway() &&
                   (test::findByText(w(), c.ensuite) || toasts().contains(c.ensuite + u" | "_s));
        })) << toasts().join(u'\n').toStdString();
        if (c.bouton == u"editeurPaiementAnnuler-p1"_s) {
            EXPECT_EQ(backend.count("DELETE", kDetailChemin + u"/paiements/p1"_s), 1);
            EXPECT_TRUE(toast(u"Règlement annulé | "_s)) << toasts().join(u'\n').toStdString();
            EXPECT_EQ(test::findByName<QWidget>(w(), u"editeurPaiementAnnuler-p1"_s), nullptr);
            auto* resume = test::findByName<QLabel>(w(), u"editeurAchatResumePaiement"_s);
            ASSERT_NE(resume, nullptr);
            EXPECT_TRUE(resume->text().startsWith(u"Réglé 0,00"_s)) << resume->text().toStdString();
        }
        page = nullptr;
        stop();
    }
}

// Scrolled down to "Reporter les lignes" or "Proposer le taux BCE", the user clicks it: the form
// stays where they scrolled it, the button (or the lines it carried over) under the pointer.
TEST_F(EditeurAchatDetailPageTest, CarryingTheLinesOrTheEcbRateKeepsTheFormWhereTheUserScrolledIt) {
    // Two lines of 100 + 20 against totals of 100 + 20: the gap offers to carry the lines over.
    QJsonObject detail = detailPieceJson({detailLigneJson(u"l1"_s, false), detailLigneJson(u"l2"_s, false)});
    detail = avecAchat(detail, u"devise"_s, u"USD"_s);
    detail = avecAchat(detail, u"montant_ht_devise"_s, u"108.32"_s);
    const struct {
        QString bouton;
        QString repere;  // what stays under the pointer
    } boutons[] = {
        {u"editeurAchatReporterLignes"_s, u"ligne-l2"_s},
        {u"editeurAchatProposerBce"_s, u"editeurAchatProposerBce"_s},
    };
    for (const QSize taille : {QSize(1280, 900), QSize(390, 844)}) {
        for (const auto& b : boutons) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(b.bouton).arg(taille.width()).toStdString());
            backend.on(
                "POST", u"/admin/editeur/achats/convertir-devise"_s,
                StandInResponse::jsonText(R"({"montant":"108.32","devise":"USD","montant_eur":"100.00",)"
                                          R"("taux":"1.0832","date_taux":"2024-03-28","source":"BCE"})"));
            demarrer(taille, detail);
            ouvrir();
            ASSERT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
            ASSERT_TRUE(
                test::waitUntil([&] { return backend.count("GET", kDetailChemin + u"/piece"_s) > 0; }));
            test::runEventsFor(100ms);
            QPointer<QPushButton> bouton = test::findByName<QPushButton>(w(), b.bouton);
            ASSERT_NE(bouton, nullptr);
            roulerJusqua(bouton);
            QScrollArea* zone = zoneDefilante(bouton);
            const int defile = zone->verticalScrollBar()->value();
            ASSERT_GT(defile, 0);
            const QPointer repere = test::findByName<QWidget>(w(), b.repere);
            ASSERT_NE(repere, nullptr);
            const int hauteur = repere->mapTo(w(), QPoint()).y();
            const QString htAvant = champ(u"editeurAchatTotalHt"_s)->text();

            test::click(bouton);
            EXPECT_FALSE(bouton.isNull()) << "deleted inside its own click";
            ASSERT_TRUE(test::waitUntil([&] {
                QLineEdit* taux = champ(u"editeurAchatTauxChange"_s);
                QLineEdit* ht = champ(u"editeurAchatTotalHt"_s);
                const bool fait = b.bouton == u"editeurAchatProposerBce"_s
                                      ? taux && taux->text() == u"1,0832"_s
                                      : ht && ht->text() != htAvant;
                return fait && !page->enCours() && !DeferredRebuild::anyUnderway();
            }));
            test::runEventsFor(200ms);
            QScrollArea* zoneApres = zoneDefilante(test::findByName<QWidget>(w(), b.repere));
            ASSERT_NE(zoneApres, nullptr);
            EXPECT_NEAR(zoneApres->verticalScrollBar()->value(), defile, 4);
            // On a phone the blocks above the button may take a few pixels more once the rate is filled in.
            auto* repereApres = test::findByName<QWidget>(w(), b.repere);
            EXPECT_NEAR(repereApres->mapTo(w(), QPoint()).y(), hauteur, 8);
            page = nullptr;
            stop();
        }
    }
}

// The second press of a double click, which the platform reports as the pair's double click, on
// whatever shows at that place of the window by then.
void secondPressOfADoubleClick(QWidget* window, QPoint at) {
    QWidget* sous = window->childAt(at);
    ASSERT_NE(sous, nullptr);
    const QPoint local = sous->mapFrom(window, at);
    QMouseEvent appui(QEvent::MouseButtonDblClick, local, sous->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(sous, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, local, sous->mapToGlobal(local), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(sous, &relache);
}

// A server close by answers a settlement's cancellation, or a recalculation, before the second press
// of a double click: that press acts on nothing, not on the next settlement that took the place
// of the cancelled one, nor by recalculating once more.
TEST_F(EditeurAchatDetailPageTest, ADoubleClickAnsweredBeforeItsSecondPressActsOnce) {
    const QJsonObject p2{{u"id"_s, u"p2"_s},
                         {u"achat_id"_s, u"a1"_s},
                         {u"date_paiement"_s, u"2024-04-08"_s},
                         {u"montant"_s, u"30.00"_s},
                         {u"moyen_paiement"_s, u"CHEQUE"_s}};
    QJsonArray deux = detailPieceJson().value(u"achat"_s).toObject().value(u"paiements"_s).toArray();
    deux.append(p2);
    const QJsonObject detail = avecAchat(detailPieceJson(), u"paiements"_s, deux);
    const QJsonObject apres = avecAchat(detail, u"paiements"_s, QJsonArray{p2});
    backend.on("DELETE", kDetailChemin + u"/paiements/p1"_s, StandInResponse::json(apres));
    backend.on("DELETE", kDetailChemin + u"/paiements/p2"_s, StandInResponse::json(detail));
    backend.on("POST", kDetailChemin + u"/recalculer-exigibilite"_s, StandInResponse::json(apres));
    demarrer({1280, 900}, detail);
    ouvrir();
    // Once the supplier's name is read, which builds the form again.
    ASSERT_TRUE(test::waitForText(w(), u"OVH SAS"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !DeferredRebuild::anyUnderway(); }));
    test::runEventsFor(200ms);
    QWidget* fenetre = w()->window();
    const auto centre = [&](QWidget* cible) { return cible->mapTo(fenetre, cible->rect().center()); };

    test::scrollIntoView(test::findByName<QWidget>(w(), u"editeurPaiementAnnuler-p2"_s));
    test::runEventsFor(100ms);
    auto* annuler = test::findByName<QAbstractButton>(w(), u"editeurPaiementAnnuler-p1"_s);
    ASSERT_NE(annuler, nullptr);
    const QPoint ici = centre(annuler);
    ASSERT_EQ(fenetre->childAt(ici), annuler);
    test::click(annuler);
    ASSERT_TRUE(backend.waitForRequests("DELETE", kDetailChemin + u"/paiements/p1"_s, 1));
    ASSERT_TRUE(test::waitUntil([&] {
        return !page->enCours() && !DeferredRebuild::anyUnderway() &&
               !test::findByName<QWidget>(w(), u"editeurPaiementAnnuler-p1"_s);
    }));
    ASSERT_NO_FATAL_FAILURE(secondPressOfADoubleClick(fenetre, ici));
    test::runEventsFor(300ms);
    EXPECT_EQ(backend.count("DELETE", kDetailChemin + u"/paiements/p2"_s), 0);

    const QPointer recalculer = test::findByName<QAbstractButton>(w(), u"editeurAchatRecalculer"_s);
    ASSERT_NE(recalculer, nullptr);
    const QPoint la = centre(recalculer);
    ASSERT_EQ(fenetre->childAt(la), recalculer);
    test::click(recalculer);
    ASSERT_TRUE(backend.waitForRequests("POST", kDetailChemin + u"/recalculer-exigibilite"_s, 1));
    ASSERT_TRUE(test::waitUntil([&] { return !page->enCours() && !DeferredRebuild::anyUnderway(); }));
    ASSERT_NO_FATAL_FAILURE(secondPressOfADoubleClick(fenetre, la));
    test::runEventsFor(300ms);
    EXPECT_EQ(backend.count("POST", kDetailChemin + u"/recalculer-exigibilite"_s), 1);
    // A tap of its own still acts.
    test::click(test::findByName<QAbstractButton>(w(), u"editeurAchatRecalculer"_s));
    EXPECT_TRUE(backend.waitForRequests("POST", kDetailChemin + u"/recalculer-exigibilite"_s, 2));
}

}  // namespace
}  // namespace tavik::editeur
