/*
 * Builds the widgets of the bill and passes the guest's taps to callbacks supplied by the caller.
 * A tap on a line runs its toggle callback and leaves the line as it is; the tick changes when
 * setSelected is called, and the check mark then repaints from its tile's state. Lines are made
 * late, by closures that additionLineColumn gives to a LazyColumn, and each one asks whether it is
 * ticked at the moment it is built. Line tiles and member cards take their background and border
 * from additionBlocksStyleSheet, which finds them by object name, so a renamed object loses its
 * look.
 */
#include "features/client_web/widgets/addition_blocks.h"

#include "core/utils/money.h"
#include "features/client_web/utils/addition_rules.h"
#include "features/client_web/utils/cart_page_rules.h"
#include "features/client_web/widgets/panier_lines.h"
#include "l10n/app_localizations.h"
#include "shared/components/elided_label.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/product_image.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Side of the square kept for a chip's icon. sizeHint and paintEvent both count with it, so the
// measured width and the drawn label stay in step.
constexpr int kAdditionChipIconBox = 26;
// Where a line of each kind stands until one is built and measured.
constexpr int kAdditionMineLineEstimate = 118;
constexpr int kAdditionMemberLineEstimate = 104;

QLabel* additionLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                      bool wrap = false) {
    QLabel* label = wrap ? new WrapLabel(text, parent) : new QLabel(text, parent);
    label->setObjectName(name);
    // Product names and amounts are data: without this, QLabel guesses the format and would render
    // any markup found in them.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    style.applyTo(label);
    return label;
}

// Works on its own copy of the style, so the theme's style it was given keeps its size.
AppTextStyle additionSized(AppTextStyle style, double size) {
    style.size = size;
    return style;
}

// The 24 by 24 check box of a line, drawn from its tile's state.
class AdditionCheckMark : public QWidget {
  public:
    AdditionCheckMark(const AdditionLineTile* tile, QWidget* parent) : QWidget(parent), tile_(tile) {
        setObjectName(QStringLiteral("additionLineCheck"));
        setFixedSize(24, 24);
        // Lets the mouse through to the tile, which decides in its own release handler whether to
        // toggle.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves a box of 22 by 22. A stroke of 1.5 centred on its edge comes within
        // 0.25 of the widget's border, so it is not clipped.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (tile_->isSelected()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(c.primary);
            drawRounded(painter, box, concentricRadius(radius::field, space::hairline));
            paintKitIcon(painter, KitIcon::check, box.adjusted(3, 3, -3, -3), c.white);
        } else {
            painter.setPen(QPen(c.borderStrong, 1.5));
            painter.setBrush(c.surface);
            drawRounded(painter, box, concentricRadius(radius::field, space::hairline));
        }
    }

  private:
    // Not owned. The tile is also the parent, so it is there whenever the mark paints.
    const AdditionLineTile* tile_;
};

// The header of a member's block: it folds and unfolds the block.
class AdditionMemberHeader : public QAbstractButton {
  public:
    AdditionMemberHeader(const SharedCartSection& section, QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("additionMemberHeader"));
        setCursor(Qt::PointingHandCursor);
        // The name gives way first: the header never widens the bill.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setCheckable(true);
        // Checked means unfolded. This runs before toggled is connected, so the direct showChevron
        // call at the end is what draws the first arrow.
        setChecked(true);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
        row->setSpacing(space::s12);
        row->addWidget(panierMemberAvatar(panierMemberInitial(section.clientNom), this));
        // A section held by an employee shows a translated label instead of clientNom; the
        // avatar's initial still comes from clientNom.
        const QString name = section.isEmployee
                                 ? AppLocalizations::of(this).text("clientWebCartEstablishmentServer")
                                 : section.clientNom;
        auto* label = new ElidedLabel(name, 1, this);
        label->setObjectName(QStringLiteral("additionMemberName"));
        label->setTextStyle(t.bodyLarge.withColor(c.textPrimary).weight(700));
        // The name, the total and the chevron let the mouse through, so a press on them lands on
        // the button and folds the block.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 1);
        auto* total = additionLabel(formatPriceStringToFrench(section.totalByClient),
                                    t.bodyLarge.withColor(c.textPrimary).weight(700),
                                    QStringLiteral("additionMemberTotal"), this);
        total->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(total);
        chevron_ = new QLabel(this);
        chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron_);
        connect(this, &QAbstractButton::toggled, this, [this] { showChevron(); });
        showChevron();
    }

    // The size comes from the row layout set up in the constructor, so the header follows its
    // texts and margins. Both overrides need that layout to exist.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

  protected:
    // QAbstractButton leaves paintEvent pure virtual, so an override is required; it stays empty
    // because the child widgets draw the whole header.
    void paintEvent(QPaintEvent*) override {}

  private:
    void showChevron() {
        chevron_->setPixmap(kitIconPixmap(isChecked() ? KitIcon::chevronUp : KitIcon::chevronDown, 20,
                                          colors(this).textSecondary));
    }

    QLabel* chevron_;
};

