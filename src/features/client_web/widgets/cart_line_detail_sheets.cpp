#include "features/client_web/widgets/cart_line_detail_sheets.h"

#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "core/utils/text_utils.h"
#include "features/client_web/utils/cart_line_extras.h"
#include "features/client_web/widgets/customer_detail_sheet_frame.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

constexpr int kLineSheetMaxWidth = 490;
constexpr int kLineSheetPadding = space::s18;

QLabel* lineSheetLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                       bool wrap = true) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    style.applyTo(label);
    return label;
}

QLabel* lineSheetIcon(KitIcon icon, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, size, color));
    label->setFixedSize(size, size);
    return label;
}

// A rounded box with a thin border (and a tint when given), holding whatever its layout holds.
class LineSheetBox : public QWidget {
  public:
    LineSheetBox(QWidget* parent, std::optional<QColor> tint = std::nullopt, int radius = 14)
        : QWidget(parent), tint_(tint), radius_(radius) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(c.border, 1));
        painter.setBrush(tint_.value_or(c.surface));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

  private:
    std::optional<QColor> tint_;
    int radius_;
};

// "x2": the small badge of a component's quantity.
QLabel* quantityBadge(qint64 quantite, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* badge = lineSheetLabel(QStringLiteral("x") + QString::number(quantite),
                                 textStyles(parent).labelSmall.withColor(c.primary).weight(700),
                                 QStringLiteral("componentQuantity"), parent, false);
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumSize(30, 20);
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, c.primaryWash);
    badge->setPalette(palette);
    return badge;
}

// A title followed by a 1-pixel line filling the rest of the row.
QWidget* sectionHeading(const QString& title, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, space::s8, 0, space::s4);
    layout->setSpacing(space::s10);
    const AppColors& c = colors(parent);
    layout->addWidget(lineSheetLabel(title,
                                     textStyles(parent).titleSmall.withColor(c.textPrimary).weight(700),
                                     QStringLiteral("lineSectionTitle"), row, false));
    auto* line = new QFrame(row);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, c.border);
    line->setPalette(palette);
    layout->addWidget(line, 1, Qt::AlignVCenter);
    return row;
}

// A label at the start and an amount at the end.
QWidget* amountRow(const QString& label, const QString& amount, const QString& name, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    layout->addWidget(lineSheetLabel(label, t.labelSmall.withColor(c.textSecondary).weight(600),
                                     QStringLiteral("amountLabel"), row));
    layout->addStretch(1);
    layout->addWidget(lineSheetLabel(amount, t.labelLarge.withColor(c.textPrimary).weight(700),
                                     QStringLiteral("amountValue"), row, false));
    return row;
}

struct LineSheetTexts {
    const char* defaultName;
    const char* description;
    const char* base;
    const char* extras;
    const char* total;
    const char* discount;
};

// The sheet's frame, picture, header row and discount banner; returns the column to go on with.
// An amount the server sent as text ("37.00", "1.50") in the sheet's own format, as its base is:
// every box of one row reads alike. A text that is not a number is shown as it came.
QString cartLineAmountText(const QString& amount, const std::function<QString(double)>& formatAmount) {
    const std::optional<double> value = stringToDouble(amount);
    return value ? formatAmount(*value) : amount;
}

