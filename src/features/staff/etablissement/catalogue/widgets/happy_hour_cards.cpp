#include "features/staff/etablissement/catalogue/widgets/happy_hour_cards.h"

#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QVBoxLayout* happyHourCardColumn(QWidget* content) {
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s16);
    column->setSpacing(space::s10);
    return column;
}

HappyHourCardHeader::HappyHourCardHeader(const QString& title, bool open, QWidget* parent)
    : QWidget(parent), open_(open) {
    setCursor(Qt::PointingHandCursor);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, this);
    label->setObjectName(u"cardTitle"_s);
    AppTextStyle style = textStyles(this).labelSmall.weight(600).withColor(c.textSecondary);
    style.size = 11;
    style.letterSpacing = 0.6;
    style.applyTo(label);
    row->addWidget(label, 1);
    chevron_ = new IconButton(open_ ? KitIcon::chevronUp : KitIcon::chevronDown,
                              open_ ? u"Masquer"_s : u"Afficher"_s, this, 36, 22);
    chevron_->setObjectName(u"cardChevron"_s);
    connect(chevron_, &QToolButton::clicked, this, [this] { flip(); });
    row->addWidget(chevron_);
}

void HappyHourCardHeader::setOpen(bool open) {
    if (open == open_) {
        return;
    }
    open_ = open;
    chevron_->setIconKind(open_ ? KitIcon::chevronUp : KitIcon::chevronDown);
    chevron_->setToolTip(open_ ? u"Masquer"_s : u"Afficher"_s);
    Q_EMIT toggled(open_);
}

void HappyHourCardHeader::flip() {
    setOpen(!open_);
}

void HappyHourCardHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        flip();
    }
    QWidget::mouseReleaseEvent(event);
}

HappyHourInfoSection::HappyHourInfoSection(QWidget* parent) : QWidget(parent) {
    setObjectName(u"happyHourInfo"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = happyHourCardColumn(this);
    header_ = new HappyHourCardHeader(u"INFOS UTILES"_s, true, this);
    column->addWidget(header_);

    text_ = new QWidget(this);
    auto* paragraphs = new QVBoxLayout(text_);
    paragraphs->setContentsMargins(0, 0, 0, 0);
    paragraphs->setSpacing(0);
    AppTextStyle body = t.bodyMedium.withColor(c.textSecondary);
    body.size = 14;
    paragraphs->addWidget(etablissementLabel(
        u"Configurez les horaires de votre Happy Hour, puis sélectionnez les tables sur lesquelles il "
        u"s'applique. Vous pouvez aussi le faire depuis l'onglet \"Tables\"."_s,
        body, text_, u"infoText"_s));
    AppTextStyle warning = t.bodySmall.withColor(c.warning);
    warning.size = 12;
    paragraphs->addWidget(etablissementLabel(
        u"\n⚠️ Attention : si votre Happy Hour s'étend au-delà de minuit (par exemple de 20:00 à "
        u"02:00 "
        u"du "
        u"matin), vous devez le configurer sur le même jour, exemple :\n• Vendredi : Horaire début 20:00 – "
        u"Horaire fin 02:00"_s,
        warning, text_, u"infoWarning"_s));
    column->addWidget(text_);
    connect(header_, &HappyHourCardHeader::toggled, text_, &QWidget::setVisible);
}

bool HappyHourInfoSection::isOpen() const {
    return header_->isOpen();
}

}  // namespace tavik::etablissement
