#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_badge.h"

#include "shared/utils/painted_text.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBadgeIconSize = 13;
constexpr int kBadgePadding = 8;
constexpr int kBadgeGap = 4;

}  // namespace

EInvoiceEmissionDisplay EInvoiceEmissionBadge::resolve(const QWidget* context,
                                                       const EInvoiceEmission& emission) {
    const AppColors& c = colors(context);
    if (emission.statut == EInvoiceEmissionStatut::echouee) {
        return {u"Échec d'envoi"_s, c.error, KitIcon::errorCircle};
    }
    if (emission.lifecycleStatus) {
        switch (*emission.lifecycleStatus) {
            case EInvoiceLifecycleStatus::deposee:
                return {u"Déposée"_s, c.accent, KitIcon::upload};
            case EInvoiceLifecycleStatus::rejetee:
                return {u"Rejetée"_s, c.error, KitIcon::warningTriangle};
            case EInvoiceLifecycleStatus::refusee:
                return {u"Refusée"_s, c.error, KitIcon::minusCircle};
            case EInvoiceLifecycleStatus::encaissee:
                return {u"Encaissée"_s, c.success, KitIcon::banknotes};
            case EInvoiceLifecycleStatus::miseADisposition:
                return {u"Mise à disposition"_s, c.secondary, KitIcon::mail};
            case EInvoiceLifecycleStatus::priseEnCharge:
                return {u"Prise en charge"_s, c.secondary, KitIcon::inbox};
            case EInvoiceLifecycleStatus::approuvee:
                return {u"Approuvée"_s, c.success, KitIcon::verifiedSeal};
        }
    }
    switch (emission.statut) {
        case EInvoiceEmissionStatut::enCours:
            return {u"Envoi en cours"_s, c.warning, KitIcon::hourglass};
        case EInvoiceEmissionStatut::soumise:
            return {u"Déposée"_s, c.accent, KitIcon::upload};
        case EInvoiceEmissionStatut::acceptee:
            return {u"Acceptée"_s, c.success, KitIcon::checkCircle};
        case EInvoiceEmissionStatut::rejetee:
            return {u"Rejetée"_s, c.error, KitIcon::warningTriangle};
        case EInvoiceEmissionStatut::echouee:
            return {u"Échec d'envoi"_s, c.error, KitIcon::errorCircle};
    }
    return {};
}

EInvoiceEmissionBadge::EInvoiceEmissionBadge(const EInvoiceEmission& emission, QWidget* parent)
    : QWidget(parent), display_(resolve(parent ? parent : this, emission)) {
    setObjectName(u"einvoiceEmissionBadge"_s);
    setProperty("shownTexts", QStringList{display_.label});
    setAccessibleName(display_.label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont EInvoiceEmissionBadge::labelFont() const {
    return textStyles(this).labelMedium.weight(600).font();
}

QSize EInvoiceEmissionBadge::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    const int height = std::max(metrics.height(), kBadgeIconSize) + 8;
    return {kBadgePadding * 2 + kBadgeIconSize + kBadgeGap + metrics.horizontalAdvance(display_.label) + 1,
            height};
}

void EInvoiceEmissionBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.fillPath(pill, withOpacity(display_.color, 0.12));
    const QRectF icon(kBadgePadding, (height() - kBadgeIconSize) / 2.0, kBadgeIconSize, kBadgeIconSize);
    paintKitIcon(painter, display_.icon, icon, display_.color);
    painter.setPen(display_.color);
    const QRect text(kBadgePadding + kBadgeIconSize + kBadgeGap, 0,
                     width() - kBadgePadding * 2 - kBadgeIconSize - kBadgeGap + 1, height());
    paintText(painter, labelFont(), text, Qt::AlignLeft | Qt::AlignVCenter, display_.label);
}

}  // namespace tavik::clients_pro