QVBoxLayout* buildLineSheet(QWidget* sheet, const Items& line, bool hasExtras, double totalExtras,
                            const LineSheetTexts& keys, const std::function<QString(double)>& formatAmount,
                            bool emptyPriceAsZero) {
    const AppLocalizations l10n = AppLocalizations::of(sheet);
    const AppColors& c = colors(sheet);
    const AppTextStyles& t = textStyles(sheet);
    sheet->setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(space::s12, space::s32, space::s12, space::s32);

    auto* holder = new QWidget;
    auto* card = new KitCard(holder, KitCard::Fill::card, kLineSheetMaxWidth, 20, sheet);
    card->setObjectName(QStringLiteral("lineSheetCard"));
    outer->addWidget(card, 1, Qt::AlignHCenter);
    card->setMaximumWidth(kLineSheetMaxWidth + 2 * KitCard::kShadowRoom);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = touchScrollArea(holder);
    scroll->setObjectName(QStringLiteral("lineSheetScroll"));
    holderLayout->addWidget(scroll);
    auto* content = new QWidget(scroll->viewport());
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    auto* close = new CustomerSheetCloseButton(holder);
    QObject::connect(close, &QAbstractButton::clicked, sheet, [sheet] { closeTavikModal(sheet); });
    close->raise();
    // Kept at the top end whatever the card's width.
    class CloseKeeper : public QObject {
      public:
        CloseKeeper(QWidget* holder, QWidget* close) : QObject(holder), close_(close) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Resize) {
                auto* holder = static_cast<QWidget*>(watched);
                close_->move(holder->width() - close_->width() - 10, 10);
                close_->raise();
            }
            return false;
        }

      private:
        QWidget* close_;
    };
    holder->installEventFilter(new CloseKeeper(holder, close));

    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* picture = new ProductImage(20, content);
    picture->setObjectName(QStringLiteral("lineSheetPicture"));
    picture->setRoundTopOnly(true);
    picture->setFixedHeight(200);
    const std::optional<Scope> scope = scopeOf(sheet);
    const QString mediaBase = scope ? scope->read(mediaBaseUrlProvider) : QString();
    picture->setAddress(resolveMediaUrl(line.photoUrl, mediaBase));
    page->addWidget(picture);

    auto* body = new QWidget(content);
    page->addWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kLineSheetPadding, space::s16, kLineSheetPadding, kLineSheetPadding);
    column->setSpacing(space::s12);

    auto* header = new QWidget(body);
    auto* flow = new FlowLayout(header, 12, 16);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QWidget(header);
    auto* titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(space::s4);
    const QString name = line.produitNom.isEmpty() ? l10n.text(keys.defaultName) : line.produitNom;
    titleColumn->addWidget(lineSheetLabel(name, t.titleLarge.withColor(c.textPrimary).weight(700),
                                          QStringLiteral("lineSheetTitle"), titles));
    titleColumn->addWidget(lineSheetLabel(l10n.text(keys.description, {line.description}),
                                          t.bodySmall.withColor(c.textSecondary),
                                          QStringLiteral("lineSheetDescription"), titles));
    titles->setMaximumWidth(kLineSheetMaxWidth - 2 * kLineSheetPadding);
    flow->addWidget(titles);
    auto* prices = new QWidget(header);
    auto* priceRow = new QHBoxLayout(prices);
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->setSpacing(space::s6);
    if (hasExtras) {
        if (const std::optional<double> base = cartLineBaseAmount(line, totalExtras)) {
            auto* baseCard = new CartLinePriceCard(formatAmount(*base) + QStringLiteral("€"),
                                                   l10n.text(keys.base), prices);
            baseCard->setObjectName(QStringLiteral("priceBase"));
            priceRow->addWidget(baseCard);
            priceRow->addWidget(lineSheetIcon(KitIcon::plus, 16, c.textSecondary, prices));
        }
        auto* extrasCard = new CartLinePriceCard(formatAmount(totalExtras) + QStringLiteral("€"),
                                                 l10n.text(keys.extras), prices);
        extrasCard->setObjectName(QStringLiteral("priceExtras"));
        priceRow->addWidget(extrasCard);
        priceRow->addWidget(lineSheetIcon(KitIcon::chevronRight, 16, c.textSecondary, prices));
    }
    const QString total = line.unitPrice.isEmpty() && emptyPriceAsZero
                              ? QStringLiteral("0")
                              : cartLineAmountText(line.unitPrice, formatAmount);
    auto* totalCard = new CartLinePriceCard(total + QStringLiteral("€"), l10n.text(keys.total), prices);
    totalCard->setObjectName(QStringLiteral("priceTotal"));
    priceRow->addWidget(totalCard);
    flow->addWidget(prices);
    column->addWidget(header);

    if (!line.remise.isEmpty()) {
        auto* banner = new LineSheetBox(body, c.successSurface);
        banner->setObjectName(QStringLiteral("discountBanner"));
        auto* bannerRow = new QHBoxLayout(banner);
        bannerRow->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
        bannerRow->setSpacing(space::s10);
        bannerRow->addWidget(lineSheetIcon(KitIcon::discount, 20, c.successText, banner));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(lineSheetLabel(cartLineAmountText(line.remise, formatAmount) + QStringLiteral("€"),
                                        t.labelLarge.withColor(c.successText).weight(700),
                                        QStringLiteral("discountAmount"), banner, false));
        texts->addWidget(lineSheetLabel(l10n.text(keys.discount), t.labelSmall.withColor(c.successText),
                                        QStringLiteral("discountLabel"), banner, false));
        bannerRow->addLayout(texts, 1);
        column->addWidget(banner);
    }
    return column;
}

