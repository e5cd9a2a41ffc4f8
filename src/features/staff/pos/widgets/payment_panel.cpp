#include "features/staff/pos/widgets/payment_panel.h"

#include "core/offline/offline_providers.h"
#include "core/state/current_context_providers.h"
#include "core/terminal/tap_to_pay_providers.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_actions.h"
#include "platform/async/launch.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/payment/cash_payment_pad.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

constexpr int kDesktopPadHeight = 500;
constexpr int kPhonePadHeight = 450;

struct PaymentCardSpec {
    const char* code;
    KitIcon icon;
    const char* label;
};

constexpr PaymentCardSpec kPaymentCards[] = {{"CARTE_BANCAIRE", KitIcon::creditCard, "Carte"},
                                             {"ESPECES", KitIcon::banknotes, "Espèces"},
                                             {"TICKET_RESTAURANT", KitIcon::ticket, "Titre-resto"},
                                             {"AUTRE", KitIcon::plusCircle, "Autre"},
                                             {"TAP_TO_PAY", KitIcon::contactless, "Tap to Pay"}};

QLabel* paymentSectionTitle(const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    return kitLabel(text, textStyles(parent).labelLarge.withColor(c.textSecondary).weight(800), parent,
                    LabelWrap::oneLine);
}

}  // namespace

PaymentPanel::PaymentPanel(Scope scope, PaymentPanelLayout layout, QWidget* parent)
    : QWidget(parent), scope_(scope), layout_(layout) {
    setObjectName(layout == PaymentPanelLayout::desktop ? QStringLiteral("paymentDrawerContent")
                                                        : QStringLiteral("bottomSheetEncaissementCmdSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, layout == PaymentPanelLayout::desktop ? space::s16 : space::s8,
                               space::s20, space::s20);
    column->setSpacing(space::s12);
    if (layout == PaymentPanelLayout::desktop) {
        buildDesktop(column);
    } else {
        buildPhone(column);
    }
    scope_.listen(posCheckoutProvider, this, [this](const PosCheckoutState&) { apply(); });
    scope_.listen(encaissementDeviceContextProvider, this,
                  [this](const EncaissementDeviceContext&) { apply(); });
    scope_.listen(offlineStatusProvider, this, [this](bool) { apply(); });
    scope_.listen(tapToPayAvailableProvider, this, [this](bool) { apply(); });
    scope_.listen(tapToPayUsableNowProvider, this, [this](bool) { apply(); });
    apply();
}

void PaymentPanel::buildDesktop(QVBoxLayout* column) {
    auto* header = new QHBoxLayout;
    desktopHeader_ = header;
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("paymentDrawerClose"));
    connect(close, &QToolButton::clicked, this,
            [this] { launch(this, scope_.notifier(posCheckoutProvider).closeDrawer()); });
    header->addWidget(close, 0, Qt::AlignTop);
    header->addStretch();
    amount_ = new PaymentAmountBlock(this);
    header->addWidget(amount_);
    column->addLayout(header);
    offlineBanner_ = offlineDrawerBanner(this);
    column->addWidget(offlineBanner_);
    notice_ = new DepositCreditNotice(this);
    column->addWidget(notice_);
    column->addWidget(buildSecondaryRow());
    column->addWidget(new KitDivider(this));
    column->addWidget(paymentSectionTitle(QStringLiteral("MOYEN DE PAIEMENT"), this));
    column->addWidget(buildCards());
    column->addWidget(new KitDivider(this));
    column->addStretch(1);
    padSlot_ = new QVBoxLayout;
    column->addLayout(padSlot_);
    placePad(true);
    // Laid out by the drawer, under its scrolling part.
    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("paymentDrawerFooter"));
    auto* footer = new QVBoxLayout(footer_);
    footer->setContentsMargins(space::s20, space::s12, space::s20, space::s20);
    footer->setSpacing(space::s12);
    footer->addWidget(buildPrintRow());
    footer->addWidget(buildValidation());
    footer_->hide();
}

