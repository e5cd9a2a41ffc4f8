/*
 * Builds the widget tree that shows a restaurant's terms, fed by two providers: the restaurant's
 * public record and its active terms version. ConditionsContent listens to both, and its handlers
 * ignore the value they are given and read the providers again. A restaurant change refreshes the
 * seller block, and a version change replaces the terms body. The two meet in the document state,
 * because the document prints the seller's name, so a restaurant change then rebuilds the document
 * as well. showConditionsSheet puts the same content in a modal sheet and suspends until the modal
 * ends.
 */
#include "features/client_web/conditions/widgets/conditions_content.h"

#include "core/conditions/conditions_api.h"
#include "core/conditions/conditions_markdown.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/date_format.h"
#include "features/client_web/conditions/state/conditions_resto_public_provider.h"
#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"
#include "l10n/app_localizations.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Plain text is the default so that text from the server, such as a name or an address, is shown
// literally and never read as markup. A caller that asks for rich text must escape its input
// first, as conditionsBlockHtml does.
QLabel* conditionsText(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                       Qt::TextFormat format = Qt::PlainText) {
    auto* label = new WrapLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(format);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

// A block's spans as one rich text: bold runs weigh 700 in the main colour, italic runs lean.
QString conditionsBlockHtml(const ConditionsBlock& block, const QColor& strong) {
    QString html;
    for (const ConditionsSpan& span : block.spans) {
        // A line break counts only when it is a span of its own. A newline inside a longer span is
        // left in the run, where rich text treats it as ordinary white space.
        if (span.text == u"\n") {
            html += QStringLiteral("<br>");
            continue;
        }
        // Escaping has to come before the tags are added: done later, it would turn the tags
        // themselves into visible text.
        QString run = span.text.toHtmlEscaped();
        if (span.italic) {
            run = QStringLiteral("<i>") + run + QStringLiteral("</i>");
        }
        // Bold wraps the italic result, so a span with both flags gets both effects. The
        // two-argument arg() fills both places in one pass, so a run that itself contains "%1"
        // stays as written.
        if (span.bold) {
            run = QStringLiteral("<span style=\"font-weight:700;color:%1\">%2</span>")
                      .arg(sheetColor(strong), run);
        }
        html += run;
    }
    return html;
}

// The small filled circle that starts a list item.
class ConditionsBullet : public QWidget {
  public:
    explicit ConditionsBullet(QWidget* parent) : QWidget(parent) { setFixedSize(12, 20); }

  protected:
    // The colour is looked up at each paint and not stored, so a repaint uses the colours current
    // at that moment.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors(this).textTertiary);
        // Centre (4, 10) with radius 2 covers x from 2 to 6 and y from 8 to 12: the middle of the
        // 20-pixel height, with 6 free pixels on the right before the text.
        painter.drawEllipse(QPointF(4, 10), 2, 2);
    }
};

// Returns a bare label for headings and paragraphs, and a row of bullet and label for a list item.
// The caller only has to place the result in its layout.
QWidget* conditionsBlockView(const ConditionsBlock& block, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    AppTextStyle style = t.bodyMedium.withColor(c.textSecondary);
    // Set before the heading cases, which replace the whole style, so this line height reaches
    // paragraphs and list items only.
    style.height = 1.45;
    if (block.kind == ConditionsBlockKind::heading1) {
        style = t.titleLarge.withColor(c.textPrimary).weight(700);
    } else if (block.kind == ConditionsBlockKind::heading2) {
        style = t.titleSmall.withColor(c.textPrimary).weight(700);
    }
    // Bold runs take the main text colour. That sets them apart in body text, but in a heading,
    // already in that colour at weight 700, a bold run looks like its neighbours.
    QLabel* text = conditionsText(conditionsBlockHtml(block, c.textPrimary), style,
                                  QStringLiteral("conditionsBlock"), parent, Qt::RichText);
    if (block.kind != ConditionsBlockKind::listItem) {
        return text;
    }
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("conditionsListItem"));
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(space::s8, 0, 0, 0);
    row->setSpacing(space::s6);
    row->addWidget(new ConditionsBullet(item), 0, Qt::AlignTop);
    // The label was created under the outer parent. Moving it into the row widget makes bullet and
    // text one unit, owned, shown and deleted together.
    text->setParent(item);
    row->addWidget(text, 1);
    return item;
}