void addCloseRow(QWidget* sheet, QVBoxLayout* column, const char* key) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* close = new QPushButton(AppLocalizations::of(sheet).text(key), column->parentWidget());
    close->setObjectName(QStringLiteral("lineSheetCloseButton"));
    TavikButtonStyles::standard().applyTo(close, ButtonKind::outlined);
    close->setCursor(Qt::PointingHandCursor);
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { closeTavikModal(sheet); });
    row->addWidget(close);
    column->addSpacing(space::s8);
    column->addLayout(row);
}

// The whole window, whatever holds the sheet (its surface, inside the modal's overlay).
QSize lineSheetSize(const QWidget* sheet) {
    const QWidget* host = sheet->window();
    return host && host != sheet ? host->size() : QSize(kLineSheetMaxWidth + 24, 800);
}

void releaseLineSheetFocus(QWidget* sheet) {
    if (QWidget* focused = sheet->focusWidget()) {
        focused->clearFocus();
    }
}

}  // namespace

std::optional<double> cartLineBaseAmount(const Items& line, double totalExtras) {
    const std::optional<double> unit = stringToDouble(line.unitPrice);
    if (!unit) {
        return std::nullopt;
    }
    return *unit - totalExtras;
}

CartLinePriceCard::CartLinePriceCard(const QString& amount, const QString& label, QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s10, space::s6, space::s10, space::s6);
    column->setSpacing(0);
    auto* value = lineSheetLabel(amount, t.labelLarge.withColor(c.textPrimary).weight(700),
                                 QStringLiteral("priceAmount"), this, false);
    value->setAlignment(Qt::AlignCenter);
    auto* caption = lineSheetLabel(label, t.labelSmall.withColor(c.textSecondary),
                                   QStringLiteral("priceLabel"), this, false);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(value);
    column->addWidget(caption);
}

void CartLinePriceCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surface);
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip);
}

CartLineDashedDivider::CartLineDashedDivider(qreal thickness, QWidget* parent)
    : QWidget(parent), thickness_(thickness) {
    setObjectName(QStringLiteral("dashedDivider"));
    setFixedHeight(std::max(2, int(std::ceil(thickness))));
}

void CartLineDashedDivider::paintDashes(QPainter& painter, const QRectF& box, const QColor& color,
                                        qreal thickness) {
    constexpr qreal kDash = 5;
    constexpr qreal kStep = 8;
    QPen pen(color, thickness);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const qreal y = box.center().y();
    for (qreal x = box.left(); x < box.right(); x += kStep) {
        painter.drawLine(QPointF(x, y), QPointF(std::min(x + kDash, box.right()), y));
    }
}

void CartLineDashedDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDashes(painter, rect(), colors(this).border, thickness_);
}

InfoDetailleProduitCartSheet::InfoDetailleProduitCartSheet(Items line, bool hasExtras, double totalExtras,
                                                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("infoDetailleProduitCartSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QVBoxLayout* column = buildLineSheet(
        this, line, hasExtras, totalExtras,
        {"clientWebCartProductDetailsDefaultName", "clientWebCartProductDetailsDescription",
         "clientWebCartProductDetailsLabelBase", "clientWebCartProductDetailsLabelExtras",
         "clientWebCartProductDetailsLabelTotal", "clientWebCartProductDetailsLabelDiscount"},
        [](double amount) { return formatDecimalAuto(amount); }, true);
    QWidget* body = column->parentWidget();

    column->addWidget(sectionHeading(l10n.text("clientWebCartProductDetailsRemarks"), body));
    auto* remarksField = new KitTextField({.objectName = QStringLiteral("lineSheetRemarks"),
                                           .maxLines = 2,
                                           .look = KitTextField::Look::standard,
                                           .bareEdit = true},
                                          body);
    remarks_ = remarksField->textEdit();
    remarks_->setPlainText(line.remarques);
    remarks_->setReadOnly(true);
    remarks_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    remarks_->setPlaceholderText(l10n.text("clientWebCartProductDetailsNoRemark"));
    remarks_->setFixedSize(200, remarks_->fontMetrics().lineSpacing() * 2 + 16);
    column->addWidget(remarksField);

    if (line.estPersonnalisable) {
        column->addWidget(sectionHeading(l10n.text("clientWebCartProductDetailsProductChoice"), body));
        column->addWidget(lineSheetLabel(l10n.text("clientWebCartProductDetailsCustomComponents"),
                                         t.labelSmall.withColor(c.textSecondary).weight(700),
                                         QStringLiteral("componentsHeading"), body));
        for (const ComponentsSharedResp& component : line.components) {
            auto* card = new LineSheetBox(body);
            card->setObjectName(QStringLiteral("componentCard"));
            auto* cardColumn = new QVBoxLayout(card);
            cardColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
            cardColumn->setSpacing(space::s8);
            auto* head = new QHBoxLayout;
            head->addWidget(lineSheetLabel(component.nom, t.bodyMedium.withColor(c.textPrimary).weight(600),
                                           QStringLiteral("componentName"), card),
                            1);
            head->addWidget(quantityBadge(component.quantite, card));
            cardColumn->addLayout(head);
            if (component.prixUnitaire > 0) {
                cardColumn->addWidget(new CartLineDashedDivider(2, card));
                cardColumn->addWidget(
                    amountRow(l10n.text("clientWebCartProductDetailsUnitExtraPrice"),
                              formatDecimalAuto(component.prixUnitaire) + QStringLiteral("€"),
                              QStringLiteral("unitExtraRow"), card));
                cardColumn->addWidget(amountRow(l10n.text("clientWebCartProductDetailsTotalExtra"),
                                                formatDecimalAuto(component.total) + QStringLiteral("€"),
                                                QStringLiteral("totalExtraRow"), card));
            }
            column->addWidget(card);
            column->addSpacing(space::s4);
        }
    }
    addCloseRow(this, column, "clientWebCartProductDetailsClose");
    column->addStretch(1);
}

