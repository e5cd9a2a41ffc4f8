/*
 * Draws a bill as a list of section cards above a summary of totals. CfdBillView builds the frame
 * once with an empty summary, and each setData() then replaces the cards and the whole summary
 * instead of updating labels in place. The helpers build cards, rows and lines from the texts
 * received: totals are shown as sent and not added up here. The summary's box gets its look from
 * the view's style sheet, so it depends on being a descendant of the view.
 */
#include "features/staff/cfd/widgets/cfd_bill_view.h"

#include "features/staff/cfd/utils/cfd_amounts.h"
#include "features/staff/cfd/widgets/cfd_screen_style.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_label.h"
#include "shared/components/scale_down_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::cfd {

namespace {

// An amount counts once it passes half a cent.
bool cfdIsPositive(const QString& amount) {
    // "0.00", a negative amount and an unreadable text, which reads as 0, all fail the test, while
    // "0.01" passes. The margin keeps floating-point residue from counting as money.
    return cfdAmountValue(amount) > 0.005;
}

// A small icon as a fixed square.
class CfdIconMark : public QWidget {
  public:
    // The fixed size keeps the row's layout from stretching or squeezing the icon.
    CfdIconMark(KitIcon icon, int size, QColor color, QWidget* parent)
        : QWidget(parent), icon_(icon), color_(color) {
        setFixedSize(size, size);
    }
    KitIcon icon() const { return icon_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintKitIcon(painter, icon_, rect(), color_);
    }

  private:
    KitIcon icon_;
    QColor color_;
};

QWidget* cfdBillItemRow(const CfdBillItem& item, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* row = new QWidget(parent);
    row->setObjectName(item.selected ? QStringLiteral("cfdBillItemSelected") : QStringLiteral("cfdBillItem"));
    if (item.selected) {
        // A plain widget leaves its background to its parent unless auto-fill is on; the fill then
        // uses the palette's Window colour set below.
        row->setAutoFillBackground(true);
        QPalette p = row->palette();
        p.setColor(QPalette::Window, c.primaryWash);
        row->setPalette(p);
    }
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
    line->setSpacing(space::s12);
    // Both icons are 24 wide, so names start at the same place whether or not the line is
    // selected.
    line->addWidget(item.selected ? new CfdIconMark(KitIcon::checkCircleFilled, 24, c.accent, row)
                                  : new CfdIconMark(KitIcon::emptyCircle, 24, c.textTertiary, row));
    const AppTextStyle style = item.selected ? cfdTextStyle(row, 20, 600, c.textPrimary)
                                             : cfdTextStyle(row, 20, 400, c.textSecondary);
    // The stretch gives the name the remaining width and pushes the price to the right edge.
    line->addWidget(kitLabel(item.name, style, row), 1);
    auto* price = kitLabel(formatCfdEuro(item.price), style, row, LabelWrap::oneLine);
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(price);
    return row;
}

QWidget* cfdBillSectionCard(const CfdBillSection& section, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("cfdBillSection"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, space::s12, 0, space::s12);
    column->setSpacing(space::s4);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s10);
    header->addWidget(new CfdIconMark(section.isEmployee ? KitIcon::employeeBadge : KitIcon::person, 26,
                                      c.textSecondary, card));
    header->addWidget(kitLabel(section.clientNom, cfdTextStyle(card, 22, 600, c.textPrimary), card), 1);
    auto* total = kitLabel(formatCfdEuro(section.totalClient), cfdTextStyle(card, 20, 400, c.textSecondary),
                           card, LabelWrap::oneLine);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(total);
    // The header was created without a parent; adding it here hands its ownership to the column.
    column->addLayout(header);
    for (const CfdBillItem& item : section.items) {
        column->addWidget(cfdBillItemRow(item, card));
    }
    return card;
}

