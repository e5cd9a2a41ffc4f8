// The booking rules page with 28 service windows and 10 duration rules: one keystroke in a
// numeric field, with what it sets off (the dirty check, the change map, the unsaved-changes bar,
// the warnings and every card brought up to date).

#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/reservations/config/pages/reservation_config_page.h"
#include "features/staff/reservations/config/state/reservation_config_controller.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::reservations;
using namespace Qt::StringLiterals;

class RulesManagerPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::reservationRead, PermissionCode::reservationManage};
    }
};

ReservationConfig busyRules() {
    ReservationConfig c;
    c.idResto = u"r1"_s;
    c.enabled = true;
    c.validationMode = ReservationValidationMode::autoConfirm;
    c.minPartySize = 1;
    c.maxPartySize = 20;
    c.slotIntervalMinutes = 30;
    c.defaultSeatingDurationMinutes = 90;
    c.noShowDelayMinutes = 20;
    c.createdAt = c.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC);
    for (int day = 0; day < 7; ++day) {
        for (const auto& [start, end] : {std::pair{u"08:00"_s, u"10:00"_s},
                                         {u"12:00"_s, u"14:30"_s},
                                         {u"16:00"_s, u"18:00"_s},
                                         {u"19:00"_s, u"23:00"_s}}) {
            c.serviceWindows.append({.weekday = day, .start = start, .end = end});
        }
    }
    QList<ReservationDurationRule> rules;
    for (int i = 1; i <= 10; ++i) {
        rules.append({.maxParty = i * 2, .minutes = 60 + i * 10});
    }
    c.durationRules = rules;
    c.holdEnabled = true;
    c.lateCancelChargeEnabled = true;
    return c;
}

class BusyRulesController : public ReservationConfigController {
  public:
    QCoro::Task<ReservationConfig> build(Ref&) override { co_return busyRules(); }
};

void BM_ReservationConfigKeystroke(benchmark::State& state) {
    ProviderContainer container(std::vector<Override>{
        reservationConfigControllerProvider.overrideWith(
            [] { return std::make_shared<BusyRulesController>(); }),
        currentRestoInfoProvider.overrideWithValue(std::nullopt),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<RulesManagerPermissions>(); }),
    });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.resize(1280, 900);
    provideScope(&window, container.scope());
    auto* page = new ReservationConfigPage(container.scope());
    layout->addWidget(page);
    window.show();
    QLineEdit* field = nullptr;
    for (int i = 0; i < 100000 && !(field && page->form().isFilled()); ++i) {
        QCoreApplication::processEvents();
        field = page->findChild<QLineEdit*>(u"slotInterval"_s);
    }
    if (!field || !page->form().isFilled()) {
        state.SkipWithError("the page did not fill");
        return;
    }
    field->setFocus();
    bool add = true;
    for (auto _ : state) {
        // A digit typed, then taken away: every keystroke changes the form.
        QKeyEvent press(QEvent::KeyPress, add ? Qt::Key_5 : Qt::Key_Backspace, Qt::NoModifier,
                        add ? u"5"_s : QString());
        QCoreApplication::sendEvent(field, &press);
        add = !add;
        benchmark::DoNotOptimize(page->form().isDirty());
    }
}
BENCHMARK(BM_ReservationConfigKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
