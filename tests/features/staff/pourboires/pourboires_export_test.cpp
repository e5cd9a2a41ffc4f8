// The statement's export: the server's CSV bytes saved unchanged under the month's file name.

#include "core/offline/offline_test_session.h"
#include "features/staff/exploitation/pourboires/models/pourboire_reversement.h"
#include "features/staff/exploitation/pourboires/widgets/etat_mensuel_bloc.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace tavik::pourboires {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

TEST(PourboiresExport, TheStatementIsSavedUnderTheMonthsNameWithTheServersBytes) {
    // The month is padded to two digits, so {2025, 3} ends in 2025-03.
    EXPECT_EQ(EtatMensuelVue::nomFichierExport({2025, 3}), u"pourboires-reverses-2025-03.csv"_s);

    test::StandInBackend backend;
    test::OfflineTestSession session;
    const QByteArray csv("Bénéficiaire;Montant\r\nLéa;60.00\r\n");
    backend.on("GET", "/pourboires/reversements/2025/3/etat/export", StandInResponse::bytes(csv, "text/csv"));
    auto os = std::make_shared<RecordingOsServices>();
    QTemporaryDir folder;
    os->setTemporaryFolder(folder.path());
    const QString target = QDir(folder.path()).filePath(u"pourboires-reverses-2025-03.csv"_s);
    os->queueSavePath(target);
    // The cast gives the override the base type while os still shares the same object, which lets
    // the test read the recorded calls afterwards.
    ProviderContainer container(session.overrides(
        backend, u"r1"_s, {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))}));
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    EtatMensuelPourboires etat;
    etat.periodeLibelle = u"mars 2025"_s;
    etat.montantTotal = u"60.00"_s;
    auto* vue = new EtatMensuelVue(container.scope(), {2025, 3}, etat, u"rv1"_s, &window);
    column->addWidget(vue);
    window.show();

    const QPointer exporter = test::findByName<QPushButton>(vue, u"pourboires-exporter"_s);
    test::click(exporter);
    // The file can exist before its last byte is written, so the wait also asks for an enabled
    // button. The QPointer is tested first because it turns null if the button is destroyed while
    // events run.
    ASSERT_TRUE(test::waitUntil([&] { return exporter && QFile::exists(target) && exporter->isEnabled(); }));
    QFile written(target);
    // Without the Text flag, Qt leaves \r\n as it is on every platform, so the comparison covers
    // the line endings too.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), csv);
    ASSERT_FALSE(os->calls().isEmpty());
    EXPECT_EQ(os->calls().first().arguments.value(1), u"pourboires-reverses-2025-03.csv"_s);
}

}  // namespace
}  // namespace tavik::pourboires
