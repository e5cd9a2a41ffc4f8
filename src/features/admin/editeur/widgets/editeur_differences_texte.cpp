#include "features/admin/editeur/widgets/editeur_differences_texte.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// As wide as no line of the card gets.
constexpr qreal kSansRetour = 1e7;

// A no-break space stays one, the narrow one of amounts too: an amount's thousands and its
// currency never part on a phone.
bool insecable(QChar ch) {
    return ch == QChar::Nbsp || ch == QChar(0x202F) || ch == QChar(0x2007);
}

// Adds `morceau` as a label reads plain text: any other run of white space is one plain space, and
// none starts a line.

void addText(QString& texte, QStringView morceau) {
    for (const QChar ch : morceau) {
        if (ch.isSpace() && !insecable(ch)) {
            if (texte.isEmpty() || texte.back() == u' ' || texte.back() == QChar::LineSeparator) {
                continue;
            }
            texte += u' ';
        } else {
            texte += ch;
        }
    }
}

}  // namespace

EditeurDifferencesTexte::EditeurDifferencesTexte(const QList<EditeurChampModifie>& champs,
                                                 const QColor& couleurAncienne, QWidget* parent)
    : QWidget(parent) {
    QTextCharFormat gras;
    gras.setFontWeight(QFont::DemiBold);
    QTextCharFormat barre;
    barre.setFontStrikeOut(true);
    barre.setForeground(couleurAncienne);
    QStringList lignes;
    const auto morceau = [&](QStringView texte, const std::optional<QTextCharFormat>& format) {
        const int debut = int(texte_.size());
        addText(texte_, texte);
        if (format && texte_.size() > debut) {
            formats_.append({debut, int(texte_.size()) - debut, *format});
        }
    };
    for (qsizetype i = 0; i < champs.size(); ++i) {
        const EditeurChampModifie& ch = champs[i];
        if (i > 0) {
            texte_ += QChar::LineSeparator;
        }
        morceau(QString(ch.libelle + u" : "_s), gras);
        morceau(ch.ancienne, barre);
        morceau(u" → ", std::nullopt);
        morceau(ch.nouvelle, gras);
        lignes << ch.texte();
    }
    setProperty("shownTexts", lignes);
    // Read as the label was: its text as its name, and one change a line.
    setAccessibleName(lignes.join(u' '));
    setAccessibleDescription(lignes.join(u'\n'));
    QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
}

EditeurDifferencesTexte::~EditeurDifferencesTexte() = default;

EditeurDifferencesTexte::Mise EditeurDifferencesTexte::layOut(QTextLayout& layout, qreal largeur) const {
    // As the label's document lays its one block out: word wrap, a space counted for each line
    // break, the lines one under the other with their leading.
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::AddSpaceForLineAndParagraphSeparators);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(largeur < 0 ? kSansRetour : largeur);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return {largeur, y};
}

const QTextLayout& EditeurDifferencesTexte::naturelle() const {
    if (!naturelle_) {
        naturelle_ = std::make_unique<QTextLayout>(texte_, font());
        naturelle_->setFormats(formats_);
        miseNaturelle_ = layOut(*naturelle_, -1);
        largeurNaturelle_ = 0;
        for (int i = 0; i < naturelle_->lineCount(); ++i) {
            largeurNaturelle_ = std::max(largeurNaturelle_, naturelle_->lineAt(i).naturalTextWidth());
        }
        largeurMinimale_ = naturelle_->minimumWidth();
    }
    return *naturelle_;
}

qreal EditeurDifferencesTexte::hauteurA(qreal largeur) const {
    naturelle();
    // At least as wide as its longest line, the text wraps nowhere.
    if (largeur >= std::ceil(largeurNaturelle_)) {
        return miseNaturelle_.hauteur;
    }
    if (montree_ && miseMontree_.largeur == largeur) {
        return miseMontree_.hauteur;
    }
    QTextLayout layout(texte_, font());
    layout.setFormats(formats_);
    return layOut(layout, largeur).hauteur;
}

int EditeurDifferencesTexte::heightForWidth(int width) const {
    const int largeur = std::max(width, minimumWidth());
    for (const Hauteur& h : hauteurs_) {
        if (h.largeur == largeur) {
            return h.hauteur;
        }
    }
    const int hauteur = std::max(int(std::ceil(hauteurA(std::max(largeur, 0)))), minimumHeight());
    hauteurs_[suivante_] = {largeur, hauteur};
    suivante_ = (suivante_ + 1) % int(hauteurs_.size());
    return hauteur;
}

QSize EditeurDifferencesTexte::sizeHint() const {
    // Its lines unwrapped: the history's columns give it their width and ask its height there.
    naturelle();
    return QSize(int(std::ceil(largeurNaturelle_)), int(std::ceil(miseNaturelle_.hauteur)))
        .expandedTo(minimumSize());
}

QSize EditeurDifferencesTexte::minimumSizeHint() const {
    naturelle();
    // Its longest word wide, as tall as its lines unwrapped.
    return QSize(int(std::ceil(largeurMinimale_)), int(std::ceil(miseNaturelle_.hauteur)))
        .expandedTo(minimumSize());
}

void EditeurDifferencesTexte::oublier() {
    naturelle_.reset();
    montree_.reset();
    hauteurs_.fill({});
    suivante_ = 0;
}

bool EditeurDifferencesTexte::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::LayoutDirectionChange:
            oublier();
            updateGeometry();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void EditeurDifferencesTexte::paintEvent(QPaintEvent*) {
    const qreal largeur = width();
    const QTextLayout* layout = &naturelle();
    qreal hauteur = miseNaturelle_.hauteur;
    if (largeur < std::ceil(largeurNaturelle_)) {
        if (!montree_ || miseMontree_.largeur != largeur) {
            montree_ = std::make_unique<QTextLayout>(texte_, font());
            montree_->setFormats(formats_);
            miseMontree_ = layOut(*montree_, largeur);
        }
        layout = montree_.get();
        hauteur = miseMontree_.hauteur;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Centred in whole pixels when given more room than its lines, as a label places its text.
    const qreal haut = std::floor(std::max((height() - hauteur) / 2, qreal(0)));
    layout->draw(&painter, QPointF(0, haut));
}

}  // namespace tavik::editeur