QSize InfoDetailleProduitCartSheet::sizeHint() const {
    return lineSheetSize(this);
}

InfoDetailleMenuCartSheet::InfoDetailleMenuCartSheet(Items line, double totalExtras, bool hasExtras,
                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("infoDetailleMenuCartSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QVBoxLayout* column = buildLineSheet(
        this, line, hasExtras, totalExtras,
        {"clientWebCartMenuDetailsDefaultName", "clientWebCartMenuDetailsDescription",
         "clientWebCartMenuDetailsLabelBase", "clientWebCartMenuDetailsLabelExtras",
         "clientWebCartMenuDetailsLabelTotal", "clientWebCartMenuDetailsLabelDiscount"},
        [](double amount) { return formatFrenchDecimal(amount); }, false);
    QWidget* body = column->parentWidget();
    column->addWidget(sectionHeading(l10n.text("clientWebCartMenuDetailsMenuChoice"), body));
    for (const SectionsSharedResp& section : line.sections) {
        column->addWidget(lineSheetLabel(
            section.nom.isEmpty() ? l10n.text("clientWebCartMenuDetailsDefaultSection") : section.nom,
            t.titleSmall.withColor(c.textPrimary).weight(700), QStringLiteral("menuSectionName"), body));
        for (const Choix& choix : section.choix) {
            auto* card = new LineSheetBox(body);
            card->setObjectName(QStringLiteral("choiceCard"));
            auto* cardColumn = new QVBoxLayout(card);
            cardColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
            cardColumn->setSpacing(space::s8);
            cardColumn->addWidget(lineSheetLabel(choix.nom, t.bodyMedium.withColor(c.textPrimary).weight(600),
                                                 QStringLiteral("choiceName"), card));
            cardColumn->addWidget(lineSheetLabel(choix.description, t.bodySmall.withColor(c.textSecondary),
                                                 QStringLiteral("choiceDescription"), card));
            if (choix.extras.menuPrixExtra > 0) {
                auto* chip = new LineSheetBox(card, c.primaryWash, 10);
                chip->setObjectName(QStringLiteral("supplementChip"));
                auto* chipRow = new QHBoxLayout(chip);
                chipRow->setContentsMargins(space::s8, space::s4, space::s10, space::s4);
                chipRow->setSpacing(space::s6);
                chipRow->addWidget(lineSheetIcon(KitIcon::plusCircle, 14, c.primary, chip));
                chipRow->addWidget(lineSheetLabel(l10n.text("clientWebCartMenuDetailsSupplement"),
                                                  t.labelSmall.withColor(c.primary),
                                                  QStringLiteral("supplementLabel"), chip, false));
                chipRow->addWidget(lineSheetLabel(QStringLiteral("+") +
                                                      formatFrenchDecimal(choix.extras.menuPrixExtra) +
                                                      QStringLiteral("€"),
                                                  t.labelSmall.withColor(c.primary).weight(700),
                                                  QStringLiteral("supplementAmount"), chip, false));
                cardColumn->addWidget(chip, 0, Qt::AlignLeft);
            }
            cardColumn->addWidget(new CartLineDashedDivider(1, card));
            cardColumn->addWidget(lineSheetLabel(l10n.text("clientWebCartMenuDetailsRemarks"),
                                                 t.labelSmall.withColor(c.textSecondary).weight(700),
                                                 QStringLiteral("remarksHeading"), card, false));
            auto* remarkBox = new LineSheetBox(card, std::nullopt, 10);
            remarkBox->setObjectName(QStringLiteral("choiceRemarks"));
            remarkBox->setMinimumHeight(50);
            auto* remarkRow = new QHBoxLayout(remarkBox);
            remarkRow->setContentsMargins(space::s10, space::s6, space::s10, space::s6);
            remarkRow->addWidget(lineSheetLabel(
                choix.remarques.isEmpty() ? l10n.text("clientWebCartMenuDetailsNoRemark") : choix.remarques,
                t.bodySmall.withColor(choix.remarques.isEmpty() ? c.textTertiary : c.textPrimary),
                QStringLiteral("choiceRemarkText"), remarkBox));
            cardColumn->addWidget(remarkBox);
            if (!choix.components.isEmpty()) {
                cardColumn->addWidget(new CartLineDashedDivider(1, card));
                cardColumn->addWidget(lineSheetLabel(l10n.text("clientWebCartMenuDetailsCustomComponents"),
                                                     t.labelSmall.withColor(c.textSecondary).weight(700),
                                                     QStringLiteral("componentsHeading"), card, false));
                for (const ComponentsSharedResp& component : choix.components) {
                    auto* row = new QHBoxLayout;
                    row->setSpacing(space::s8);
                    row->addWidget(lineSheetIcon(KitIcon::plus, 14, c.textSecondary, card));
                    row->addWidget(lineSheetLabel(component.nom, t.bodySmall.withColor(c.textPrimary),
                                                  QStringLiteral("componentName"), card),
                                   1);
                    row->addWidget(quantityBadge(component.quantite, card));
                    if (component.prixUnitaire > 0) {
                        row->addWidget(lineSheetLabel(
                            QStringLiteral("+") + formatFrenchDecimal(component.total) + QStringLiteral("€"),
                            t.labelSmall.withColor(c.textPrimary).weight(700),
                            QStringLiteral("componentTotal"), card, false));
                    }
                    cardColumn->addLayout(row);
                }
            }
            if (choix.extras.totalExtra > 0) {
                cardColumn->addWidget(new CartLineDashedDivider(1, card));
                cardColumn->addWidget(
                    amountRow(l10n.text("clientWebCartMenuDetailsTotalExtra"),
                              formatFrenchDecimal(choix.extras.totalExtra) + QStringLiteral("€"),
                              QStringLiteral("choiceTotalExtra"), card));
            }
            column->addWidget(card);
            column->addSpacing(space::s4);
        }
        column->addSpacing(space::listGap);
    }
    addCloseRow(this, column, "clientWebCartMenuDetailsClose");
    column->addStretch(1);
}

