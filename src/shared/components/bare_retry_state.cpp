#include "shared/components/bare_retry_state.h"

#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

BareRetryState::BareRetryState(const QString& message, std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"bareRetryState"_s);
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, colors(this).error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = kitPlainLabel(message, textStyles(this).bodyLarge, this, u"errorMessage"_s);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* button = new QPushButton(u"Réessayer"_s, this);
    button->setObjectName(u"retryButton"_s);
    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
    connect(button, &QPushButton::clicked, this, [retry = std::move(retry)] {
        if (retry) {
            retry();
        }
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
}

}  // namespace tavik
