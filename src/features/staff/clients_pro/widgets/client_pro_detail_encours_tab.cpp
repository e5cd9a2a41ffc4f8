/*
 * Lists a customer's consumptions not yet invoiced, a page at a time, with their total and a
 * button that issues the invoice at once. The lines provider drives show(), which chooses between
 * error, skeleton, empty state and the table from buildTable(). Page changes rebuild the table
 * from the lines kept in lignes_ without asking the provider again. After an invoice is issued,
 * the button invalidates the providers that depend on it, and the refreshed lines return through
 * the tab's subscription.
 */
#include "features/staff/clients_pro/widgets/client_pro_detail_encours_tab.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/state/client_pro_detail_providers.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/local_page.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

LigneEncoursClientPro placeholderLigne(int i) {
    LigneEncoursClientPro l;
    l.id = u"placeholder-%1"_s.arg(i);
    l.consommateurPrenom = u"Jean"_s;
    l.consommateurNom = u"Dupont"_s;
    l.libelle = u"Consommation exemple"_s;
    // The sample amounts add up (100 + 20 = 120), and the three skeleton lines give a total of
    // 360.
    l.montantHt = 100;
    l.montantTva = 20;
    l.montantTtc = 120;
    l.dateConsommation = QDateTime(QDate(2026, 1, 15), QTime(12, 30));
    return l;
}

// Both name parts are optional. With only the surname "Dupont" the joined text is " Dupont",
// trimmed to "Dupont"; with neither it is a lone space, trimmed to nothing, and the line's label
// is used.
QString consommateurOf(const LigneEncoursClientPro& l) {
    const QString name =
        QString(l.consommateurPrenom.value_or(QString()) + u' ' + l.consommateurNom.value_or(QString()))
            .trimmed();
    return name.isEmpty() ? l.libelle : name;
}

}  // namespace

// Turns the server's answer into a toast. The invoice exists in all three cases; what varies is
// whether the e-mail left and, if not, whether the payment link was created. That is why the
// failures are warnings that send the user to the invoices tab rather than errors inviting a
// second press. Without a number, the sentence starts with "La facture".
FacturerNowOutcome facturerNowOutcome(const FacturerNowResult& result) {
    const QString nom = result.numeroFacture.value_or(u"La facture"_s);
    if (result.emailEnvoye) {
        return {true, u"Facture envoyée"_s,
                nom + u" a été envoyée par e-mail à votre client, avec son lien de paiement en ligne."_s};
    }
    return {
        false, u"E-mail non parti"_s,
        nom + (result.lienCree
                   ? u" est émise, mais l'e-mail n'a pas pu partir. Renvoyez-la depuis l'onglet Factures."_s
                   : u" est émise, mais son lien de paiement en ligne n'a pas pu être créé : aucun e-mail "
                     u"n'est parti. Envoyez-la depuis l'onglet Factures."_s)};
}

// Rethrows the stored exception to sort it by type, so the pointer must not be null.
QString facturerNowFailureMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        // This code is tested before the kind, because its own message is shown as it is and the
        // switch below would replace it with a general one.
        if (e.code() == u"FACTURE_B2B_TVA_VENDEUR_MANQUANTE"_s) {
            return e.message();
        }
        switch (e.kind()) {
            case AppErrorKind::forbidden:
                return u"Ce client ne peut pas être facturé (client inactif ou hors de votre établissement)."_s;
            case AppErrorKind::notFound:
                return u"Ce client est introuvable."_s;
            case AppErrorKind::network:
                return u"Connexion impossible. Vérifie ton réseau et réessaie."_s;
            default:
                return u"Une erreur est survenue, la facture n'a pas été émise."_s;
        }
    } catch (...) {
        // Reached by exceptions other than AppException, which are logged here because the user
        // sees just the general message.
        ErrorReporter::log(u"facturerNow failed"_s, log_names::kTavik, error);
        return u"Une erreur est survenue, la facture n'a pas été émise."_s;
    }
}

FacturerNowButton::FacturerNowButton(Scope scope, QString clientProId, QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    button_ = new KitButton(u"Envoyer la facture manuellement"_s, this);
    button_->setObjectName(u"clientProFacturerNow"_s);
    button_->setIcon(kitIconForButton(KitIcon::bolt, 18, c.onAccent, c.textTertiary));
    TavikButtonStyles::standard().applyTo(button_, ButtonKind::filled);
    button_->setSpinnerStyle(18, c.onAccent);
    row->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, [this] { facturer(); });
}

