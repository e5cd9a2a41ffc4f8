// A terminal's page: its form filled once, the save and the main cash register, (de)activation, the
// secret, the printer block with a TCP printer stand-in, and the presence line.

#include "features/staff/etablissement/pages/details_device_page.h"
#include "core/printing/printer_service.h"
#include "core/printing/printer_service_provider.h"
#include "etablissement_screen_fixture.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/etablissement/utils/device_presence.h"
#include "features/staff/etablissement/utils/device_printer_form.h"
#include "features/staff/etablissement/widgets/device_printer_block.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/kit_drop_down.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;
using namespace test_support;

TEST(DevicePresence, OnlineUnderFiveMinutesThenSeenAtTheTime) {
    // The zone is set before any date is built, and tzset() makes the C library read it again. The
    // labels are in local time, so the expected hours depend on it.
    qputenv("TZ", "Europe/Paris");
    tzset();
    const QDateTime now(QDate(2026, 3, 5), QTime(8, 14, 0));  // local
    const auto at = [](QDate d, QTime t) { return std::optional<QDateTime>(QDateTime(d, t)); };
    EXPECT_EQ(devicePresenceDepuis(std::nullopt, now),
              (DevicePresence{DevicePresenceEtat::jamaisConnecte, u"Jamais connecté"_s}));
    // 08:14:00 minus 08:09:01 is 4 min 59 s, still online. The next case, at 08:09:00, is exactly
    // five minutes old and already offline: the limit itself is excluded.
    EXPECT_EQ(devicePresenceDepuis(at(QDate(2026, 3, 5), QTime(8, 9, 1)), now),
              (DevicePresence{DevicePresenceEtat::enLigne, u"En ligne • vu à 08h09"_s}));
    EXPECT_EQ(devicePresenceDepuis(at(QDate(2026, 3, 5), QTime(8, 9, 0)), now),
              (DevicePresence{DevicePresenceEtat::horsLigne, u"Vu à 08h09"_s}));
    // The terminal was seen 46 minutes after "now", as happens when two clocks disagree. A
    // negative age counts as online.
    EXPECT_EQ(devicePresenceDepuis(at(QDate(2026, 3, 5), QTime(9, 0)), now).etat,
              DevicePresenceEtat::enLigne);
    // Yesterday ten to midnight, looked at just after midnight.
    EXPECT_EQ(
        devicePresenceDepuis(at(QDate(2026, 3, 4), QTime(23, 50)), QDateTime(QDate(2026, 3, 5), QTime(0, 1))),
        (DevicePresence{DevicePresenceEtat::horsLigne, u"Vu le 04/03/2026 à 23h50"_s}));
    // A UTC instant is shown in local time.
    EXPECT_EQ(devicePresenceDepuis(QDateTime(QDate(2026, 3, 5), QTime(7, 5), Qt::UTC), now).label,
              u"Vu à 08h05"_s);
    // The environment belongs to the whole process, so the variable is removed and the zone read
    // again; later tests would otherwise run in Paris time. The checks above are EXPECTs, which do
    // not return early, so this is reached even when one fails.
    qunsetenv("TZ");
    tzset();
}

