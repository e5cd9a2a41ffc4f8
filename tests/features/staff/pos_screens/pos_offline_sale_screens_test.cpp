// A counter sale taken from the screen the cashier is on when the network goes: the desktop
// cart and its drawer, the phone's cart sheet and payment sheet (at a phone's width and at a
// laptop's, where the till takes its phone form), each met before and after the cut. Whatever
// the screen showed when it was built, the sale is decided when the cashier validates.

#include "core/offline/offline_outbox_store.h"
#include "core/offline/offline_providers.h"
#include "features/staff/pos/checkout_test_support.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/pages/prise_cmd_pos_mobile_page.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "pos_screen_fixture.h"
#include "shared/components/kit_button.h"
#include "shared/widgets/payment/cash_payment_pad.h"
#include "support/auth/auth_core_session.h"

#include <QPointer>
#include <QPushButton>

namespace tavik::pos::test {
namespace {

using tavik::test::click;
using tavik::test::findByText;
using tavik::test::StandInResponse;
using tavik::test::waitUntil;

enum class Form { desktop, phone390, phone1280 };

// When the network goes, and whether the status has noticed it by the time the cashier taps.
enum class Cut {
    beforeThePage,             // the screens are built offline
    beforeEncaisserUnnoticed,  // the cart was built online; its "Encaisser" meets no server
    beforeValiderUnnoticed,    // the panel was opened online; its validation meets no server (kill -9)
    beforeValiderNoticed,      // the panel was opened online; the status went offline meanwhile
};

struct Row {
    Form form;
    Cut cut;
};

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    static const char* forms[] = {"Desktop", "Phone390", "Phone1280"};
    static const char* cuts[] = {"CutBeforeThePage", "CutBeforeEncaisserUnnoticed",
                                 "CutBeforeValiderUnnoticed", "CutBeforeValiderNoticed"};
    return std::string(forms[int(info.param.form)]) + cuts[int(info.param.cut)];
}

class OfflineSaleScreensTest : public PosScreenTest, public ::testing::WithParamInterface<Row> {
  protected:
    void start() {
        startSession(QStringLiteral("r1"), {offlineStatusProvider.overrideWith([] {
                         return std::make_shared<tavik::test::ScriptedOffline>();
                     })});
        // The till's loading serves the first counter, c1.
        backend.on("POST", "/contenir/items/encaisser",
                   StandInResponse::json(addItemsJson(QStringLiteral("cmd-1")), 201));
        backend.on("POST", "/ticket-addition/pre-addition/", StandInResponse::json(preTicketJson(2.5)));
    }
    void setOffline(bool offline) {
        static_cast<tavik::test::ScriptedOffline&>(container->notifier(offlineStatusProvider)).set(offline);
        tavik::test::flushEvents();
    }
    bool offline() { return container->read(offlineStatusProvider); }
    // The server is gone: every write of a sale finds the connection closed.
    void cutTheNetwork() {
        for (const char* path : {"/contenir/items/encaisser", "/ticket-addition/pre-addition/",
                                 "/payment-sessions/", "/paiements/", "/contenir/items/init"}) {
            backend.on("POST", QString::fromLatin1(path), StandInResponse::drop());
        }
    }
    // The till in that form, its catalogue shown, a water tapped into the cart.
    bool showFormWithAWater(Form form) {
        PosCatalogZone* catalog = nullptr;
        if (form == Form::desktop) {
            desktop = static_cast<PosPage*>(show(new PosPage(scope()), {1440, 900}));
            catalog = desktop->catalogZone();
        } else {
            phone = static_cast<PriseCmdPosMobilePage*>(
                show(new PriseCmdPosMobilePage(scope()),
                     form == Form::phone390 ? QSize(390, 844) : QSize(1280, 800)));
            catalog = phone->catalogZone();
        }
        if (!waitUntil([&] { return catalog->view() == PosCatalogZone::View::products; })) {
            return false;
        }
        tavik::test::flushEvents();
        for (PosProductCard* card : catalog->grid()->cards()) {
            if (card->item().nom == QStringLiteral("Eau")) {
                click(card);
                return waitUntil([&] { return cart().state().orderPreview.items.size() == 1; });
            }
        }
        return false;
    }
    // The cart's "Encaisser" that shows, tapped: the desktop zone's, or the phone's sheet's.
    bool tapEncaisser(const QString& label) {
        QWidget* cartScreen = nullptr;
        if (desktop) {
            cartScreen = desktop->cartZone();
        } else {
            if (!waitUntil([&] { return phone->voirPanier()->isVisible(); })) {
                ADD_FAILURE() << "no cart bar";
                return false;
            }
            click(phone->voirPanier());
            cartScreen = waitForModal(QStringLiteral("panierServeurMobileSheet"));
        }
        if (!cartScreen) {
            ADD_FAILURE() << "no cart screen";
            return false;
        }
        auto* button = findByText<QPushButton>(cartScreen, label);
        if (!button || !button->isVisible()) {
            ADD_FAILURE() << "no visible " << label.toStdString();
            return false;
        }
        click(button);
        return waitUntil([&] { return panel() != nullptr && panel()->isVisible(); });
    }
    PaymentPanel* panel() {
        if (desktop) {
            return desktop->paymentDrawer()->isVisible() ? desktop->paymentDrawer()->panel() : nullptr;
        }
        return phone->paymentSheet() ? phone->paymentSheet()->findChild<PaymentPanel*>() : nullptr;
    }
    QStringList shownValidation() {
        QStringList texts;
        for (KitButton* button : panel()->validationButtons()) {
            texts << button->fullText();
        }
        return texts;
    }
    QList<OfflineOutboxEntry> outbox() { return container->read(offlineOutboxStoreProvider)->readAll(); }