// Gives the gap above a block from that block's own kind, whatever came before it. A paragraph,
// two list items and a heading1 get 0, 4, 4 and 20 pixels, the first being 0 because the caller
// adds no gap before the first block.
int conditionsSpaceBefore(ConditionsBlockKind kind) {
    switch (kind) {
        case ConditionsBlockKind::heading1:
            return 20;
        case ConditionsBlockKind::heading2:
            return 16;
        case ConditionsBlockKind::listItem:
            return 4;
        // Paragraphs leave the switch for the common 10 below. With every kind named and no
        // default label, a compiler that checks enum switches can point out a kind added later.
        case ConditionsBlockKind::paragraph:
            break;
    }
    return 10;
}

QFrame* conditionsDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("conditionsDivider"));
    return line;
}

}  // namespace

// Builds everything once and has no way to update: ConditionsContent replaces the whole view when
// something changes. The version is only read during construction, so the reference need not
// outlive it.
ConditionsDocumentView::ConditionsDocumentView(Scope scope, const ConditionsVersion& version,
                                               const QString& sellerName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("conditionsDocument"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bool first = true;
    for (const ConditionsBlock& block : parseConditionsMarkdown(version.contenuMarkdown)) {
        if (!first) {
            column->addSpacing(conditionsSpaceBefore(block.kind));
        }
        first = false;
        column->addWidget(conditionsBlockView(block, this));
    }
    // From here on the layout does not depend on the blocks: a version whose text yields none
    // still shows the divider, the version line and the contract sentence.
    column->addSpacing(space::s16);
    column->addWidget(conditionsDivider(this));
    column->addSpacing(space::s12);
    const AppTextStyle small = t.bodySmall.withColor(c.textSecondary);
    // The date is converted to local time before formatting, so the day can differ from the UTC
    // one: 31 January at 23:30 UTC reads as 1 February where local time is UTC+1.
    column->addWidget(conditionsText(
        l10n.text("conditionsVersionFooter", {QString::number(version.numero),
                                              formatDateNumeriqueFr(version.publishedAt.toLocalTime())}),
        small, QStringLiteral("conditionsVersionFooter"), this));
    column->addSpacing(space::s6);
    column->addWidget(conditionsText(l10n.text("conditionsContractParty", {sellerName}), small,
                                     QStringLiteral("conditionsContractParty"), this));
    if (!version.urlHtml.isEmpty()) {
        column->addSpacing(space::s12);
        auto* printable = new QPushButton(l10n.text("conditionsPrintable"), this);
        printable->setObjectName(QStringLiteral("conditions-printable-button"));
        TavikButtonStyles::standard().applyTo(printable, ButtonKind::outlined);
        printable->setIcon(QIcon(kitIconPixmap(KitIcon::printer, 18, c.textPrimary)));
        printable->setIconSize({18, 18});
        // The address is copied because the click comes long after the version reference may have
        // gone. Passing this view as context ends the connection when the view is destroyed.
        const QString address = version.urlHtml;
        connect(printable, &QPushButton::clicked, this, [scope, address] {
            // Only an https address leaves the application.
            if (!FileOpener::openFromUrl(scope, address)) {
                // A failed opening is only logged here; the view stays as it is and the button can
                // be pressed again.
                ErrorReporter::log(
                    QStringLiteral("ConditionsDocumentView: ouverture de la version imprimable echouee"),
                    log_names::kTavik);
            }
        });
        column->addWidget(printable, 0, Qt::AlignLeft);
    }
}

// Only returns the rule; the host must put it in a style sheet that covers the content. The
// selector has to match the object name given to the info box in the ConditionsContent
// constructor. The radius macro sits between adjacent literals, so it must expand to a string
// literal.
QString conditionsContentRules(const QWidget* context) {
    return QStringLiteral(
               "#conditionsInfoBox { background: %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }")
        .arg(sheetColor(colors(context).surfaceMuted));
}

ConditionsContent::ConditionsContent(Scope scope, QString restoId, QWidget* parent)
    : QWidget(parent), scope_(scope), restoId_(std::move(restoId)) {
    setObjectName(QStringLiteral("conditionsContent"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    seller_ = new QWidget(this);
    seller_->setObjectName(QStringLiteral("conditionsSeller"));
    new QVBoxLayout(seller_);
    seller_->layout()->setContentsMargins(0, 0, 0, 0);
    seller_->layout()->setSpacing(space::s4);
    // Hidden until a name is known. A box layout skips hidden widgets along with their spacing, so
    // no gap appears above the info box.
    seller_->hide();
    column->addWidget(seller_);
    auto* info = new QFrame(this);
    info->setObjectName(QStringLiteral("conditionsInfoBox"));
    info->setAttribute(Qt::WA_StyledBackground);
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    infoLayout->addWidget(conditionsText(AppLocalizations::of(this).text("conditionsInfoLine"),
                                         t.bodySmall.withColor(c.textPrimary),
                                         QStringLiteral("conditionsInfoLine"), info));
    column->addWidget(info);
    // A nested layout keeps the place between the info box and the stretch, so showTerms can swap
    // the body without working out an index.
    terms_ = new QVBoxLayout;
    terms_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(terms_);
    column->addStretch(1);

    // Both listeners ask to fire at once, so the widgets and layouts they fill must exist before
    // this point. During the first firing state_ is still empty, which skips showTerms; the second
    // registration then builds the first terms body.
    scope_.listen(
        conditionsRestoPublicProvider(restoId_), this,
        [this](const auto&) {
            showSeller();
            // Only the document prints the seller's name. Rebuilding in the other states would
            // replace the spinner or the message with an identical one.
            if (state_ == u"document") {
                showTerms();
            }
        },
        FireImmediately);
    scope_.listen(
        activeConditionsProvider(restoId_), this, [this](const auto&) { showTerms(); }, FireImmediately);
}

// Empties the block and fills it again from the current record, so it can run any number of times
// without stacking labels.
void ConditionsContent::showSeller() {
    // There are two levels of optional: the outer one is empty when the provider has no value, the
    // inner one when it answered without a restaurant. Both must be tested before reading the
    // record.
    const std::optional<std::optional<RestoPublicResp>> resto =
        scope_.read(conditionsRestoPublicProvider(restoId_)).valueOrNull();
    QLayout* layout = seller_->layout();
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Without a name the whole block stays hidden, even if an address is present.
    if (!resto || !*resto || (*resto)->nom.isEmpty()) {
        seller_->hide();
        return;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    layout->addWidget(conditionsText(AppLocalizations::of(this).text("conditionsSellerTitle"),
                                     t.bodySmall.withColor(c.textSecondary),
                                     QStringLiteral("conditionsSellerTitle"), seller_));
    layout->addWidget(conditionsText((*resto)->nom, t.titleMedium.withColor(c.textPrimary).weight(700),
                                     QStringLiteral("conditionsSellerName"), seller_));
    if (!(*resto)->adresse.isEmpty()) {
        layout->addWidget(conditionsText((*resto)->adresse, t.bodyMedium.withColor(c.textSecondary),
                                         QStringLiteral("conditionsSellerAddress"), seller_));
    }
    seller_->show();
}

// Replaces the terms body with the one for the provider's current state and records that state in
// state_, which the restaurant listener and shownState() read.
void ConditionsContent::showTerms() {
    const AsyncValue<std::optional<ConditionsVersion>> terms =
        scope_.read(activeConditionsProvider(restoId_));
    // The old body may hold the Retry button whose click led here, so deleting it at once could
    // destroy a button still emitting its signal. deleteLater() waits for the event loop, and
    // hide() takes the body out of view meanwhile.
    if (termsBody_) {
        termsBody_->hide();
        termsBody_->deleteLater();
        termsBody_ = nullptr;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Loading is tested first, so the spinner wins if a reload still carries an earlier error or
    // value.
    if (terms.isLoading()) {
        state_ = QStringLiteral("loading");
        termsBody_ = new QWidget(this);
        auto* layout = new QHBoxLayout(termsBody_);
        auto* spinner = new Spinner(32, 3, termsBody_);
        spinner->setObjectName(QStringLiteral("conditionsLoading"));
        spinner->setColor(c.primary);
        layout->addWidget(spinner, 0, Qt::AlignCenter);
    } else if (terms.hasError()) {
        state_ = QStringLiteral("error");
        termsBody_ = new QWidget(this);
        termsBody_->setObjectName(QStringLiteral("conditionsError"));
        auto* layout = new QVBoxLayout(termsBody_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(space::s10);
        layout->addWidget(conditionsText(l10n.text("conditionsLoadError"),
                                         t.bodyMedium.withColor(c.textSecondary),
                                         QStringLiteral("conditionsLoadError"), termsBody_));
        auto* retry = new QPushButton(l10n.text("conditionsRetry"), termsBody_);
        retry->setObjectName(QStringLiteral("conditionsRetry"));
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
        // The button changes nothing on screen itself: it invalidates the provider, and the
        // listener set up in the constructor redraws the body when the state changes.
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(activeConditionsProvider(restoId_)); });
        layout->addWidget(retry, 0, Qt::AlignLeft);
    } else if (!terms.value()) {
        // The request succeeded but there is no active version, which is told apart from a failed
        // load: a message, with no Retry button.
        state_ = QStringLiteral("notPublished");
        termsBody_ =
            conditionsText(l10n.text("conditionsNotPublished"), t.bodyMedium.withColor(c.textSecondary),
                           QStringLiteral("conditions-not-published"), this);
    } else {
        state_ = QStringLiteral("document");
        const std::optional<std::optional<RestoPublicResp>> resto =
            scope_.read(conditionsRestoPublicProvider(restoId_)).valueOrNull();
        // The name is empty while the restaurant record is not available. When it arrives, the
        // restaurant listener finds the "document" state and builds the view again with the name.
        termsBody_ = new ConditionsDocumentView(scope_, *terms.value(),
                                                resto && *resto ? (*resto)->nom : QString(), this);
    }
    // Each branch above has set termsBody_, so it is never null here.
    terms_->addWidget(termsBody_);
}

// The scope and the id are taken by value, so the coroutine frame keeps its own copies while the
// sheet is open.
QCoro::Task<> showConditionsSheet(QWidget* context, Scope scope, QString restoId) {
    const AppLocalizations l10n = AppLocalizations::of(context);
    auto* close = new RowIconButton(KitIcon::close, l10n.text("conditionsClose"), nullptr, 36, 20);
    close->setObjectName(QStringLiteral("conditionsClose"));
    auto* body = new ConditionsContent(scope, restoId);
    auto sheet = std::make_unique<ClientWebGlassSheetScaffold>(
        body,
        ClientWebGlassSheetHeader{
            .icon = KitIcon::document, .title = l10n.text("conditionsTitle"), .trailing = close},
        ClientWebGlassSheetScaffold::kMaxWidth, 0.9, ClientWebGlassSheetScaffold::kFormBodyPadding, nullptr,
        conditionsContentRules(context));
    sheet->setObjectName(QStringLiteral("conditionsSheet"));
    // The connection must be made before the sheet is moved away below, since sheet is null
    // afterwards. With the sheet as context, it ends when the sheet is destroyed.
    QObject::connect(close, &QAbstractButton::clicked, sheet.get(), [close] { closeTavikModal(close); });
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    co_await showTavikModalAny(context, std::move(sheet), options);
}

}  // namespace tavik::client_web
