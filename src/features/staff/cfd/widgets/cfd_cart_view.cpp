/*
 * Shows a cart as a scrolling list of keyed rows above a total that stays in view. The constructor
 * builds the frame, the empty lazy column and the total once. After that, setData turns the lines
 * into entries, each with a key, a stamp and the functions that build or update its row, and hands
 * over the whole list. Building and updating a row share the object names of its labels and the
 * same text formats, so a change to one side has to be made in the other.
 */
#include "features/staff/cfd/widgets/cfd_cart_view.h"

#include "features/staff/cfd/utils/cfd_amounts.h"
#include "features/staff/cfd/widgets/cfd_screen_style.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_label.h"
#include "shared/components/scale_down_label.h"
#include "shared/widgets/lazy_column.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::cfd {

namespace {

// One line of the cart: the quantity badge, the name with its components and remarks, the amount.
QWidget* cfdCartItemRow(const CfdCartItem& item, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("cfdCartItemRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, space::s14, 0, space::s14);
    line->setSpacing(space::s16);

    auto* badge = kitLabel(QString::number(item.qty) + u'×', cfdTextStyle(row, 20, 700, c.accent), row,
                           LabelWrap::oneLine);
    // The view's style sheet finds the badge by this name to paint its background, and the update
    // function in setData looks it up by the same name.
    badge->setObjectName(QStringLiteral("cfdQtyBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumSize(44, 44);
    badge->setContentsMargins(space::s8, 0, space::s8, 0);
    line->addWidget(badge, 0, Qt::AlignTop);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(space::s4);
    middle->addWidget(kitLabel(item.name, cfdTextStyle(row, 24, 600, c.textPrimary), row));
    QStringList shown;
    // Blank components are dropped before joining, so no separator stands beside an empty place:
    // "Frites", " " and "Salade" give "Frites · Salade". The test trims, but the text kept is the
    // one received.
    for (const QString& component : item.components) {
        if (!component.trimmed().isEmpty()) {
            shown << component;
        }
    }
    if (!shown.isEmpty()) {
        auto* components =
            kitLabel(shown.join(QStringLiteral(" · ")), cfdTextStyle(row, 17, 400, c.textSecondary), row);
        components->setObjectName(QStringLiteral("cfdCartComponents"));
        middle->addWidget(components);
    }
    if (item.remarks) {
        AppTextStyle italic = cfdTextStyle(row, 16, 400, c.textSecondary);
        auto* remarks = kitLabel(*item.remarks, italic, row);
        remarks->setObjectName(QStringLiteral("cfdCartRemarks"));
        // The label's own font is copied and only its slant changed, so the size and weight it
        // already has are kept.
        QFont f = remarks->font();
        f.setItalic(true);
        remarks->setFont(f);
        middle->addWidget(remarks);
    }
    // The middle column takes all the spare width; the badge and the amount keep the width they
    // ask for.
    line->addLayout(middle, 1);

    auto* amount = kitLabel(formatCfdEuro(item.lineTotal), cfdTextStyle(row, 24, 600, c.textPrimary), row,
                            LabelWrap::oneLine);
    amount->setObjectName(QStringLiteral("cfdCartAmount"));
    amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
    line->addWidget(amount, 0, Qt::AlignTop);
    return row;
}

}  // namespace

CfdCartView::CfdCartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cfdCartView"));
    const AppColors& c = colors(this);
    // The screen's one sheet, for the quantity of every line.
    setStyleSheet(
        QStringLiteral("#cfdQtyBadge { background: %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }")
            .arg(sheetColor(c.accentSoft)));
    const CfdListFrame frame =
        cfdListFrame(this, QStringLiteral("Votre commande"), QStringLiteral("cfdCartLines"), 0);
    QVBoxLayout* column = frame.column;
    lines_ = frame.list;
    rows_ = new LazyColumn(lines_);
    // Position 0 puts the rows before the stretch that closes the list column, so a short cart
    // stays at the top.
    frame.listColumn->insertWidget(0, rows_);

    column->addWidget(new KitDivider(this));
    auto* totalBar = new QHBoxLayout;
    totalBar->setSpacing(space::s24);
    totalBar->addWidget(kitLabel(QStringLiteral("Total"), cfdTextStyle(this, 30, 600, c.textPrimary), this,
                                 LabelWrap::oneLine));
    total_ = new ScaleDownLabel(formatCfdEuro({}), this);
    total_->setObjectName(QStringLiteral("cfdCartTotal"));
    total_->setTextStyle(cfdTextStyle(this, 56, 700, c.textPrimary));
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalBar->addWidget(total_, 1);
    column->addLayout(totalBar);
}

void CfdCartView::setData(const CfdCartData& data) {
    QList<LazyColumn::Entry> entries;
    // Room for one divider per line is slightly more than needed, as the first line has none:
    // three lines make five entries.
    entries.reserve(2 * data.items.size());
    for (qsizetype i = 0; i < data.items.size(); ++i) {
        const CfdCartItem& item = data.items.at(i);
        if (i > 0) {
            // A divider is keyed by the index of the line below it, so three lines give divider-1
            // and divider-2. Its stamp is constant because nothing in it changes.
            entries.append({.key = QStringLiteral("divider-%1").arg(i),
                            .stamp = 0,
                            .build = [](QWidget* parent) { return new KitDivider(parent); }});
        }
        // A line is known by what it names and holds; a new quantity or amount is written in place.
        const QString key =
            QStringList{item.name, item.components.join(u'\n'), item.remarks.value_or(QString()),
                        item.remarks ? QStringLiteral("1") : QString()}
                .join(u'\t');
        // The stamp covers just what the update function can write. When a quantity goes from 2 to
        // 3 the key stays and the stamp differs; a new remark changes the key and so makes another
        // entry.
        const size_t stamp = qHashMulti(0, item.qty, item.lineTotal);
        // Both functions hold a copy of the line, since they can run after this call, when the
        // caller's data may be gone.
        entries.append({.key = key,
                        .stamp = stamp,
                        .build = [item](QWidget* parent) { return cfdCartItemRow(item, parent); },
                        .update =
                            [item](QWidget* row) {
                                auto* badge = row->findChild<QLabel*>(QStringLiteral("cfdQtyBadge"));
                                auto* amount = row->findChild<QLabel*>(QStringLiteral("cfdCartAmount"));
                                // Without both labels nothing is written, and false reports that
                                // the row was not updated.
                                if (!badge || !amount) {
                                    return false;
                                }
                                badge->setText(QString::number(item.qty) + u'×');
                                amount->setText(formatCfdEuro(item.lineTotal));
                                return true;
                            }});
    }
    rows_->setEntries(std::move(entries));
    total_->setText(formatCfdEuro(data.total));
}

}  // namespace tavik::cfd