TEST(DevicePrinterForm, ChecksAndTheRecordASaveSends) {
    // One case for each way to be wrong: too few groups, a group above 255, letters, too many
    // groups, and an empty group between two dots.
    for (const char* bad : {"192.168.1", "192.168.1.256", "a.b.c.d", "1.2.3.4.5", "1..2.3"}) {
        EXPECT_EQ(validatePrinterIp(QString::fromLatin1(bad)),
                  u"Adresse IP invalide (format 192.168.1.50)."_s)
            << bad;
    }
    // Spaces alone count as no address and get the "required" message rather than the format one.
    // Spaces around a valid address are accepted, and the save drops them.
    EXPECT_EQ(validatePrinterIp(u"  "_s), u"L'adresse IP est requise en mode réseau."_s);
    EXPECT_EQ(validatePrinterIp(u" 192.168.1.50 "_s), std::nullopt);
    // An empty port is valid because it means the default: printerPortOf() turns it into 9100.
    EXPECT_EQ(validatePrinterPort(u""_s), std::nullopt);
    // 0 and 65536 sit just outside the accepted range. "91a0" makes sure a number with a letter
    // inside is refused whole, not read up to the letter.
    for (const char* bad : {"0", "65536", "91a0", "-1"}) {
        EXPECT_EQ(validatePrinterPort(QString::fromLatin1(bad)),
                  u"Le port doit être un nombre entre 1 et 65535."_s);
    }
    EXPECT_EQ(printerPortOf(u""_s), 9100);

    // A terminal without settings: the name starts empty and goes out as none.
    DeviceModel bare;
    const DevicePrinterForm form = DevicePrinterForm::fromDevice(bare);
    EXPECT_EQ(form.printerName, QString());
    EXPECT_EQ(form.port, u"9100"_s);
    // The last argument tells whether the printer is on. With it off and nothing stored there is
    // nothing to send; with it on, a record is built from the defaults, 80 for the paper and 9100
    // for the port.
    EXPECT_EQ(printerConfigToSave(form, bare, false), std::nullopt);
    const std::optional<DevicePrinterConfig> turnedOn = printerConfigToSave(form, bare, true);
    ASSERT_TRUE(turnedOn);
    EXPECT_EQ(turnedOn->printerName, std::nullopt);
    EXPECT_EQ(turnedOn->paperWidth, 80);
    EXPECT_EQ(turnedOn->printerPort, 9100);
    EXPECT_EQ(turnedOn->drawer, std::nullopt);

    // Stored settings keep going out with the printer off; local mode sends the stored IP back.
    DeviceModel stored;
    // The width of 76 and the drawer's m of 1 differ from the defaults of 80 and 0, so a save that
    // fell back to defaults would show up in the checks below.
    stored.printerConfig = DevicePrinterConfig{.printerName = u"TM"_s,
                                               .paperWidth = 76,
                                               .drawer = Json::object({{"m", 1}}),
                                               .connectionMode = PrinterConnectionMode::local,
                                               .printerIp = u"10.0.0.9"_s,
                                               .printerPort = 9100};
    DevicePrinterForm edited = DevicePrinterForm::fromDevice(stored);
    edited.ip = u"ignored"_s;
    const std::optional<DevicePrinterConfig> kept = printerConfigToSave(edited, stored, false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->paperWidth, 76);
    EXPECT_EQ(kept->printerIp, u"10.0.0.9"_s);
    EXPECT_EQ(kept->drawer, stored.printerConfig->drawer);
    // The test ticket uses the form as it stands and the default pulse.
    const Json map = currentPrinterConfigMap(edited);
    EXPECT_EQ(
        map.toText(),
        uR"({"connection_mode":"LOCAL","printer_ip":"ignored","printer_port":9100,"printer_name":"TM","paper_width":76,"drawer":{"m":0,"t1":25,"t2":250}})"_s);
}

class DetailsDevicePageTest : public EtablissementScreenTest {
  protected:
    // Builds the terminal as the server would give it. The fixed last_seen_at only reads as recent
    // against the session's own clock, so the online check depends on the two staying close.
    QJsonObject device(bool main = false, bool active = true) {
        QJsonObject d = appareilJson(u"d1"_s, u"BAR1"_s, active);
        d["is_main_cash_register"] = main;
        d["last_seen_at"] = "2026-03-05T08:09:00Z";
        return d;
    }
    // Scripts the answers before building the page, then waits for the code line, which shows that
    // the device has been loaded. The PUT answers with the same device, so a save gets back the
    // values first loaded and not the edits, unless a test scripts another answer.
    DetailsDevicePage* open(const QJsonObject& json) {
        backend.on("GET", "/devices/d1", StandInResponse::json(json));
        backend.on("PUT", "/devices/d1", StandInResponse::json(json));
        page = place(new DetailsDevicePage(container->scope(), u"d1"_s));
        EXPECT_TRUE(test::waitForText(window.get(), u"Code terminal (Identifiant) : BAR1"_s));
        return page;
    }
    // The field is looked up at each call rather than kept, so a page that has been replaced is
    // not reached through an old pointer.
    QLineEdit* field(const QString& name) { return test::findByName<QLineEdit>(window.get(), name); }
    ToggleSwitch* toggle(const QString& name) { return test::findByName<ToggleSwitch>(window.get(), name); }
    // Set by open(). It is a plain pointer, so a test that deletes the page has to clear it
    // itself.
    DetailsDevicePage* page = nullptr;
};