// The labels belong to `parent`, but the returned layout belongs to nobody until the caller adds
// it to another layout.
QHBoxLayout* cfdSummaryLine(const QString& label, const QString& amount, const AppTextStyle& style,
                            QWidget* parent) {
    auto* line = new QHBoxLayout;
    line->addWidget(kitLabel(label, style, parent, LabelWrap::oneLine), 1);
    auto* value = kitLabel(amount, style, parent, LabelWrap::oneLine);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(value);
    return line;
}

}  // namespace

CfdBillSummary::CfdBillSummary(const CfdBillData& data, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cfdBillSummary"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, space::s12, 0, 0);
    column->setSpacing(space::s10);
    if (cfdIsPositive(data.alreadyPaidTotal)) {
        column->addLayout(cfdSummaryLine(QStringLiteral("Déjà payé"), formatCfdEuro(data.alreadyPaidTotal),
                                         cfdTextStyle(this, 18, 400, c.textSecondary), this));
    }
    // Chooses what the box highlights. With "12.50" selected and "40.00" remaining, the box shows
    // "Sélectionné" with 12,50 € and a line below gives the remaining 40,00 €; with "0.00"
    // selected, the box itself shows "Reste à payer" with 40,00 € and no line follows.
    const bool selection = cfdIsPositive(data.selectedTotal);
    auto* box = new QWidget(this);
    // The view's style sheet finds the box by this name, so the two must change together.
    box->setObjectName(QStringLiteral("cfdBillSummaryBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* boxLine = new QHBoxLayout(box);
    boxLine->setContentsMargins(space::s20, space::s14, space::s20, space::s14);
    boxLine->setSpacing(space::s16);
    boxLine->addWidget(kitLabel(selection ? QStringLiteral("Sélectionné") : QStringLiteral("Reste à payer"),
                                cfdTextStyle(box, 26, 600, c.accent), box, LabelWrap::oneLine));
    // The amount takes the width that the label leaves.
    auto* amount =
        new ScaleDownLabel(formatCfdEuro(selection ? data.selectedTotal : data.remainingTotal), box);
    amount->setObjectName(QStringLiteral("cfdBillSummaryAmount"));
    amount->setTextStyle(cfdTextStyle(box, 40, 700, c.accent));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boxLine->addWidget(amount, 1);
    column->addWidget(box);
    if (selection) {
        column->addLayout(cfdSummaryLine(QStringLiteral("Reste à payer"), formatCfdEuro(data.remainingTotal),
                                         cfdTextStyle(this, 22, 600, c.textPrimary), this));
    }
}

CfdBillView::CfdBillView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cfdBillView"));
    // The screen's one sheet: its summary is built again with each bill.
    setStyleSheet(
        QStringLiteral("#cfdBillSummaryBox { background: %1; border-radius: " TAVIK_SHEET_RADIUS(panel) "; }")
            .arg(sheetColor(colors(this).accentSoft)));
    const CfdListFrame frame =
        cfdListFrame(this, QStringLiteral("Addition"), QStringLiteral("cfdBillSections"), 8);
    QVBoxLayout* column = frame.column;
    sections_ = frame.list;
    sectionsColumn_ = frame.listColumn;
    column->addWidget(new KitDivider(this));
    // An empty summary holds the place, so summary_ is never null and setData() has a widget to
    // replace from the first bill on.
    summary_ = new CfdBillSummary(CfdBillData{}, this);
    column->addWidget(summary_);
}

void CfdBillView::setData(const CfdBillData& data) {
    cfdClearRows(sectionsColumn_);
    // Inserting from index 0 keeps the cards in bill order and ahead of whatever else the column
    // still holds.
    int at = 0;
    for (const CfdBillSection& section : data.sections) {
        sectionsColumn_->insertWidget(at++, cfdBillSectionCard(section, sections_));
    }
    auto* summary = new CfdBillSummary(data, this);
    // replaceWidget() puts the new summary in the old one's place and returns the old layout item,
    // which the caller must delete. That item does not own its widget, hence the separate delete
    // below. Deleting the old summary first would take its item out of the layout and lose the
    // position.
    delete layout()->replaceWidget(summary_, summary);
    delete summary_;
    summary_ = summary;
}

}  // namespace tavik::cfd
