#pragma once

// Exact decimals of the publisher's books: the one reading rule of an amount text, and an
// unbounded integer with a scale that sums, subtracts, compares and multiplies amounts of any
// length without passing through binary floating point.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavik::editeur {

// An amount text cut into its sign and digit runs: "-012.50" gives ("-", "012", "50").
struct DecimalDecoupe {
    bool negatif = false;
    QString entier;    // ASCII digits, "0" when the text had none before the point
    QString fraction;  // ASCII digits, possibly empty
};

// The text with the blanks around it removed: the platform's white space plus U+FEFF.
QString sansBlancsAutour(QStringView texte);

// Reads an amount text: blanks around dropped, one leading "-" (the sign) or "+", digits, at most
// one "." and digits. None for anything else (a comma, an inner blank, two signs, an exponent, a
// lone sign, an empty text). A lone "." reads as 0.
std::optional<DecimalDecoupe> decouperDecimal(QStringView texte);

// A whole number of any size, its magnitude in base 10^9 (least significant limb first).
class GrandEntier {
  public:
    GrandEntier() = default;
    explicit GrandEntier(std::int64_t valeur);
    // `chiffres` holds ASCII digits only (leading zeros allowed, empty reads as 0).
    static GrandEntier depuisChiffres(QStringView chiffres, bool negatif);

    bool estZero() const { return limbs_.empty(); }
    bool estNegatif() const { return negatif_; }
    // The decimal digits of the magnitude, without leading zeros ("0" for zero).
    QString chiffres() const;

    GrandEntier oppose() const;
    GrandEntier valeurAbsolue() const;
    // The value times 10^n (n >= 0).
    GrandEntier foisPuissanceDeDix(int n) const;

    friend GrandEntier operator+(const GrandEntier& a, const GrandEntier& b);
    friend GrandEntier operator-(const GrandEntier& a, const GrandEntier& b);
    friend GrandEntier operator*(const GrandEntier& a, const GrandEntier& b);
    // Negative, zero or positive as a is below, equal to or above b.
    friend int comparer(const GrandEntier& a, const GrandEntier& b);
    friend bool operator==(const GrandEntier& a, const GrandEntier& b) = default;

  private:
    static int comparerMagnitudes(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);
    static std::vector<std::uint32_t> addMagnitudes(const std::vector<std::uint32_t>& a,
                                                    const std::vector<std::uint32_t>& b);
    // a - b with |a| >= |b|.
    static std::vector<std::uint32_t> removeMagnitudes(const std::vector<std::uint32_t>& a,
                                                       const std::vector<std::uint32_t>& b);
    void normaliser();

    bool negatif_ = false;
    std::vector<std::uint32_t> limbs_;
};

// An exact decimal: `valeur` / 10^`echelle`, the scale being the count of fraction digits written.
struct DecimalExact {
    GrandEntier valeur;
    int echelle = 0;

    // None when the text does not read (decouperDecimal).
    static std::optional<DecimalExact> lire(QStringView texte);
    static std::optional<DecimalExact> lire(const QString& texte) { return lire(QStringView(texte)); }
    static std::optional<DecimalExact> lire(const std::optional<QString>& texte);
    // Both at the larger scale of the two; no digit is lost.
    static void aligner(DecimalExact& a, DecimalExact& b);
    // The text with exactly `echelle` decimals; zero never carries a sign, "+" is never written.
    QString toText() const;
    // At scale 2, rounded half away from zero.
    DecimalExact aDeuxDecimales() const;
};

}  // namespace tavik::editeur
