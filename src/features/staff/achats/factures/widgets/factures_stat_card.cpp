#include "features/staff/achats/factures/widgets/factures_stat_card.h"

#include "core/utils/date_format.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "shared/components/kit_accessible.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavik::achats {

namespace {

constexpr int kPad = 12;
constexpr int kBox = 50;
constexpr int kGap = space::item;
constexpr int kCaptionH = 18;
constexpr int kAmountH = 32;
constexpr int kPeriodH = 18;

QFont fontOf(const QWidget* w, int px, QFont::Weight weight) {
    QFont f = w->font();
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}

}  // namespace

FacturesStatCard::FacturesStatCard(FacturesStatCardConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
    setObjectName(QStringLiteral("facturesStatCard"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    applyConfig();
}

void FacturesStatCard::setConfig(FacturesStatCardConfig config) {
    const bool periodeAvant = !periodeText().isEmpty();
    config_ = std::move(config);
    applyConfig();
    if (periodeAvant != !periodeText().isEmpty()) {
        updateGeometry();
    }
    update();
}

void FacturesStatCard::applyConfig() {
    QStringList texts{config_.label, montantText(), compteText()};
    if (!periodeText().isEmpty()) {
        texts << periodeText();
    }
    setProperty("shownTexts", texts);
    setAccessibleName(texts.join(QStringLiteral(", ")));
    if (config_.onTap) {
        setCursor(Qt::PointingHandCursor);
        // What a tap filters, the keyboard filters too.
        makeAccessiblePress(this, [this] {
            if (config_.onTap) {
                const auto tap = config_.onTap;
                tap();
            }
        });
        showKeyboardRing(this, radius::tile);
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
    }
}

QString FacturesStatCard::montantText() const {
    return libelleMontantStat(config_.montant, config_.montantMinimum);
}

QString FacturesStatCard::compteText() const {
    return libelleCompteStat(config_.compte, config_.compteMinimum, config_.unite);
}

QString FacturesStatCard::periodeText() const {
    if (!config_.debut || !config_.fin) {
        return {};
    }
    return formatDateNumeriqueFr(*config_.debut, compact()) + QStringLiteral(" → ") +
           formatDateNumeriqueFr(*config_.fin, compact());
}

bool FacturesStatCard::compact() const {
    return isMobile(this);
}

QSize FacturesStatCard::sizeHint() const {
    const int texts = kCaptionH + kAmountH + (periodeText().isEmpty() ? 0 : kPeriodH);
    return {kWidth, 2 * kPad + std::max(kBox, texts)};
}

QSize FacturesStatCard::minimumSizeHint() const {
    return {kBox + 2 * kPad + 120, sizeHint().height()};
}

void FacturesStatCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    addRounded(card, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    p.fillPath(card, c.card);
    p.setPen(QPen(c.border, 1));
    p.drawPath(card);

    const QRectF box(kPad, kPad, kBox, kBox);
    p.setPen(Qt::NoPen);
    p.setBrush(config_.teinte);
    drawRounded(p, box, radius::control);
    paintKitIcon(p, config_.icon, box.adjusted(13, 13, -13, -13), config_.couleurIcone);

    const int x = kPad + kBox + kGap;
    const int w = width() - x - kPad;
    int y = kPad;
    QFont captionFont = fontOf(this, 12, QFont::DemiBold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(captionFont);
    p.setPen(c.textSecondary);
    p.drawText(QRect(x, y, w, kCaptionH), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(config_.label, Qt::ElideRight, w));
    y += kCaptionH;

    const QFont amountFont = fontOf(this, 22, QFont::ExtraBold);
    const QFont countFont = fontOf(this, 13, QFont::Medium);
    const QString montant = montantText();
    const QString compte = compteText();
    const int countW = static_cast<int>(std::ceil(QFontMetricsF(countFont).horizontalAdvance(compte))) + 1;
    const int amountW =
        std::min(static_cast<int>(std::ceil(QFontMetricsF(amountFont).horizontalAdvance(montant))) + 2,
                 std::max(0, w - countW - 5));
    p.setFont(amountFont);
    p.setPen(c.textPrimary);
    p.drawText(QRect(x, y, amountW, kAmountH), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(montant, Qt::ElideRight, amountW));
    p.setFont(countFont);
    p.setPen(c.textSecondary);
    p.drawText(QRect(x + amountW + 5, y, w - amountW - 5, kAmountH), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(compte, Qt::ElideRight, w - amountW - 5));
    y += kAmountH;

    const QString periode = periodeText();
    if (!periode.isEmpty()) {
        p.setFont(fontOf(this, 12, QFont::Normal));
        p.drawText(QRect(x, y, w, kPeriodH), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(periode, Qt::ElideRight, w));
    }
}

void FacturesStatCard::mouseReleaseEvent(QMouseEvent* event) {
    if (config_.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        config_.onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void showFacturesStatCards(QWidget* host, const QList<FacturesStatCardConfig>& configs,
                           const QStringList& names) {
    QLayout* flow = host->layout();
    for (qsizetype i = 0; i < configs.size(); ++i) {
        QLayoutItem* shown = i < flow->count() ? flow->itemAt(int(i)) : nullptr;
        if (auto* card = shown ? qobject_cast<FacturesStatCard*>(shown->widget()) : nullptr) {
            card->setConfig(configs[i]);
            continue;
        }
        auto* card = new FacturesStatCard(configs[i], host);
        card->setObjectName(names.value(i));
        flow->addWidget(card);
        card->show();
    }
}

}  // namespace tavik::achats