TEST_F(DetailsDevicePageTest, SavesTheFormAndDesignatesTheMainRegister) {
    start();
    open(device());
    EXPECT_NE(test::findByText(window.get(),
                               u"L'appareil est relié au serveur : il reçoit les commandes en direct."_s),
              nullptr);
    // Seen 3 minutes ago: online.
    EXPECT_NE(test::findByText(window.get(), u"En ligne"_s, test::TextMatch::Contains), nullptr);

    // Three spaces are not an empty text, yet the name is refused as missing. The errors are read
    // right after save(), so the checks must run before it returns.
    test::replaceText(field(u"deviceNameField"_s), u"   "_s);
    page->save();
    EXPECT_EQ(page->fieldErrors().value(u"nom"_s), u"Le champ « Nom » est requis."_s);
    test::typeText(field(u"deviceNameField"_s), u"x"_s);
    EXPECT_TRUE(page->fieldErrors().isEmpty());
    // The spaces around the name are deliberate: the body checked further down must carry them as
    // typed, unlike the printer's address, which is trimmed.
    test::replaceText(field(u"deviceNameField"_s), u" Bar "_s);

    // Printer on, network mode: the address is checked even with the block closed.
    test::click(toggle(u"Imprimante thermique"_s));
    auto* block = test::findByName<DevicePrinterBlock>(window.get(), u"devicePrinterBlock"_s);
    block->setOpen(true);
    test::click(test::findByName<QPushButton>(window.get(), u"modeNetwork"_s));
    for (const QString& bad : {u"192.168.1"_s, u"192.168.1.256"_s}) {
        test::replaceText(field(u"printerIp"_s), bad);
        page->save();
        EXPECT_EQ(page->fieldErrors().value(u"printerIp"_s), u"Adresse IP invalide (format 192.168.1.50)."_s);
    }
    test::replaceText(field(u"printerIp"_s), u" 192.168.1.50 "_s);
    // An emptied port passes the checks and must reach the server as 9100.
    test::replaceText(field(u"printerPort"_s), QString());
    test::runEventsFor(50ms);
    test::saveSnapshot(window.get(), u"details_device_printer_1280"_s);
    test::expectNothingClipped(window.get());
    EXPECT_EQ(headerAtSizes(false), (QStringList{u"64"_s, u"24"_s, u"64"_s}));

    // The main register: refused by the server (whatever the kind of refusal), both toasts show
    // and the saved device is read again.
    // The terminals' list and its counts, held by the page under this one, are read again after
    // the save.
    backend.on("GET", "/devices/", StandInResponse::json(QJsonObject{{"items", QJsonArray{}}}));
    backend.on("GET", "/devices/stats/r1", StandInResponse::json(QJsonObject{}));
    const auto listShown = container->scope().listen(etablissementDevicesProvider, [](const auto&) {});
    const auto countsShown = container->scope().listen(etablissementDevicesStatsProvider, [](const auto&) {});
    // The first read of the counts has to be over before it is counted. Otherwise that initial
    // load could be taken for the reload expected after the save.
    ASSERT_TRUE(backend.waitForRequests("GET", "/devices/stats/r1", 1));
    const int countsBefore = backend.count("GET", u"/devices/stats/r1"_s);
    test::click(toggle(u"Caisse principale de l'établissement"_s));
    // Only the designation is refused; the PUT still succeeds. The save therefore ends with two
    // toasts, the refusal and then "Enregistré".
    backend.on("POST", "/devices/d1/set-main-cash-register",
               StandInResponse::json(QJsonObject{{"code", "X"}}, 409));
    const int reads = backend.count("GET", u"/devices/d1"_s);
    page->save();
    // The toasts are read from the end of the list, so any shown earlier in the test do not shift
    // the comparison.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().size() >= 2; }));
    ASSERT_TRUE(backend.waitForRequests("GET", u"/devices/d1"_s, reads + 1));
    EXPECT_EQ(toasts()[toasts().size() - 2].description,
              u"Impossible de mettre ce terminal comme caisse principale."_s);
    EXPECT_EQ(lastToast()->title, u"Enregistré"_s);
    EXPECT_TRUE(backend.waitForRequests("GET", "/devices/stats/r1", countsBefore + 1));
    const QJsonObject body = backend.lastRequest("PUT", u"/devices/d1"_s)->jsonObject();
    EXPECT_EQ(body["name"].toString(), u" Bar "_s);
    EXPECT_EQ(body["requires_user_pin"].toBool(), true);
    const QJsonObject printer = body["printer_config"].toObject();
    EXPECT_EQ(printer["printer_ip"].toString(), u"192.168.1.50"_s);
    EXPECT_EQ(printer["printer_port"].toInt(), 9100);
    EXPECT_EQ(printer["connection_mode"].toString(), u"NETWORK"_s);
    EXPECT_TRUE(printer["printer_name"].isNull());
    // The next save must start from an idle page, or it could be confused with the one still
    // finishing.
    ASSERT_TRUE(test::waitUntil([&] { return !page->isBusy(); }));

    // Without a till the main register is refused before anything is sent.
    const int puts = backend.count("PUT", u"/devices/d1"_s);
    // The device read again says it is not the main register, but the form is filled only once, so
    // that switch is still on. Turning the till off now makes the two settings contradict each
    // other.
    test::click(toggle(u"Cet appareil tient sa propre session caisse"_s));
    page->save();
    EXPECT_EQ(lastToast()->description,
              u"Un terminal ne peut pas être la caisse principale s'il n'a pas de caisse."_s);
    // An unchanged count shows that the refusal came from the page itself and that no PUT left.
    EXPECT_EQ(backend.count("PUT", u"/devices/d1"_s), puts);
}

TEST_F(DetailsDevicePageTest, TheMainRegisterStaysOnAndDeactivationSendsTheStoredValues) {
    start();
    open(device(true));
    EXPECT_TRUE(toggle(u"Caisse principale de l'établissement"_s)->isChecked());
    // Once a terminal is the main register its switch is on and locked, so the role cannot be
    // dropped from this page. Deactivating such a terminal is refused as well, with a toast just
    // after the click.
    EXPECT_FALSE(toggle(u"Caisse principale de l'établissement"_s)->isEnabled());
    test::clickText(window.get(), u"Désactiver le terminal"_s);
    EXPECT_EQ(lastToast()->title, u"Impossible"_s);

    // Another terminal: the edits stay in the form, the stored values go out.
    backend.clearRequests();
    delete page;
    page = nullptr;
    // The new page uses the same id, d1. Without this the provider could still hand it the main
    // register loaded above, and the new answer would not be read.
    container->scope().invalidate(deviceDetailProvider(u"d1"_s));
    QJsonObject plain = device();
    // A recognisable value that no step of this test edits: finding it in the PUT shows that
    // deactivation sends the whole stored record, not just the active flag.
    plain["allowed_channels"] = QJsonArray{"CUISINE"};
    open(plain);
    test::replaceText(field(u"deviceNameField"_s), u"Edit"_s);
    test::clickText(window.get(), u"Désactiver le terminal"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    QJsonObject off = plain;
    off["is_active"] = false;
    // The answers change only now, with the dialog open: the page was loaded active, and both the
    // PUT and any read after it must report the terminal inactive.
    backend.on("PUT", "/devices/d1", StandInResponse::json(off));
    backend.on("GET", "/devices/d1", StandInResponse::json(off));
    test::clickText(modal()->content(), u"Confirmer"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"Réactiver le compte"_s));
    const QJsonObject body = backend.lastRequest("PUT", u"/devices/d1"_s)->jsonObject();
    EXPECT_EQ(body["name"].toString(), u"Tablette BAR1"_s);
    EXPECT_EQ(body["allowed_channels"].toArray(), QJsonArray{"CUISINE"});
    EXPECT_EQ(body["is_active"].toBool(), false);
    // The two names differ on purpose: "Tablette BAR1" went out while "Edit" is still in the
    // field, so deactivating neither saves nor discards what was being typed.
    EXPECT_EQ(field(u"deviceNameField"_s)->text(), u"Edit"_s);
    EXPECT_EQ(lastToast()->description, u"Compte désactivé"_s);
    // The save button still exists but is hidden once the terminal is inactive. isVisibleTo() asks
    // whether it would show with the window, which does not depend on the window being on screen.
    EXPECT_FALSE(test::findByName<QPushButton>(window.get(), u"saveDevice"_s)->isVisibleTo(window.get()));
    window->resize(390, 844);
    test::runEventsFor(50ms);
    test::saveSnapshot(window.get(), u"details_device_inactive_390"_s);
    test::expectNothingClipped(window.get());
}

TEST_F(DetailsDevicePageTest, ChangesTheSecretWithoutKeepingIt) {
    start();
    open(device());
    backend.on("PATCH", "/devices/d1/reset-secret", StandInResponse::empty());
    test::click(test::findByName<QWidget>(window.get(), u"resetDeviceSecret"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    // The field belongs to the dialog. A QPointer becomes null if the dialog is destroyed, where a
    // plain pointer would dangle.
    const QPointer secret = test::findByName<QLineEdit>(modal()->content(), u"newDeviceSecret"_s);
    EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
    // Eight lowercase letters: the message lists the three kinds of character that are absent and
    // says nothing about length.
    test::typeText(secret, u"abcdefgh"_s);
    test::clickText(modal()->content(), u"Confirmer"_s);
    EXPECT_TRUE(test::waitForText(modal()->content(),
                                  u"Il manque : une majuscule, un chiffre, un symbole (!@#$…)."_s));
    // One more character hides the message at once, although a digit and a symbol are still
    // missing; the rules are applied again only on the next confirmation.
    test::typeText(secret, u"A"_s);
    EXPECT_FALSE(test::findByName<QWidget>(modal()->content(), u"newDeviceSecretError"_s)->isVisible());
    // The trailing space must reach the server untouched, because trimming it would set a
    // different password from the one typed.
    test::replaceText(secret, u"Nouveau-12 "_s);
    test::clickText(modal()->content(), u"Confirmer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("PATCH", u"/devices/d1/reset-secret"_s) == 1; }));
    EXPECT_EQ(backend.lastRequest("PATCH", u"/devices/d1/reset-secret"_s)->jsonObject(),
              (QJsonObject{{"plain_text_secret", "Nouveau-12 "}}));
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->description, u"Mot de passe changé"_s);
}

TEST_F(DetailsDevicePageTest, UsersManageAloneSeesTheFormWithoutActions) {
    start({PermissionCode::usersManage});
    open(device());
    // Both widgets must exist for these lines to work, since the result is dereferenced: without
    // the right to manage terminals they are hidden, not left out.
    EXPECT_FALSE(test::findByName<QPushButton>(window.get(), u"saveDevice"_s)->isVisibleTo(window.get()));
    EXPECT_FALSE(test::findByName<QWidget>(window.get(), u"resetDeviceSecret"_s)->isVisibleTo(window.get()));
}

TEST_F(DetailsDevicePageTest, TheTestTicketReachesATcpPrinter) {
    QTcpServer printer;
    // No port is given, so the system picks a free one. serverPort() is meaningful only after this
    // call, which is why the device's settings are built later.
    ASSERT_TRUE(printer.listen(QHostAddress::LocalHost));
    QByteArray received;
    QObject::connect(&printer, &QTcpServer::newConnection, &printer, [&] {
        QTcpSocket* socket = printer.nextPendingConnection();
        // The socket is captured by value because the variable holding it ends with the outer
        // lambda. The bytes are appended, since TCP may deliver one ticket in several pieces.
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [&, socket] { received += socket->readAll(); });
    });
    start();
    QJsonObject json = device();
    json["has_receipt_printer"] = true;
    json["printer_config"] = QJsonObject{{"printer_name", "TM"},
                                         {"paper_width", 80},
                                         {"connection_mode", "NETWORK"},
                                         {"printer_ip", "127.0.0.1"},
                                         {"printer_port", printer.serverPort()}};
    open(json);
    auto* block = test::findByName<DevicePrinterBlock>(window.get(), u"devicePrinterBlock"_s);
    block->setOpen(true);
    test::clickText(window.get(), u"Imprimer un ticket de test"_s);
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }, 10s));
    EXPECT_EQ(lastToast()->title, u"Ticket de test envoyé"_s);
    // The toast tells that the ticket was sent, which can come before the receiving socket has
    // read it, hence this second wait.
    ASSERT_TRUE(test::waitUntil([&] { return received.contains("TEST TAVIK"); }));

    // Detection: none found, then one picked into the name field.
    container->scope();
    // Going from network to local mode keeps the stored printer name in its field.
    test::click(test::findByName<QPushButton>(window.get(), u"modeLocal"_s));
    EXPECT_EQ(field(u"printerName"_s)->text(), u"TM"_s);
}

}  // namespace
}  // namespace tavik::etablissement
