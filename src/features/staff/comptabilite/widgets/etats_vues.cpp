#include "features/staff/comptabilite/widgets/etats_vues.h"

#include "core/models/user_model.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QPushButton* etatsBoutonContour(const QString& label, KitIcon icon, QWidget* parent) {
    auto* bouton = new QPushButton(label, parent);
    TavikButtonStyles::standard().applyTo(bouton, ButtonKind::outlined);
    const AppColors& c = colors(bouton);
    bouton->setIcon(kitIconForButton(icon, 18, c.textPrimary, c.textTertiary));
    return bouton;
}

QWidget* etatsChargement(QWidget* parent) {
    auto* vue = new QWidget(parent);
    vue->setObjectName(u"etatsChargement"_s);
    auto* column = new QVBoxLayout(vue);
    auto* spinner = new Spinner(32, 3.0, vue);
    spinner->setColor(colors(vue).primary);
    column->addStretch(1);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    column->addStretch(1);
    return vue;
}

QWidget* etatsVueErreur(const QString& titre, const QString& message, std::function<void()> reessayer,
                        QWidget* parent) {
    auto* vue = new QWidget;
    vue->setObjectName(u"etatsErreur"_s);
    auto* column = new QVBoxLayout(vue);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s16);
    column->addWidget(new EmptyStateWidget(KitIcon::errorCircle, titre, message, vue));
    QPushButton* retry = etatsBoutonContour(u"Réessayer"_s, KitIcon::refresh, vue);
    retry->setObjectName(u"etatsRetry"_s);
    QObject::connect(retry, &QPushButton::clicked, vue, [reessayer = std::move(reessayer)] { reessayer(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return etatsCentre(vue, parent);
}

QLabel* etatsTexte(const QString& texte, QWidget* parent) {
    auto* label = new WrapLabel(texte, parent);
    label->setWordWrap(true);
    return label;
}

QWidget* etatsGroupeLegende(const QString& legende, QWidget* contenu, QWidget* parent) {
    auto* groupe = new QWidget(parent);
    auto* column = new QVBoxLayout(groupe);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    auto* caption = new QLabel(legende, groupe);
    textStyles(groupe).labelSmall.weight(700).withColor(colors(groupe).textSecondary).applyTo(caption);
    QFont f = caption->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    caption->setFont(f);
    column->addWidget(caption);
    contenu->setParent(groupe);
    column->addWidget(contenu);
    return groupe;
}

QWidget* etatsCentre(QWidget* vue, QWidget* parent) {
    auto* scroll = verticalScrollArea(parent);
    scroll->setObjectName(u"etatsCentre"_s);
    auto* contenu = new QWidget;
    scroll->setWidget(contenu);
    auto* column = new QVBoxLayout(contenu);
    column->addStretch(1);
    // The view takes the width up to its own maximum, centred, so that its texts wrap to it.
    auto* rang = new QHBoxLayout;
    rang->addStretch(1);
    vue->setParent(contenu);
    if (vue->maximumWidth() >= QWIDGETSIZE_MAX) {
        vue->setMaximumWidth(640);
    }
    rang->addWidget(vue, 100);
    rang->addStretch(1);
    column->addLayout(rang);
    column->addStretch(1);
    return scroll;
}

bool responsableEtablissement(const Scope& scope) {
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    return user && (user->role == UserRole::patron || user->role == UserRole::admin);
}

void etatsContenuOuSquelette(QVBoxLayout* corps, QWidget* contenu, bool squelette,
                             const QString& nomSquelette) {
    if (squelette) {
        auto* enAttente = new SkeletonView(contenu);
        enAttente->setObjectName(nomSquelette);
        corps->addWidget(enAttente, 1);
    } else {
        corps->addWidget(contenu, 1);
    }
}

QWidget* etatsAvantTva(const Scope& scope, std::optional<QString>& restoId, const QString& refus,
                       const QString& sansResto) {
    const PermissionView permissions = permissionViewOf(scope);
    if (permissions.phase == PermissionPhase::loading) {
        return etatsChargement();
    }
    if (!permissions.strict(PermissionCode::ca3Read)) {
        return etatsCentre(new EmptyStateWidget(KitIcon::lockOutline, u"Accès non autorisé"_s, refus));
    }
    restoId = scope.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        restoId.reset();
        return etatsCentre(
            new EmptyStateWidget(KitIcon::storefront, u"Aucun établissement sélectionné"_s, sansResto));
    }
    return nullptr;
}

}  // namespace tavik::comptabilite
