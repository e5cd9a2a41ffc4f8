/*
 * Builds the two preset pickers from one shared body, in which sections of codes become chips
 * grouped under headings. A click on a chip closes the modal with that chip's code, and this value
 * travels back through the awaited modal task to whoever opened the sheet. The sheets hold no
 * state of their own: the lists come from the preset functions and the choice lives only in the
 * modal's result.
 */
#include "features/staff/stocks/sheets/preset_lists_sheets.h"

#include "features/staff/stocks/models/stock_presets.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_divider.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// An empty `chipText` means the chip shows the code itself; when set, it changes the displayed
// text only, not the value returned.
struct Section {
    QString heading;
    QStringList values;
    std::function<QString(const QString&)> chipText{};
};

// The title, the line under it, then each section's heading and chips, divided.
QWidget* presetsBody(const QString& title, const QString& line, const QList<Section>& sections) {
    auto* body = new QWidget;
    const AppColors& c = colors(body);
    const AppTextStyles& t = textStyles(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    auto* titleLabel = new QLabel(title);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(titleLabel);
    column->addWidget(titleLabel);
    auto* lineLabel = new QLabel(line);
    t.bodyMedium.withColor(c.textSecondary).applyTo(lineLabel);
    column->addWidget(lineLabel);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        // Dividers go between sections, not before the first: four sections get three.
        if (i > 0) {
            auto* divider = new KitDivider;
            column->addSpacing(space::s4);
            column->addWidget(divider);
            column->addSpacing(space::s4);
        }
        auto* heading = new QLabel(section.heading);
        t.labelMedium.weight(700).withColor(c.textSecondary).applyTo(heading);
        column->addWidget(heading);
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString& value : section.values) {
            // With the piece section's `chipText`, a code "u" reads "u (pièce/unité)" on the chip,
            // while `presetCode` and the modal's result stay "u".
            auto* chip = new KitChip(section.chipText ? section.chipText(value) : value);
            chip->setProperty("presetCode", value);
            // The code is captured by copy because the sections are temporaries of the sheet's
            // constructor call, gone long before a click.
            QObject::connect(chip, &QPushButton::clicked, chip,
                             [chip, value] { closeTavikModal(chip, value); });
            flow->addWidget(chip);
        }
        column->addWidget(chips);
    }
    return body;
}

// Takes ownership of the sheet and passes it on to the modal. The result is empty when the modal
// closes without a code, so callers must test it before use.
QCoro::Task<std::optional<QString>> showPresetListCentred(QWidget* context, std::unique_ptr<QWidget> sheet) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<QString>(context, std::move(sheet), options);
    std::optional<QString> chosen = co_await shown;
    co_return chosen;
}

}  // namespace

// Only the piece section passes a `chipText`; the others show their codes unchanged.
UnitesListeSheet::UnitesListeSheet(QWidget* parent)
    : KitDialogCard(presetsBody(u"Unités"_s, u"Choisissez une unité"_s,
                                {{u"VOLUMES"_s, volumeUnites()},
                                 {u"POIDS"_s, poidsUnites()},
                                 {u"PIÈCE"_s, pieceUnites(),
                                  [](const QString& code) -> QString { return code + u" (pièce/unité)"_s; }},
                                 {u"LONGUEUR"_s, longueurUnites()}}),
                    nullptr, 500, 0, parent) {
    setObjectName(u"unitesListeSheet"_s);
}

ListeContenantsSheet::ListeContenantsSheet(QWidget* parent)
    : KitDialogCard(presetsBody(u"Contenants"_s, u"Choisissez un format"_s,
                                {{u"FORMATS LIQUIDES"_s, contenantsBoisson()},
                                 {u"FORMATS SOLIDES"_s, contenantsCuisine()}}),
                    nullptr, 500, 0, parent) {
    setObjectName(u"listeContenantsSheet"_s);
}

// Not a coroutine itself: it creates the sheet and hands back the helper's task, which the caller
// awaits.
QCoro::Task<std::optional<QString>> showUnitesListeSheet(QWidget* context) {
    return showPresetListCentred(context, std::make_unique<UnitesListeSheet>());
}

QCoro::Task<std::optional<QString>> showListeContenantsSheet(QWidget* context) {
    return showPresetListCentred(context, std::make_unique<ListeContenantsSheet>());
}

}  // namespace tavik::stocks
