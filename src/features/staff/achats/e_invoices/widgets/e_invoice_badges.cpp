#include "features/staff/achats/e_invoices/widgets/e_invoice_badges.h"

#include "shared/utils/painted_text.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

constexpr int kIcone = 13;

QFont pastilleFont(const QWidget* w) {
    QFont f = w->font();
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    return f;
}

struct StatutAffiche {
    KitIcon icon;
    QString texte;
    QColor ton;
};

StatutAffiche statutAffiche(const QWidget* context, const QString& statut) {
    const AppColors& c = colors(context);
    if (statut == u"EN_ATTENTE"_s) {
        return {KitIcon::mail, u"Reçue"_s, c.primary};
    }
    if (statut == u"RECEPTION_CREE"_s) {
        return {KitIcon::box, u"Entrée de stock préparée"_s, c.warning};
    }
    if (statut == u"ACHAT_CREE"_s) {
        return {KitIcon::receipt, u"Enregistrée en achat"_s, c.success};
    }
    if (statut == u"IGNOREE"_s) {
        return {KitIcon::minusCircle, u"Mise de côté"_s, c.textSecondary};
    }
    if (statut == u"REFUSEE"_s) {
        return {KitIcon::errorCircle, u"Refusée"_s, c.error};
    }
    return {KitIcon::helpCircle, statut, c.textSecondary};
}

}  // namespace

EInvoicePastille::EInvoicePastille(KitIcon icon, const QString& texte, const QColor& ton, QWidget* parent)
    : QWidget(parent), icon_(icon), texte_(texte), ton_(ton) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setProperty("shownTexts", texte.isEmpty() ? QStringList() : QStringList{texte});
}

QSize EInvoicePastille::sizeHint() const {
    const QFontMetrics fm(pastilleFont(this));
    return {8 + kIcone + 4 + fm.horizontalAdvance(texte_) + 8, std::max(fm.height(), kIcone) + 6};
}

void EInvoicePastille::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(path, withOpacity(ton_, 0.12));
    paintKitIcon(painter, icon_, QRect(8, (height() - kIcone) / 2, kIcone, kIcone), ton_);
    painter.setPen(ton_);
    paintText(painter, pastilleFont(this), QRect(8 + kIcone + 4, 0, width() - kIcone - 20, height()),
              Qt::AlignVCenter | Qt::AlignLeft, texte_);
}

EInvoiceStatutBadge::EInvoiceStatutBadge(const QString& statut, QWidget* parent)
    : EInvoicePastille(statutAffiche(parent, statut).icon, statutAffiche(parent, statut).texte,
                       statutAffiche(parent, statut).ton, parent) {
    setObjectName(u"eInvoiceStatutBadge"_s);
}

EInvoiceTypeBadge::EInvoiceTypeBadge(const QString& typeDocument, QWidget* parent)
    : EInvoicePastille(KitIcon::undo, typeDocument == u"AVOIR"_s ? u"Avoir"_s : QString(),
                       colors(parent).primary, parent) {
    setObjectName(u"eInvoiceTypeBadge"_s);
    if (typeDocument != u"AVOIR"_s) {
        setVisible(false);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setFixedSize(0, 0);
    }
}

}  // namespace tavik::achats
