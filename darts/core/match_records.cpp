/*
 * Keeps the lifetime match records in memory and in the preference store, and turns their sums
 * into the averages shown to the player. Creation loads each record through a shared field table;
 * Add folds a finished match into its record and hands it to Write, which uses the same table and
 * keys, so the next start reads back what was saved. Averages stay whole numbers in hundredths
 * until FormatHundredths makes text of them. Mode and difficulty serve as array indices, so Keeps
 * has to pass before either is used.
 */
#include "darts/core/match_records.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "darts/core/stored_count.h"
#include "engine/prefs/preference_store.h"

namespace Ovrant::Darts::GameLogic::Core {

namespace {

constexpr int64_t kMaxStored = std::numeric_limits<int32_t>::max();

// The value fields of a record with their key suffixes.
struct Field {
    const char* suffix;
    int32_t MatchRecord::*value;
};
// Load and Write both walk this table, so a value listed here is read and saved alike, and one
// left out would be lost at exit. A changed suffix would leave values already stored under the old
// key unread.
constexpr std::array<Field, 7> kFields{{
    {"played", &MatchRecord::played},
    {"won", &MatchRecord::won},
    {"total", &MatchRecord::averageTotal},
    {"parts", &MatchRecord::averageParts},
    {"best", &MatchRecord::bestAverage},
    {"checkout", &MatchRecord::bestCheckout},
    {"180s", &MatchRecord::visits180},
}};

const char* ModeToken(EGameMode mode)
{
    switch (mode) {
    case EGameMode::Battle_301: return "301";
    case EGameMode::Battle_501: return "501";
    case EGameMode::CountUp: return "countup";
    case EGameMode::Criket: return "cricket";
    case EGameMode::AroundTheClock: return "clock";
    default: return "none";
    }
}

const char* DifficultyToken(EDifficulty difficulty)
{
    switch (difficulty) {
    case EDifficulty::Easy: return "easy";
    case EDifficulty::Normal: return "normal";
    case EDifficulty::Hard: return "hard";
    default: return "none";
    }
}

}  // namespace

AverageKind AverageKindOf(EGameMode mode)
{
    switch (mode) {
    case EGameMode::Battle_301:
    case EGameMode::Battle_501: return {"3-DART AVERAGE", 3, false, 2, true, true};
    case EGameMode::CountUp: return {"POINTS PER ROUND", 3, false, 2, false, true};
    case EGameMode::Criket: return {"MARKS PER ROUND", 3, false, 2, false, false};
    case EGameMode::AroundTheClock: return {"DARTS TO FINISH", 1, true, 1, false, false};
    default: return {};
    }
}

int32_t AverageHundredths(int64_t total, int64_t parts, int32_t perParts)
{
    if (parts <= 0 || total <= 0)
        return 0;
    // Half the divisor is added before dividing, which rounds to the nearest hundredth: 100 points
    // in 7 darts with perParts 3 give (30000 + 3) / 7 = 4286, or 42.86. The product is 64-bit
    // because a large 32-bit sum times 300 would not fit in 32 bits.
    const int64_t scaled = total * perParts * 100;
    return static_cast<int32_t>(std::min<int64_t>((scaled + parts / 2) / parts, kMaxStored));
}

std::string FormatHundredths(int32_t hundredths, int32_t decimals)
{
    const int64_t value = std::max<int64_t>(hundredths, 0);
    char text[24];
    if (decimals >= 2)
        std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(value / 100),
                      static_cast<long long>(value % 100));
    else {
        // Rounding to tenths comes before the split, so a carry reaches the whole part: 1996
        // becomes 200 tenths and reads 20.0.
        const int64_t tenths = (value + 5) / 10;
        std::snprintf(text, sizeof text, "%lld.%lld", static_cast<long long>(tenths / 10),
                      static_cast<long long>(tenths % 10));
    }
    return text;
}

int64_t RoundedPercent(int64_t part, int64_t whole)
{
    // 199 of 200 first rounds to (19900 + 100) / 200 = 100, and 1 of 201 to (100 + 100) / 201 = 0;
    // the clamp turns them into 99 and 1.
    const int64_t percent = (part * 100 + whole / 2) / whole;
    // 199 wins of 200 are not all of them, nor is 1 of 201 none.
    if (part > 0 && part < whole)
        return std::clamp<int64_t>(percent, 1, 99);
    return percent;
}

