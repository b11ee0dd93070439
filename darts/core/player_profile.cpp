#include "darts/core/player_profile.h"

#include <algorithm>
#include <limits>

#include "darts/core/game_frame.h"
#include "darts/core/stored_count.h"
#include "engine/prefs/preference_store.h"

namespace Ovrant::Darts::GameLogic::Battle::Player {

PlayerProfile::PlayerProfile(const Core::GameConfiguration& configuration)
    : PlayerProfile(configuration, engine::PreferenceStore::Shared()) {}

PlayerProfile::PlayerProfile(const Core::GameConfiguration& configuration, engine::PreferenceStore& prefs)
    : dartConfig(&configuration.dartConfiguration), m_configuration(&configuration), m_prefs(&prefs), m_records(prefs) {
    Initialize();
}

void PlayerProfile::Initialize() {
    // Written back at once, so the key exists from the first run on.
    curUseDartID(m_prefs->GetInt(USE_DART_ID, dartConfig->defaultDart.id));
    // The game never stores a negative count or balance; one read from a damaged
    // or edited file starts from zero (a count below zero would hold back the
    // rating prompt and the ad video for billions of matches).
    m_playRound = std::max(0, m_prefs->GetInt(TOTAL_PLAY_ROUND, 0));
    m_rated = m_prefs->GetInt(RATED_GAME, 0) == 1;
    m_gold = std::max(0, m_prefs->GetInt(PLAYER_GOLD, m_configuration->initOwnGold));
    _fullScreenWatchCnt = std::max(0, m_prefs->GetInt(FULLSCREEN_WATCH_COUNT, 0));
    m_firstShoot = m_prefs->GetInt(FIRST_SHOOT, 0) == 0;
    if (m_prefs->HasKey(MATCH_REWARD_OWED)) {
        // The last run stopped between a decided match and its result window. Paid
        // before any window is up, so nothing is said.
        engine::PreferenceStore::SaveTogether together(*m_prefs);
        SettleMatchReward();
    }
}

void PlayerProfile::curUseDartID(int32_t id) {
    m_curUseDartID = id;
    Store(USE_DART_ID, id);
}

std::string PlayerProfile::UseDartTexture() const {
    if (m_curUseDartID == dartConfig->defaultDart.id) return dartConfig->defaultDart.dartTexture;
    for (const Core::DartType& dart : dartConfig->allDartList) {
        if (dart.id == m_curUseDartID) return dart.dartTexture;
    }
    return {};
}

void PlayerProfile::GainGold(int32_t gold) {
    StoreGold(static_cast<int64_t>(m_gold) + gold);
}

void PlayerProfile::ConsumeGold(int32_t gold) {
    StoreGold(std::max<int64_t>(0, static_cast<int64_t>(m_gold) - gold));
}

void PlayerProfile::StoreGold(int64_t gold) {
    // A balance past the 32-bit range would wrap to a negative one; hold it at the top instead.
    m_gold = static_cast<int32_t>(std::clamp<int64_t>(gold, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    Store(PLAYER_GOLD, m_gold);
    WarnIfNotSaved();
}

int32_t PlayerProfile::OwedMatchReward() const {
    return std::max(0, m_prefs->GetInt(MATCH_REWARD_OWED, 0));
}

void PlayerProfile::OweMatchReward(int32_t gold) {
    Store(MATCH_REWARD_OWED, Core::SaturatingAdd(OwedMatchReward(), gold));
}

int32_t PlayerProfile::SettleMatchReward() {
    const int32_t owed = OwedMatchReward();
    m_prefs->DeleteKey(MATCH_REWARD_OWED);
    GainGold(owed);
    return owed;
}

int32_t PlayerProfile::CollectMatchReward() {
    if (!m_prefs->HasKey(MATCH_REWARD_OWED))
        return 0;
    int32_t owed = 0;
    ChangeTogether([&] { owed = SettleMatchReward(); });
    return owed;
}

void PlayerProfile::WarnIfNotSaved() const {
    // Coins or a dart change here but not on disk: the player is told again each time,
    // once for a change made together, when its one save has been made.
    if (m_prefs->savesHeld()) return;
    const char* warning = Core::GameFrame::UnsavedProgressMessage(*m_prefs);
    if (warning && Core::GameFrame::HasInstance())
        Core::GameFrame::Instance()->ShowMessage(warning);
}

void PlayerProfile::BuyDart(int32_t id) {
    Store(DartKey(id).c_str(), 1);
    WarnIfNotSaved();
}

bool PlayerProfile::IsDartOwned(int32_t id) const {
    if (id == dartConfig->defaultDart.id) return true;
    return m_prefs->GetInt(DartKey(id), 0) == 1;
}

void PlayerProfile::IncrementPlayRound() {
    // A count read from the store may stand at the top already; it stays there.
    m_playRound = Core::SaturatingAdd(m_playRound, 1);
    Store(TOTAL_PLAY_ROUND, m_playRound);
}

void PlayerProfile::RatedGame() {
    m_rated = true;
    Store(RATED_GAME, 1);
}

void PlayerProfile::ShootDart() {
    if (!m_firstShoot) return;
    Store(FIRST_SHOOT, 1);
    m_firstShoot = false;
}

void PlayerProfile::FullScreenWatchCnt(int32_t count) {
    _fullScreenWatchCnt = count;
    Store(FULLSCREEN_WATCH_COUNT, count);
}

std::string PlayerProfile::DartKey(int32_t id) {
    return DART_ID_STRING + std::to_string(id);
}

void PlayerProfile::Store(const char* key, int32_t value) {
    m_prefs->SetInt(key, value);
    // A failed save is reported by the store and retried with the next change.
    m_prefs->Save();
}

}  // namespace Ovrant::Darts::GameLogic::Battle::Player
