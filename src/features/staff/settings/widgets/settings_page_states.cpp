#include "features/staff/settings/widgets/settings_page_states.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::settings {

void fillWithPageBackground(QWidget* page) {
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, colors(page).background);
    page->setPalette(palette);
}

using namespace Qt::StringLiterals;

namespace {

QVBoxLayout* centredColumn(QWidget* owner, KitIcon icon) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(space::s32, space::s32, space::s32, space::s32);
    column->setSpacing(0);
    column->addStretch();
    auto* picture = new QLabel(owner);
    picture->setPixmap(kitIconPixmap(icon, 64, colors(owner).placeholderIcon));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(space::s24);
    return column;
}

WrapLabel* centredText(const QString& text, const AppTextStyle& style, QWidget* owner) {
    auto* label = new WrapLabel(text, owner);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    style.applyTo(label);
    return label;
}

}  // namespace

SettingsNoRestoState::SettingsNoRestoState(QWidget* parent) : QWidget(parent) {
    setObjectName(u"settingsNoRestoState"_s);
    QVBoxLayout* column = centredColumn(this, KitIcon::storefront);
    column->addWidget(centredText(u"Aucun établissement sélectionné"_s,
                                  textStyles(this).bodyLarge.withColor(colors(this).textPrimary), this));
    column->addStretch();
}

SettingsErrorState::SettingsErrorState(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
    setObjectName(u"settingsErrorState"_s);
    const AppColors& c = colors(this);
    QVBoxLayout* column = centredColumn(this, KitIcon::errorCircle);
    column->addWidget(centredText(u"Impossible de charger les paramètres"_s,
                                  textStyles(this).titleMedium.weight(600).withColor(c.textPrimary), this));
    column->addSpacing(space::s8);
    column->addWidget(centredText(u"Vérifiez votre connexion et réessayez."_s,
                                  textStyles(this).bodyMedium.withColor(c.textSecondary), this));
    column->addSpacing(space::s24);
    auto* retry = new QPushButton(u"Réessayer"_s, this);
    retry->setObjectName(u"settingsRetry"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.primary, c.textTertiary));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) {
            onRetry();
        }
    });
}

}  // namespace tavik::settings
