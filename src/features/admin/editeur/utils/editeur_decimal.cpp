/*
 * Reads, computes and writes decimals exactly, with no floating point. decouperDecimal checks and
 * splits a text, and DecimalExact joins its digits into one GrandEntier with a scale that counts
 * the decimals. GrandEntier stores a sign and base 10^9 limbs, the least significant first.
 * normaliser keeps the form on which comparisons and estZero depend: no zero limb at the top, and
 * zero as an empty, non-negative value.
 */
#include "features/admin/editeur/utils/editeur_decimal.h"

#include <algorithm>

namespace tavik::editeur {

namespace {

// A power of ten lets each limb hold exactly nine decimal digits, so reading and writing need no
// base conversion. The two constants must change together.
constexpr std::uint32_t kBase = 1'000'000'000U;
constexpr int kChiffresParLimb = 9;

bool estBlanc(QChar c) {
    // U+FEFF is tested apart because isSpace does not count it as a space.
    return c.isSpace() || c.unicode() == 0xFEFF;
}

bool queDesChiffres(QStringView texte) {
    // Only ASCII digits pass, since depuisChiffres subtracts '0' from each character; isDigit
    // would let in digits of other scripts. An empty text passes too, which is what allows ".5"
    // and "5.".
    return std::all_of(texte.begin(), texte.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

QString sansBlancsAutour(QStringView texte) {
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && estBlanc(texte[debut])) {
        ++debut;
    }
    while (fin > debut && estBlanc(texte[fin - 1])) {
        --fin;
    }
    return texte.mid(debut, fin - debut).toString();
}

std::optional<DecimalDecoupe> decouperDecimal(QStringView texte) {
    const QString net = sansBlancsAutour(texte);
    if (net.isEmpty()) {
        return std::nullopt;
    }
    // A view into the local trimmed text; the parts are copied to strings before returning.
    QStringView reste(net);
    DecimalDecoupe d;
    if (reste.front() == u'-') {
        d.negatif = true;
        reste = reste.mid(1);
    } else if (reste.front() == u'+') {
        reste = reste.mid(1);
    }
    if (reste.isEmpty()) {
        return std::nullopt;
    }
    const qsizetype point = reste.indexOf(u'.');
    QStringView entier = reste;
    QStringView fraction;
    if (point >= 0) {
        entier = reste.left(point);
        fraction = reste.mid(point + 1);
        if (fraction.contains(u'.')) {
            return std::nullopt;
        }
    }
    // Also rejects a second sign, a comma, an exponent and inner blanks, so "+-5", "1,5" and "1
    // 000" give nothing.
    if (!queDesChiffres(entier) || !queDesChiffres(fraction)) {
        return std::nullopt;
    }
    d.entier = entier.isEmpty() ? QStringLiteral("0") : entier.toString();
    d.fraction = fraction.toString();
    return d;
}

// ---- GrandEntier ----

GrandEntier::GrandEntier(std::int64_t valeur) {
    negatif_ = valeur < 0;
    // The magnitude of INT64_MIN does not fit a signed value: work unsigned.
    std::uint64_t m =
        negatif_ ? 0ULL - static_cast<std::uint64_t>(valeur) : static_cast<std::uint64_t>(valeur);
    // Zero enters no iteration and leaves the list of limbs empty, which is its normal form.
    while (m > 0) {
        limbs_.push_back(static_cast<std::uint32_t>(m % kBase));
        m /= kBase;
    }
    normaliser();
}

GrandEntier GrandEntier::depuisChiffres(QStringView chiffres, bool negatif) {
    GrandEntier g;
    qsizetype fin = chiffres.size();
    while (fin > 0) {
        // Groups of nine are cut from the right, so only the last group read may be shorter:
        // "1234567890" gives the limbs 234567890 and 1. The characters must already be known to be
        // ASCII digits.
        const qsizetype debut = std::max<qsizetype>(0, fin - kChiffresParLimb);
        std::uint32_t limb = 0;
        for (qsizetype i = debut; i < fin; ++i) {
            limb = limb * 10U + static_cast<std::uint32_t>(chiffres[i].unicode() - u'0');
        }
        g.limbs_.push_back(limb);
        fin = debut;
    }
    g.negatif_ = negatif;
    g.normaliser();
    return g;
}

void GrandEntier::normaliser() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
    // Zero has no sign, so "-0" and "0" become the same value.
    if (limbs_.empty()) {
        negatif_ = false;
    }
}

QString GrandEntier::chiffres() const {
    if (limbs_.empty()) {
        return QStringLiteral("0");
    }
    QString texte = QString::number(limbs_.back());
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
        // Every limb but the top one is padded to nine digits; without this the limbs 5 and 1
        // would read "15" instead of "1000000005".
        texte += QStringLiteral("%1").arg(*it, kChiffresParLimb, 10, QLatin1Char('0'));
    }
    return texte;
}

GrandEntier GrandEntier::oppose() const {
    GrandEntier g = *this;
    g.negatif_ = !negatif_;
    // Needed for zero, whose flipped sign must be cleared again.
    g.normaliser();
    return g;
}

GrandEntier GrandEntier::valeurAbsolue() const {
    GrandEntier g = *this;
    g.negatif_ = false;
    return g;
}

GrandEntier GrandEntier::foisPuissanceDeDix(int n) const {
    if (n <= 0 || estZero()) {
        return *this;
    }
    GrandEntier puissance(1);
    for (; n >= kChiffresParLimb; n -= kChiffresParLimb) {
        // A zero limb inserted at the low end multiplies by 10^9. For n = 11 this happens once and
        // leaves 2, hence a remaining factor of 100.
        puissance.limbs_.insert(puissance.limbs_.begin(), 0U);
    }
    std::uint32_t reste = 1;
    for (int i = 0; i < n; ++i) {
        reste *= 10U;
    }
    puissance = puissance * GrandEntier(static_cast<std::int64_t>(reste));
    return *this * puissance;
}

int GrandEntier::comparerMagnitudes(const std::vector<std::uint32_t>& a,
                                    const std::vector<std::uint32_t>& b) {
    // More limbs means a larger number only because neither side has zero limbs at the top; both
    // must be normalised.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

std::vector<std::uint32_t> GrandEntier::addMagnitudes(const std::vector<std::uint32_t>& a,
                                                      const std::vector<std::uint32_t>& b) {
    std::vector<std::uint32_t> r;
    r.reserve(std::max(a.size(), b.size()) + 1);
    std::uint64_t retenue = 0;
    // The loop runs on while a carry remains: 999999999 + 1 gives the limbs 0 and 1.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || retenue != 0; ++i) {
        std::uint64_t s = retenue;
        s += i < a.size() ? a[i] : 0U;
        s += i < b.size() ? b[i] : 0U;
        r.push_back(static_cast<std::uint32_t>(s % kBase));
        retenue = s / kBase;
    }
    return r;
}

// The first magnitude must be at least as large as the second, otherwise the final borrow is lost.
// The result may have zero limbs at the top, which the caller removes.
std::vector<std::uint32_t> GrandEntier::removeMagnitudes(const std::vector<std::uint32_t>& a,
                                                         const std::vector<std::uint32_t>& b) {
    std::vector<std::uint32_t> r;
    r.reserve(a.size());
    std::int64_t emprunt = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(a[i]) - emprunt - (i < b.size() ? b[i] : 0);
        emprunt = d < 0 ? 1 : 0;
        if (d < 0) {
            d += kBase;
        }
        r.push_back(static_cast<std::uint32_t>(d));
    }
    return r;
}