void FacturerNowButton::facturer() {
    // A press while a request is running is dropped, so one button does not start two invoices at
    // once.
    if (button_->isBusy()) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        // The button can be destroyed while the request is pending. The scope and the id are
        // copied before the wait, and self is checked before any member is used again.
        QPointer<FacturerNowButton> self(this);
        const Scope scope = scope_;
        const QString id = clientProId_;
        // Taken at the press: a change of establishment meanwhile does not move the reloads.
        const std::optional<QString> restoId = currentRestoIdOf(scope);
        button_->setBusy(true);
        button_->setEnabled(false);
        std::optional<FacturerNowResult> result;
        // The failure is stored rather than handled in the catch, so success and failure share the
        // same check on self and the same reset of the button.
        std::exception_ptr failure;
        try {
            auto invoicing = scope.read(clientsProApiProvider)->facturerNow(id);
            result = co_await invoicing;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        button_->setBusy(false);
        button_->setEnabled(true);
        if (failure) {
            Toast::error(this, u"Erreur"_s, facturerNowFailureMessage(failure));
            co_return;
        }
        // With no failure, result has been assigned, so it can be dereferenced.
        const FacturerNowOutcome outcome = facturerNowOutcome(*result);
        if (outcome.success) {
            Toast::success(this, outcome.title, outcome.description);
        } else {
            Toast::warning(this, outcome.title, outcome.description);
        }
        // These reloads follow the warning as well as the success, since the invoice was issued in
        // both cases. They come after the toast, which needs this button, because refreshed lines
        // lead show() to replace the table that contains it.
        scope.invalidate(clientProLignesEncoursProvider(id));
        scope.invalidate(clientProOverviewProvider(id));
        // These two providers are keyed by establishment and customer, so without an establishment
        // there is no key to invalidate.
        if (restoId) {
            scope.invalidate(clientProFacturesProvider({*restoId, id}));
            scope.invalidate(clientProBalanceProvider({*restoId, id}));
        }
    });
}

ClientProDetailEncoursTab::ClientProDetailEncoursTab(Scope scope, QString clientProId, QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    setObjectName(u"clientProDetailEncoursTab"_s);
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(0, 0, 0, 0);
    // The HT and VAT columns come and go with the width class.
    new WidthClassWatcher(
        this, [this](WidthClass) { show(scope_.read(clientProLignesEncoursProvider(clientProId_))); });
    // Calls show() during construction, so body_ has to be in place first.
    scope_.listen(
        clientProLignesEncoursProvider(clientProId_), this,
        [this](const AsyncValue<QList<LigneEncoursClientPro>>& value) { show(value); }, FireImmediately);
}

// Picks the body for a provider state. The order of the tests matters, since a state can be
// loading and still carry an earlier value or error.
void ClientProDetailEncoursTab::show(const AsyncValue<QList<LigneEncoursClientPro>>& value) {
    // The table on screen stays during a reload. A width change in that time also stops here, and
    // the columns follow when the new lines arrive.
    if (value.isRefreshing() && value.hasValue()) {
        return;
    }
    // An error still being retried is not shown: without a value it falls through to the skeleton.
    // Once the retry has settled, an error replaces the table even if an older value remains.
    if (value.hasError() && !value.isLoading()) {
        auto* error = new ClientsProErrorView(value.error(), [scope = scope_, id = clientProId_] {
            scope.invalidate(clientProLignesEncoursProvider(id));
        });
        error->setObjectName(u"encoursTabError"_s);
        swapBodyContent(body_, content_, error);
        return;
    }
    if (!value.hasValue()) {
        const QList<LigneEncoursClientPro> placeholders{placeholderLigne(0), placeholderLigne(1),
                                                        placeholderLigne(2)};
        auto* skeleton = new SkeletonView(buildTable(placeholders, true));
        skeleton->setObjectName(u"encoursTabSkeleton"_s);
        swapBodyContent(body_, content_, skeleton);
        return;
    }
    // Kept as a member because the pagination handlers rebuild the table later, without a provider
    // value at hand.
    lignes_ = value.value();
    if (lignes_.isEmpty()) {
        auto* empty = new EmptyStateWidget(KitIcon::receipt, u"Aucune consommation à facturer"_s,
                                           u"Ce client n'a aucune ligne d'encours non facturée."_s);
        empty->setObjectName(u"encoursTabEmpty"_s);
        swapBodyContent(body_, content_, empty);
        return;
    }
    swapBodyContent(body_, content_, buildTable(lignes_, false));
}

