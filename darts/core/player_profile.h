#pragma once

#include <cstdint>
#include <string>

#include "darts/core/dart_configuration.h"
#include "darts/core/game_configuration.h"
#include "darts/core/match_records.h"
#include "engine/prefs/preference_store.h"

namespace Ovrant::Darts::GameLogic::Battle::Player {

// Everything about the player that survives a restart: coins, owned and equipped dart skins,
// the first-throw and rated flags, finished matches and the full-screen ad counter. Values are
// read once on creation; every change is written and saved at once, so a crash right after any
// operation loses nothing.
class PlayerProfile {
public:
    // The game frame passes its configuration (the dart skins and the starting coins) and the
    // game's preference store.
    explicit PlayerProfile(const Core::GameConfiguration& configuration);
    PlayerProfile(const Core::GameConfiguration& configuration, engine::PreferenceStore& prefs);

    void Initialize();

    int32_t curUseDartID() const { return m_curUseDartID; }
    void curUseDartID(int32_t id);
    // Resource path of the equipped dart's texture; empty when no configured dart has the id.
    std::string UseDartTexture() const;

    int32_t Gold() const { return m_gold; }
    void GainGold(int32_t gold);
    // Takes coins without checking that they suffice (callers check); never leaves a negative balance.
    void ConsumeGold(int32_t gold);

    // The coins of a decided match, owed from the moment it is recorded (in the same
    // save) until the result window pays them: a game stopped in between (the closing
    // close-up, the rating prompt) pays them at its next start instead of losing them.
    // Added to anything still owed: a match whose result window never opened in
    // this run keeps its coins when the next one is decided.
    void OweMatchReward(int32_t gold);
    // Pays what is owed and settles it, in one save, and returns it: a result
    // window entering again for the same match pays nothing more.
    int32_t CollectMatchReward();

    void BuyDart(int32_t id);
    bool IsDartOwned(int32_t id) const;

    int32_t PlayRound() const { return m_playRound; }
    void IncrementPlayRound();

    bool Rated() const { return m_rated; }
    void RatedGame();

    bool FirstShoot() const { return m_firstShoot; }
    void ShootDart();

    int32_t FullScreenWatchCnt() const { return _fullScreenWatchCnt; }
    void FullScreenWatchCnt(int32_t count);

    // Runs `change` with every save it makes (the profile's and any other of its store)
    // held back and made once at its end, in one transaction: a purchase that takes
    // coins and gives a dart, or closes a store order and pays its coins, is kept
    // whole or, after a crash, not at all. The player is told afterwards when it
    // did not reach storage.
    template <class Change>
    void ChangeTogether(Change&& change) {
        {
            engine::PreferenceStore::SaveTogether together(*m_prefs);
            change();
        }
        WarnIfNotSaved();
    }

    // Lifetime records per rule set and difficulty, in the same store.
    Core::MatchRecords& Records() { return m_records; }
    const Core::MatchRecords& Records() const { return m_records; }

    const Core::DartConfiguration* dartConfig = nullptr;

private:
    static constexpr const char* RATED_GAME = "rate_game";
    static constexpr const char* TOTAL_PLAY_ROUND = "play_round";
    static constexpr const char* USE_DART_ID = "use_dart_id";
    static constexpr const char* DART_ID_STRING = "dart_id";
    static constexpr const char* MUSIC_ON = "music_on";
    static constexpr const char* SFX_ON = "sfx_on";
    static constexpr const char* FIRST_SHOOT = "first_shoot";
    static constexpr const char* PLAYER_GOLD = "player_gold";
    static constexpr const char* FULLSCREEN_WATCH_COUNT = "fullscreen_watch_count";
    static constexpr const char* MATCH_REWARD_OWED = "match_reward_owed";

    static std::string DartKey(int32_t id);
    int32_t OwedMatchReward() const;
    // Pays what is owed and clears it; the caller holds the saves together.
    int32_t SettleMatchReward();
    void Store(const char* key, int32_t value);
    void StoreGold(int64_t gold);
    // Says in the window that a change just made will not outlast the run.
    void WarnIfNotSaved() const;

    const Core::GameConfiguration* m_configuration = nullptr;
    engine::PreferenceStore* m_prefs = nullptr;
    Core::MatchRecords m_records;

    int32_t m_curUseDartID = 0;
    int32_t m_gold = 0;
    int32_t _fullScreenWatchCnt = 0;
    bool m_rated = false;
    bool m_firstShoot = true;
    int32_t m_playRound = 0;
};

}  // namespace Ovrant::Darts::GameLogic::Battle::Player
