/*
 * Shows a Markdown text as a formatted, read-only document in a sheet with a title, a subtitle and
 * a close button. The constructor counts the markers left in the raw text, adds a warning band if
 * there are some, then renders the text and spaces out its blocks with aerer(). The widget paints
 * its own background, so the document view above it is kept transparent.
 * showConditionsApercuSheet() hands the sheet to the modal and finishes when that modal does.
 */
#include "features/staff/settings/widgets/conditions_apercu_sheet.h"

#include "features/staff/settings/utils/conditions_client_texts.h"
#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// Serves both as the limit on the width and as the preferred width in sizeHint().
constexpr int kApercuLargeurMax = 760;
constexpr int kApercuRayon = 24;

// Room above each heading and under each paragraph: the Markdown reader gives none, and a legal
// text reads better with its articles apart.
void aerer(QTextDocument* document) {
    // Grouping the changes makes them one edit of the document instead of one per block.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Starts from the block's current format because setBlockFormat() replaces the whole
        // format: a fresh one would lose the heading level and the other settings made by the
        // Markdown reader.
        QTextBlockFormat format = block.blockFormat();
        const bool heading = format.headingLevel() > 0;
        // The first block gets no top margin, as the document has its own. For a heading, a
        // paragraph and a second heading, the margins above and below are 0 and 4, 0 and 8, then
        // 16 and 4.
        format.setTopMargin(heading && block.previous().isValid() ? 16 : 0);
        format.setBottomMargin(heading ? 4 : 8);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

}  // namespace

ConditionsApercuSheet::ConditionsApercuSheet(const QString& title, const QString& markdown,
                                             const QString& subtitle, QWidget* parent)
    : QWidget(parent), marqueurs_(settings::marqueursRestants(markdown)) {
    setObjectName(u"conditionsApercuSheet"_s);
    setMaximumWidth(kApercuLargeurMax);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(space::s24, space::s20, space::s16, space::s14);
    header->setSpacing(space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s4);
    auto* titleLabel = new WrapLabel(title, this);
    titleLabel->setObjectName(u"conditionsApercuTitre"_s);
    titleLabel->setWordWrap(true);
    t.headlineSmall.withColor(c.textPrimary).applyTo(titleLabel);
    texts->addWidget(titleLabel);
    auto* subtitleLabel = new WrapLabel(subtitle, this);
    subtitleLabel->setObjectName(u"conditionsApercuSousTitre"_s);
    subtitleLabel->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(subtitleLabel);
    texts->addWidget(subtitleLabel);
    header->addLayout(texts, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this);
    close->setObjectName(u"conditionsApercuFermer"_s);
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    // A plain line frame is drawn in the palette's WindowText colour, so that is the entry to
    // change for the divider.
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::WindowText, c.divider);
    divider->setPalette(dividerPalette);
    column->addWidget(divider);

    // The band sits in the column above the document view, not inside it, so it stays visible
    // while the text scrolls. With no marker left it is not created at all.
    if (marqueurs_ >= 1) {
        auto* band = new ConditionsCadre(c.warningSurface, QColor(), this);
        band->setObjectName(u"conditionsApercuMarqueurs"_s);
        auto* row = new QHBoxLayout(band);
        row->setContentsMargins(space::s20, space::s10, space::s20, space::s10);
        row->setSpacing(space::s10);
        auto* icon = new QLabel(band);
        icon->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 18, c.warning));
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* text = new WrapLabel(bandeauMarqueursTexte(marqueurs_), band);
        text->setWordWrap(true);
        t.bodySmall.withColor(c.warningText).applyTo(text);
        row->addWidget(text, 1);
        column->addWidget(band);
    }

    document_ = new QTextBrowser(this);
    document_->setObjectName(u"conditionsApercuDocument"_s);
    document_->setFrameShape(QFrame::NoFrame);
    // Without this, a click on a link would make the browser load its target in place of the text.
    document_->setOpenLinks(false);
    document_->setLayoutDirection(Qt::LeftToRight);
    // The view and its viewport both leave their background unfilled, so the surface drawn by
    // paintEvent() shows behind the text.
    document_->viewport()->setAutoFillBackground(false);
    document_->setAutoFillBackground(false);
    t.bodyMedium.withColor(c.textPrimary).applyTo(document_);
    document_->document()->setDocumentMargin(20);
    document_->setMarkdown(markdown);
    // Must follow setMarkdown(), which rebuilds the blocks and would discard margins set earlier.
    aerer(document_->document());
    column->addWidget(document_, 1);
}

QSize ConditionsApercuSheet::sizeHint() const {
    // As tall as 90 % of the window that shows it.
    const QWidget* host = parentWidget() ? parentWidget() : window();
    // Multiplies before dividing to stay in whole numbers: a host 905 high gives 8145 / 10 = 814.
    // Without a parent, window() is this widget itself, and the fixed height avoids a hint based
    // on its own size.
    const int height = host && host != this ? host->height() * 9 / 10 : 600;
    return {kApercuLargeurMax, height};
}

// Rounds the two top corners and leaves the bottom ones square. Each arc is a quarter of a circle
// in a box twice the radius wide, with a negative sweep to turn clockwise: from 180° to 90° on the
// left, then from 90° to 0° on the right.
void ConditionsApercuSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Converted to QRectF because its right() and bottom() are the true edges; those of QRect fall
    // one pixel short.
    const QRectF box(rect());
    path.moveTo(box.bottomLeft());
    path.lineTo(box.left(), box.top() + kApercuRayon);
    path.arcTo(QRectF(box.left(), box.top(), 2 * kApercuRayon, 2 * kApercuRayon), 180, -90);
    path.lineTo(box.right() - kApercuRayon, box.top());
    path.arcTo(QRectF(box.right() - 2 * kApercuRayon, box.top(), 2 * kApercuRayon, 2 * kApercuRayon), 90,
               -90);
    path.lineTo(box.bottomRight());
    path.closeSubpath();
    painter.fillPath(path, colors(this).surfaceRaised);
}

// The strings are taken by value so the coroutine owns them. Their order differs from that of the
// constructor, which wants the title first; as all three are QString, a swap would compile without
// complaint.
QCoro::Task<> showConditionsApercuSheet(QWidget* context, QString markdown, QString subtitle, QString title) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto opening = showTavikModalAny(
        context, std::make_unique<ConditionsApercuSheet>(title, markdown, subtitle), options);
    co_await opening;
}

}  // namespace tavik::settings
