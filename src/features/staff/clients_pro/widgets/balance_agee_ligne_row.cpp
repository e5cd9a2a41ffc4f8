/*
 * Builds the cells, header band and lines of the aged balance table, and runs the steps behind its
 * reminder button. Header and lines match column for column because both use the same side
 * margins, spacing and stretch, on cells whose own width is ignored; a column added to one has to
 * be added to the other. A line acts only through its Config: the mouse release calls `onTap`, the
 * button `onRelancer`. Without a fixed `busy`, the line listens to the same reminder action that
 * `relancerClientPro` drives, so sending disables its button.
 */
#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"

#include "core/api/app_exception.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "features/staff/clients_pro/utils/balance_agee_dette.h"
#include "features/staff/clients_pro/widgets/relance_niveau_sheet.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Every cell takes an equal share of the row, whatever its text asks.
void shareEqually(QWidget* cell) {
    // Ignored makes the layout disregard the cell's size hint, so with equal stretch factors a
    // long company name can't widen its column and push it out of line with the header.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cell->setMinimumWidth(0);
}

}  // namespace

QLabel* balanceAgeeColumnHeader(const QString& text, bool alignEnd, QWidget* parent) {
    const AppColors& c = colors(parent);
    AppTextStyle style = textStyles(parent).labelMedium;
    style.size = 12;
    style.fontWeight = 700;
    style.letterSpacing = 0.5;
    auto* label = new QLabel(text.toUpper(), parent);
    style.withColor(c.textSecondary).applyTo(label);
    label->setAlignment((alignEnd ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    shareEqually(label);
    return label;
}

QLabel* balanceAgeeMontantCell(const QString& montant, QWidget* parent) {
    auto* label = new QLabel(formatPriceStringToFrench(montant), parent);
    textStyles(parent).bodyMedium.withColor(colors(parent).textPrimary).applyTo(label);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shareEqually(label);
    return label;
}

QString balanceAgeeTableStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    // The two selectors match object names: the table's holder has to be called
    // `balanceAgeeTable`, while `balanceAgeeHeaderRow` names its own band. The radius macro is
    // pasted into the literal at compile time; the three colours fill %1 to %3 at run time.
    return u"#balanceAgeeTable { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
           u"#balanceAgeeHeaderRow { background: %3; }"_s.arg(
               sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.surfaceMuted));
}

QWidget* balanceAgeeHeaderRow(bool desktop, QWidget* parent) {
    auto* headerRow = new QWidget(parent);
    headerRow->setObjectName(u"balanceAgeeHeaderRow"_s);
    headerRow->setAttribute(Qt::WA_StyledBackground);
    headerRow->setFixedHeight(45);
    auto* headers = new QHBoxLayout(headerRow);
    headers->setContentsMargins(space::s16, 0, space::s16, 0);
    headers->setSpacing(space::s12);
    headers->addWidget(balanceAgeeColumnHeader(u"CLIENT"_s, false, headerRow), 1);
    if (desktop) {
        // Same order as the amounts in the `BalanceAgeeLigneRow` constructor; the two lists have
        // to change together, as nothing else ties a heading to its amount.
        for (const QString& h : {u"NON ÉCHU"_s, u"0-30J"_s, u"31-60J"_s, u"61-90J"_s, u"+91J"_s}) {
            headers->addWidget(balanceAgeeColumnHeader(h, true, headerRow), 1);
        }
    }
    headers->addWidget(balanceAgeeColumnHeader(u"TOTAL DÛ"_s, true, headerRow), 1);
    headers->addWidget(balanceAgeeColumnHeader(u"ACTION"_s, true, headerRow), 1);
    return headerRow;
}