QString paymentPanelPhoneRules(const AppColors& c) {
    return QStringLiteral(
               "QFrame#paymentPanelHandle { background: %1; border-radius: " TAVIK_SHEET_RADIUS(mark) "; }\n")
        .arg(sheetColor(c.border));
}

void PaymentPanel::buildPhone(QVBoxLayout* column) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* handle = new QFrame(this);
    handle->setObjectName(QStringLiteral("paymentPanelHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addWidget(kitLabel(QStringLiteral("ENCAISSEMENT"),
                               t.titleMedium.withColor(c.textPrimary).weight(800), this,
                               QStringLiteral("encaissementTitle"), LabelWrap::oneLine));
    amount_ = new PaymentAmountBlock(this);
    column->addWidget(amount_, 0, Qt::AlignRight);
    notice_ = new DepositCreditNotice(this);
    column->addWidget(notice_);
    column->addWidget(buildSecondaryRow());
    column->addWidget(new KitDivider(this));
    column->addWidget(paymentSectionTitle(QStringLiteral("MOYEN DE PAIEMENT"), this));
    column->addWidget(buildCards());
    column->addWidget(new KitDivider(this));
    auto* help = new QHBoxLayout;
    help->addWidget(paymentSectionTitle(QStringLiteral("AIDE ESPÈCES"), this));
    help->addStretch();
    // Its arrow follows the pad, shown or not.
    cashHelpToggle_ = new KitSquareButton(KitIcon::arrowDown, QStringLiteral("Aide espèces"),
                                          SquareButtonTone::outlined, 36, 18, this);
    cashHelpToggle_->setObjectName(QStringLiteral("cashHelpToggle"));
    cashHelpToggle_->setFixedSize(36, 30);
    connect(cashHelpToggle_, &QPushButton::clicked, this, [this] {
        PosCheckoutNotifier& checkout = scope_.notifier(posCheckoutProvider);
        checkout.setShowCashPad(!checkout.state().showCashPad);
    });
    help->addWidget(cashHelpToggle_);
    column->addLayout(help);
    padSlot_ = new QVBoxLayout;
    column->addLayout(padSlot_);
    column->addWidget(buildPrintRow());
    // Laid out by the sheet, under its scrolling part.
    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("paymentSheetFooter"));
    auto* footer = new QVBoxLayout(footer_);
    footer->setContentsMargins(space::s20, space::s8, space::s20, space::s12);
    footer->addWidget(buildValidation());
    footer_->hide();
}

QWidget* PaymentPanel::buildSecondaryRow() {
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(space::s12);
    buttons->addStretch();
    QPushButton* remise = paymentSecondaryButton(KitIcon::discount, QStringLiteral("Remise"), row);
    remise->setObjectName(QStringLiteral("paymentRemiseButton"));
    connect(remise, &QPushButton::clicked, this, [this] { launch(this, askPaymentDiscount(this, scope_)); });
    buttons->addWidget(remise);
    QPushButton* ticket = paymentSecondaryButton(KitIcon::eye, QStringLiteral("Ticket"), row);
    ticket->setObjectName(QStringLiteral("paymentTicketButton"));
    connect(ticket, &QPushButton::clicked, this,
            [this] { launch(this, showPaymentPreTicket(this, scope_)); });
    buttons->addWidget(ticket);
    buttons->addStretch();
    return row;
}