GrandEntier operator+(const GrandEntier& a, const GrandEntier& b) {
    GrandEntier r;
    // Equal signs add the magnitudes. Otherwise the smaller is taken from the larger, whose sign
    // is kept: 3 + (-5) subtracts 3 from 5 and gives -2.
    if (a.negatif_ == b.negatif_) {
        r.limbs_ = GrandEntier::addMagnitudes(a.limbs_, b.limbs_);
        r.negatif_ = a.negatif_;
    } else if (GrandEntier::comparerMagnitudes(a.limbs_, b.limbs_) >= 0) {
        r.limbs_ = GrandEntier::removeMagnitudes(a.limbs_, b.limbs_);
        r.negatif_ = a.negatif_;
    } else {
        r.limbs_ = GrandEntier::removeMagnitudes(b.limbs_, a.limbs_);
        r.negatif_ = b.negatif_;
    }
    r.normaliser();
    return r;
}

GrandEntier operator-(const GrandEntier& a, const GrandEntier& b) {
    return a + b.oppose();
}

GrandEntier operator*(const GrandEntier& a, const GrandEntier& b) {
    GrandEntier r;
    if (a.estZero() || b.estZero()) {
        return r;
    }
    std::vector<std::uint64_t> acc(a.limbs_.size() + b.limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t retenue = 0;
        for (std::size_t j = 0; j < b.limbs_.size() || retenue != 0; ++j) {
            // The sum cannot overflow: an accumulated limb and a carry below 10^9 plus a product
            // of two limbs reach at most 10^18 - 1, which fits 64 bits.
            const std::uint64_t produit =
                acc[i + j] + retenue +
                (j < b.limbs_.size() ? std::uint64_t{a.limbs_[i]} * b.limbs_[j] : 0ULL);
            acc[i + j] = produit % kBase;
            retenue = produit / kBase;
        }
    }
    r.limbs_.assign(acc.begin(), acc.end());
    r.negatif_ = a.negatif_ != b.negatif_;
    r.normaliser();
    return r;
}

