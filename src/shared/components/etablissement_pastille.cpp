#include "shared/components/etablissement_pastille.h"

#include "theme/app_colors.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace tavik {

using namespace Qt::StringLiterals;

QString etablissementMonogramme(const QString& nom) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList words = nom.trimmed().split(whiteSpace, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return QStringLiteral("?");
    }
    if (words.size() == 1) {
        return words.first().left(2).toUpper();
    }
    return (words.at(0).left(1) + words.at(1).left(1)).toUpper();
}

QColor etablissementPastilleTint(const AppColors& c) {
    QColor tint = c.accent;
    tint.setAlphaF(0.12);
    return tint;
}

EtablissementPastille::EtablissementPastille(const QString& nom, int side, QWidget* parent)
    : QWidget(parent), monogramme_(etablissementMonogramme(nom)) {
    setObjectName(u"etablissementPastille"_s);
    setFixedSize(side, side);
    setAccessibleName(monogramme_);
}

void paintEtablissementPastille(QPainter& painter, const QRectF& box, const QString& monogramme,
                                const QWidget* context) {
    const AppColors& c = colors(context);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    painter.fillPath(path, etablissementPastilleTint(c));
    AppTextStyle style = textStyles(context).labelLarge.weight(700);
    style.size = box.width() * 0.38;
    painter.setFont(style.font());
    painter.setPen(c.accent);
    painter.drawText(box, Qt::AlignCenter, monogramme);
    painter.restore();
}

void EtablissementPastille::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintEtablissementPastille(painter, QRectF(rect()), monogramme_, this);
}

}  // namespace tavik
