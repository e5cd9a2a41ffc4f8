#include "features/staff/achats/factures/widgets/paiement/sur_paiement_banner.h"

#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"
#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

SurPaiementBanner::SurPaiementBanner(SurPaiementDetails details, std::function<void()> onAjuster,
                                     std::function<void()> onReprendre, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"surPaiementBanner"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 18, c.warning));
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new WrapLabel(surPaiementMessageFr(details), this);
    text->setObjectName(u"surPaiementMessage"_s);
    text->setWordWrap(true);
    t.bodySmall.withColor(c.textPrimary).applyTo(text);
    line->addWidget(text, 1);
    column->addLayout(line);
    const auto bouton = [&](const QString& label, int weight, std::function<void()> action,
                            const QString& name) {
        auto* b = new QPushButton(label, this);
        b->setObjectName(name);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        t.bodySmall.weight(weight).withColor(c.textPrimary).applyTo(b);
        connect(b, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
        return b;
    };
    if (onAjuster && details.montantEngageable > 0) {
        ajuster_ =
            bouton(u"Ajuster au montant engageable"_s, 600, std::move(onAjuster), u"surPaiementAjuster"_s);
    }
    if (onReprendre && details.montantDejaEngage > 0) {
        reprendre_ = bouton(u"Payer le paiement déjà programmé"_s, 700, std::move(onReprendre),
                            u"surPaiementReprendre"_s);
    }
    if (ajuster_ || reprendre_) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (QPushButton* b : {ajuster_, reprendre_}) {
            if (b) {
                buttons->addWidget(b);
            }
        }
        column->addLayout(buttons);
    }
}

void SurPaiementBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(path, withOpacity(colors(this).warning, 0.12));
}

void showSurPaiement(QPointer<SurPaiementBanner>& banniere, std::optional<SurPaiementDetails>& surPaiement,
                        bool envoi, PaiementSheetCard* card, QWidget* aide, KitTextField* montant,
                        std::function<void()> reafficher, QWidget* sheet) {
    if (banniere) {
        banniere->hide();
        banniere->deleteLater();
        banniere = nullptr;
    }
    if (surPaiement) {
        std::function<void()> ajuster;
        if (!envoi) {
            ajuster = [&surPaiement, montant, reafficher = std::move(reafficher)] {
                const double engageable = surPaiement ? surPaiement->montantEngageable : 0;
                montant->lineEdit()->setText(montantDeuxDecimales(engageable));
                surPaiement.reset();
                reafficher();
            };
        }
        banniere = new SurPaiementBanner(*surPaiement, std::move(ajuster), {}, sheet);
        QVBoxLayout* body = card->body();
        body->insertWidget(body->indexOf(aide) + 1, banniere);
    }
}

}  // namespace tavik::achats
