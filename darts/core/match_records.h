#pragma once
// The player's lifetime records against the computer, one per rule set and
// difficulty: matches played and won, the best and the lifetime average, the
// best checkout and the 180s. Kept in the preference store as integers (the
// average as its two sums, so nothing is lost to rounding), read once on
// creation and saved as soon as a finished match is added. Practice keeps no
// records.

#include <array>
#include <cstdint>
#include <string>

#include "darts/core/game_enums.h"

namespace engine {
class PreferenceStore;
}

namespace Ovrant::Darts::GameLogic::Core {

// What a rule set calls its average and how it reads.
struct AverageKind {
    // The name on the screens, e.g. "3-DART AVERAGE".
    const char* label = "";
    // The average is total * perParts / parts: 3 turns a figure per dart into one per round of three.
    int32_t perParts = 1;
    // Fewer is better (darts to finish): the best is the smallest.
    bool lowerIsBetter = false;
    int32_t decimals = 2;
    bool hasCheckout = false;
    bool has180s = false;
};
AverageKind AverageKindOf(EGameMode mode);

// What one finished match adds to a record, for the player's side.
struct MatchFigures {
    // The rule set's average as its two sums: points and darts (301, 501, Count Up), marks and
    // darts (Cricket), darts to finish and 1 (Around the Clock, only when the player finished;
    // 0 and 0 otherwise).
    int32_t averageTotal = 0;
    int32_t averageParts = 0;
    int32_t checkout = 0;
    int32_t visits180 = 0;
};

struct MatchRecord {
    int32_t played = 0;
    int32_t won = 0;
    int32_t averageTotal = 0;
    int32_t averageParts = 0;
    // Hundredths of the best single-match average; 0 while no match counted.
    int32_t bestAverage = 0;
    int32_t bestCheckout = 0;
    int32_t visits180 = 0;

    // Hundredths of the lifetime average; 0 while no match counted.
    int32_t LifetimeAverage(const AverageKind& kind) const;
    // A match has counted towards the averages. A match without a single point still has
    // (its average is 0.00, not nothing); an Around the Clock match never finished has not.
    bool AverageCounted() const { return averageParts > 0 || bestAverage > 0; }
    // The two averages as every screen shows them: "-" until a match has counted.
    std::string BestAverageText(const AverageKind& kind) const;
    std::string LifetimeAverageText(const AverageKind& kind) const;
};

// Hundredths of total * perParts / parts, rounded; 0 when parts is 0.
int32_t AverageHundredths(int64_t total, int64_t parts, int32_t perParts);
// "54.67", "38.5" (1 or 2 decimals, halves rounded up), from integers so that every screen
// shows a figure alike.
std::string FormatHundredths(int32_t hundredths, int32_t decimals);
// part of whole as a whole percent, halves rounded up, and 0% and 100% only for none and all;
// whole must be above 0.
int64_t RoundedPercent(int64_t part, int64_t whole);

class MatchRecords {
public:
    // Reads every record; a negative stored value (a damaged store) reads as 0.
    explicit MatchRecords(engine::PreferenceStore& prefs);

    // Practice and values outside the enumeration keep nothing.
    static bool Keeps(EGameMode mode);
    static bool Keeps(EDifficulty difficulty);

    // An empty record for what keeps nothing.
    const MatchRecord& Record(EGameMode mode, EDifficulty difficulty) const;

    // Adds a finished match, writes every value of the record and saves once, so a crash
    // leaves either the whole match or none of it. Counts stop at the largest integer;
    // the two sums of the average are halved together before either would pass it, so
    // the average stays true.
    void Add(EGameMode mode, EDifficulty difficulty, bool won, const MatchFigures& figures);

    // "stats_501_hard_played": the store key of one value of a record.
    static std::string KeyOf(EGameMode mode, EDifficulty difficulty, const char* field);

private:
    static constexpr size_t kRuleSets = 5;
    static constexpr size_t kDifficulties = 3;

    void Load(EGameMode mode, EDifficulty difficulty, MatchRecord& record) const;
    void Write(EGameMode mode, EDifficulty difficulty, const MatchRecord& record);

    engine::PreferenceStore* m_prefs = nullptr;
    std::array<std::array<MatchRecord, kDifficulties>, kRuleSets> m_records{};
};

}  // namespace Ovrant::Darts::GameLogic::Core
