// A one-line ElidedLabel shows its whole text, simplified, where it fits and the text cut with an
// ellipsis where it does not, and stays one line tall at every width, however narrow: the widths
// of size hints that layouts pass it are answered without laying it out.

#include "shared/components/elided_label.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace tavik {
namespace {

TEST(ElidedLabelTest, OneLineShowsItsTextWholeOrCutAndIsOneLineTallAtEveryWidth) {
    const QList<QString> textes{QStringLiteral("FR-2026-1000"),
                                QStringLiteral("Fournisseur  des   halles\tde Rungis"),
                                QStringLiteral("Facturée en USD")};
    for (const QString& texte : textes) {
        ElidedLabel label(texte);
        label.ensurePolished();
        const QFontMetrics metrics = label.fontMetrics();
        const QString simplifie = texte.simplified();
        const int ligne = label.heightForWidth(400);
        EXPECT_GT(ligne, 0);
        for (int largeur = 300; largeur >= 0; largeur -= 7) {
            label.resize(largeur, ligne);
            EXPECT_EQ(label.heightForWidth(largeur), ligne) << texte.toStdString() << " at " << largeur;
            const QString attendu = largeur == 0 ? QString()
                                    : metrics.horizontalAdvance(simplifie) <= largeur
                                        ? simplifie
                                        : metrics.elidedText(simplifie, Qt::ElideRight, largeur);
            const QStringList lignes = label.shownLines();
            EXPECT_EQ(lignes.join(u'|'), attendu) << texte.toStdString() << " at " << largeur;
            EXPECT_EQ(label.isElided(), largeur > 0 && attendu != simplifie) << texte.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavik
