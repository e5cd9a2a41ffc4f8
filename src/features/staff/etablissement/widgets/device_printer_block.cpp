#include "features/staff/etablissement/widgets/device_printer_block.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/printing/printer_service.h"
#include "core/printing/printer_service_provider.h"
#include "features/staff/etablissement/sheets/device_dialogs.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/segmented_control.h"
#include "shared/components/switch_tile.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

DevicePrinterBlock::DevicePrinterBlock(Scope scope, const DevicePrinterForm& initial, QWidget* parent)
    : QWidget(parent), scope_(scope), mode_(initial.mode), paperWidth_(initial.paperWidth) {
    setObjectName(u"devicePrinterBlock"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, space::s6, 0, 0);
    column->setSpacing(space::s8);
    auto* head = new QHBoxLayout;
    head->addWidget(etablissementCaption(u"CONFIGURATION IMPRIMANTE"_s, this));
    head->addStretch();
    toggle_ = new IconButton(KitIcon::arrowDown, u"Configuration imprimante"_s, this);
    toggle_->setObjectName(u"printerBlockToggle"_s);
    connect(toggle_, &QAbstractButton::clicked, this, [this] { setOpen(!open_); });
    head->addWidget(toggle_);
    column->addLayout(head);

    details_ = new QWidget(this);
    auto* inner = new QVBoxLayout(details_);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(space::s8);
    const AppTextStyle hint = textStyles(this).bodySmall.withColor(colors(this).textSecondary);
    inner->addWidget(etablissementLabel(
        u"Tavik pilote directement votre imprimante thermique, sans logiciel additionnel.\n\nEn mode Locale, "
        u"branchez l'imprimante en USB à ce poste (Windows / Mac) ou appairez-la en Bluetooth (tablette / "
        u"téléphone). En mode Réseau, indiquez son adresse IP (imprimante Wi-Fi / Ethernet)."_s,
        hint, details_));
    inner->addWidget(etablissementCaption(u"MODE DE CONNEXION"_s, details_));
    // The chosen mode shows as chosen: the saved one when the page opens.
    modes_ = new SegmentedControl(
        {{u"Locale (USB)"_s, {}, KitIcon::usb}, {u"Réseau (Wi-Fi/Ethernet)"_s, {}, KitIcon::wifi}},
        mode_ == PrinterConnectionMode::network ? 1 : 0, true, details_);
    modes_->segmentButton(0)->setObjectName(u"modeLocal"_s);
    modes_->segmentButton(1)->setObjectName(u"modeNetwork"_s);
    modes_->onChosen([this](int which) {
        mode_ = which == 1 ? PrinterConnectionMode::network : PrinterConnectionMode::local;
        refreshMode();
    });
    // Side by side the two modes are wider than a phone's card: there they stand one under the other.
    followWindowWidth(modes_, [this](int width) { modes_->setStacked(isMobile(width)); });
    inner->addWidget(modes_, 0, Qt::AlignLeft);

    networkFields_ = new QWidget(details_);
    auto* network = new QVBoxLayout(networkFields_);
    network->setContentsMargins(0, 0, 0, 0);
    ip_ = new KitTextField(
        {.label = u"ADRESSE IP"_s, .objectName = u"printerIp"_s, .placeholder = u"192.168.1.50"_s});
    ip_->setText(initial.ip);
    network->addWidget(ip_);
    network->addWidget(
        etablissementLabel(u"L'adresse IP de l'imprimante sur votre réseau local."_s, hint, networkFields_));
    port_ = new KitTextField({.label = u"PORT"_s,
                              .objectName = u"printerPort"_s,
                              .hints = Qt::ImhDigitsOnly,
                              .placeholder = u"9100"_s});
    port_->setText(initial.port);
    network->addWidget(port_);
    ip_->onChanged([this](const QString&) { ip_->setError(std::nullopt); });
    port_->onChanged([this](const QString&) { port_->setError(std::nullopt); });
    inner->addWidget(networkFields_);

    localFields_ = new QWidget(details_);
    auto* local = new QVBoxLayout(localFields_);
    local->setContentsMargins(0, 0, 0, 0);
    name_ = new KitTextField(
        {.label = u"NOM IMPRIMANTE"_s, .objectName = u"printerName"_s, .placeholder = u"TM-T20III"_s});
    name_->setText(initial.printerName);
    local->addWidget(name_);
    local->addWidget(etablissementLabel(u"Exactement celui écrit dans les paramètres de votre système."_s,
                                        hint, localFields_));
    detect_ = new KitButton(u"Détecter les imprimantes"_s, localFields_);
    detect_->setObjectName(u"detectPrinters"_s);
    detect_->setIcon(QIcon(kitIconPixmap(KitIcon::search, 16, colors(this).textPrimary)));
    TavikButtonStyles::small().applyTo(detect_, ButtonKind::outlined);
    connect(detect_, &QPushButton::clicked, this, [this] { detectPrinters(); });
    local->addWidget(detect_, 0, Qt::AlignLeft);
    inner->addWidget(localFields_);

    inner->addWidget(etablissementCaption(u"LARGEUR PAPIER"_s, details_));
    paper_ = new KitDropDown(details_);
    paper_->setObjectName(u"printerPaperWidth"_s);
    paper_->setPlaceholderText(u"Sélectionnez..."_s);
    paper_->addItem(u"80 mm"_s, 80);
    paper_->addItem(u"58 mm"_s, 58);
    paper_->setCurrentIndex(paper_->findData(int(initial.paperWidth)));
    connect(paper_, &KitDropDown::activated, this,
            [this](int index) { paperWidth_ = paper_->itemData(index).toInt(); });
    inner->addWidget(paper_);

    drawer_ = new SwitchTile(u"Tiroir-caisse"_s, u"Un tiroir-caisse électrique est branché à l'imprimante."_s,
                             details_);
    inner->addWidget(drawer_);

    inner->addWidget(etablissementCaption(u"DIAGNOSTIC"_s, details_));
    inner->addWidget(etablissementLabel(
        u"Vérifiez la connexion en envoyant un ticket de test ou en ouvrant le tiroir-caisse."_s, hint,
        details_));
    auto* diagnostics = new QHBoxLayout;
    auto* test = new QPushButton(u"Imprimer un ticket de test"_s, details_);
    test->setObjectName(u"printTest"_s);
    TavikButtonStyles::small().applyTo(test, ButtonKind::outlined);
    connect(test, &QPushButton::clicked, this, [this] { printTest(); });
    auto* drawerButton = new QPushButton(u"Ouvrir le tiroir"_s, details_);
    drawerButton->setObjectName(u"openDrawer"_s);
    TavikButtonStyles::small().applyTo(drawerButton, ButtonKind::outlined);
    connect(drawerButton, &QPushButton::clicked, this, [this] { openDrawer(); });
    diagnostics->addWidget(test);
    diagnostics->addWidget(drawerButton);
    diagnostics->addStretch();
    inner->addLayout(diagnostics);
    column->addWidget(details_);
    refreshMode();
    setOpen(false);
}