// Stacks icon, title and message below a leading stretch and leaves the bottom open. The caller
// adds what it wants underneath, then a closing stretch; without that last one the content sinks
// to the bottom instead of being centred. Callers cast the layout back to QVBoxLayout, so its type
// must not change.
QWidget* additionCentredState(KitIcon icon, const QColor& ink, const QString& title, const QString& message,
                              const QString& name, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    outer->addStretch(1);
    auto* iconLabel = new QLabel(box);
    iconLabel->setPixmap(kitIconPixmap(icon, 48, ink));
    outer->addWidget(iconLabel, 0, Qt::AlignHCenter);
    outer->addSpacing(space::s12);
    // The given name is a prefix for the labels: "additionError" yields "additionErrorTitle" and
    // "additionErrorSubtitle".
    auto* titleLabel = additionLabel(title, t.titleMedium.withColor(c.textPrimary).weight(700),
                                     name + QStringLiteral("Title"), box, true);
    titleLabel->setAlignment(Qt::AlignHCenter);
    outer->addWidget(titleLabel);
    outer->addSpacing(space::s6);
    auto* messageLabel = additionLabel(message, t.bodyMedium.withColor(c.textSecondary),
                                       name + QStringLiteral("Subtitle"), box, true);
    messageLabel->setAlignment(Qt::AlignHCenter);
    outer->addWidget(messageLabel);
    return box;
}

}  // namespace

// The four colours fill the markers in order: surface, border, primary wash, primary. The ticked
// tile is matched through the dynamic property "selected", whose boolean value compares as the
// text "true"; the property's name must therefore stay the same here and in AdditionLineTile.
QString additionBlocksStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    return QStringLiteral(
                         "#additionLineTile { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(panel) "; }"
                         "#additionLineTile[selected=\"true\"] { background: %3; border: 1px solid %4; }"
                         "#additionMemberCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }")
                         .arg(sheetColor(c.surface), sheetColor(c.border), sheetColor(c.primaryWash),
                              sheetColor(c.primary));
}