int32_t MatchRecord::LifetimeAverage(const AverageKind& kind) const
{
    return AverageHundredths(averageTotal, averageParts, kind.perParts);
}

std::string MatchRecord::BestAverageText(const AverageKind& kind) const
{
    return AverageCounted() ? FormatHundredths(bestAverage, kind.decimals) : "-";
}

std::string MatchRecord::LifetimeAverageText(const AverageKind& kind) const
{
    return averageParts > 0 ? FormatHundredths(LifetimeAverage(kind), kind.decimals) : "-";
}

MatchRecords::MatchRecords(engine::PreferenceStore& prefs) : m_prefs(&prefs)
{
    // Rows count from 0 but the kept modes from 1, hence the 1 added here and taken off again in
    // Record and Add.
    for (size_t m = 0; m < kRuleSets; ++m)
        for (size_t d = 0; d < kDifficulties; ++d)
            Load(static_cast<EGameMode>(m + 1), static_cast<EDifficulty>(d), m_records[m][d]);
}

bool MatchRecords::Keeps(EGameMode mode)
{
    const auto value = static_cast<int32_t>(mode);
    return value >= 1 && value <= static_cast<int32_t>(kRuleSets);
}

bool MatchRecords::Keeps(EDifficulty difficulty)
{
    const auto value = static_cast<int32_t>(difficulty);
    return value >= 0 && value < static_cast<int32_t>(kDifficulties);
}

const MatchRecord& MatchRecords::Record(EGameMode mode, EDifficulty difficulty) const
{
    // Static, so the returned reference stays valid after the call.
    static const MatchRecord kNone{};
    if (!Keeps(mode) || !Keeps(difficulty))
        return kNone;
    return m_records[static_cast<size_t>(mode) - 1][static_cast<size_t>(difficulty)];
}

void MatchRecords::Add(EGameMode mode, EDifficulty difficulty, bool won, const MatchFigures& figures)
{
    if (!Keeps(mode) || !Keeps(difficulty))
        return;
    MatchRecord& record = m_records[static_cast<size_t>(mode) - 1][static_cast<size_t>(difficulty)];
    const AverageKind kind = AverageKindOf(mode);

    record.played = SaturatingAdd(record.played, 1);
    if (won)
        record.won = SaturatingAdd(record.won, 1);
    record.visits180 = SaturatingAdd(record.visits180, figures.visits180);
    record.bestCheckout = std::max(record.bestCheckout, figures.checkout);

    if (figures.averageParts > 0 && figures.averageTotal >= 0) {
        const int32_t match = AverageHundredths(figures.averageTotal, figures.averageParts, kind.perParts);
        // A bestAverage of 0 stands for no best yet, so a match averaging 0 is kept out of it; its
        // parts still enter the lifetime sums below.
        if (match > 0) {
            const bool better = record.bestAverage == 0 ||
                                (kind.lowerIsBetter ? match < record.bestAverage : match > record.bestAverage);
            if (better)
                record.bestAverage = match;
        }
        // Halving both sums keeps their ratio, apart from a dropped odd unit, and gives older
        // matches less weight from then on. The loop ends because each new figure fits in 32 bits
        // by itself.
        while (static_cast<int64_t>(record.averageTotal) + figures.averageTotal > kMaxStored ||
               static_cast<int64_t>(record.averageParts) + figures.averageParts > kMaxStored) {
            record.averageTotal /= 2;
            record.averageParts /= 2;
        }
        record.averageTotal += figures.averageTotal;
        record.averageParts += figures.averageParts;
    }
    Write(mode, difficulty, record);
}

std::string MatchRecords::KeyOf(EGameMode mode, EDifficulty difficulty, const char* field)
{
    return std::string("stats_") + ModeToken(mode) + "_" + DifficultyToken(difficulty) + "_" + field;
}

void MatchRecords::Load(EGameMode mode, EDifficulty difficulty, MatchRecord& record) const
{
    for (const Field& field : kFields)
        record.*field.value = std::max(0, m_prefs->GetInt(KeyOf(mode, difficulty, field.suffix), 0));
}

void MatchRecords::Write(EGameMode mode, EDifficulty difficulty, const MatchRecord& record)
{
    for (const Field& field : kFields)
        m_prefs->SetInt(KeyOf(mode, difficulty, field.suffix), record.*field.value);
    // One save for the whole record: the store writes pending changes in one transaction.
    m_prefs->Save();
}

}  // namespace Ovrant::Darts::GameLogic::Core
