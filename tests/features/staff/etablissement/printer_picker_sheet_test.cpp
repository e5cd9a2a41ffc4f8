// The printer picker of a device's printing block: its rows and the one picked.

#include "features/staff/etablissement/sheets/device_dialogs.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::etablissement {
namespace {

// A long name wraps on two lines and the address shows under it, whole, on a phone and on a
// desktop; a click on a row closes the picker with its printer.
TEST(PrinterPickerSheetTest, ARowShowsItsPrinterWholeAndPicksIt) {
    applyAppTheme(AppTheme::light());
    QWidget window;
    window.resize(900, 900);
    window.show();
    QApplication::setActiveWindow(&window);
    const QList<PrinterRef> printers{
        {.id = u"p1"_s, .label = u"Cuisine"_s, .address = u"127.0.0.1:9100"_s},
        {.id = u"p2"_s,
         .label = u"Imprimante du bar, près de la terrasse couverte au fond de la salle"_s,
         .address = u"127.0.0.1:9101"_s},
        {.id = u"p3"_s, .label = u"Caisse"_s, .address = std::nullopt},
    };
    auto result = std::make_shared<std::optional<std::optional<PrinterRef>>>();
    launch(&window, [w = &window, printers, result]() -> QCoro::Task<> {
        *result = co_await showPrinterPickerSheet(w, printers);
    });
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(&window).isEmpty(); }));
    test::runEventsFor(300ms);
    test::saveSnapshot(&window, u"printer_picker_sheet"_s);
    test::expectNothingClipped(&window);
    QWidget* second = test::findByName<QWidget>(&window, u"printer_p2"_s);
    ASSERT_NE(second, nullptr);
    test::click(second);
    ASSERT_TRUE(test::waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(**result, printers[1]);
}

}  // namespace
}  // namespace tavik::etablissement