QWidget* PaymentPanel::buildCards() {
    auto* box = new QWidget(this);
    for (const PaymentCardSpec& spec : kPaymentCards) {
        const QString code = QString::fromLatin1(spec.code);
        auto* card = new PaymentMethodCard(spec.icon, QString::fromUtf8(spec.label), box);
        card->setObjectName(QStringLiteral("paymentCard_") + code);
        connect(card, &QAbstractButton::clicked, this, [this, code] {
            if (code == kAutrePaymentCard) {
                launch(this, choosePaymentOtherMeans(this, scope_));
            } else {
                scope_.notifier(posCheckoutProvider).selectPaymentMethod(code);
            }
        });
        cards_.insert(code, card);
    }
    if (layout_ == PaymentPanelLayout::desktop) {
        cardsGrid_ = new QGridLayout(box);
        cardsGrid_->setContentsMargins(0, 0, 0, 0);
        cardsGrid_->setSpacing(space::s8);
        int column = 0;
        for (const PaymentCardSpec& spec : kPaymentCards) {
            cardsGrid_->addWidget(cards_.value(QString::fromLatin1(spec.code)), 0, column);
            cardsGrid_->setColumnStretch(column++, 1);
        }
        tapToPayRow_ = cards_.value(QStringLiteral("TAP_TO_PAY"));
        return box;
    }
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(space::s8);
    grid->setVerticalSpacing(space::s8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    int index = 0;
    for (const PaymentCardSpec& spec : kPaymentCards) {
        grid->addWidget(cards_.value(QString::fromLatin1(spec.code)), index / 2, index % 2);
        ++index;
    }
    tapToPayRow_ = cards_.value(QStringLiteral("TAP_TO_PAY"));
    return box;
}

QWidget* PaymentPanel::buildPrintRow() {
    const AppColors& c = colors(this);
    printRow_ = new QWidget(footer_ ? footer_ : this);
    printRow_->setObjectName(QStringLiteral("printTicketRow"));
    auto* row = new QHBoxLayout(printRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(kitLabel(QStringLiteral("IMPRIMER TICKET"),
                            textStyles(this).labelLarge.withColor(c.textPrimary).weight(800), printRow_,
                            LabelWrap::oneLine));
    row->addStretch();
    printSwitch_ = new ToggleSwitch(printRow_);
    printSwitch_->setObjectName(QStringLiteral("printTicketSwitch"));
    connect(printSwitch_, &QAbstractButton::clicked, this,
            [this](bool on) { scope_.notifier(posCheckoutProvider).setPrintTicketToggle(on); });
    row->addWidget(printSwitch_);
    return printRow_;
}

QWidget* PaymentPanel::buildValidation() {
    auto* box = new QWidget(footer_ ? footer_ : this);
    const bool desktop = layout_ == PaymentPanelLayout::desktop;
    QBoxLayout* buttons = desktop ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                  : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(desktop ? space::s12 : space::s8);
    validationRow_ = buttons;
    validerKds_ = paymentValidateButton(QStringLiteral("Valider et envoyer au KDS"), true, box);
    validerKds_->setObjectName(QStringLiteral("validerKdsButton"));
    connect(validerKds_, &QPushButton::clicked, this,
            [this] { launch(this, scope_.notifier(posCheckoutProvider).valider(true)); });
    buttons->addWidget(validerKds_, 1);
    validerServir_ = paymentValidateButton(QStringLiteral("Valider et servir maintenant"), false, box);
    validerServir_->setObjectName(QStringLiteral("validerServirButton"));
    connect(validerServir_, &QPushButton::clicked, this,
            [this] { launch(this, scope_.notifier(posCheckoutProvider).valider(false)); });
    buttons->addWidget(validerServir_, 1);
    // Every button validates through valider, which decides online or offline when tapped: a
    // panel built before the network went (or came back) takes the sale all the same.
    encaisserOffline_ = paymentValidateButton(QStringLiteral("Encaisser et servir"), true, box);
    encaisserOffline_->setObjectName(QStringLiteral("encaisserOfflineButton"));
    connect(encaisserOffline_, &QPushButton::clicked, this,
            [this] { launch(this, scope_.notifier(posCheckoutProvider).valider(false)); });
    buttons->addWidget(encaisserOffline_, 1);
    return box;
}

QList<KitButton*> PaymentPanel::validationButtons() const {
    QList<KitButton*> shown;
    for (KitButton* button : {validerKds_, validerServir_, encaisserOffline_}) {
        if (button && !button->isHidden()) {
            shown << button;
        }
    }
    return shown;
}

void PaymentPanel::placePad(bool shown) {
    if (!shown) {
        delete pad_;
        pad_ = nullptr;
        return;
    }
    if (pad_) {
        return;
    }
    const PaymentAmounts amounts = paymentAmountsOf(scope_.read(posCheckoutProvider));
    pad_ = new CashPaymentPad(amounts.total, amounts.deposit, this);
    pad_->setFixedHeight(layout_ == PaymentPanelLayout::desktop ? kDesktopPadHeight : kPhonePadHeight);
    padSlot_->addWidget(pad_);
}

void PaymentPanel::resetCashPad() {
    if (pad_) {
        placePad(false);
        placePad(true);
    }
}

void PaymentPanel::setCompact(bool compact) {
    if (layout_ != PaymentPanelLayout::desktop || compact == compact_) {
        return;
    }
    compact_ = compact;
    const int across = compact ? 2 : int(std::size(kPaymentCards));
    for (int column = 0; column < int(std::size(kPaymentCards)); ++column) {
        cardsGrid_->setColumnStretch(column, column < across ? 1 : 0);
    }
    int index = 0;
    for (const PaymentCardSpec& spec : kPaymentCards) {
        PaymentMethodCard* card = cards_.value(QString::fromLatin1(spec.code));
        cardsGrid_->removeWidget(card);
        cardsGrid_->addWidget(card, index / across, index % across);
        ++index;
    }
    validationRow_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Narrow windows lay the navigation's menu button over the top left corner: the close button
    // sits beside it, as page titles do.
    desktopHeader_->setContentsMargins(compact ? space::s44 : 0, 0, 0, 0);
}

void PaymentPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (firstShown_ || layout_ != PaymentPanelLayout::phone) {
        return;
    }
    firstShown_ = true;
    // On the phone printing starts off, after the first frame.
    QTimer::singleShot(0, this, [this] { scope_.notifier(posCheckoutProvider).setPrintTicketToggle(false); });
}

void PaymentPanel::apply() {
    const PosCheckoutState state = scope_.read(posCheckoutProvider);
    const EncaissementDeviceContext device = scope_.read(encaissementDeviceContextProvider);
    const bool offline = scope_.read(offlineStatusProvider);
    const bool tapAvailable = scope_.read(tapToPayAvailableProvider);
    const bool tapUsable = scope_.read(tapToPayUsableNowProvider);
    const bool desktop = layout_ == PaymentPanelLayout::desktop;
    const bool offlineButtons = offline;

    const PaymentAmounts amounts = paymentAmountsOf(state);
    amount_->setAmounts(amounts);
    notice_->setAmount(amounts.deposit);
    if (offlineBanner_) {
        offlineBanner_->setVisible(offline);
    }
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        it.value()->setChosen(isPaymentMethodChosen(state.paiementType, it.key()));
    }
    PaymentMethodCard* tap = cards_.value(QStringLiteral("TAP_TO_PAY"));
    tap->setVisible(tapAvailable);
    tap->setEnabled(tapUsable);
    tap->setCaption(offline ? std::optional<QString>(QStringLiteral("Indisponible hors ligne"))
                            : std::nullopt);

    if (!desktop) {
        placePad(state.showCashPad);
        const AppColors& c = colors(this);
        cashHelpToggle_->setIcon(kitIconForButton(state.showCashPad ? KitIcon::arrowUp : KitIcon::arrowDown,
                                                  18, c.textPrimary, c.textTertiary));
    }
    if (pad_) {
        pad_->setAmounts(amounts.total, amounts.deposit);
    }
    printRow_->setVisible(device.isDeviceLoggedIn && device.hasReceiptPrinter);
    printSwitch_->setChecked(state.printTicketToggle);

    validerKds_->setVisible(!offlineButtons);
    validerServir_->setVisible(!offlineButtons);
    encaisserOffline_->setVisible(offlineButtons);
    for (KitButton* button : {validerKds_, validerServir_, encaisserOffline_}) {
        button->setBusy(state.isSubmitting);
        button->setEnabled(!state.isSubmitting);
    }
}

}  // namespace tavik::pos