void DevicePrinterBlock::setOpen(bool open) {
    open_ = open;
    details_->setVisible(open);
    toggle_->setIconKind(open ? KitIcon::arrowUp : KitIcon::arrowDown);
}

void DevicePrinterBlock::refreshMode() {
    const bool network = mode_ == PrinterConnectionMode::network;
    modes_->setSelected(network ? 1 : 0);
    networkFields_->setVisible(network);
    localFields_->setVisible(!network);
}

DevicePrinterForm DevicePrinterBlock::form() const {
    DevicePrinterForm form;
    form.printerName = name_->text();
    form.mode = mode_;
    form.ip = ip_->text();
    form.port = port_->text();
    form.paperWidth = paperWidth_;
    return form;
}

void DevicePrinterBlock::setErrors(const std::optional<QString>& ip, const std::optional<QString>& port) {
    ip_->setError(ip);
    port_->setError(port);
}

void DevicePrinterBlock::printTest() {
    const Json payload = testTicketPayload(form(), scope_.read(clockProvider)->now());
    launch(this, [this, payload]() -> QCoro::Task<> {
        QPointer<DevicePrinterBlock> alive(this);
        bool printed = false;
        try {
            auto printing = scope_.read(printerServiceProvider)->printTicket(payload);
            printed = co_await printing;
        } catch (const std::exception&) {
            ErrorReporter::log(u"Ticket de test échoué (best-effort)"_s, log_names::kPrinting,
                               std::current_exception());
        }
        if (!alive) {
            co_return;
        }
        if (printed) {
            Toast::success(this, u"Ticket de test envoyé"_s, u"Vérifiez l'impression sur l'imprimante."_s);
        } else {
            Toast::error(this, u"Échec : vérifiez l'imprimante"_s,
                         u"L'imprimante est introuvable ou injoignable. Vérifiez la configuration."_s);
        }
    });
}

void DevicePrinterBlock::openDrawer() {
    const Json config = currentPrinterConfigMap(form());
    launch(this, [this, config]() -> QCoro::Task<> {
        QPointer<DevicePrinterBlock> alive(this);
        bool opened = false;
        try {
            auto opening = scope_.read(printerServiceProvider)->openDrawer(config);
            opened = co_await opening;
        } catch (const std::exception&) {
            ErrorReporter::log(u"Ouverture tiroir échouée (best-effort)"_s, log_names::kPrinting,
                               std::current_exception());
        }
        if (!alive) {
            co_return;
        }
        if (opened) {
            Toast::success(this, u"Tiroir ouvert"_s, u"La commande d'ouverture a été envoyée."_s);
        } else {
            Toast::error(
                this, u"Échec : vérifiez l'imprimante"_s,
                u"Le tiroir n'a pas pu être ouvert. Vérifiez que l'imprimante est joignable et le tiroir "
                u"branché."_s);
        }
    });
}

void DevicePrinterBlock::detectPrinters() {
    if (detecting_) {
        return;
    }
    detecting_ = true;
    detect_->setBusy(true);
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DevicePrinterBlock> alive(this);
        QList<PrinterRef> printers;
        bool failed = false;
        try {
            auto finding = scope_.read(installedPrintersDiscoveryProvider)();
            printers = co_await finding;
        } catch (const std::exception&) {
            ErrorReporter::log(u"Détection imprimantes échouée"_s, log_names::kPrinting,
                               std::current_exception());
            failed = true;
        }
        if (!alive) {
            co_return;
        }
        detecting_ = false;
        detect_->setBusy(false);
        if (failed) {
            Toast::error(
                this, u"Détection impossible"_s,
                u"Aucune imprimante détectée. Vérifiez le branchement / les appairages, puis réessayez."_s);
            co_return;
        }
        if (printers.isEmpty()) {
            Toast::warning(this, u"Aucune imprimante"_s,
                           u"Aucune imprimante installée détectée sur ce poste."_s);
            co_return;
        }
        auto picking = showPrinterPickerSheet(this, printers);
        const std::optional<PrinterRef> chosen = co_await picking;
        if (alive && chosen) {
            name_->setText(chosen->id);
        }
    });
}

}  // namespace tavik::etablissement
