#include "features/admin/editeur/widgets/editeur_boutons.h"

#include "shared/widgets/empty_state_widget.h"
#include "theme/context_extensions.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::editeur {

namespace {

using namespace Qt::StringLiterals;

constexpr char kProprieteSorte[] = "editeurBouton";
constexpr char kProprieteRacine[] = "editeurBoutonsInstalles";

QString nomSorte(ButtonKind sorte) {
    switch (sorte) {
        case ButtonKind::filled:
            return u"filled"_s;
        case ButtonKind::outlined:
            return u"outlined"_s;
        case ButtonKind::text:
            break;
    }
    return u"text"_s;
}

bool sousRacineEditeur(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(kProprieteRacine).toBool()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void installerBoutonsEditeur(QWidget* racine) {
    const TavikButtonStyle style = TavikButtonStyles::standard();
    QString feuille;
    for (const ButtonKind sorte : {ButtonKind::filled, ButtonKind::outlined, ButtonKind::text}) {
        // The kind's own rules, each keyed by its property: the same rules, in the same order, as
        // the button's own sheet would hold, and preferred, as that one was, to the application's.
        feuille += style.styleSheet(sorte, racine)
                       .replace(u"QPushButton"_s, u"QPushButton[%1=\"%2\"]"_s.arg(
                                                      QLatin1String(kProprieteSorte), nomSorte(sorte)));
    }
    racine->setProperty(kProprieteRacine, true);
    racine->setStyleSheet(feuille);
}

QPushButton* boutonEditeur(QWidget* parent, const QString& libelle, ButtonKind sorte,
                           std::optional<KitIcon> icone, const QString& nom, std::function<void()> onClic) {
    auto* bouton = new QPushButton(libelle, parent);
    bouton->setObjectName(nom);
    const TavikButtonStyle style = TavikButtonStyles::standard();
    if (sousRacineEditeur(parent)) {
        bouton->setProperty(kProprieteSorte, nomSorte(sorte));
        style.applyBesideSheet(bouton);
    } else {
        style.applyTo(bouton, sorte);
    }
    if (icone) {
        const AppColors& c = colors(parent);
        const QColor encre = sorte == ButtonKind::filled ? c.onPrimary : c.primary;
        bouton->setIcon(kitIconForButton(*icone, 18, encre, c.textTertiary));
        bouton->setIconSize(QSize(18, 18));
    }
    if (onClic) {
        QObject::connect(bouton, &QPushButton::clicked, bouton, [onClic = std::move(onClic)] { onClic(); });
    }
    return bouton;
}

QWidget* blocVideEditeur(EmptyStateWidget* vide, QPushButton* bouton) {
    auto* bloc = new QWidget;
    auto* colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 24, 0, 24);
    colonne->setSpacing(12);
    vide->setParent(bloc);
    colonne->addWidget(vide);
    if (bouton) {
        bouton->setParent(bloc);
        colonne->addWidget(bouton, 0, Qt::AlignHCenter);
    }
    return bloc;
}

}  // namespace tavik::editeur
