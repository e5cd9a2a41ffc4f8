#include "shared/widgets/payment/cash_payment_pad.h"

#include "core/utils/cash_pad_entry.h"
#include "core/utils/money.h"
#include "core/utils/reservation_rules.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_tab_bar.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace tavik {
namespace {

constexpr int kKeyGap = space::related;
const QString kDeleteLabel = QStringLiteral("⌫");

struct CashPadCoin {
    const char* label;
    double value;
};

// The coins and notes of "Saisie rapide", row by row; the last row ends with delete.
constexpr CashPadCoin kCashPadCoins[] = {{"1 c€", 0.01},  {"5 c€", 0.05}, {"10 c€", 0.10}, {"20 c€", 0.20},
                                         {"50 c€", 0.50}, {"1 €", 1},     {"2 €", 2},      {"5 €", 5},
                                         {"10 €", 10},    {"20 €", 20},   {"50 €", 50}};

// The pad's one sheet, set once on it whatever screen shows it: its field and card, and the
// result strip in the tone of its "tone" property (change to give back, or still to pay).
QString cashPadRules(const AppColors& c) {
    const auto tinted = [](QColor color) {
        color.setAlphaF(0.15);
        return color;
    };
    return QStringLiteral(
               "QFrame#cashPadField { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
               "QFrame#cashPadCard { background: %2; border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               )
               .arg(sheetColor(c.border), sheetColor(c.card)) +
           QStringLiteral(
               "QFrame#cashPadResult[tone=\"rendu\"] { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(card) ";"
               " background: %2; }\n"
               "QFrame#cashPadResult[tone=\"reste\"] { border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(card) ";"
               " background: %4; }\n")
               .arg(sheetColor(c.success), sheetColor(tinted(c.success)), sheetColor(c.error),
                    sheetColor(tinted(c.error)));
}

}  // namespace

CashPaymentPad::CashPaymentPad(double total, double acompte, QWidget* parent)
    : QWidget(parent), total_(total), acompte_(acompte) {
    setObjectName(QStringLiteral("cashPaymentPad"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setStyleSheet(cashPadRules(c));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);

    auto* title = new QLabel(QStringLiteral("Espèces reçues"), this);
    t.labelLarge.withColor(c.textPrimary).weight(700).applyTo(title);
    column->addWidget(title);
    netLine_ = new QLabel(this);
    netLine_->setObjectName(QStringLiteral("cashPadNetLine"));
    t.bodySmall.withColor(c.textSecondary).applyTo(netLine_);
    column->addWidget(netLine_);

    auto* field = new QFrame(this);
    field->setObjectName(QStringLiteral("cashPadField"));
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(space::s14, space::s4, space::s6, space::s4);
    fieldRow->setSpacing(space::s4);
    amount_ = new QLabel(field);
    amount_->setObjectName(QStringLiteral("cashPadAmount"));
    t.titleLarge.withColor(c.textPrimary).weight(700).applyTo(amount_);
    fieldRow->addWidget(amount_);
    auto* euro = new QLabel(QStringLiteral("€"), field);
    t.titleMedium.withColor(c.textSecondary).applyTo(euro);
    fieldRow->addWidget(euro);
    fieldRow->addStretch();
    auto* clear = new IconButton(KitIcon::close, QStringLiteral("Effacer"), field, 30, 16);
    clear->setObjectName(QStringLiteral("cashPadClear"));
    connect(clear, &QToolButton::clicked, this, [this] { setReceived(0); });
    fieldRow->addWidget(clear);
    column->addWidget(field);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("cashPadCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(space::s8, space::s4, space::s8, space::s8);
    cardColumn->setSpacing(space::s6);
    tabs_ = new KitTabBar(card);
    tabs_->setObjectName(QStringLiteral("cashPadTabs"));
    tabs_->addTab(QStringLiteral("Saisie rapide"));
    tabs_->addTab(QStringLiteral("Saisie manuelle"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(false);
    cardColumn->addWidget(tabs_);
    pages_ = new QStackedWidget(card);
    pages_->addWidget(buildQuickEntry());
    pages_->addWidget(buildManualEntry());
    cardColumn->addWidget(pages_, 1);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    column->addWidget(card, 1);

    strip_ = new QFrame(this);
    strip_->setObjectName(QStringLiteral("cashPadResult"));
    QSizePolicy keep = strip_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    strip_->setSizePolicy(keep);
    auto* stripRow = new QHBoxLayout(strip_);
    stripRow->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
    auto* arrows = new QLabel(strip_);
    arrows->setPixmap(kitIconPixmap(KitIcon::arrowsLeftRight, 18, c.textPrimary));
    stripRow->addWidget(arrows);
    stripText_ = new QLabel(strip_);
    stripText_->setObjectName(QStringLiteral("cashPadResultText"));
    t.bodyMedium.withColor(c.textPrimary).weight(700).applyTo(stripText_);
    stripRow->addWidget(stripText_, 1);
    column->addWidget(strip_);
    refresh();
}

QWidget* CashPaymentPad::buildQuickEntry() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, space::s4, 0, 0);
    grid->setSpacing(kKeyGap);
    int index = 0;
    for (const CashPadCoin& coin : kCashPadCoins) {
        QPushButton* key = padButton(QString::fromUtf8(coin.label), page);
        const double value = coin.value;
        connect(key, &QPushButton::clicked, this,
                [this, value] { setReceived(cashPadAdd(received_, value)); });
        grid->addWidget(key, index / 3, index % 3);
        ++index;
    }
    grid->addWidget(deleteButton(page), 3, 2);
    return page;
}

QWidget* CashPaymentPad::buildManualEntry() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, space::s4, 0, 0);
    grid->setSpacing(kKeyGap);
    const int digits[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int digit = digits[row][col];
            QPushButton* key = padButton(QString::number(digit), page);
            connect(key, &QPushButton::clicked, this,
                    [this, digit] { setReceived(cashPadTypeDigit(received_, digit)); });
            grid->addWidget(key, row, col);
        }
    }
    QPushButton* zero = padButton(QStringLiteral("0"), page);
    connect(zero, &QPushButton::clicked, this, [this] { setReceived(cashPadTypeZero(received_)); });
    grid->addWidget(zero, 3, 0);
    QPushButton* doubleZero = padButton(QStringLiteral("00"), page);
    connect(doubleZero, &QPushButton::clicked, this,
            [this] { setReceived(cashPadTypeDoubleZero(received_)); });
    grid->addWidget(doubleZero, 3, 1);
    grid->addWidget(deleteButton(page), 3, 2);
    return page;
}

