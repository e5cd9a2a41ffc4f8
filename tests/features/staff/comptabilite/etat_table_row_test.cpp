// A statement row cuts its first column's texts to the width it is given: a label wider than the
// column takes a second line, then an ellipsis; the lines of each width stay as they were laid out
// when the layout asks again at another width.

#include "features/staff/comptabilite/widgets/etat_table_row.h"
#include "shared/widgets/kit_widget_fixture.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using EtatTableRowTest = test::KitWidgetTest;

TEST_F(EtatTableRowTest, ALabelTakesASecondLineOnlyWhereItDoesNotFitWhicheverWidthIsAskedFirst) {
    using Role = EtatTableRow::Role;
    const QString libelle = u"Fournisseur de la maison numéro 12 et associés, livraisons du marché de gros"_s;
    EtatTableRow row({{{u"401084"_s, Role::cle}, {libelle, Role::libelle}}, {{u"1200,00 €"_s}}, false});
    const int ligne = QFontMetrics(textStyles(&row).bodySmall.font()).height();
    const int large = row.heightForWidth(1280);
    const struct {
        int width;
        int lignesEnPlus;
    } cases[] = {
        {1280, 0}, {700, 1}, {390, 1},  // two lines at most: the second one cut
        {1100, 0}, {700, 1}, {1280, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(row.heightForWidth(c.width), large + c.lignesEnPlus * ligne) << c.width;
    }
}

}  // namespace
}  // namespace tavik::comptabilite