// Builds the whole scrollable body for one page of lines. As a placeholder it has the same layout,
// but its pagination is not connected and plain text stands where the invoice button would be.
QWidget* ClientProDetailEncoursTab::buildTable(const QList<LigneEncoursClientPro>& lignes, bool placeholder) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool mobile = isMobile(this);
    auto [scroll, column] =
        detailScrollColumn(placeholder ? u"encoursTabSkeletonScroll"_s : u"encoursTabScroll"_s);
    QWidget* inner = scroll->widget();

    auto* table = detailCard(inner);
    table->setObjectName(u"encoursTable"_s);
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    rows->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, space::s8);
    // The stretch factors 2, 1, 1, 1 must match those of the cells below, or the headings no
    // longer sit above their amounts. On mobile both drop HT and TVA, leaving 2 and 1.
    header->addWidget(detailColumnHeader(u"CONSOMMATEUR"_s, false, table), 2);
    if (!mobile) {
        header->addWidget(detailColumnHeader(u"HT"_s, true, table), 1);
        header->addWidget(detailColumnHeader(u"TVA"_s, true, table), 1);
    }
    header->addWidget(detailColumnHeader(u"TTC"_s, true, table), 1);
    rows->addLayout(header);
    rows->addWidget(new KitDivider(table, &AppColors::border));

    const qsizetype n = lignes.size();
    // offset_ survives reloads and may lie past the end of a shorter list, so the page start is
    // worked out again from the current count.
    const qsizetype offset = localPageOffset(offset_, n, kPageSize);
    // The last page may be partial: with 23 lines, pages of 10 and an offset of 20, shown is
    // min(10, 3) = 3 and the loop covers indexes 20 to 22.
    const qsizetype shown = std::min<qsizetype>(kPageSize, n - offset);
    for (qsizetype i = offset; i < offset + shown; ++i) {
        const LigneEncoursClientPro& l = lignes.at(i);
        auto* line = new QWidget(table);
        line->setObjectName(u"encoursLigne"_s);
        auto* cells = new QHBoxLayout(line);
        cells->setContentsMargins(0, space::s10, 0, space::s10);
        auto* whoCell = new QWidget(line);
        auto* who = new QVBoxLayout(whoCell);
        who->setContentsMargins(0, 0, 0, 0);
        who->setSpacing(space::s2);
        who->addWidget(
            detailElided(consommateurOf(l), 2, t.bodyMedium.weight(600).withColor(c.textPrimary), whoCell));
        who->addWidget(detailElided(formatFRDateHourMin(l.dateConsommation.toString(Qt::ISODate)), 2,
                                    t.bodySmall.withColor(c.textSecondary), whoCell));
        cells->addWidget(whoCell, 2);
        if (!mobile) {
            cells->addWidget(detailAmountCell(formatPriceDoubleToFrench(l.montantHt), line), 1);
            cells->addWidget(detailAmountCell(formatPriceDoubleToFrench(l.montantTva), line), 1);
        }
        cells->addWidget(detailAmountCell(formatPriceDoubleToFrench(l.montantTtc), line), 1);
        rows->addWidget(line);
        rows->addWidget(new KitDivider(table, &AppColors::border));
    }
    auto* bar = new PaginationBar(offset, shown, n, kPageSize, table);
    bar->setObjectName(u"encoursPagination"_s);
    if (!placeholder) {
        // Steps from the offset actually displayed, not from offset_, which may be out of date.
        // The handler reads lignes_ because the lignes parameter is a reference that may no longer
        // be valid at the click.
        connect(bar, &PaginationBar::previousRequested, this, [this, offset] {
            // Stops at zero: from 20 with pages of 10 it goes to 10, then 0, and stays there.
            offset_ = std::max<qsizetype>(0, offset - kPageSize);
            swapBodyContent(body_, content_, buildTable(lignes_, false));
        });
        connect(bar, &PaginationBar::nextRequested, this, [this, offset] {
            // No upper limit is applied here; buildTable() passes the new offset through
            // localPageOffset() with the line count.
            offset_ = offset + kPageSize;
            swapBodyContent(body_, content_, buildTable(lignes_, false));
        });
    }
    rows->addWidget(bar);
    column->addWidget(table);

    // Sums the full list, not the page on display, so the total stays the same from page to page.
    double total = 0;
    for (const LigneEncoursClientPro& l : lignes) {
        total += l.montantTtc;
    }
    auto* block = new QWidget(inner);
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, space::s8, 0, 0);
    blockColumn->setSpacing(space::s6);
    blockColumn->addWidget(detailCaption(u"À FACTURER TTC"_s, block));
    AppTextStyle big = t.displayLarge.weight(800);
    // Changes a local copy of the text style, so the theme's own displayLarge keeps its size.
    big.size = 40;
    auto* totalLabel = kitLabel(formatPriceDoubleToFrench(total), big.withColor(c.textPrimary), block);
    totalLabel->setObjectName(u"encoursTotal"_s);
    blockColumn->addWidget(totalLabel);
    // The skeleton must not contain a working FacturerNowButton, as a press on it would issue a
    // real invoice before the lines are known.
    if (placeholder) {
        blockColumn->addWidget(kitLabel(u"Envoyer la facture manuellement"_s, t.bodyMedium, block));
    } else {
        blockColumn->addWidget(new FacturerNowButton(scope_, clientProId_, block), 0, Qt::AlignLeft);
    }
    column->addWidget(block);
    column->addSpacing(space::pageEnd);
    column->addStretch(1);
    return scroll;
}

}  // namespace tavik::clients_pro
