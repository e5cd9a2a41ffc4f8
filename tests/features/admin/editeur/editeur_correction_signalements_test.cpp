// What the server reported with an accepted correction: the cards in the order given, the
// critical ones marked, a severity in lower case not critical, an empty list showing nothing.

#include "features/admin/editeur/widgets/editeur_correction_signalements.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

// Places the two notice widgets in a staff window of fixed size and date, then reads back the
// object names, chips and geometry they produced. Codes, messages and severities go in as a list;
// the name given to a card tells which severity was understood. Each test calls start before
// place, and a second screen in the same test needs stop first.
class EditeurCorrectionSignalementsTest : public test::StaffScreenTest {};

TEST_F(EditeurCorrectionSignalementsTest, CardsFollowTheOrderGivenAndMarkTheCriticalOnes) {
    start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    // The last entry says "critique" in lower case. The match is on exact case, so it must come
    // out as an ordinary notice although the word is the same.
    const QList<EditeurAvertissement> signalements{
        {u"EDITEUR_CORRECTION_PERIODE_DEPOSEE"_s, u"La période est déposée."_s, u"CRITIQUE"_s},
        {u"CODE_INCONNU_XYZ"_s, u"Un point."_s, u"CRITIQUE"_s},
        {u"EDITEUR_CORRECTION_SANS_EFFET"_s, u"Rien ne change."_s, u"INFO"_s},
        {u"AUTRE"_s, u"À voir."_s, u"critique"_s}};
    place(new EditeurCorrectionSignalementsModal(u"Transcription corrigée"_s, u"Correction enregistrée."_s,
                                                 signalements));
    QStringList noms;
    // The window may hold other frames of the same type, so the name prefix picks out the notices.
    // Their sequence in the child list stands for the card order.
    for (auto* carte : w()->findChildren<EditeurEncadre*>()) {
        if (carte->objectName().startsWith(u"editeurSignalement"_s)) {
            noms << carte->objectName();
        }
    }
    EXPECT_EQ(noms, (QStringList{u"editeurSignalementCritique"_s, u"editeurSignalementCritique"_s,
                                 u"editeurSignalementInfo"_s, u"editeurSignalementAvertissement"_s}));
    // Four cards but two chips: the chip goes with the exact "CRITIQUE" severity.
    EXPECT_EQ(w()->findChildren<admin::AdminStatusChip*>().size(), 2);
    // The chip ends the head row, beside the title, above the message.
    for (auto* carte : w()->findChildren<EditeurEncadre*>(u"editeurSignalementCritique"_s)) {
        auto* puce = carte->findChild<admin::AdminStatusChip*>();
        ASSERT_NE(puce, nullptr);
        ASSERT_TRUE(carte->titre() && carte->corps());
        // Title, chip and message may sit under different parents, so mapTo brings all three into
        // the card's coordinates before they are compared.
        const QRect titre(carte->titre()->mapTo(carte, QPoint()), carte->titre()->size());
        const QRect chip(puce->mapTo(carte, QPoint()), puce->size());
        const QRect message(carte->corps()->mapTo(carte, QPoint()), carte->corps()->size());
        EXPECT_LT(chip.top(), titre.bottom()) << "the chip is not on the title's row";
        // Two pixels of overlap are tolerated between the chip and the message.
        EXPECT_LE(chip.bottom(), message.top() + 2);
        EXPECT_GE(chip.left(), titre.right());
    }
    // A code without a title is titled with itself.
    EXPECT_NE(test::findByText(w(), u"CODE_INCONNU_XYZ"_s), nullptr);
    EXPECT_NE(test::findByName<QLabel>(w(), u"editeurSignalementsIconeCritique"_s), nullptr);
    test::saveSnapshot(w(), u"editeur_correction_signalements_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EditeurCorrectionSignalementsTest, ALowerCaseSeverityIsNotCriticalAndAnEmptyListShowsNothing) {
    start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    place(new EditeurCorrectionSignalementsModal(u"Ligne 2 — qualification corrigée"_s, u"OK"_s,
                                                 {{u"AUTRE"_s, u"À voir."_s, u"critique"_s}}));
    // With no critical entry in the list, the modal's own icon falls back to the information one.
    EXPECT_NE(test::findByName<QLabel>(w(), u"editeurSignalementsIconeInfo"_s), nullptr);
    EXPECT_TRUE(w()->findChildren<admin::AdminStatusChip*>().isEmpty());
    stop();
    start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    auto* vide = place(new EditeurCorrectionSignalements({}, u"Ce que le serveur signale"_s));
    // An empty list must take no room at all, title included, so the widget leaves no gap in the
    // page that holds it.
    EXPECT_EQ(vide->size(), QSize(0, 0));
}

}  // namespace
}  // namespace tavik::editeur