    PosPage* desktop = nullptr;
    PriseCmdPosMobilePage* phone = nullptr;
};

TEST_P(OfflineSaleScreensTest, ACashSaleIsTakenOfflineFromTheScreenTheCashierIsOn) {
    const Row row = GetParam();
    start();
    const QString online = QStringLiteral("Valider et servir maintenant");
    const QString offlineSale = QStringLiteral("Encaisser et servir");
    if (row.cut == Cut::beforeThePage) {
        setOffline(true);
        cutTheNetwork();
    }
    ASSERT_TRUE(showFormWithAWater(row.form));
    if (row.cut == Cut::beforeEncaisserUnnoticed) {
        cutTheNetwork();
    }
    const bool offlineCart = row.cut == Cut::beforeThePage;
    ASSERT_TRUE(tapEncaisser(offlineCart ? QStringLiteral("Encaisser maintenant et servir")
                                         : QStringLiteral("Encaisser maintenant")));
    const bool openedOnline = row.cut == Cut::beforeValiderUnnoticed || row.cut == Cut::beforeValiderNoticed;
    if (openedOnline) {
        EXPECT_EQ(container->read(posCheckoutProvider).order->commandeId, QStringLiteral("cmd-1"))
            << "opened online";
        cutTheNetwork();
    }
    if (row.cut == Cut::beforeValiderNoticed) {
        setOffline(true);
    }
    // The drawer opened on the local pre-bill when "Encaisser" met no server: the status knows.
    const bool offlinePanel = row.cut != Cut::beforeValiderUnnoticed;
    ASSERT_NE(panel(), nullptr);
    const QStringList expected = offlinePanel
                                     ? QStringList{offlineSale}
                                     : QStringList{QStringLiteral("Valider et envoyer au KDS"), online};
    EXPECT_EQ(shownValidation(), expected);
    snapshot(QString::fromStdString("pos_offline_sale_" + rowName({row, 0})));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    ASSERT_NE(panel(), nullptr);
    click(panel()->card(QStringLiteral("ESPECES")));
    ASSERT_NE(panel(), nullptr);
    KitButton* validate = nullptr;
    for (KitButton* button : panel()->validationButtons()) {
        if (button->fullText() == (offlinePanel ? offlineSale : online)) {
            validate = button;
        }
    }
    ASSERT_NE(validate, nullptr);
    click(validate);

    ASSERT_TRUE(waitUntil([&] { return outbox().size() == 1; }))
        << "the sale is queued; toasts: " << toastTitles().join(QStringLiteral(" / ")).toStdString();
    const OfflineOutboxEntry sale = outbox().first();
    EXPECT_EQ(sale.typePaiement, QStringLiteral("ESPECES"));
    if (openedOnline) {
        // The server holds the order the panel opened on: the sale pays its lines, once.
        EXPECT_EQ(sale.kind, OfflineKind::settleOrder);
        EXPECT_EQ(sale.idCommande, QStringLiteral("cmd-1"));
        EXPECT_EQ(sale.lineIds,
                  (QStringList{QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("m1")}));
        EXPECT_TRUE(sale.items.isEmpty());
    } else {
        EXPECT_EQ(sale.kind, OfflineKind::newSale);
        EXPECT_EQ(sale.idTable, QStringLiteral("c1"));
        ASSERT_EQ(sale.items.size(), 1);
        EXPECT_EQ(sale.items[0]["id_produit"].toString(), QStringLiteral("p-eau"));
    }
    EXPECT_TRUE(waitUntil([&] { return !container->read(posCheckoutProvider).isDrawerOpen; }));
    EXPECT_TRUE(offline()) << "the status learnt the server is gone";
    EXPECT_EQ(backend.count("POST", "/paiements/"), 0) << "no payment was sent online";
    for (const QString& toast : toastTitles()) {
        EXPECT_FALSE(toast.contains(QStringLiteral("Pas de connexion réseau"))) << toast.toStdString();
    }
}

// Each form at each moment of the cut.
const Row kRows[] = {
    {Form::desktop, Cut::beforeThePage},
    {Form::desktop, Cut::beforeEncaisserUnnoticed},
    {Form::desktop, Cut::beforeValiderUnnoticed},
    {Form::desktop, Cut::beforeValiderNoticed},
    {Form::phone390, Cut::beforeThePage},
    {Form::phone390, Cut::beforeEncaisserUnnoticed},
    {Form::phone390, Cut::beforeValiderUnnoticed},
    {Form::phone390, Cut::beforeValiderNoticed},
    {Form::phone1280, Cut::beforeThePage},
    {Form::phone1280, Cut::beforeEncaisserUnnoticed},
    {Form::phone1280, Cut::beforeValiderUnnoticed},
    {Form::phone1280, Cut::beforeValiderNoticed},
};

INSTANTIATE_TEST_SUITE_P(EveryScreenEveryCut, OfflineSaleScreensTest, ::testing::ValuesIn(kRows), rowName);

// A panel opened offline, the method chosen and the cash counted, then the network comes back
// while the guest pays: the entries stay and the validation goes through online.
class ReconnectionScreensTest : public OfflineSaleScreensTest {};

TEST_P(ReconnectionScreensTest, APanelOpenedOfflineKeepsItsEntriesAndValidatesOnlineOnceBack) {
    const Form form = GetParam().form;
    start();
    setOffline(true);
    ASSERT_TRUE(showFormWithAWater(form));
    ASSERT_TRUE(tapEncaisser(QStringLiteral("Encaisser maintenant et servir")));
    EXPECT_FALSE(container->read(posCheckoutProvider).order.has_value()) << "a local pre-bill";
    click(panel()->card(QStringLiteral("ESPECES")));
    ASSERT_NE(panel(), nullptr);
    ASSERT_NE(panel()->cashPad(), nullptr);
    click(panel()->cashPad()->key(QStringLiteral("10 €")));
    ASSERT_NE(panel(), nullptr);
    const QString counted = panel()->cashPad()->resultText();
    EXPECT_EQ(counted, QStringLiteral("Monnaie à rendre : 7,50 €"));

    backend.on("POST", "/payment-sessions/",
               StandInResponse::json(
                   QJsonObject{{"id", "ps-1"}, {"id_commande", "cmd-1"}, {"id_table", "c1"}}, 201));
    backend.on("POST", "/paiements/", StandInResponse::json(QJsonObject{{"id_paiement", "pay-1"}}, 201));
    backend.on("POST", "/contenir/items/init", StandInResponse::json(QJsonObject{}));
    setOffline(false);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(container->read(posCheckoutProvider).paiementType, QStringLiteral("ESPECES"));
    ASSERT_NE(panel()->cashPad(), nullptr);
    EXPECT_EQ(panel()->cashPad()->resultText(), counted) << "the cash counted stays";
    KitButton* validate = nullptr;
    for (KitButton* button : panel()->validationButtons()) {
        if (button->fullText() == QStringLiteral("Valider et servir maintenant")) {
            validate = button;
        }
    }
    ASSERT_NE(validate, nullptr);
    click(validate);
    ASSERT_TRUE(waitUntil([&] { return backend.count("POST", "/paiements/") == 1; }))
        << "toasts: " << toastTitles().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(waitUntil([&] { return !container->read(posCheckoutProvider).isDrawerOpen; }));
    EXPECT_EQ(backend.count("POST", "/contenir/items/encaisser"), 1) << "the cart went once it was back";
    EXPECT_EQ(backend.lastRequest("POST", "/paiements/")->jsonObject()["type_paiement"].toString(),
              QStringLiteral("ESPECES"));
    EXPECT_TRUE(outbox().isEmpty()) << "taken once, online";
    for (const QString& toast : toastTitles()) {
        EXPECT_FALSE(toast.contains(QStringLiteral("Aucune commande"))) << toast.toStdString();
    }
}

const Row kForms[] = {{Form::desktop, Cut::beforeThePage},
                      {Form::phone390, Cut::beforeThePage},
                      {Form::phone1280, Cut::beforeThePage}};

INSTANTIATE_TEST_SUITE_P(EveryForm, ReconnectionScreensTest, ::testing::ValuesIn(kForms), rowName);

}  // namespace
}  // namespace tavik::pos::test
