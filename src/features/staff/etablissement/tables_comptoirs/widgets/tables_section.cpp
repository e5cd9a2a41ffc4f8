/*
 * Lays out one card of locations: a title band, then a row for each location. tablesColumns
 * chooses the columns once, and both the band and the rows go through that same list with the same
 * stretch factors, which is what keeps titles above their cells. Cells are created without a
 * parent and become owned when addTablesCell puts them in a layout. The card is built entirely in
 * the constructor and keeps no list, so a changed list needs a new card. Clicks on a row leave
 * through `onOpen`.
 */
#include "features/staff/etablissement/tables_comptoirs/widgets/tables_section.h"

#include "features/staff/etablissement/tables_comptoirs/utils/tables_list_ordre.h"
#include "features/staff/etablissement/tables_comptoirs/widgets/table_happy_hour_cell.h"
#include "features/staff/etablissement/tables_comptoirs/widgets/table_mode_badge.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

enum class TablesColumn { numero, etage, places, qr, modes, happyHour };

// `flex` is the stretch factor used for the title and for the cells below it; giving them
// different values would shift the column.
struct TablesColumnSpec {
    TablesColumn column;
    QString title;
    int flex;
};

// Wide tables get all six columns, with a total flex of 8, so the modes take three eighths of the
// stretch. Counters have no seats column: they show five columns when wide and four on mobile,
// where tables also show four.
QList<TablesColumnSpec> tablesColumns(bool comptoirs, bool mobile) {
    QList<TablesColumnSpec> shown{{TablesColumn::numero, u"NUMÉRO"_s, 1},
                                  {TablesColumn::etage, u"ÉTAGE"_s, 1}};
    if (!comptoirs) {
        shown.append({TablesColumn::places, u"PLACES"_s, 1});
    }
    if (comptoirs || !mobile) {
        shown.append({TablesColumn::qr, u"QR"_s, 1});
    }
    if (!mobile) {
        shown.append({TablesColumn::modes, u"MODES"_s, 3});
    }
    shown.append({TablesColumn::happyHour, u"HAPPY HOUR"_s, 1});
    return shown;
}

// `context` only supplies the theme's colours and text styles; it does not become the label's
// parent.
QLabel* tablesCellText(const QString& text, bool bold, QWidget* context) {
    auto* label = new QLabel(text);
    const AppTextStyle style = textStyles(context).bodyMedium.withColor(colors(context).textPrimary);
    (bold ? style.weight(700) : style).applyTo(label);
    return label;
}

QLabel* tablesQrIcon(bool linked, QWidget* context) {
    auto* icon = new QLabel;
    icon->setObjectName(linked ? u"tableQrLinked"_s : u"tableQrMissing"_s);
    icon->setPixmap(kitIconPixmap(linked ? KitIcon::checkCircle : KitIcon::errorCircle, 20,
                                  linked ? colors(context).success : colors(context).error));
    // The icon has no text, so this name is what a screen reader can announce.
    icon->setAccessibleName(linked ? u"QR code associé"_s : u"Aucun QR code associé"_s);
    return icon;
}

QWidget* tablesModesCell(const RestoTable& table, bool comptoir, QWidget* context) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s6);
    if (comptoir) {
        // A counter always takes the order paid at the counter.
        row->addWidget(newTableModeBadge(*paymentModeLook(PaymentMode::payBeforeOrder, context), 15));
        row->addWidget(newTableModeBadge(serviceModeLook(false, context), 15));
    } else {
        // An unknown payment mode simply has no badge, and the service badge then comes first.
        if (const auto payment = paymentModeLook(table.paymentMode, context)) {
            row->addWidget(newTableModeBadge(*payment, 15));
        }
        row->addWidget(newTableModeBadge(serviceModeLook(table.isTableService, context), 15));
    }
    row->addStretch();
    return cell;
}

// A row that opens its location when clicked outside its switch.
class TablesListRow : public QFrame {
  public:
    TablesListRow(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(52);
    }

  protected:
    // A plain frame ignores a press, which then passes to its parent together with the release.
    // Accepting it makes this row receive the release. Presses that a child such as the switch
    // accepts do not arrive here.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The location opens on release, and only if the pointer is still inside the row, so
        // dragging away before letting go cancels the click. Other buttons do nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

void addTablesCell(QHBoxLayout* row, QWidget* cell, const TablesColumnSpec& spec) {
    // The host takes the column's share of the width while the cell keeps its own size inside it,
    // aligned to one side. The happy-hour switch goes right, like its title.
    auto* host = new QWidget;
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment align = spec.column == TablesColumn::happyHour ? Qt::AlignRight | Qt::AlignVCenter
                                                                       : Qt::AlignLeft | Qt::AlignVCenter;
    layout->addWidget(cell, 0, align);
    row->addWidget(host, spec.flex);
}

}  // namespace

