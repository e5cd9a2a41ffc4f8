#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace tavik {

// How a day is cut. The sales screens (dashboard of the day, refunds, an employee's activity,
// the group view) use commerciale6h: a business day runs from 06:00 to 06:00 the next morning, so
// a moment before 06:00 belongs to the previous day. Purchases, the fiscal event journal, legal
// archives and accounting statements use civileMinuit.
enum class ConventionJournee { civileMinuit, commerciale6h };

// The named ranges of the range pickers, in the order detectePreset tries them.
enum class PresetPlage {
    aujourdHui,
    ceMoisCi,
    troisDerniersMois,
    sixDerniersMois,
    cetteAnnee,
    anneeDerniere,
    toutePeriode,
};

inline constexpr std::array<PresetPlage, 7> kPresetsPlage = {
    PresetPlage::aujourdHui,      PresetPlage::ceMoisCi,   PresetPlage::troisDerniersMois,
    PresetPlage::sixDerniersMois, PresetPlage::cetteAnnee, PresetPlage::anneeDerniere,
    PresetPlage::toutePeriode,
};

// Text forms: "ConventionJournee.commerciale6h", "PresetPlage.ceMoisCi".
QString toString(ConventionJournee convention);
QString toString(PresetPlage preset);

// The value name a caller stores to remember a preset ("ceMoisCi"), and back; nothing for a name
// that is no preset.
QString valueName(PresetPlage preset);
std::optional<PresetPlage> presetPlageFromValueName(QStringView name);

// The first day of the range toutePeriode.
inline const QDate kDebutHistorique{2020, 1, 1};

// A range of calendar days, both included.
struct PlageJours {
    QDate premier;
    QDate dernier;
    bool operator==(const PlageJours&) const = default;
};

// A half-open range of moments: debut included, fin excluded.
struct PlageHoraire {
    QDateTime debut;
    QDateTime fin;
    bool operator==(const PlageHoraire&) const = default;
};

// The day a moment belongs to: its calendar date, or the day before for 00:00 to 05:59:59.999
// under commerciale6h. A UTC value is converted to local time first; any other value is read in
// its own fields.
QDate jourReference(const QDateTime& moment, ConventionJournee convention);

// The moments that bound the days premier to dernier: premier at 06:00 (commerciale6h) or 00:00
// (civileMinuit), to the day after dernier at that same local hour. Days are added as calendar
// days, so each bound keeps its own UTC offset across a change of summer time.
PlageHoraire bornesHoraires(const QDate& premier, const QDate& dernier, ConventionJournee convention);

// The last moment of a civil day, for ranges whose end is inclusive: 23:59:59.999 local time.
QDateTime finIncluseCivile(const QDate& jour);

// The request bounds of the calendar days premier to dernier, as ISO 8601 local times with their
// offset: premier at 00:00 and dernier at 23:59:59.999999. Both are none when either day is.
struct BornesQuery {
    std::optional<QString> debut;
    std::optional<QString> fin;
    bool operator==(const BornesQuery&) const = default;
};
BornesQuery bornesQueryJournal(const std::optional<QDate>& premier, const std::optional<QDate>& dernier);

// The days of a preset around `maintenant`, from its reference day r under the convention:
// aujourdHui r..r; ceMoisCi, troisDerniersMois and sixDerniersMois from the first day of r's
// month, of two or of five months before, to the last day of r's month; cetteAnnee 1 January..r;
// anneeDerniere the whole previous year; toutePeriode kDebutHistorique..r.
PlageJours joursDuPreset(PresetPlage preset, const QDateTime& maintenant, ConventionJournee convention);

// The first preset, in the order of PresetPlage, whose days are premier..dernier (times ignored),
// or nothing.
std::optional<PresetPlage> detectePreset(const QDate& premier, const QDate& dernier,
                                         const QDateTime& maintenant, ConventionJournee convention);

}  // namespace tavik
