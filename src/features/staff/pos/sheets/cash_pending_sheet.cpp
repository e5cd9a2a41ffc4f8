/*
 * Shows the cash payments waiting to be deposited and lets the user pick one: tapping a card
 * closes the modal with that payment as its result, while "Annuler" closes it without one. The
 * constructor builds the loading, error and content states once, then listens to
 * clotureCashPendingProvider. Each value passes through showPayments, which chooses the state and
 * rebuilds the cards. The error panel invalidates the provider, and the outcome of the reload
 * comes back through the same listener.
 */
#include "features/staff/pos/sheets/cash_pending_sheet.h"

#include "core/printing/receipt_text.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/centred_state_panel.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

constexpr int kCashPendingSide = 700;

// A payment's card: the whole card is the tap target.
class CashPendingCard : public QFrame {
  public:
    CashPendingCard(std::function<void()> onTap, QWidget* parent) : QFrame(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // The tap counts on release and only if the pointer is still within the card, so sliding off
    // before letting go picks nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

}  // namespace

// Missing values become empty strings, so the line keeps its shape without them. Ticket 12 at
// table 5 reads "Ticket #12 • ", then the word motEmplacementTicket gives for that table, then "
// 5".
QString cashPendingTicketLine(const CashPendingPayment& payment) {
    const QString table = payment.tableNumero.value_or(QString());
    return QStringLiteral("Ticket #") + payment.numeroTicketAddition.value_or(QString()) +
           QStringLiteral(" • ") + motEmplacementTicket(table) + u' ' + table;
}

CashPendingSheet::CashPendingSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, kCashPendingSide, 20, parent), scope_(scope) {
    setObjectName(QStringLiteral("cashPendingSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The sheet's one sheet: the payments' cards.
    setStyleSheet(
        QStringLiteral("QFrame#cashPendingCard { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(
                           control) "; }")
            .arg(sheetColor(c.border)));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    column->setSpacing(space::s10);
    states_ = new KitPageStates(body);

    auto* loading = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new Spinner(32, 3, loading), 0, Qt::AlignCenter);
    states_->setLoading(loading);

    // Retrying only invalidates the provider; this panel changes state when the listener receives
    // the next value.
    QWidget* error = centredStatePanel(
        KitIcon::errorCircle, c.error, QStringLiteral("Impossible de charger les paiements"),
        QStringLiteral("Vérifiez votre connexion et réessayez."),
        [this] { scope_.invalidate(clotureCashPendingProvider); }, QStringLiteral("cashPendingError"));
    states_->setError(error);

    // The title and subtitle belong to the content state, so they don't appear while the payments
    // load or after an error.
    auto* data = new QWidget;
    auto* dataColumn = new QVBoxLayout(data);
    dataColumn->setContentsMargins(0, 0, 0, 0);
    dataColumn->setSpacing(space::s8);
    dataColumn->addWidget(kitLabel(QStringLiteral("Espèces à déposer"),
                                   t.titleLarge.withColor(c.textPrimary).weight(700), data));
    QLabel* subtitle = kitLabel(
        QStringLiteral(
            "Paiements espèces validés depuis un appareil sans caisse qui n'ont pas encore été déposés."),
        t.bodyMedium.withColor(c.textSecondary), data);
    // Limits the subtitle to two lines plus a margin of 4: with a line spacing of 20 the maximum
    // is 44.
    subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * 2 + 4);
    dataColumn->addWidget(subtitle);
    dataColumn->addWidget(new KitDivider(data));
    // As tall as its rows, the window allowing: a plain scroll area kept the list to about one row.
    auto* scroll = new FittingScrollArea(data);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* listBox = new QWidget(scroll);
    // The layout is kept in a member because showPayments empties and refills it for each new
    // value, while the scroll area around it stays.
    list_ = new QVBoxLayout(listBox);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(space::s12);
    scroll->setWidget(listBox);
    dataColumn->addWidget(scroll, 1);
    states_->setContent(data);
    column->addWidget(states_, 1);

    // The footer sits outside the page states, so "Annuler" can be reached during loading and
    // after an error too.
    auto* footer = new QHBoxLayout;
    footer->setSpacing(space::s10);
    auto* bulb = new QLabel(body);
    bulb->setPixmap(kitIconPixmap(KitIcon::lightbulb, 18, c.warning));
    bulb->setObjectName(QStringLiteral("cashPendingBulb"));
    footer->addWidget(bulb, 0, Qt::AlignTop);
    footer->addWidget(
        kitLabel(QStringLiteral("Une session caisse ne peut pas être fermée tant qu'il reste des paiements "
                                "espèces en attente. Dépose-les avant la fin de service."),
                 t.bodySmall.withColor(c.textSecondary), body, QStringLiteral("cashPendingNote")),
        1);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), body);
    cancel->setObjectName(QStringLiteral("cashPendingCancel"));
    TavikButtonStyles::sheetCancel(this).applyTo(cancel, ButtonKind::outlined);
    connect(cancel, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    footer->addWidget(cancel, 0, Qt::AlignVCenter);
    column->addLayout(footer);
    setContent(body);

    // This has to come last: FireImmediately calls showPayments before the constructor returns,
    // and that uses states_ and list_.
    scope_.listen(
        clotureCashPendingProvider, this,
        [this](const AsyncValue<QList<CashPendingPayment>>& value) { showPayments(value); }, FireImmediately);
}

