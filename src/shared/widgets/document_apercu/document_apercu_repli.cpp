#include "shared/widgets/document_apercu/document_apercu_repli.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

DocumentApercuRepli::DocumentApercuRepli(const QString& titre, std::optional<QString> message,
                                         std::optional<QString> actionLibelle, std::function<void()> action,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"documentApercuRepli"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);
    column->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::document, 48, c.textTertiary));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(space::s12);
    auto* title = new WrapLabel(titre, this);
    title->setObjectName(u"documentApercuTitre"_s);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignHCenter);
    t.titleSmall.weight(600).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    if (message) {
        column->addSpacing(space::s6);
        auto* text = new WrapLabel(*message, this);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter);
        t.bodySmall.withColor(c.textSecondary).applyTo(text);
        column->addWidget(text);
    }
    if (actionLibelle && action) {
        column->addSpacing(space::s16);
        auto* button = new QPushButton(*actionLibelle, this);
        button->setObjectName(u"documentApercuAction"_s);
        button->setIcon(kitIconPixmap(KitIcon::openInNew, 16, c.primary));
        TavikButtonStyles::small().applyTo(button, ButtonKind::outlined);
        connect(button, &QPushButton::clicked, this, std::move(action));
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

}  // namespace tavik
