/*
 * Pins a selection of catalogue texts to literal copies, so an edit to a message table, even of
 * one punctuation mark, fails here until the copy is changed too. Texts are read from
 * MessageCatalog and not through AppLocalizations, which keeps placeholders such as {itemName}
 * unfilled and makes the stored wording itself the thing compared. Plain messages are checked by
 * their other form, which is where the catalogue keeps a text without plurals; plural messages
 * have their forms checked one by one.
 */
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "l10n/message_catalog.h"

using namespace Qt::StringLiterals;

namespace tavik {
namespace {

// One expected text for one language and key. The texts sit in a list of samples, not a full copy
// of the tables, so a key absent from it is not pinned by this file.
struct ReferenceText {
    // Language and key are plain ASCII, which is why they can be narrow strings turned into
    // QString with fromLatin1 at the lookup.
    const char* language;
    const char* key;
    // Kept as QString because the texts go far beyond Latin-1: Japanese, Chinese, curly
    // apostrophes and emoji.
    QString text;
};

// Texts as the product's message tables give them, character for character (curly apostrophes,
// line breaks, quotes, emoji and even the original typos are part of the text).
const ReferenceText kReferenceTexts[] = {
    {"fr", "clientWebHowRestoTitle", u"Besoin d’aide ?"_s},
    {"fr", "clientWebConfirmOpenSessionPending",
     u"Veuillez patientez, la demande d'ouverture de session va être validée par un membre du personnel."_s},
    {"fr", "clientWebCancelReqMotifTooLong", u"Trop de charatères"_s},
    {"fr", "clientWebRequestInvoiceImportantInfoBody",
     u"Une facture ne peut être générée qu’une seule fois.\nSi une facture a déjà été créée pour ce paiement, le système vous renverra automatiquement celle existante.\n\nPar conséquent, veillez à vérifier attentivement les informations du client (nom, adresse, code postal, ville, numéro de TVA intracommunautaire) avant de valider la création de la facture.\n\nUne fois la facture générée, ces informations ne pourront plus être modifiées."_s},
    {"fr", "clientWebWishlistEmptyTitle", u"WishList vide !"_s},
    {"fr", "clientWebMyTicketsEmptySubtitle", u"Vos tickets s’afficheront ici après vos paiements."_s},
    {"fr", "clientWebGoogleReviewSubtitle", u"Votre avis compte énormément pour nous 🙏"_s},
    {"fr", "clientWebCatalogueSearchHint", u"Recherchez dans le menu..."_s},
    {"fr", "clientWebTicketViewDownloading", u"Téléchargement…"_s},
    {"en", "clientWebHowBarBody",
     u"Welcome to Tavik, the ordering app used by this establishment.\n\nBrowse the menu, order and pay directly from your phone with no waiting.\n\nIf something isn't working as expected, feel free to ask a staff member for help.\n\nEnjoy your meal! 😊"_s},
    {"en", "clientWebCancelReqConfirmText",
     u"Are you sure you want to request the cancellation of \"{itemName}\"?"_s},
    {"en", "clientWebLoyaltyPayOffertNotFree",
     u"The total is no longer €0 — a regular payment is required."_s},
    {"en", "clientWebRequestInvoiceSiretLabel", u"Company registration number"_s},
    {"en", "clientWebTipAmountHint", u"e.g. 1.25"_s},
    {"en", "clientWebLoyaltyRetry", u"Retry"_s},
    {"de", "clientWebRapidRemarkSaignant", u"Englisch"_s},
    {"de", "clientWebBillTitle", u"Rechnung"_s},
    {"de", "clientWebTipAmountHint", u"Z. B.: 1,25"_s},
    {"de", "clientWebCancelReqInputLabel", u"Hier tippen..."_s},
    {"de", "clientWebLoyaltyTabLogin", u"Anmelden"_s},
    {"de", "clientWebCancelReqConfirmText",
     u"Möchtest du wirklich die Stornierung von \"{itemName}\" anfragen?"_s},
    {"de", "clientWebBillDepositCredit",
     u"Reservierungsanzahlung: {amount} bereits bezahlt. Bei getrennter Zahlung wird die Anzahlung vom ersten Anteil abgezogen, der ihren Betrag übersteigt; andernfalls wird sie nicht automatisch abgezogen und das Restaurant erstattet sie."_s},
    {"es", "clientWebRapidRemarkSaignant", u"Poco hecho"_s},
    {"es", "clientWebBillTitle", u"Cuenta"_s},
    {"es", "clientWebTipAmountHint", u"Ej.: 1,25"_s},
    {"es", "clientWebCancelReqInputLabel", u"Escribe aquí..."_s},
    {"es", "clientWebLoyaltyTabLogin", u"Iniciar sesión"_s},
    {"es", "clientWebCancelReqConfirmText",
     u"¿Estás seguro de que quieres solicitar la cancelación de «{itemName}»?"_s},
    {"es", "clientWebBillDepositCredit",
     u"Depósito de reserva: {amount} ya abonado. En caso de pago por separado, el depósito se descuenta de la primera parte que supere su importe; de lo contrario, no se descuenta automáticamente y el restaurante procede a su reembolso."_s},
    {"it", "clientWebRapidRemarkSaignant", u"Al sangue"_s},
    {"it", "clientWebBillTitle", u"Conto"_s},
    {"it", "clientWebTipAmountHint", u"Es: 1,25"_s},
    {"it", "clientWebCancelReqInputLabel", u"Scrivi qui..."_s},
    {"it", "clientWebLoyaltyTabLogin", u"Accedi"_s},
    {"it", "clientWebCancelReqConfirmText",
     u"Sei sicuro di voler richiedere l'annullamento di \"{itemName}\"?"_s},
    {"it", "clientWebBillDepositCredit",
     u"Acconto di prenotazione: {amount} già versato. In caso di pagamento separato, l'acconto viene detratto dalla prima quota che supera il suo importo; in caso contrario non viene detratto automaticamente e il ristorante procede al rimborso."_s},
    {"ja", "clientWebRapidRemarkSaignant", u"レア"_s},
    {"ja", "clientWebBillTitle", u"お会計"_s},
    {"ja", "clientWebTipAmountHint", u"例：1,25"_s},
    {"ja", "clientWebCancelReqInputLabel", u"ここに入力..."_s},
    {"ja", "clientWebLoyaltyTabLogin", u"ログイン"_s},
    {"ja", "clientWebCancelReqConfirmText", u"「{itemName}」のキャンセルを依頼してもよろしいですか？"_s},
    {"ja", "clientWebBillDepositCredit",
     u"予約デポジット：{amount} をお支払い済みです。個別にお支払いの場合、デポジットはその金額を上回る最初の支払い分から差し引かれます。上回る支払いがない場合は自動的に差し引かれず、レストランが返金いたします。"_s},
    {"nl", "clientWebRapidRemarkSaignant", u"Rood"_s},
    {"nl", "clientWebBillTitle", u"Rekening"_s},
    {"nl", "clientWebTipAmountHint", u"Bijv.: 1,25"_s},
    {"nl", "clientWebCancelReqInputLabel", u"Typ hier..."_s},
    {"nl", "clientWebLoyaltyTabLogin", u"Inloggen"_s},
    {"nl", "clientWebCancelReqConfirmText",
     u"Weet je zeker dat je de annulering van \"{itemName}\" wilt aanvragen?"_s},
    {"nl", "clientWebBillDepositCredit",
     u"Reserveringsaanbetaling: {amount} al betaald. Bij een gescheiden betaling wordt de aanbetaling afgetrokken van het eerste deel dat dit bedrag overschrijdt; anders wordt ze niet automatisch afgetrokken en betaalt het restaurant ze terug."_s},
    {"pt", "clientWebRapidRemarkSaignant", u"Mal passado"_s},
    {"pt", "clientWebBillTitle", u"Conta"_s},
    {"pt", "clientWebTipAmountHint", u"Ex: 1,25"_s},
    {"pt", "clientWebCancelReqInputLabel", u"Digite aqui..."_s},
    {"pt", "clientWebLoyaltyTabLogin", u"Iniciar sessão"_s},
    {"pt", "clientWebCancelReqConfirmText",
     u"Tem certeza de que deseja solicitar o cancelamento de \"{itemName}\"?"_s},
    {"pt", "clientWebBillDepositCredit",
     u"Sinal de reserva: {amount} já pago. Em caso de pagamento separado, o sinal é deduzido da primeira parte que ultrapasse o seu valor; caso contrário, não é deduzido automaticamente e o restaurante procede ao seu reembolso."_s},
    {"zh", "clientWebRapidRemarkSaignant", u"三分熟"_s},
    {"zh", "clientWebBillTitle", u"账单"_s},
    {"zh", "clientWebTipAmountHint", u"例如：1.25"_s},
    {"zh", "clientWebCancelReqInputLabel", u"在此输入…"_s},
    {"zh", "clientWebLoyaltyTabLogin", u"登录"_s},
    {"zh", "clientWebCancelReqConfirmText", u"确定要申请取消“{itemName}”吗？"_s},
    {"zh", "clientWebBillDepositCredit",
     u"预订定金：已支付 {amount}。分开付款时，定金将从第一笔超过该金额的份额中扣除；若没有超过的份额，则不会自动扣除，餐厅将为您办理退款。"_s},
};

// QString equality compares code units with no normalising, so look-alikes differ: the German
// input label ends in three dots, the Chinese one in the single character "…". Numbers inside a
// text are fixed wording as well: the tip hint says 1.25 in English and Chinese but 1,25 in
// Japanese, and no locale formatting is applied to it.
TEST(ReferenceTextsTest, GivenTextsAreKeptCharacterForCharacter) {
    const MessageCatalog& catalog = MessageCatalog::instance();
    for (const ReferenceText& r : kReferenceTexts) {
        // The std::string around the first part is needed, since two const char pointers cannot be
        // added.
        SCOPED_TRACE(std::string(r.language) + " " + r.key);
        const MessageText* text = catalog.text(QString::fromLatin1(r.language), QString::fromLatin1(r.key));
        // A missing text ends the whole test at that row, because the next line dereferences the
        // pointer. A wrong text is only reported, and the remaining rows are still compared.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->other(), r.text);
    }
}

// Looks at the stored forms themselves, before any count picks one. The zero form matters most
// where the language counts 0 as one: pluralCategory answers one for Portuguese 0, and that form
// is the fixed text "1 visita", so without "0 visitas" a count of nothing would read as a single
// visit.
TEST(ReferenceTextsTest, PluralFormsAsGiven) {
    const struct {
        const char* language;
        const char* key;
        QString zero;
        // The one forms spell the digit out instead of using {count}, so they are right for a
        // count of 1 and for no other number.
        QString one;
        QString other;
    } cases[] = {
        {"fr", "clientWebBillArticleCount", u"Aucun article"_s, u"1 article"_s, u"{count} articles"_s},
        {"de", "clientWebBillArticleCount", u"Keine Artikel"_s, u"1 Artikel"_s, u"{count} Artikel"_s},
        {"ja", "clientWebBillArticleCount", u"商品なし"_s, u"1点"_s, u"{count}点"_s},
        {"zh", "clientWebBillArticleCount", u"没有商品"_s, u"1 件商品"_s, u"{count} 件商品"_s},
        {"pt", "clientWebLoyaltyVisitsCount", u"0 visitas"_s, u"1 visita"_s, u"{count} visitas"_s},
        {"en", "clientWebLoyaltyVisitsCount", u"0 visits"_s, u"1 visit"_s, u"{count} visits"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        const MessageText* text =
            MessageCatalog::instance().text(QString::fromLatin1(c.language), QString::fromLatin1(c.key));
        ASSERT_NE(text, nullptr);
        // form() gives an optional, and an empty optional equals no string. The comparison
        // therefore fails both when the form is absent and when its wording differs, with no
        // separate has_value() check.
        EXPECT_EQ(text->form(PluralCategory::zero), c.zero);
        EXPECT_EQ(text->form(PluralCategory::one), c.one);
        // other() is compared with {count} still in it. Once filled, Japanese "{count}点" with 12
        // becomes "12点", the result the plural tests of AppLocalizations expect.
        EXPECT_EQ(text->other(), c.other);
    }
    // Japanese and Chinese give the visits only one form.
    for (const char* language : {"ja", "zh"}) {
        const MessageText* text =
            MessageCatalog::instance().text(QString::fromLatin1(language), u"clientWebLoyaltyVisitsCount"_s);
        // Guards the two form() calls below, which need a text to look into.
        ASSERT_NE(text, nullptr);
        // With neither form stored, counts of 0 and 1 fall through to the other form and show
        // their digit, "0 回の来店" and "1 回の来店" in Japanese. Adding a zero or one form to these
        // tables would fail here even if the resulting wording stayed the same. The article count
        // differs: there both languages do store a zero and a one form.
        EXPECT_FALSE(text->form(PluralCategory::zero).has_value());
        EXPECT_FALSE(text->form(PluralCategory::one).has_value());
    }
}

}  // namespace
}  // namespace tavik
