#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"

#include "core/utils/money.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "features/staff/clients_pro/utils/balance_agee_dette.h"
#include "shared/components/elided_label.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Every cell takes an equal share of the row, whatever its text asks.
void shareEqually(QWidget* cell) {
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

BalanceAgeeLigneRow::BalanceAgeeLigneRow(Scope scope, Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"balanceAgeeLigneRow"_s);
    setAccessibleName(config_.ligne.raisonSociale);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 13);
    row->setSpacing(12);

    auto* identity = new QWidget(this);
    auto* texts = new QVBoxLayout(identity);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* name = new ElidedLabel(config_.ligne.raisonSociale, 2, identity);
    name->setObjectName(u"balanceAgeeRaisonSociale"_s);
    name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    texts->addWidget(name);
    auto* email = new ElidedLabel(config_.ligne.email.value_or(QString()), 2, identity);
    email->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    texts->addWidget(email);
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

    auto* action = new QWidget(this);
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addStretch(1);
    if (config_.canSendManual && hasDette(config_.ligne.totalDu)) {
        relancer_ = new QPushButton(u"Relancer"_s, action);
        relancer_->setObjectName(u"balanceAgeeRelancer"_s);
        relancer_->setCursor(Qt::PointingHandCursor);
        relancer_->setFixedHeight(35);
        actionRow->addWidget(relancer_);
        connect(relancer_, &QPushButton::clicked, this, [this] {
            if (config_.onRelancer) {
                config_.onRelancer();
            }
        });
        if (config_.busy) {
            relancer_->setEnabled(!*config_.busy);
        } else {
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
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
}

}  // namespace tavik::clients_pro