QSize InfoDetailleMenuCartSheet::sizeHint() const {
    return lineSheetSize(this);
}

namespace {

// The sheet fills the window; a tap anywhere in it (its margin too) closes the keyboard and goes
// no further.
class LineSheetSurface : public QWidget {
  public:
    explicit LineSheetSurface(std::unique_ptr<QWidget> sheet, QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        sheet_ = sheet.release();
        sheet_->setParent(this);
        layout->addWidget(sheet_);
    }
    QSize sizeHint() const override { return sheet_->sizeHint(); }
    bool hasHeightForWidth() const override { return false; }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        releaseLineSheetFocus(this);
        event->accept();
    }

  private:
    QWidget* sheet_;
};

QCoro::Task<> showLineSheet(QWidget* context, std::unique_ptr<QWidget> sheet, bool draggable) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    options.bottomSheetAtEveryWidth = true;
    options.enableDrag = draggable;
    auto surface =
        std::make_unique<LineSheetSurface>(std::move(sheet), context ? context->window() : nullptr);
    auto showing = showTavikModalAny(context, std::move(surface), options);
    co_await showing;
}

}  // namespace

QCoro::Task<> showInfoDetailleProduitCartSheet(QWidget* context, bool hasExtras, Items line,
                                               double totalExtras) {
    auto sheet = std::make_unique<InfoDetailleProduitCartSheet>(std::move(line), hasExtras, totalExtras,
                                                                context ? context->window() : nullptr);
    auto showing = showLineSheet(context, std::move(sheet), true);
    co_await showing;
}

QCoro::Task<> showInfoDetailleMenuCartSheet(QWidget* context, bool hasExtras, Items line,
                                            double totalExtras) {
    auto sheet = std::make_unique<InfoDetailleMenuCartSheet>(std::move(line), totalExtras, hasExtras,
                                                             context ? context->window() : nullptr);
    auto showing = showLineSheet(context, std::move(sheet), false);
    co_await showing;
}

}  // namespace tavik::client_web