// Sets out check mark, picture, texts and prices in one row. The guest's own lines are roomier
// than a member's: a gap of 14 against 10, and a picture size of 55 against 45. The gap serves
// both as side margin and as spacing between columns.
AdditionLineTile::AdditionLineTile(const Items& line, Kind kind, bool selected, const QString& mediaBase,
                                   std::function<void()> onToggle, std::function<void()> onDetails,
                                   QWidget* parent)
    : QFrame(parent), ligneId_(line.ligneId), selected_(selected), onToggle_(std::move(onToggle)) {
    setObjectName(QStringLiteral("additionLineTile"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("selected", selected_);
    setCursor(Qt::PointingHandCursor);
    const bool mine = kind == Kind::mine;
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const int gap = mine ? 14 : 10;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(gap, mine ? space::s14 : space::s8, gap, mine ? space::s14 : space::s8);
    row->setSpacing(gap);
    check_ = new AdditionCheckMark(this, this);
    row->addWidget(check_, 0, Qt::AlignVCenter);
    ProductImage* picture = panierLinePicture(line, mediaBase, mine ? 55 : 45, this);
    // As with the labels, a tap on the picture must reach the tile to count as a toggle.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = new ElidedLabel(line.produitNom, 2, this);
    name->setObjectName(QStringLiteral("additionLineName"));
    name->setTextStyle(t.bodyLarge.withColor(c.textPrimary).weight(600));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    texts->addSpacing(mine ? space::s12 : space::s8);
    // Unlike the labels and the picture, this button keeps its mouse events. It consumes the left
    // click itself, so opening the details does not also toggle the line.
    details_ = new KitButton(AppLocalizations::of(this).text("clientWebBillDetails"), this);
    details_->setObjectName(QStringLiteral("additionLineDetails"));
    // Named by its kind and size, the application's sheet draws it: no sheet of its own on each of
    // the hundreds of lines.
    TavikButtonStyles::small().applyTo(details_, ButtonKind::outlined);
    connect(details_, &QPushButton::clicked, this, [onDetails = std::move(onDetails)] {
        if (onDetails) {
            onDetails();
        }
    });
    texts->addWidget(details_, 0, Qt::AlignLeft);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    auto* priceColumn = new QVBoxLayout;
    priceColumn->setSpacing(space::s2);
    const AppTextStyle bold = t.bodyLarge.weight(700);
    // One label or two, in the order that shownPrices later reads them. A unit price of 12 lowered
    // to 9 puts 9 first and 12, struck through, second; equal prices leave a single label.
    if (additionSamePrice(line.unitPrice, line.unitPriceAfterRemise)) {
        prices_ << additionLabel(formatPriceStringToFrench(line.unitPrice), bold.withColor(c.textPrimary),
                                 QStringLiteral("additionLinePrice"), this);
    } else {
        // The discounted price takes the positive colour on the guest's own lines only; on a
        // member's line it keeps the ordinary text colour.
        prices_ << additionLabel(formatPriceStringToFrench(line.unitPriceAfterRemise),
                                 bold.withColor(mine ? c.positive : c.textPrimary),
                                 QStringLiteral("additionLineDiscounted"), this);
        QLabel* before = additionLabel(formatPriceStringToFrench(line.unitPrice),
                                       additionSized(t.bodyMedium.withColor(c.textSecondary), 14),
                                       QStringLiteral("additionLineUnitPrice"), this);
        // Starts from the label's current font, so the strike-out is the only thing that changes.
        QFont struck = before->font();
        struck.setStrikeOut(true);
        before->setFont(struck);
        prices_ << before;
    }
    // The list order becomes the order from top to bottom, which is why the discounted price has
    // to be appended before the unit price.
    for (QLabel* price : prices_) {
        price->setAttribute(Qt::WA_TransparentForMouseEvents);
        priceColumn->addWidget(price, 0, Qt::AlignRight);
    }
    // Takes the spare height, so the prices stay at the top beside the name rather than spreading
    // over the row.
    priceColumn->addStretch(1);
    row->addLayout(priceColumn);
}

// Changes the look only and does not call onToggle_, so the owner can call it from inside the
// toggle callback without looping. An unchanged state returns early and repaints nothing. The
// property is written before restyle, so that the new value is the one the sheet matches, and the
// check mark needs its own update because it paints from isSelected and not from the sheet.
void AdditionLineTile::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    setProperty("selected", selected_);
    restyle(this);
    check_->update();
}

QStringList AdditionLineTile::shownPrices() const {
    QStringList out;
    for (const QLabel* price : prices_) {
        out << price->text();
    }
    return out;
}

// Toggles on a left release that is still inside the tile, so a press that slides off before
// letting go does nothing. selected_ is not touched here; the callback's owner decides and answers
// through setSelected. The callback comes last, and no member is read after it.
void AdditionLineTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle_) {
        onToggle_();
    }
}

// Gives the column one entry per item, keyed by ligneId, each with a closure that creates the tile
// when asked. The closures hold copies of the item, the media base and the actions, so the
// caller's list may go away first. Whatever the callbacks themselves refer to must live as long as
// the column can still build or be tapped.
LazyColumn* additionLineColumn(const QList<Items>& items, AdditionLineTile::Kind kind,
                               const QString& mediaBase, const AdditionLineActions& actions, int spacing,
                               std::shared_ptr<LazyRowHeights> heights, QWidget* parent) {
    auto* column = new LazyColumn(parent);
    column->setObjectName(QStringLiteral("additionLines"));
    column->setSpacing(spacing);
    // The first guess follows the kind: 118 for the guest's own lines, 104 for a member's, whose
    // margins and picture are smaller.
    column->setRowHeights(std::move(heights), kind == AdditionLineTile::Kind::mine
                                                  ? kAdditionMineLineEstimate
                                                  : kAdditionMemberLineEstimate);
    QList<LazyColumn::Entry> entries;
    entries.reserve(items.size());
    for (const Items& item : items) {
        entries.append(
            {.key = item.ligneId, .build = [item, kind, mediaBase, actions](QWidget* at) -> QWidget* {
                 const QString id = item.ligneId;
                 // The tick is asked for now, at build time, so a line built after a selection
                 // change starts out right. An empty isSelected counts as not ticked. toggle and
                 // details must be set: they are wrapped in lambdas that call them directly, and a
                 // wrapped callback passes the tile's own test for emptiness.
                 return new AdditionLineTile(
                     item, kind, actions.isSelected && actions.isSelected(id), mediaBase,
                     [toggle = actions.toggle, id] { toggle(id); },
                     [details = actions.details, item] { details(item); }, at);
             }});
    }
    column->setEntries(std::move(entries));
    return column;
}

