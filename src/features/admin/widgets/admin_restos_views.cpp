/*
 * Builds two views of the same restaurant rows, a wide table and a list of cards, both as plain
 * widget trees filled once from the list passed in. Each row or card wraps its content in a tap
 * area that calls onOpen with the restaurant's id. Both take their text cells from adminCellText,
 * and the table's header and rows share the column list, which keeps them aligned. Nothing updates
 * a view afterwards, so new data calls for a new one.
 */
#include "features/admin/widgets/admin_restos_views.h"

#include "features/admin/utils/admin_formats.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// The six columns use 800 px of this (240 + 130 + 110 + 130 + 80 + 110); the rest is for the gaps,
// the side margins and the trailing stretch. Widening or adding a column means checking it again.
constexpr int kRestosTableMinWidth = 1080;
// Between two columns, so that a right-aligned amount never touches the next date.
constexpr int kRestosColumnGap = space::group;

struct RestosColumn {
    QString header;
    int width;
    Qt::Alignment align;
};

// The order matters: column 0 is the name and owner cell, and columns 1 to 5 are matched by
// position with the values listed for each row. The list is built on the first call and then
// shared.
const QList<RestosColumn>& restosColumns() {
    static const QList<RestosColumn> columns{
        {u"RESTO"_s, 240, Qt::AlignLeft},   {u"SIRET"_s, 130, Qt::AlignLeft},
        {u"CA 30J"_s, 110, Qt::AlignRight}, {u"DERNIÈRE CONN."_s, 130, Qt::AlignLeft},
        {u"DEVICES"_s, 80, Qt::AlignRight}, {u"CRÉÉ LE"_s, 110, Qt::AlignLeft},
    };
    return columns;
}

}  // namespace

ElidedLabel* adminCellText(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, 1, parent);
    label->setTextStyle(style);
    return label;
}

QWidget* adminTableDivider(QWidget* parent) {
    // Names the colour by its theme member instead of passing a resolved value.
    return new KitDivider(parent, &AppColors::border);
}

QWidget* buildAdminRestosTable(const QList<AdminRestoRow>& rows, std::function<void(const QString&)> onOpen,
                               QWidget* parent) {
    // One pixel in, so that the table leaves the card's border showing.
    auto* card = new AdminPanelCard(parent, 1);
    // Replaces the name the card's constructor has just set, so the table is found under its own
    // name.
    card->setObjectName(u"adminRestosTable"_s);
    auto* scroll = framelessScrollArea(card);
    auto* table = new QWidget(scroll);
    // Below this width the table stops shrinking and the scroll area takes over sideways.
    table->setMinimumWidth(kRestosTableMinWidth);
    transparentScrollArea(table, scroll);
    // The table's columns scroll sideways on a narrow window; its rows grow the card instead.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const AppColors& c = colors(parent);
    AppTextStyle headerStyle = textStyles(parent).bodySmall.weight(600).withColor(c.textSecondary);
    headerStyle.letterSpacing = 0.5;
    const AppTextStyle cellStyle = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    auto* header = new QWidget(table);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    headerRow->setSpacing(kRestosColumnGap);
    for (const RestosColumn& col : restosColumns()) {
        auto* label = adminCellText(col.header, headerStyle, header);
        // The header and each row are separate layouts, so only these same fixed widths, with
        // equal gaps and side margins, line their cells up.
        label->setFixedWidth(col.width);
        label->setAlignment(col.align | Qt::AlignVCenter);
        headerRow->addWidget(label);
    }
    // Takes the width beyond the columns, here and in each row, so that extra space gathers at the
    // right instead of spreading the cells apart.
    headerRow->addStretch(1);
    column->addWidget(header);
    for (const AdminRestoRow& row : rows) {
        // Placed before each row, so a line also parts the header from the first row and none
        // follows the last. An empty list leaves the header alone.
        column->addWidget(adminTableDivider(table));
        // Each row keeps its own copy of the callback and the id, so neither `rows` nor the
        // caller's function has to outlive this call.
        auto* line = new TapArea([onOpen, id = row.id] { onOpen(id); }, table);
        line->setObjectName(u"adminRestoRow"_s);
        line->setAccessibleName(row.nom);
        auto* cells = new QHBoxLayout(line);
        cells->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
        cells->setSpacing(kRestosColumnGap);
        // The first column holds two lines, the name over the owner, so a container carries the
        // fixed width instead of a single label.
        auto* first = new QWidget(line);
        first->setFixedWidth(restosColumns().at(0).width);
        auto* names = new QVBoxLayout(first);
        names->setContentsMargins(0, 0, 0, 0);
        names->setSpacing(space::s2);
        names->addWidget(adminCellText(row.nom, cellStyle.weight(600), first));
        names->addWidget(
            adminCellText(adminText(row.patronNom), cellStyle.withColor(c.textSecondary), first));
        cells->addWidget(first);
        const QStringList values{adminText(row.siret), adminAmount(row.ca30jEur),
                                 adminDate(row.derniereConnexionAt), QString::number(row.devicesCount),
                                 adminDate(row.createdAt)};
        for (int i = 0; i < values.size(); ++i) {
            // Column 0 is already in place, hence the shift by one: value 0, the SIRET, uses
            // column 1, and value 4, the creation date, uses column 5. A sixth value would read
            // past the end of the list.
            const RestosColumn& col = restosColumns().at(i + 1);
            auto* label = adminCellText(values.at(i), cellStyle, line);
            label->setFixedWidth(col.width);
            label->setAlignment(col.align | Qt::AlignVCenter);
            cells->addWidget(label);
        }
        cells->addStretch(1);
        column->addWidget(line);
    }
    card->column()->addWidget(scroll);
    // Measured only now because the hint must count all the rows. The vertical bar is off, so rows
    // beyond this height could not be reached.
    scroll->setFixedHeight(table->sizeHint().height());
    return card;
}

