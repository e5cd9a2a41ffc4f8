#include "core/utils/business_day.h"

#include "core/utils/date_format.h"

using namespace Qt::StringLiterals;

namespace tavik {

namespace {

constexpr int kDebutJourneeCommerciale = 6;

QTime heureDeDebut(ConventionJournee convention) {
    return convention == ConventionJournee::commerciale6h ? QTime(kDebutJourneeCommerciale, 0) : QTime(0, 0);
}

QDate premierDuMois(const QDate& jour, int moisAvant) {
    return QDate(jour.year(), jour.month(), 1).addMonths(-moisAvant);
}

QDate dernierDuMois(const QDate& jour) {
    return QDate(jour.year(), jour.month(), jour.daysInMonth());
}

}  // namespace

QString toString(ConventionJournee convention) {
    return convention == ConventionJournee::commerciale6h ? u"ConventionJournee.commerciale6h"_s
                                                          : u"ConventionJournee.civileMinuit"_s;
}

QString toString(PresetPlage preset) {
    return u"PresetPlage."_s + valueName(preset);
}

QString valueName(PresetPlage preset) {
    static constexpr std::array<const char16_t*, kPresetsPlage.size()> kNames = {
        u"aujourdHui", u"ceMoisCi",      u"troisDerniersMois", u"sixDerniersMois",
        u"cetteAnnee", u"anneeDerniere", u"toutePeriode"};
    return QString::fromUtf16(kNames[static_cast<std::size_t>(preset)]);
}

std::optional<PresetPlage> presetPlageFromValueName(QStringView name) {
    for (const PresetPlage preset : kPresetsPlage) {
        if (valueName(preset) == name) {
            return preset;
        }
    }
    return std::nullopt;
}

QDate jourReference(const QDateTime& moment, ConventionJournee convention) {
    const QDateTime local = moment.timeSpec() == Qt::UTC ? moment.toLocalTime() : moment;
    const QDate date = local.date();
    if (convention == ConventionJournee::commerciale6h && local.time().hour() < kDebutJourneeCommerciale) {
        return date.addDays(-1);
    }
    return date;
}

PlageHoraire bornesHoraires(const QDate& premier, const QDate& dernier, ConventionJournee convention) {
    const QTime heure = heureDeDebut(convention);
    return {QDateTime(premier, heure, Qt::LocalTime), QDateTime(dernier.addDays(1), heure, Qt::LocalTime)};
}

QDateTime finIncluseCivile(const QDate& jour) {
    return QDateTime(jour, QTime(23, 59, 59, 999), Qt::LocalTime);
}

BornesQuery bornesQueryJournal(const std::optional<QDate>& premier, const std::optional<QDate>& dernier) {
    if (!premier || !dernier || !premier->isValid() || !dernier->isValid()) {
        return {};
    }
    const QString debut = isoAvecOffset(QDateTime(*premier, QTime(0, 0), Qt::LocalTime));
    // Qt keeps milliseconds: the inclusive end is written to the microsecond the server expects.
    QString fin = isoAvecOffset(finIncluseCivile(*dernier));
    fin.replace(QStringLiteral(".999"), QStringLiteral(".999999"));
    return {debut, fin};
}

PlageJours joursDuPreset(PresetPlage preset, const QDateTime& maintenant, ConventionJournee convention) {
    const QDate r = jourReference(maintenant, convention);
    switch (preset) {
        case PresetPlage::aujourdHui:
            return {r, r};
        case PresetPlage::ceMoisCi:
            return {premierDuMois(r, 0), dernierDuMois(r)};
        case PresetPlage::troisDerniersMois:
            return {premierDuMois(r, 2), dernierDuMois(r)};
        case PresetPlage::sixDerniersMois:
            return {premierDuMois(r, 5), dernierDuMois(r)};
        case PresetPlage::cetteAnnee:
            return {QDate(r.year(), 1, 1), r};
        case PresetPlage::anneeDerniere:
            return {QDate(r.year() - 1, 1, 1), QDate(r.year() - 1, 12, 31)};
        case PresetPlage::toutePeriode:
            return {kDebutHistorique, r};
    }
    return {r, r};
}

std::optional<PresetPlage> detectePreset(const QDate& premier, const QDate& dernier,
                                         const QDateTime& maintenant, ConventionJournee convention) {
    for (const PresetPlage preset : kPresetsPlage) {
        if (joursDuPreset(preset, maintenant, convention) == PlageJours{premier, dernier}) {
            return preset;
        }
    }
    return std::nullopt;
}

}  // namespace tavik