// A null column gives an empty list, which is what a member without items has. Rows not built yet
// are null and are skipped, so the result can be shorter than the bill and positions in it are not
// item indexes.
QList<AdditionLineTile*> additionBuiltLines(const LazyColumn* column) {
    QList<AdditionLineTile*> lines;
    if (!column) {
        return lines;
    }
    for (int i = 0; i < column->count(); ++i) {
        // The cast is unchecked: the column must come from additionLineColumn, whose rows are all
        // AdditionLineTile.
        if (auto* line = static_cast<AdditionLineTile*>(column->rowAt(i))) {
            lines.append(line);
        }
    }
    return lines;
}

// Puts the header above a body that holds either the lines or an empty state. The header starts
// checked and the body starts visible, so the two agree from the outset with no first call.
AdditionMemberSection::AdditionMemberSection(const SharedCartSection& section, const QString& mediaBase,
                                             const AdditionLineActions& actions,
                                             std::shared_ptr<LazyRowHeights> lineHeights, QWidget* parent)
    : QFrame(parent), clientId_(section.clientId) {
    setObjectName(QStringLiteral("additionMemberCard"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new AdditionMemberHeader(section, this);
    column->addWidget(header_);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("additionMemberBody"));
    auto* lines = new QVBoxLayout(body_);
    lines->setContentsMargins(space::s10, 0, space::s10, space::s10);
    lines->setSpacing(space::listGap);
    // Here lines_ keeps its null default, and lines() then returns an empty list.
    if (section.items.isEmpty()) {
        const AppLocalizations l10n = AppLocalizations::of(this);
        lines->addWidget(new EmptyStateWidget(KitIcon::inbox, l10n.text("clientWebCartEmptyTitle"),
                                              l10n.text("clientWebCartEmptyMemberSubtitle"), body_));
    } else {
        lines_ = additionLineColumn(section.items, AdditionLineTile::Kind::member, mediaBase, actions, 5,
                                    std::move(lineHeights), body_);
        lines->addWidget(lines_);
    }
    column->addWidget(body_);
    // Folding hides the body and destroys nothing, so lines already built are still there, ticks
    // included, when the block opens again.
    connect(header_, &QAbstractButton::toggled, body_, &QWidget::setVisible);
}

QList<AdditionLineTile*> AdditionMemberSection::lines() const {
    return additionBuiltLines(lines_);
}

bool AdditionMemberSection::isExpanded() const {
    return header_->isChecked();
}

// Goes through the header's check state, so the body and the chevron follow the same toggled
// signal as after a tap. Asking for the state it already has emits nothing.
void AdditionMemberSection::setExpanded(bool expanded) {
    header_->setChecked(expanded);
}

// Fills a grid of five rows: 0 and 1 for the table, 2 for the divider, 3 and 4 for the selection.
// The amounts start empty and are written by setValues. The inner widget is created without a
// parent and handed to the HeroSummaryContainer at the end, so colours, text styles and
// translations are looked up from the card.
AdditionTotalsCard::AdditionTotalsCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("additionTotalsCard"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(space::s12);
    grid->setVerticalSpacing(space::s4);
    const AppLocalizations l10n = AppLocalizations::of(this);
    grid->addWidget(additionLabel(l10n.text("clientWebBillTableTotal"), t.bodyLarge.withColor(c.textPrimary),
                                  QStringLiteral("additionTableTotalLabel"), inner, true),
                    0, 0);
    tableCount_ = additionLabel(QString(), t.bodySmall.withColor(c.textSecondary),
                                QStringLiteral("additionTableCount"), inner);
    grid->addWidget(tableCount_, 1, 0);
    tableTotal_ = additionLabel(QString(), t.bodyLarge.withColor(c.textPrimary).weight(700),
                                QStringLiteral("additionTableTotal"), inner);
    // Spans rows 0 and 1, so the amount is centred against the label and the count together.
    grid->addWidget(tableTotal_, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(new KitDivider(inner, &AppColors::border), 2, 0, 1, 2);
    // The divider's row keeps at least 17 in height, which spaces the two halves of the card.
    grid->setRowMinimumHeight(2, 17);
    auto* selectionLabel = additionLabel(l10n.text("clientWebBillSelectionTotal"),
                                         t.bodyLarge.withColor(c.textPrimary).weight(600),
                                         QStringLiteral("additionSelectionLabel"), inner, true);
    grid->addWidget(selectionLabel, 3, 0);
    selectedCount_ = additionLabel(QString(), t.bodySmall.withColor(c.textSecondary),
                                   QStringLiteral("additionSelectedCount"), inner);
    grid->addWidget(selectedCount_, 4, 0);
    selectedTotal_ =
        additionLabel(QString(), additionSized(t.titleLarge.withColor(c.textPrimary).weight(800), 22),
                      QStringLiteral("additionSelectedTotal"), inner);
    grid->addWidget(selectedTotal_, 3, 1, Qt::AlignRight);
    points_ = additionLabel(QString(), t.bodySmall.withColor(c.primary).weight(600),
                            QStringLiteral("additionPointsPreview"), inner);
    // Stays hidden until setValues brings a positive number of points.
    points_->hide();
    grid->addWidget(points_, 4, 1, Qt::AlignRight);
    // The label column takes the extra width, which keeps the amounts against the right edge.
    grid->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new HeroSummaryContainer(inner, 18, QMargins(16, 16, 16, 16), this));
}

// The two totals arrive as finished text and are shown as given; the counts are turned into text
// here through the plural forms. Every value is replaced on each call, so the caller passes the
// full set even when only the selection has changed.
void AdditionTotalsCard::setValues(int articleCount, const QString& tableTotal, int selectedCount,
                                   const QString& selectedTotal, std::optional<int> points) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    tableCount_->setText(l10n.plural("clientWebBillArticleCount", articleCount));
    tableTotal_->setText(tableTotal);
    selectedCount_->setText(l10n.plural("clientWebBillArticleCount", selectedCount));
    selectedTotal_->setText(selectedTotal);
    // No value, 0 and a negative number all hide the points. The text is cleared as well, so going
    // from 12 points to 0 leaves no old figure in the label.
    const bool showsPoints = points && *points > 0;
    points_->setText(showsPoints ? l10n.text("clientWebLoyaltyPointsPreview", {QString::number(*points)})
                                 : QString());
    points_->setVisible(showsPoints);
}