// The size doesn't depend on the content, so the sheet asks for the same room whether it is
// loading, empty or full.
QSize CashPendingSheet::sizeHint() const {
    return {kCashPendingSide + 2 * kShadowRoom, kCashPendingSide + 2 * kShadowRoom};
}

void CashPendingSheet::showPayments(const AsyncValue<QList<CashPendingPayment>>& value) {
    // An error is shown only once no reload is running. During a retry the sheet goes on to the
    // checks below: with no earlier value it shows the loading state, and with one it keeps the
    // list on screen.
    if (value.hasError() && !value.isLoading()) {
        states_->showError();
        return;
    }
    if (!value.hasValue()) {
        states_->showLoading();
        return;
    }
    states_->showContent();
    // takeAt hands over the layout item but not its widget, so both are deleted. For spacings and
    // stretches widget() is null, and deleting null does nothing.
    while (QLayoutItem* item = list_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* listBox = list_->parentWidget();
    const QList<CashPendingPayment>& payments = value.value();
    // An empty list is a normal answer and not an error, so it gets its own message inside the
    // content state, under the usual title.
    if (payments.isEmpty()) {
        list_->addWidget(new EmptyStateWidget(
            KitIcon::banknotes, QStringLiteral("Aucun paiement en attente"),
            QStringLiteral("Aucun paiement espèce n'est en attente de dépôt."), listBox));
        return;
    }
    list_->addSpacing(0);
    for (const CashPendingPayment& payment : payments) {
        list_->addWidget(paymentCard(payment, listBox));
    }
    list_->addSpacing(0);
    // The final stretch absorbs spare height and keeps the cards at their own height at the top of
    // the list.
    list_->addStretch();
}

QWidget* CashPendingSheet::paymentCard(const CashPendingPayment& payment, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The payment is captured by value because the card outlives this call and the reference
    // passed in. The copy becomes the modal's result when the card is tapped.
    auto* card = new CashPendingCard([this, payment] { closeTavikModal(this, payment); }, parent);
    card->setObjectName(QStringLiteral("cashPendingCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    auto* left = new QVBoxLayout;
    left->addWidget(kitLabel(cashPendingTicketLine(payment), t.bodyLarge.withColor(c.textPrimary).weight(800),
                             card, QStringLiteral("cashPendingTicket")));
    left->addWidget(kitLabel(QStringLiteral("Pris en charge par ") + payment.userPrenom.value_or(QString()) +
                                 u' ' + payment.userNom.value_or(QString()),
                             t.bodySmall.withColor(c.textSecondary), card));
    // The left and right columns share the width 3 to 2: of 500 free, about 300 go to the ticket
    // and the name, 200 to the amount and the date.
    row->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    QLabel* amount =
        kitLabel(formatPriceDoubleToFrench(payment.montant), t.bodyLarge.withColor(c.textPrimary).weight(800),
                 card, QStringLiteral("cashPendingAmount"));
    amount->setAlignment(Qt::AlignRight);
    right->addWidget(amount);
    QLabel* date = kitLabel(formatFRDateHourMin(payment.datePaiement.toString(Qt::ISODateWithMs)),
                            t.bodySmall.withColor(c.textSecondary), card);
    date->setAlignment(Qt::AlignRight);
    right->addWidget(date);
    row->addLayout(right, 2);
    return card;
}

// The result is empty when the sheet closes without a card being tapped, so callers must check it
// before use. Picking a payment deposits nothing here; that is left to the caller.
QCoro::Task<std::optional<CashPendingPayment>> showCashPendingSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    co_return co_await showTavikModal<CashPendingPayment>(context, std::make_unique<CashPendingSheet>(scope),
                                                          options);
}

}  // namespace tavik::pos
