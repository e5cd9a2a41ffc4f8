// One keystroke in the receipts' closing message of the personalisation page: the message
// converted as the printer will print it, then the receipt preview laid out and painted again in
// 42 columns under a 576-dot logo of 1 024 rows.
#include <benchmark/benchmark.h>

#include "features/staff/settings/utils/printer_transliteration.h"
#include "features/staff/settings/widgets/document_branding_ticket_preview.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QPixmap>

namespace {

using namespace tavik;
using namespace tavik::settings;
using namespace Qt::StringLiterals;

QString personnalisationBenchRaster() {
    QByteArray raster;
    raster.reserve(72 * 1024);
    for (int row = 0; row < 1024; ++row) {
        raster += QByteArray(72, static_cast<char>(row * 37));
    }
    return QString::fromLatin1(raster.toBase64());
}

void BM_PersonnalisationFrappeMessageDeFin(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    QWidget window;
    window.resize(1280, 900);
    auto* preview = new DocumentBrandingTicketPreview(&window);
    preview->setGeometry(450, 40, 380, 820);
    window.show();
    const QString raster = personnalisationBenchRaster();
    const QString loaded =
        u"Merci de votre visite, à très bientôt au Bistrot !\nRéservez sur bistrot-halles.fr"_s;
    int n = 0;
    for (auto _ : state) {
        // Each keystroke adds a letter, or takes it away again.
        const QString typed = (n++ % 2 == 0) ? loaded + u"é"_s : loaded;
        const QString message = messageAImprimer(typed, loaded, std::nullopt);
        preview->setValues({.nom = u"Le Bistrot des Halles"_s,
                            .adresse = u"12 rue Montorgueil"_s,
                            .message = message,
                            .logoBitmap = raster,
                            .logoUrl = std::nullopt,
                            .columns = 42});
        const QPixmap painted = preview->grab();
        benchmark::DoNotOptimize(painted);
    }
}
BENCHMARK(BM_PersonnalisationFrappeMessageDeFin)->Unit(benchmark::kMillisecond);

}  // namespace
