/*
 * Gives each manual exit reason its wire value, its French label and its debug name, all looked up
 * in one table indexed by the enum.
 */
#include "features/staff/stocks/models/stock_manual_exit_motif.h"

namespace tavik::stocks {

namespace {

struct MotifTexts {
    StockManualExitMotif motif;
    const char* wire;
    const char* label;
    const char* name;
};

// The rows must stay in the order of the enum declaration, because textsOf uses the enumerator's
// number as the index: perte is 4 and picks the fifth row, "PERTE". Inserting a reason in one
// place but not the other would shift the texts after it.
const MotifTexts kMotifTexts[] = {
    {StockManualExitMotif::casse, "CASSE", "Casse", "casse"},
    {StockManualExitMotif::perime, "PERIME", "Périmé", "perime"},
    {StockManualExitMotif::offert, "OFFERT", "Offert", "offert"},
    {StockManualExitMotif::usageInterne, "USAGE_INTERNE", "Usage interne", "usageInterne"},
    {StockManualExitMotif::perte, "PERTE", "Perte", "perte"},
    {StockManualExitMotif::inventaire, "INVENTAIRE", "Inventaire", "inventaire"},
    {StockManualExitMotif::autre, "AUTRE", "Autre", "autre"},
};

const MotifTexts& textsOf(StockManualExitMotif motif) {
    return kMotifTexts[static_cast<int>(motif)];
}

}  // namespace

const QList<StockManualExitMotif>& stockManualExitMotifs() {
    static const QList<StockManualExitMotif> all{
        StockManualExitMotif::casse,        StockManualExitMotif::perime, StockManualExitMotif::offert,
        StockManualExitMotif::usageInterne, StockManualExitMotif::perte,  StockManualExitMotif::inventaire,
        StockManualExitMotif::autre};
    return all;
}

QString motifWireValue(StockManualExitMotif motif) {
    return QString::fromLatin1(textsOf(motif).wire);
}

// Decoded as UTF-8 because of the accents in "Périmé"; the wire values and names are plain ASCII,
// so Latin-1 is enough for them.
QString motifLabel(StockManualExitMotif motif) {
    return QString::fromUtf8(textsOf(motif).label);
}

QString toString(StockManualExitMotif motif) {
    return QStringLiteral("StockManualExitMotif.") + QString::fromLatin1(textsOf(motif).name);
}

}  // namespace tavik::stocks
