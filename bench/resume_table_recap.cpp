// The table summary's "En préparation" tab for a busy table: a recap of 100 runs of 10 lines each
// (bar and kitchen, remarks, grouped units, menus) read from its JSON text, then one run card
// each laid out in the page's two-column grid at 1280 pixels and the visible part painted.
#include <benchmark/benchmark.h>

#include "core/utils/json.h"
#include "features/staff/exploitation/models/resume_table_recap.h"
#include "features/staff/exploitation/widgets/resume_table_tournee_card.h"
#include "shared/layouts/masonry_layout.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QScrollArea>

namespace {

using namespace tavik;
using namespace tavik::exploitation;
using namespace Qt::StringLiterals;

// Builds 100 runs of 10 lines, 1000 lines in all, and returns them as bytes so that parsing can be
// part of the measure. What varies depends only on the run and line numbers, so each execution
// reads the same text.
QByteArray recapBenchText() {
    Json runs = Json::array();
    for (int run = 0; run < 100; ++run) {
        Json bar = Json::array();
        Json cuisine = Json::array();
        for (int l = 0; l < 10; ++l) {
            const QString unit = u"c"_s + QString::number(run) + u'-' + QString::number(l);
            Json ids = Json::array({Json(unit)});
            if (l % 4 == 3) {
                ids.append(Json(unit + u"b"_s));
            }
            Json ligne = Json::object({{"id", ids},
                                       {"produit_id", QString(u"p"_s + QString::number(l))},
                                       {"nom_produit", QString(u"Plat du jour n°"_s + QString::number(l))},
                                       {"categorie", "Plats"},
                                       {"remarques", l % 3 == 0 ? "Sans oignon, sauce à part" : ""},
                                       {"is_menu", l % 5 == 0},
                                       {"nom_menu", "Formule midi"},
                                       {"quantite", l % 4 == 3 ? 2 : 1},
                                       {"nom_client", "Anna Martin"},
                                       {"statut_name", "En préparation"}});
            (l < 3 ? bar : cuisine).append(ligne);
        }
        // The counts 3 and 7 are written out, not computed, so they must follow the split made in
        // the loop above.
        runs.append(Json::object({{"tournee_id", QString(u"t"_s + QString::number(run))},
                                  {"first_updated_at", "2026-03-05T11:40:00Z"},
                                  {"bar", Json::object({{"count", 3}, {"ligne", bar}})},
                                  {"cuisine", Json::object({{"count", 7}, {"ligne", cuisine}})}}));
    }
    return Json::object({{"event", "recap"},
                         {"commande_id", "c1"},
                         {"numero_table", 4},
                         {"numero_commande", 42},
                         {"tourneesRecap", runs}})
        .toBytes();
}

void BM_RecapReadAndLaidOutInTwoColumns(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QByteArray text = recapBenchText();
    QScrollArea area;
    // Lets the area fit the grid to its viewport, so the two columns share the window's width.
    area.setWidgetResizable(true);
    area.resize(1280, 800);
    // Shown before the loop, because repaint() does nothing on a widget that is not visible.
    area.show();
    int cards = 0;
    for (auto _ : state) {
        // Parsing and reading the model are inside the loop, so the time runs from the raw text to
        // the painted cards.
        const ResumeTableRecap recap = ResumeTableRecap::fromJson(Json::parse(text));
        auto* grid = new QWidget;
        auto* masonry = new MasonryLayout(2, grid);
        masonry->setSpacings(10, 10);
        ResumeTourneeCardOptions options;
        options.onTapLigne = [](const RecapLigne&) {};
        // The list is dereferenced without a test, which holds because the text built above has
        // the tourneesRecap entry.
        for (const TourneesRecap& tournee : *recap.tourneesRecap) {
            masonry->addWidget(new ResumeTableTourneeCard(tournee, options, nullptr, {}, grid));
        }
        area.setWidget(grid);
        // Lays the cards out now. The loop processes no events, so a layout left to a queued
        // request would not be done before the repaint.
        masonry->activate();
        area.viewport()->repaint();
        // The layout is itself a child of the grid, so 100 cards give 101 children and one is
        // taken off. The count has to come before the grid is deleted.
        cards = int(grid->children().size()) - 1;
        // takeWidget() gives the grid back from the area, and deleting it removes the cards with
        // it. This happens within the measured time.
        delete area.takeWidget();
    }
    state.counters["cards"] = cards;
}
BENCHMARK(BM_RecapReadAndLaidOutInTwoColumns)->Unit(benchmark::kMillisecond);

}  // namespace
