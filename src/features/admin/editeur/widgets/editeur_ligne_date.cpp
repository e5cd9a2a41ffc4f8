#include "features/admin/editeur/widgets/editeur_ligne_date.h"

#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

EditeurLigneDate::EditeurLigneDate(const QString& libelle, std::optional<QString> aide, bool effacable,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurLigneDate"_s);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(libelle);
    const AppColors& c = colors(this);
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(space::s12, space::s8, space::s8, space::s8);
    rangee->setSpacing(space::s10);
    rangee->addWidget(iconeEditeur(KitIcon::calendar, 18, c.textSecondary, this), 0, Qt::AlignTop);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    textes->addWidget(texteEditeur(libelle, EditeurStyleTexte::petit, this, true));
    valeur_ = texteEditeur(QString(), EditeurStyleTexte::grasCorps, this);
    valeur_->setObjectName(u"editeurLigneDateValeur"_s);
    textes->addWidget(valeur_);
    if (aide) {
        textes->addWidget(texteEditeur(*aide, EditeurStyleTexte::petit, this, true));
    }
    rangee->addLayout(textes, 1);
    if (effacable) {
        effacer_ = new IconButton(KitIcon::close, u"Effacer"_s, this, 32);
        effacer_->setObjectName(u"editeurLigneDateEffacer"_s);
        connect(effacer_, &QAbstractButton::clicked, this, [this] {
            setDate(std::nullopt);
            Q_EMIT effacee();
        });
        rangee->addWidget(effacer_, 0, Qt::AlignVCenter);
    }
    setDate(std::nullopt);
}

void EditeurLigneDate::setDate(const std::optional<QDate>& date) {
    date_ = date;
    valeur_->setText(formaterDateFr(date_, u"Non renseignée"_s));
    majEffacer();
}

void EditeurLigneDate::setActif(bool actif) {
    actif_ = actif;
    setEnabled(actif);
    majEffacer();
}

void EditeurLigneDate::majEffacer() {
    if (effacer_) {
        effacer_->setVisible(actif_ && date_.has_value());
    }
}

void EditeurLigneDate::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT touchee();
    }
    QWidget::mouseReleaseEvent(event);
}

void EditeurLigneDate::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT touchee();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditeurLigneDate::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    paintEditeurFrame(this, c.surface, hasFocus() ? c.focusBorder : c.border, 1, 12);
}

}  // namespace tavik::editeur
