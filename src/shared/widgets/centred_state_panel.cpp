#include "shared/widgets/centred_state_panel.h"

#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {

QWidget* centredStatePanel(KitIcon icon, const QColor& tone, const QString& title, const QString& text,
                           std::function<void()> onRetry, const QString& objectName) {
    auto* state = new QWidget;
    state->setObjectName(objectName);
    const AppColors& c = colors(state);
    const AppTextStyles& t = textStyles(state);
    auto* column = new QVBoxLayout(state);
    column->addStretch();
    auto* mark = new QLabel(state);
    mark->setPixmap(kitIconPixmap(icon, 40, tone));
    column->addWidget(mark, 0, Qt::AlignHCenter);
    QLabel* heading = kitLabel(title, t.titleSmall.withColor(c.textPrimary).weight(700), state);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    if (!text.isEmpty()) {
        QLabel* line = kitLabel(text, t.bodyMedium.withColor(c.textSecondary), state);
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    if (onRetry) {
        auto* retry = new QPushButton(QStringLiteral("Réessayer"), state);
        retry->setIcon(kitIconForButton(KitIcon::refresh, 16, c.onPrimary, c.textTertiary));
        TavikButtonStyle style = TavikButtonStyles::standard();
        style.fullWidth = true;
        style.applyTo(retry, ButtonKind::filled);
        QObject::connect(retry, &QPushButton::clicked, state, std::move(onRetry));
        column->addWidget(retry);
    }
    column->addStretch();
    return state;
}

}  // namespace tavik