QString tablesSectionRules(const AppColors& c) {
    // One rule covers both names because a section calls itself one or the other, depending on
    // `isComptoirs`.
    return u"#tablesSection, #comptoirsSection { background: %1; border: 1px solid %2; "
           u"border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s.arg(sheetColor(c.surface),
                                                                     sheetColor(c.border));
}

TablesSection::TablesSection(Scope scope, const QList<RestoTable>& tables, const QString& restoId,
                             bool isComptoirs, bool mobile, std::function<void(const RestoTable&)> onOpen,
                             QWidget* parent)
    : QFrame(parent) {
    setObjectName(isComptoirs ? u"comptoirsSection"_s : u"tablesSection"_s);
    const QList<TablesColumnSpec> columns = tablesColumns(isComptoirs, mobile);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QWidget(this);
    head->setObjectName(u"tablesSectionHeader"_s);
    head->setFixedHeight(45);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(space::s16, 0, space::s16, 0);
    for (const TablesColumnSpec& spec : columns) {
        QLabel* title = etablissementCaption(spec.title, head);
        // The band has a fixed height, so a title stays on one line instead of wrapping out of it.
        title->setWordWrap(false);
        title->setAlignment(spec.column == TablesColumn::happyHour ? Qt::AlignRight | Qt::AlignVCenter
                                                                   : Qt::AlignLeft | Qt::AlignVCenter);
        headRow->addWidget(title, spec.flex);
    }
    column->addWidget(head);

    for (const RestoTable& table : tables) {
        column->addWidget(new KitDivider(this, &AppColors::border));
        // Each row keeps its own copy of the location and of the callback, since `tables` and
        // `onOpen` are references and parameters that may be gone when the click comes.
        auto* row = new TablesListRow([onOpen, table] { onOpen(table); });
        row->setObjectName(u"tablesListRow_"_s + table.id);
        auto* cells = new QHBoxLayout(row);
        // The side margins equal those of the title band; a difference would push the cells out of
        // line with their titles.
        cells->setContentsMargins(space::s16, space::s6, space::s16, space::s6);
        for (const TablesColumnSpec& spec : columns) {
            // Each column value has a case below that replaces this null. A new column needs its
            // own case, otherwise the null would reach addTablesCell.
            QWidget* cell = nullptr;
            switch (spec.column) {
                case TablesColumn::numero:
                    // A counter without a number falls back to a name such as "Comptoir", while a
                    // table without one shows a dash.
                    cell =
                        tablesCellText(isComptoirs ? libelleNumeroComptoir(table)
                                                   : (table.numero ? QString::number(*table.numero) : u"—"_s),
                                       true, this);
                    cell->setObjectName(u"tableNumero"_s);
                    break;
                case TablesColumn::etage:
                    cell = tablesCellText(QString::number(table.etage), false, this);
                    break;
                case TablesColumn::places:
                    cell = tablesCellText(table.nbPlaces ? QString::number(*table.nbPlaces) : u"—"_s, false,
                                          this);
                    break;
                case TablesColumn::qr:
                    cell = tablesQrIcon(table.qrCodeLinked, this);
                    break;
                case TablesColumn::modes:
                    cell = tablesModesCell(table, isComptoirs, this);
                    break;
                case TablesColumn::happyHour:
                    // The label completes the switch's accessible name: table 12 gives "Happy
                    // hour, Table 12", and counter 3 gives "Happy hour, 3".
                    cell = tableHappyHourCell(scope, table, restoId,
                                              isComptoirs    ? libelleNumeroComptoir(table)
                                              : table.numero ? u"Table %1"_s.arg(*table.numero)
                                                             : u"Table"_s);
                    break;
            }
            addTablesCell(cells, cell, spec);
        }
        column->addWidget(row);
    }
    // Each row brings the divider above it, so this one closes the last row: three rows have four
    // dividers. An empty list leaves the title band alone, with no line under it.
    if (!tables.isEmpty()) {
        column->addWidget(new KitDivider(this, &AppColors::border));
    }
}

}  // namespace tavik::etablissement
