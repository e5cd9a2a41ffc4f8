#pragma once

// The staff's, the publisher's and the onboarding's screens, which the start never shows: the
// optimised program loads them as a module ("tavik_areas") the first time the route table needs
// one, so that their classes' data is not relocated before the first frame; the tests and the
// benchmarks link them. Only these builders cross between the two.

#include "platform/routing/route_entry.h"

#include <vector>

class QWidget;

namespace tavik {

class AppRouter;

struct AreaTables {
    // The staff's shell ("/staff…") around its navigator, and its entries.
    QWidget* (*staffShell)(AppRouter& app, QWidget* navigator) = nullptr;
    std::vector<RouteEntry> (*staffRoutes)(AppRouter& app) = nullptr;
    // The publisher's back office ("/admin…"), and its entries.
    QWidget* (*adminShell)(AppRouter& app, QWidget* navigator) = nullptr;
    std::vector<RouteEntry> (*publisherRoutes)(AppRouter& app) = nullptr;
    // The onboarding's steps and the customer display, entries of the table's first level.
    QWidget* (*onboardingPage)(AppRouter& app) = nullptr;
    QWidget* (*cfdPage)(AppRouter& app) = nullptr;
};

// The areas' builders, in the program that holds them (the tests, the benchmarks and the
// unoptimised program): what the module hands over.
const AreaTables& builtInAreaTables();

// The areas' builders, loaded at the first call where they are a module. Null when the module
// cannot be loaded: the loader has logged why ("Module tavik_areas indisponible : ...").
const AreaTables* areaTables();

}  // namespace tavik
