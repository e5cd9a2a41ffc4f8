// The group access page's grid for 60 members and 12 establishments, offscreen at 1280 px: built
// and painted from scratch, then given the members again after a change of one attachment (what
// each successful change does); and the phone form, one card per member.
#include <benchmark/benchmark.h>

#include "features/staff/groupe/models/groupe_membres.h"
#include "features/staff/groupe/widgets/groupe_acces_views.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::groupe;
using namespace Qt::StringLiterals;

constexpr int kMembres = 60;
constexpr int kEtablissements = 12;

// The ids count from 0 and are the ones benchMembres uses in its links, while the labels count
// from 1: "resto-0" is shown as n° 1.
QList<GroupeEtablissementRef> benchEtablissements() {
    QList<GroupeEtablissementRef> etablissements;
    for (int e = 0; e < kEtablissements; ++e) {
        etablissements.append({u"resto-%1"_s.arg(e), u"Établissement n° %1 du groupe"_s.arg(e + 1)});
    }
    return etablissements;
}

// Each member works in one establishment and is attached to a few others with various roles.
QList<GroupeMembre> benchMembres() {
    QList<GroupeMembre> membres;
    for (int m = 0; m < kMembres; ++m) {
        GroupeMembre membre;
        membre.userId = u"user-%1"_s.arg(m);
        membre.firstName = u"Prénom%1"_s.arg(m);
        membre.lastName = u"Nom de famille %1"_s.arg(m);
        membre.email = u"personne.%1@groupe.fr"_s.arg(m);
        // Members 0, 17, 34 and 51 are inactive, so the grid has both kinds to draw.
        membre.isActive = m % 17 != 0;
        membre.idRestoActif = u"resto-%1"_s.arg(m % kEtablissements);
        if (m < 3) {
            membre.roleGroupe = m == 0 ? u"PROPRIETAIRE"_s : u"SUPERVISEUR"_s;
        }
        for (int e = 0; e < kEtablissements; ++e) {
            // A member gets their own establishment plus those where m + e is a multiple of 3.
            // Member 1 has 1, 2, 5, 8 and 11; member 0 has 0, 3, 6 and 9, their own being among
            // them. Nobody is left without a link, which the refresh benchmark needs when it takes
            // links.first().
            if (e == m % kEtablissements || (m + e) % 3 == 0) {
                membre.links.append(
                    {u"resto-%1"_s.arg(e), kRolesRattachables[(m + e) % kRolesRattachables.size()]});
            }
        }
        membres.append(membre);
    }
    return membres;
}

// Keeps one shown window and scroll area, and swaps the grid inside. Qt's parent links own the
// scroll area and the grid, so the struct has no destructor of its own.
struct GridHost {
    QWidget window;
    QScrollArea* scroll;
    GroupeAccesGrid* grid = nullptr;

    GridHost() {
        window.resize(1280, 800);
        auto* column = new QVBoxLayout(&window);
        scroll = new QScrollArea(&window);
        column->addWidget(scroll);
        window.show();
    }
    void build(const QList<GroupeMembre>& membres, const QList<GroupeEtablissementRef>& etablissements) {
        // On the first call grid is null and this does nothing. Later it removes the old grid
        // before the new one is made, so nothing is reused between builds; the scroll area forgets
        // a widget that is deleted.
        delete grid;
        grid = new GroupeAccesGrid([](int, int) {}, scroll);
        scroll->setWidget(grid);
        // The grab that follows renders the window at once, so layout and painting fall within the
        // call instead of waiting for the event loop.
        grid->setData(membres, etablissements);
        (void)window.grab();
    }
};

void BM_GroupeAccesGridBuild(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QList<GroupeMembre> membres = benchMembres();
    const QList<GroupeEtablissementRef> etablissements = benchEtablissements();
    GridHost host;
    for (auto _ : state) {
        // From the second round on, the time also includes deleting the previous grid.
        host.build(membres, etablissements);
    }
}
BENCHMARK(BM_GroupeAccesGridBuild)->Unit(benchmark::kMillisecond);

void BM_GroupeAccesGridRefresh(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    QList<GroupeMembre> membres = benchMembres();
    const QList<GroupeEtablissementRef> etablissements = benchEtablissements();
    GridHost host;
    // The first build stays outside the loop, so the rounds measure an existing grid that is given
    // new data.
    host.build(membres, etablissements);
    int round = 0;
    for (auto _ : state) {
        // Goes through the members in turn, coming back to the first after 60 rounds. The role set
        // is caissier, or serveur if it was caissier already, so each round hands over a real
        // change.
        GroupeMembre& membre = membres[round++ % kMembres];
        membre.links.first().role =
            membre.links.first().role == UserRole::caissier ? UserRole::serveur : UserRole::caissier;
        host.grid->setData(membres, etablissements);
        (void)host.window.grab();
    }
}
BENCHMARK(BM_GroupeAccesGridRefresh)->Unit(benchmark::kMillisecond);

void BM_GroupeAccesCardsBuild(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QList<GroupeMembre> membres = benchMembres();
    const QList<GroupeEtablissementRef> etablissements = benchEtablissements();
    QWidget window;
    window.resize(390, 844);
    auto* column = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea(&window);
    // The list takes the width of the viewport, so the cards are laid out for a phone.
    scroll->setWidgetResizable(true);
    column->addWidget(scroll);
    window.show();
    for (auto _ : state) {
        auto* list = new QWidget(scroll);
        // setWidget deletes the list of the round before with its cards, so that cleanup is part
        // of the measured time.
        scroll->setWidget(list);
        auto* cards = new QVBoxLayout(list);
        for (int m = 0; m < membres.size(); ++m) {
            cards->addWidget(new GroupeMembreCard(
                m, membres.at(m), etablissements, [](int, int) {}, list));
        }
        (void)window.grab();
    }
}
BENCHMARK(BM_GroupeAccesCardsBuild)->Unit(benchmark::kMillisecond);

}  // namespace