QString AdditionTotalsCard::selectedTotalText() const {
    return selectedTotal_->text();
}

QString AdditionTotalsCard::pointsText() const {
    // Asks whether the label would show if the card did, so the answer is right even before the
    // card is on screen; isVisible would be false then.
    return points_->isVisibleTo(this) ? points_->text() : QString();
}

// The font is set once here because sizeHint measures with it and paintEvent draws with it.
AdditionFilterChip::AdditionFilterChip(KitIcon icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setObjectName(QStringLiteral("additionFilterChip"));
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFont(textStyles(this).labelMedium.weight(600).font());
}

// The mark is separate from the button's checked state: a click does not set it, the owner does.
// Setting the same value again causes no repaint.
void AdditionFilterChip::setMarked(bool marked) {
    if (marked_ != marked) {
        marked_ = marked;
        update();
    }
}

// Adds up what paintEvent lays out: 4 before the icon, 26 for its box, 2 before the label, the
// label, then 12 after it. A label 60 wide gives 104 by 36. A change to either method's spacing
// must be made in both.
QSize AdditionFilterChip::sizeHint() const {
    const QFontMetrics metrics(font());
    return {4 + kAdditionChipIconBox + 2 + metrics.horizontalAdvance(text()) + 12, 36};
}

void AdditionFilterChip::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-wide outline on whole pixels and keeps it within the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(marked_ ? c.primary : c.border, 1));
    painter.setBrush(marked_ ? c.primaryWash : c.surface);
    drawRounded(painter, box, radius::control);
    const QColor ink = marked_ ? c.primary : c.textPrimary;
    // Centred in the height: at 36, the box starts at 5 from the top. The inset of 6 below leaves
    // the icon itself 14 by 14.
    const QRectF iconBox(4, (height() - kAdditionChipIconBox) / 2.0, kAdditionChipIconBox,
                         kAdditionChipIconBox);
    paintKitIcon(painter, icon_, iconBox.adjusted(6, 6, -6, -6), ink);
    painter.setPen(ink);
    painter.setFont(font());
    // The label starts at 32, that is 4 + 26 + 2, and may run to the right edge.
    painter.drawText(QRectF(iconBox.right() + 2, 0, width() - iconBox.right() - 2, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

// Hidden from the start, so nothing shows until setAmount is given a positive amount.
DepositCreditBanner::DepositCreditBanner(QWidget* parent)
    : KitNotice({.kind = Kind::information,
                 .icon = KitIcon::infoCircle,
                 .iconSize = 20,
                 .signalIcon = true,
                 .radius = 16,
                 .margins = {12, 10, 12, 10},
                 .objectName = QStringLiteral("additionDepositBanner")},
                parent) {
    textLabel()->setObjectName(QStringLiteral("additionDepositText"));
    hide();
}

void DepositCreditBanner::setAmount(double remaining) {
    // Nothing left to deduct: the text is emptied along with hiding, so an earlier amount does not
    // linger. A later positive amount fills the text and shows the banner again.
    if (remaining <= 0) {
        setText(QString());
        hide();
        return;
    }
    setText(AppLocalizations::of(this).text("clientWebBillDepositCredit",
                                            {formatPriceDoubleToFrench(remaining)}));
    show();
}

QString DepositCreditBanner::shownText() const {
    // Visibility is judged relative to the parent, so a banner on a page that is not on screen yet
    // still reports its text. Without a parent, Qt treats this as plain isVisible.
    return isVisibleTo(parentWidget()) ? text() : QString();
}

// Adjusts its own copy of the standard style, so other buttons keep theirs. The changes must come
// before applyTo, which is where the style reaches the button.
QPushButton* additionSecondaryCtaButton(const QString& label, KitIcon icon, const QString& name,
                                        QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = 50;
    style.radius = 16;
    style.fullWidth = true;
    style.applyTo(button, ButtonKind::outlined);
    // The icon is a pixmap tinted once, when the button is made, with the parent's text colour.
    button->setIcon(QIcon(kitIconPixmap(icon, 18, colors(parent).textPrimary)));
    button->setIconSize({18, 18});
    return button;
}

// Fills the open end of the centred state with the retry button, then closes it with the stretch
// that balances the one at the top. retry must be set, as the click calls it without a test.
QWidget* additionErrorState(std::function<void()> retry, QWidget* parent) {
    const AppLocalizations l10n = AppLocalizations::of(parent);
    QWidget* box = additionCentredState(
        KitIcon::errorCircle, colors(parent).error, l10n.text("clientWebBillErrorTitle"),
        l10n.text("clientWebCatalogueMenuErrorSubtitle"), QStringLiteral("additionError"), parent);
    auto* button = new QPushButton(l10n.text("clientWebCatalogueRetry"), box);
    button->setObjectName(QStringLiteral("additionRetry"));
    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
    // The box is the connection's context, so the callback can no longer run once the box is gone.
    QObject::connect(button, &QPushButton::clicked, box, [retry = std::move(retry)] { retry(); });
    // Relies on additionCentredState having given the box a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addSpacing(space::s16);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

// Offers no action, so the closing stretch is all it adds to the centred state.
QWidget* additionMovedState(QWidget* parent) {
    const AppLocalizations l10n = AppLocalizations::of(parent);
    QWidget* box = additionCentredState(
        KitIcon::qrCode, colors(parent).accent, l10n.text("clientWebBillMovedTitle"),
        l10n.text("clientWebBillMovedSubtitle"), QStringLiteral("additionMoved"), parent);
    static_cast<QVBoxLayout*>(box->layout())->addStretch(1);
    return box;
}

}  // namespace tavik::client_web
