#include "shared/components/help_cards.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/async/launch.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

// A body that scrolls when the window is too short for it.
QScrollArea* scrolling(QWidget* body) {
    return transparentScrollArea(body, new FittingScrollArea);
}

IconButton* closeIcon(QWidget* card) {
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s);
    close->setObjectName(u"helpClose"_s);
    QObject::connect(close, &QToolButton::clicked, card, [card] { closeTavikModal(card); });
    return close;
}

QLabel* underlinedHeading(const QString& text, QWidget* context) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    textStyles(context).titleMedium.withColor(colors(context).textPrimary).applyTo(label);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

// One bullet: a 5-px dot in the accent colour, then the text (its label in semi-bold first).
QWidget* bulletRow(const HelpBullet& bullet, QWidget* context) {
    const AppColors& c = colors(context);
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::s10);
    auto* dot = new QFrame;
    dot->setFixedSize(5, 5);
    dot->setStyleSheet(
        u"background: %1; border-radius: " TAVIK_SHEET_RADIUS(mark) ";"_s.arg(sheetColor(c.accent)));
    auto* dotColumn = new QVBoxLayout;
    dotColumn->setContentsMargins(0, space::s8, 0, 0);
    dotColumn->addWidget(dot);
    dotColumn->addStretch();
    line->addLayout(dotColumn);
    auto* text = new QLabel;
    text->setWordWrap(true);
    text->setObjectName(u"helpBullet"_s);
    if (bullet.label) {
        text->setTextFormat(Qt::RichText);
        text->setText(u"<span style=\"font-weight:600\">%1 : </span>%2"_s.arg(bullet.label->toHtmlEscaped(),
                                                                              bullet.text.toHtmlEscaped()));
    } else {
        text->setTextFormat(Qt::PlainText);
        text->setText(bullet.text);
    }
    textStyles(context).bodyMedium.withColor(c.textSecondary).applyTo(text);
    line->addWidget(text, 1);
    return row;
}

}  // namespace

GuideHelpCard::GuideHelpCard(KitIcon icon, const QString& title, const QString& paragraph,
                             const QList<HelpBullet>& bullets, QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent) {
    setObjectName(u"guideHelpCard"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s10);
    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(kitIconPixmap(icon, 22, c.accent));
    header->addWidget(iconLabel);
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(u"helpTitle"_s);
    titleLabel->setWordWrap(true);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(titleLabel);
    header->addWidget(titleLabel, 1);
    header->addWidget(closeIcon(this));
    column->addLayout(header);
    addSheetText(column, body, paragraph, t.bodyMedium.withColor(c.textSecondary));
    for (const HelpBullet& bullet : bullets) {
        column->addWidget(bulletRow(bullet, this));
    }
    auto* understood = new QPushButton(u"J'ai compris"_s);
    understood->setObjectName(u"helpUnderstood"_s);
    TavikButtonStyle style = TavikButtonStyles::sheetConfirm(this);
    style.fullWidth = false;
    style.applyTo(understood, ButtonKind::filled);
    connect(understood, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    auto* end = new QHBoxLayout;
    end->addStretch();
    end->addWidget(understood);
    column->addLayout(end);
    setContent(scrolling(body));
}

NoteHelpCard::NoteHelpCard(const std::optional<QString>& title, const QStringList& lines, QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent) {
    setObjectName(u"noteHelpCard"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s22, space::s24, space::s20);
    column->setSpacing(space::s14);
    if (title) {
        addSheetText(column, body, *title, t.titleLarge.withColor(c.textPrimary), Qt::AlignLeft,
                     u"helpTitle"_s);
    }
    addSheetText(column, body, lines.join(u'\n'), t.bodyMedium.withColor(c.textPrimary), Qt::AlignLeft,
                 u"helpText"_s);
    auto* close = new QPushButton(u"Fermer"_s);
    close->setObjectName(u"helpFermer"_s);
    TavikButtonStyle style = TavikButtonStyles::sheetCancel(this);
    style.fullWidth = false;
    style.applyTo(close, ButtonKind::outlined);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    auto* end = new QHBoxLayout;
    end->addStretch();
    end->addWidget(close);
    column->addLayout(end);
    setContent(scrolling(body));
}

TwoPartHelpCard::TwoPartHelpCard(const QString& firstHeading, const QStringList& firstLines,
                                 const QString& secondHeading, const QStringList& secondLines,
                                 QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent) {
    setObjectName(u"twoPartHelpCard"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyle text = textStyles(this).bodyMedium.withColor(c.textPrimary);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s24);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    QLabel* first = underlinedHeading(firstHeading, this);
    first->setObjectName(u"helpTitle"_s);
    header->addWidget(first, 1);
    header->addWidget(closeIcon(this), 0, Qt::AlignTop);
    column->addLayout(header);
    addSheetText(column, body, firstLines.join(u'\n'), text, Qt::AlignLeft, u"helpText"_s);
    auto* divider = new QFrame;
    divider->setFixedHeight(2);
    divider->setStyleSheet(u"background: %1;"_s.arg(sheetColor(c.divider)));
    column->addWidget(divider);
    column->addWidget(underlinedHeading(secondHeading, this));
    addSheetText(column, body, secondLines.join(u'\n'), text, Qt::AlignLeft, u"helpSecondText"_s);
    setContent(scrolling(body));
}

QCoro::Task<> showHelpSheet(QWidget* context, std::unique_ptr<QWidget> sheet) {
    auto shown = showTavikModalAny(context, std::move(sheet), {.variant = TavikModalVariant::centeredDialog});
    co_await shown;
}

IconButton* helpInfoButton(QWidget* context, const QString& objectName,
                           std::function<std::unique_ptr<QWidget>()> makeSheet) {
    auto* button = new IconButton(KitIcon::infoCircle, u"Comment ça marche ?"_s, nullptr, 30, 18);
    button->setObjectName(objectName);
    QObject::connect(button, &QToolButton::clicked, context, [context, makeSheet] {
        launch(context, [context, makeSheet]() -> QCoro::Task<> {
            auto shown = showHelpSheet(context, makeSheet());
            co_await shown;
        });
    });
    return button;
}

}  // namespace tavik
