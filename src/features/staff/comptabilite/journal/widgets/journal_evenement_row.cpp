#include "features/staff/comptabilite/journal/widgets/journal_evenement_row.h"

#include "core/utils/date_format.h"
#include "features/staff/comptabilite/journal/utils/journal_evenements_libelles.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

constexpr int kBadgeRayon = 8;

}  // namespace

JournalBadgeNiveau::JournalBadgeNiveau(const QString& niveau, QWidget* parent) : QWidget(parent) {
    setObjectName(u"journalBadgeNiveau"_s);
    const bool muet = niveau.isEmpty() || niveau == u"INFO"_s;
    texte_ = muet ? QString() : libelleNiveauJef(niveau);
    anomalie_ = niveau == u"WARNING"_s;
    setVisible(!muet);
    setFont(textStyles(this).labelSmall.weight(600).font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize JournalBadgeNiveau::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(texte_) + 16, metrics.height() + 6};
}

void JournalBadgeNiveau::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fond;
    fond.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBadgeRayon, kBadgeRayon);
    painter.fillPath(fond, anomalie_ ? c.errorSurface : c.warningSurface);
    painter.setPen(QPen(anomalie_ ? c.errorBorder : c.warningBorder, 1));
    painter.drawPath(fond);
    painter.setPen(anomalie_ ? c.errorText : c.warningText);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, texte_);
}

JournalEvenementRow::JournalEvenementRow(const JournalEvenement& evenement, const JournalAuteurs& auteurs,
                                         bool desktop, QWidget* parent)
    : QWidget(parent), evenement_(evenement) {
    setObjectName(u"journalEvenementRow"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(libelleTypeEvenementJef(evenement.type));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    outer->addLayout(row);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    auto* type = new ElidedLabel(libelleTypeEvenementJef(evenement.type), 2, this);
    type->setObjectName(u"journalRowType"_s);
    type->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    first->addWidget(type, 1);
    first->addWidget(new JournalBadgeNiveau(evenement.niveau, this), 0, Qt::AlignTop);
    texts->addLayout(first);

    auto* qui = new ElidedLabel(
        libelleObjetJef(evenement.entityType) + u" · "_s + libelleAuteurJournal(evenement.idUser, auteurs), 2,
        this);
    qui->setObjectName(u"journalRowQui"_s);
    qui->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    texts->addWidget(qui);
    if (!evenement.message.isEmpty()) {
        auto* message = new ElidedLabel(evenement.message, 2, this);
        message->setObjectName(u"journalRowMessage"_s);
        message->setTextStyle(t.bodySmall.withColor(c.textPrimary));
        texts->addWidget(message);
    }
    const QString quand = formatFRDateHourMin(evenement.eventAt.toString(Qt::ISODateWithMs));
    auto* date = new QLabel(quand, this);
    date->setObjectName(u"journalRowDate"_s);
    t.bodySmall.withColor(c.textTertiary).applyTo(date);
    if (desktop) {
        row->addLayout(texts, 1);
        row->addWidget(date, 0, Qt::AlignVCenter);
    } else {
        texts->addWidget(date);
        row->addLayout(texts, 1);
    }
    auto* chevron = new QLabel(this);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, c.textTertiary));
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    auto* divider = new QFrame(this);
    divider->setObjectName(u"journalRowDivider"_s);
    divider->setFixedHeight(1);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(16, 0, 16, 0);
    dividerRow->addWidget(divider);
    outer->addLayout(dividerRow);
}

void JournalEvenementRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped(evenement_);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void JournalEvenementRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT tapped(evenement_);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tavik::comptabilite
