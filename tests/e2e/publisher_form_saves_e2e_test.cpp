// The double-tap table of the publisher's back office, its team signed in: each save once.

#include "e2e/demo_app.h"
#include "e2e/form_saves_table.h"
#include "e2e/stock_take_counting.h"
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "features/staff/exploitation/widgets/resume_table_tournee_card.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/pdf_samples.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <QTemporaryDir>
#include <functional>
#include <span>

namespace tavik::e2e {
namespace {

using namespace form_saves;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The publisher's back office, its team signed in.
const FormSave kPublisherSaves[] = {
    // The sheet hands its entry to the page, whose bar saves it.
    {u"a new change log entry"_s,
     RouteNames::adminInformationsTavik,
     {u"adminInfosAddEntry"_s},
     {{u"version"_s, u"2.4.1"_s},
      {u"titre"_s, u"Tickets Z de la nouvelle année"_s},
      {u"description"_s, u"Les tickets Z repartent de 0001 chaque année."_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"^/tavik-infos"_s,
     [](DemoApp& demo) { return closeWith(demo, u"Enregistrer"_s); }},
    {u"a new team account"_s,
     RouteNames::adminEquipe,
     {u"adminTeamCreate"_s},
     {{u"firstName"_s, u"Inès"_s},
      {u"lastName"_s, u"Carpentier"_s},
      {u"email"_s, u"ines.carpentier@tavik.fr"_s}},
     u"Envoyer le code"_s,
     "POST",
     u"^/admin/team/requests/?$"_s},
};

TEST(FormSavesE2e, ADoubleTapOnEveryPublisherFormsSaveSavesOnceAtTheDesktopsWidth) {
    doubleTapEverySave(QSize(1280, 800), kPublisherSaves, kPublisherTeam);
}

TEST(FormSavesE2e, ADoubleTapOnEveryPublisherFormsSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kPublisherSaves, kPublisherTeam);
}

}  // namespace
}  // namespace tavik::e2e
