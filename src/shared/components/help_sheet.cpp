#include "shared/components/help_sheet.h"

#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik {

HelpSheet::HelpSheet(KitIcon icon, const QString& title, const QStringList& paragraphs, QWidget* parent,
                     Qt::TextFormat format)
    : KitCard(Fill::surface, kMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("helpSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s22, space::s18, space::s18, space::s20);
    column->setSpacing(space::s14);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(space::s10);
    auto* mark = new QLabel(body);
    mark->setPixmap(kitIconPixmap(icon, 22, c.accent));
    heading->addWidget(mark, 0, Qt::AlignTop);
    auto* caption = new QLabel(title, body);
    caption->setObjectName(QStringLiteral("helpSheetTitle"));
    caption->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(caption);
    heading->addWidget(caption, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body, 32, 18);
    close->setObjectName(QStringLiteral("helpSheetClose"));
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    heading->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(heading);

    auto* bullets = new QWidget;
    auto* list = new QVBoxLayout(bullets);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(space::s10);
    for (const QString& paragraph : paragraphs) {
        auto* line = new QHBoxLayout;
        line->setSpacing(space::s10);
        auto* dot = new QLabel(QStringLiteral("•"), bullets);
        t.bodyMedium.weight(700).withColor(c.accent).applyTo(dot);
        line->addWidget(dot, 0, Qt::AlignTop);
        auto* text = new QLabel(paragraph, bullets);
        text->setTextFormat(format);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setWordWrap(true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(text);
        line->addWidget(text, 1);
        list->addLayout(line);
    }
    auto* scroll = new QScrollArea(body);
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(bullets);
    scroll->viewport()->setAutoFillBackground(false);
    bullets->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* understood = new QPushButton(QStringLiteral("J'ai compris"), body);
    understood->setObjectName(QStringLiteral("helpSheetUnderstood"));
    TavikButtonStyles::sheetConfirm(this).applyTo(understood, ButtonKind::filled);
    connect(understood, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(understood);
    setContent(body);
}

}  // namespace tavik