QCoro::Task<> relancerClientPro(QWidget* context, Scope scope, QString clientProId) {
    // The widget can be deleted while the sheet is open or the reminder is on its way, so it is
    // checked again after each wait.
    QPointer<QWidget> self(context);
    const QString id = clientProId;
    auto choosing = showRelanceNiveauSheet(context);
    const std::optional<NiveauRelance> niveau = co_await choosing;
    // No level means nothing was chosen. A widget that is gone also stops here, before anything is
    // sent.
    if (!niveau || !self) {
        co_return;
    }
    const auto& action = relanceActionProvider(id);
    // Kept while the reminder runs, even if the row scrolls out of the view.
    ProviderSubscription keep = scope.listen(action, [](const ActionState&) {});
    auto sending = scope.notifier(action).relance(*niveau);
    co_await sending;
    // From here the reminder has already been attempted; a missing widget only costs the toast.
    if (!self) {
        co_return;
    }
    const ActionState state = scope.read(action);
    if (!state.hasError()) {
        Toast::success(self, u"Envoyé"_s, u"La relance a été envoyée"_s);
        co_return;
    }
    // Rethrown to sort the failure by type: a conflict means there was no invoice to remind about,
    // which is told as information, and the rest gets the general error message.
    try {
        std::rethrow_exception(state.error());
    } catch (const ConflictException&) {
        Toast::info(self, u"Aucune relance"_s, u"Aucune facture à relancer pour ce client."_s);
    } catch (...) {
        Toast::error(self, u"Erreur"_s, u"Une erreur est survenue, la relance n'a pas été envoyée"_s);
    }
}

BalanceAgeeLigneRow::BalanceAgeeLigneRow(Scope scope, Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"balanceAgeeLigneRow"_s);
    setAccessibleName(config_.ligne.raisonSociale);
    if (config_.onTap) {
        setCursor(Qt::PointingHandCursor);
    }
    auto* row = new QHBoxLayout(this);
    // The extra hairline at the bottom keeps the cells clear of the divider that `paintEvent`
    // draws there.
    row->setContentsMargins(space::s16, space::s12, space::s16, space::s12 + space::hairline);
    row->setSpacing(space::s12);

    auto* identity = new QWidget(this);
    auto* texts = new QVBoxLayout(identity);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(space::s2);
    auto* name = new ElidedLabel(config_.ligne.raisonSociale, 2, identity);
    name->setObjectName(u"balanceAgeeRaisonSociale"_s);
    name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    texts->addWidget(name);
    if (config_.showEmail) {
        // A customer without an e-mail still gets this second label, with empty text.
        auto* email = new ElidedLabel(config_.ligne.email.value_or(QString()), 2, identity);
        email->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        texts->addWidget(email);
    }
    shareEqually(identity);
    row->addWidget(identity, 1);

    if (config_.desktop) {
        for (const QString& montant :
             {config_.ligne.montantNonEchu, config_.ligne.montant030, config_.ligne.montant3160,
              config_.ligne.montant6190, config_.ligne.montant90Plus}) {
            row->addWidget(balanceAgeeMontantCell(montant, this), 1);
        }
    }
    QLabel* total = balanceAgeeMontantCell(config_.ligne.totalDu, this);
    total->setObjectName(u"balanceAgeeTotalDu"_s);
    row->addWidget(total, 1);

    // The action cell is added even when it holds no button, otherwise the other columns would
    // grow wider than their headings.
    auto* action = new QWidget(this);
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addStretch(1);
    if (config_.canSendManual && hasDette(config_.ligne.totalDu)) {
        relancer_ = new KitButton(u"Relancer"_s, action);
        relancer_->setObjectName(u"balanceAgeeRelancer"_s);
        TavikButtonStyles::smallWarning(this).applyTo(relancer_, ButtonKind::filled);
        actionRow->addWidget(relancer_);
        connect(relancer_, &QPushButton::clicked, this, [this] {
            if (config_.onRelancer) {
                config_.onRelancer();
            }
        });
        // A given `busy` is applied once and the row then listens to nothing, which suits a sample
        // line whose customer id is not real.
        if (config_.busy) {
            relancer_->setEnabled(!*config_.busy);
        } else {
            // Firing at once sets the button's first state too, so a row built again while its
            // reminder is being sent starts disabled.
            scope.listen(
                relanceActionProvider(config_.ligne.idClientPro), this,
                [this](const ActionState& state) { relancer_->setEnabled(!state.isLoading()); },
                FireImmediately);
        }
    }
    shareEqually(action);
    row->addWidget(action, 1);
}

void BalanceAgeeLigneRow::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

// A tap is a left press and a left release that both land on the row: pressing here and letting go
// outside it does nothing. `pressed_` is cleared before the action runs, so one press gives one
// tap at most.
void BalanceAgeeLigneRow::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (tapped && config_.onTap) {
        config_.onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void BalanceAgeeLigneRow::paintEvent(QPaintEvent*) {
    // The divider under the line.
    QPainter painter(this);
    // The last pixel row of the widget: for a height of 60, y = 59.
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
}

}  // namespace tavik::clients_pro