// Same rows for narrower widths, one card each, without the SIRET. The cards stand in a plain
// column with no scroll area of its own, so scrolling is left to whatever holds the list.
QWidget* buildAdminRestosCards(const QList<AdminRestoRow>& rows, std::function<void(const QString&)> onOpen,
                               QWidget* parent) {
    auto* list = new QWidget(parent);
    list->setObjectName(u"adminRestosCards"_s);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    const AppColors& c = colors(parent);
    const AppTextStyle body = textStyles(parent).bodyMedium.weight(400).withColor(c.textPrimary);
    for (const AdminRestoRow& row : rows) {
        auto* card = new AdminPanelCard(list, 16);
        card->setObjectName(u"adminRestoCard"_s);
        // The tap area sits inside the card's 16 px padding, so the card's rim does not react to
        // clicks.
        auto* tap = new TapArea([onOpen, id = row.id] { onOpen(id); }, card);
        tap->setAccessibleName(row.nom);
        auto* inner = new QVBoxLayout(tap);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(space::s2);
        inner->addWidget(adminCellText(row.nom, body.weight(700), tap));
        inner->addWidget(adminCellText(adminText(row.patronNom), body.withColor(c.textSecondary), tap));
        const QList<std::pair<QString, QString>> lines{
            {u"CA 30j"_s, adminAmount(row.ca30jEur)},
            {u"Devices"_s, QString::number(row.devicesCount)},
            {u"Dernière conn."_s, adminDate(row.derniereConnexionAt)},
            {u"Créé le"_s, adminDate(row.createdAt)},
        };
        for (const auto& [label, value] : lines) {
            auto* line = new QHBoxLayout;
            line->setContentsMargins(0, space::s4, 0, space::s4);
            // The caption takes all the spare width, which pushes the value to the right edge at
            // its own size; a caption too long for the rest is cut with an ellipsis.
            line->addWidget(adminCellText(label, body.withColor(c.textSecondary), tap), 1);
            line->addWidget(adminCellText(value, body.weight(600), tap), 0);
            inner->addLayout(line);
        }
        card->column()->addWidget(tap);
        column->addWidget(card);
    }
    return list;
}

}  // namespace tavik::admin