int comparer(const GrandEntier& a, const GrandEntier& b) {
    if (a.negatif_ != b.negatif_) {
        return a.negatif_ ? -1 : 1;
    }
    const int m = GrandEntier::comparerMagnitudes(a.limbs_, b.limbs_);
    // Between two negative numbers the larger magnitude is the smaller value, so the result is
    // reversed.
    return a.negatif_ ? -m : m;
}

// ---- DecimalExact ----

std::optional<DecimalExact> DecimalExact::lire(QStringView texte) {
    const std::optional<DecimalDecoupe> d = decouperDecimal(texte);
    if (!d) {
        return std::nullopt;
    }
    // The digits are joined and the point becomes the scale: "-12.50" is stored as -1250 with
    // scale 2.
    return DecimalExact{GrandEntier::depuisChiffres(QString(d->entier + d->fraction), d->negatif),
                        static_cast<int>(d->fraction.size())};
}

std::optional<DecimalExact> DecimalExact::lire(const std::optional<QString>& texte) {
    if (!texte) {
        return std::nullopt;
    }
    return lire(QStringView(*texte));
}

// Changes its arguments in place. Only the smaller scale is raised, so no digit is lost: 1.5 and
// 0.25 become 150 and 25, both at scale 2.
void DecimalExact::aligner(DecimalExact& a, DecimalExact& b) {
    if (a.echelle < b.echelle) {
        a.valeur = a.valeur.foisPuissanceDeDix(b.echelle - a.echelle);
        a.echelle = b.echelle;
    } else if (b.echelle < a.echelle) {
        b.valeur = b.valeur.foisPuissanceDeDix(a.echelle - b.echelle);
        b.echelle = a.echelle;
    }
}

QString DecimalExact::toText() const {
    QString chiffres = valeur.chiffres();
    if (echelle > 0) {
        // Pads so that at least one digit stands before the point: 5 at scale 3 becomes "0005",
        // then "0.005".
        if (chiffres.size() < echelle + 1) {
            chiffres = QString(echelle + 1 - chiffres.size(), u'0') + chiffres;
        }
        chiffres.insert(chiffres.size() - echelle, u'.');
    }
    return valeur.estNegatif() ? u'-' + chiffres : chiffres;
}

// Rounds to two decimals with halves away from zero, because the magnitude is rounded and the sign
// put back afterwards: -1.005 is cut into 100 and 5, becomes 101 and gives -1.01.
DecimalExact DecimalExact::aDeuxDecimales() const {
    if (echelle == 2) {
        return *this;
    }
    if (echelle < 2) {
        return {valeur.foisPuissanceDeDix(2 - echelle), 2};
    }
    // Cut the magnitude's digits: the quotient by 10^(scale - 2) and the dropped digits.
    const int coupe = echelle - 2;
    QString chiffres = valeur.chiffres();
    // Keeps at least one digit on the left of the cut: 0.004 has the single digit 4, padded to
    // "04", which keeps 0 and drops 4.
    if (chiffres.size() < coupe + 1) {
        chiffres = QString(coupe + 1 - chiffres.size(), u'0') + chiffres;
    }
    const QString garde = chiffres.left(chiffres.size() - coupe);
    const QString tombe = chiffres.right(coupe);
    GrandEntier q = GrandEntier::depuisChiffres(garde, false);
    // 2 × r >= 10^coupe exactly when the first dropped digit is 5 or more.
    if (tombe.front() >= u'5') {
        q = q + GrandEntier(1);
    }
    // A negative value that rounds to zero loses its sign in oppose, so -0.004 gives "0.00".
    return {valeur.estNegatif() ? q.oppose() : q, 2};
}

}  // namespace tavik::editeur