QPushButton* CashPaymentPad::padButton(const QString& label, QWidget* parent) {
    auto* key = new KitKeyButton(label, SquareButtonTone::outlined, parent);
    key->setObjectName(QStringLiteral("cashPadKey"));
    key->setMinimumHeight(36);
    return key;
}

QPushButton* CashPaymentPad::deleteButton(QWidget* parent) {
    const AppColors& c = colors(this);
    auto* key = padButton({}, parent);
    key->setAccessibleName(kDeleteLabel);
    key->setToolTip(QStringLiteral("Effacer le dernier chiffre"));
    key->setIcon(kitIconForButton(KitIcon::backspace, 22, c.textPrimary, c.textTertiary));
    key->setIconSize(QSize(22, 22));
    connect(key, &QPushButton::clicked, this, [this] { setReceived(cashPadDeleteChar(received_)); });
    return key;
}

QPushButton* CashPaymentPad::key(const QString& label) const {
    QWidget* page = pages_->currentWidget();
    for (QPushButton* key : page->findChildren<QPushButton*>(QStringLiteral("cashPadKey"))) {
        if (key->text() == label || (key->text().isEmpty() && key->accessibleName() == label)) {
            return key;
        }
    }
    return nullptr;
}

double CashPaymentPad::netToPay() const {
    return montantAEncaisserApresAcompte(acompte_, total_);
}

bool CashPaymentPad::acompteDeduit() const {
    return acompteDeduitDuReglement(acompte_, total_);
}

void CashPaymentPad::setAmounts(double total, double acompte) {
    if (total == total_ && acompte == acompte_) {
        return;
    }
    total_ = total;
    acompte_ = acompte;
    if (difference_) {
        recompute();
    } else {
        refresh();
    }
}

void CashPaymentPad::setReceived(double received) {
    received_ = received;
    recompute();
}

void CashPaymentPad::recompute() {
    difference_ = netToPay() - received_;
    refresh();
}

QString CashPaymentPad::receivedText() const {
    return formatPriceFr(received_);
}

bool CashPaymentPad::isResultShown() const {
    return difference_ && *difference_ != 0;
}

QString CashPaymentPad::resultText() const {
    if (!difference_ || *difference_ == 0) {
        return {};
    }
    if (*difference_ < 0) {
        return QStringLiteral("Monnaie à rendre : ") + formatPriceFr(std::abs(*difference_)) +
               QStringLiteral(" €");
    }
    return QStringLiteral("Somme restante : ") + formatPriceFr(*difference_) + QStringLiteral(" €");
}

void CashPaymentPad::refresh() {
    netLine_->setVisible(acompteDeduit());
    netLine_->setText(QStringLiteral("Net à encaisser : ") + formatPriceFr(netToPay()) +
                      QStringLiteral(" € (acompte déduit)"));
    amount_->setText(receivedText());
    stripText_->setText(resultText());
    strip_->setVisible(isResultShown());
    if (isResultShown()) {
        // The pad's sheet reads the property; the strip keeps its tone once hidden.
        const QString tone = *difference_ < 0 ? QStringLiteral("rendu") : QStringLiteral("reste");
        if (strip_->property("tone").toString() != tone) {
            strip_->setProperty("tone", tone);
            restyle(strip_);
        }
    }
}

}  // namespace tavik
