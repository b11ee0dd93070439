/*
 * Turns the JSON text of the game's tuning into a GameConfiguration, or throws a
 * GameConfigurationError that names the source and, where known, the field at fault.
 * LoadGameConfiguration reads the text, ParseGameConfiguration parses it with a callback that
 * tracks the current field, and ReadConfiguration fills a local record through one ConfigReader.
 * Types and the opponents' ranges are checked while reading; ValidateRanges checks the other
 * ranges once the record is full, since some rules compare two fields. The first fault ends the
 * load, so a caller gets a complete record or none.
 */
#include "darts/core/game_configuration_loader.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Ovrant::Darts::GameLogic::Core {

namespace {

using nlohmann::json;

// Walks the asset field by field, remembering where it is so that every
// complaint names the file and the full field path.
class ConfigReader {
public:
    explicit ConfigReader(std::string sourceName) : m_sourceName(std::move(sourceName)) {}

    // Ease and ReadTimesZone end in a call to Fail with no return after it, which [[noreturn]]
    // permits; Fail must therefore throw on every path.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const
    {
        throw GameConfigurationError("game configuration " + m_sourceName + ": field \"" + field + "\" " + problem);
    }

    // Gives a reference into the parsed tree, so the root must outlive what is read from it. A
    // missing key is an error and does not fall back on a default.
    const json& Field(const json& object, const std::string& path, const std::string& key) const
    {
        const std::string field = Join(path, key);
        // Comes before find and blames the parent's path: if a tier is a plain number, the message
        // names the tier and not the threshold looked for inside it.
        if (!object.is_object())
            Fail(path, "must be an object");
        const auto found = object.find(key);
        if (found == object.end())
            Fail(field, "is missing");
        return *found;
    }

    float Float(const json& object, const std::string& path, const std::string& key) const
    {
        return FloatValue(Field(object, path, key), Join(path, key));
    }

    // Takes a value with its finished path, so that Vec2 and Vec3 can pass list elements, which
    // have an index and no key. Integers are accepted too, as is_number holds for both kinds.
    float FloatValue(const json& value, const std::string& field) const
    {
        if (!value.is_number())
            Fail(field, "must be a number");
        const double number = value.get<double>();
        // Tested as a double, because converting a double beyond float's range is undefined: 1e39
        // parses as a double but exceeds the float limit of about 3.4e38.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
            Fail(field, "must be a finite number");
        return static_cast<float>(number);
    }

    int32_t Int(const json& object, const std::string& path, const std::string& key) const
    {
        const json& value = Field(object, path, key);
        const std::string field = Join(path, key);
        // A number written with a fraction is refused even when it is whole: 5.0 is stored as
        // floating point, 5 as an integer.
        if (!value.is_number_integer())
            Fail(field, "must be an integer");
        // Read as signed, a huge unsigned number would wrap into range.
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
            Fail(field, "is out of range: must fit a 32-bit integer");
        // Whatever gets here fits int64_t. The test below is still needed for numbers under the
        // 32-bit range, such as -3000000000.
        const int64_t number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            Fail(field, "is out of range: must fit a 32-bit integer");
        return static_cast<int32_t>(number);
    }

    bool Bool(const json& object, const std::string& path, const std::string& key) const
    {
        const json& value = Field(object, path, key);
        if (!value.is_boolean())
            Fail(Join(path, key), "must be true or false");
        return value.get<bool>();
    }

    std::string String(const json& object, const std::string& path, const std::string& key) const
    {
        const json& value = Field(object, path, key);
        if (!value.is_string())
            Fail(Join(path, key), "must be a string");
        return value.get<std::string>();
    }

    // An empty list passes; callers that need an element test for it themselves.
    const json& Array(const json& object, const std::string& path, const std::string& key) const
    {
        const json& value = Field(object, path, key);
        if (!value.is_array())
            Fail(Join(path, key), "must be a list");
        return value;
    }

    glm::vec2 Vec2(const json& object, const std::string& path, const std::string& key) const
    {
        const json& value = Field(object, path, key);
        const std::string field = Join(path, key);
        // The size must match exactly, so a third number is an error and is not dropped, and the
        // two indexes below are sure to exist.
        if (!value.is_array() || value.size() != 2)
            Fail(field, "must be a list of 2 numbers");
        return {FloatValue(value[0], field + "[0]"), FloatValue(value[1], field + "[1]")};
    }

    glm::vec3 Vec3(const json& object, const std::string& path, const std::string& key) const
    {
        const json& value = Field(object, path, key);
        const std::string field = Join(path, key);
        if (!value.is_array() || value.size() != 3)
            Fail(field, "must be a list of 3 numbers");
        return {FloatValue(value[0], field + "[0]"), FloatValue(value[1], field + "[1]"),
                FloatValue(value[2], field + "[2]")};
    }

    // A list of keys {time, value, inTangent, outTangent} in increasing time.
    engine::AnimationCurve Curve(const json& object, const std::string& path, const std::string& key) const
    {
        const json& keys = Array(object, path, key);
        const std::string field = Join(path, key);
        if (keys.empty())
            Fail(field, "must hold at least one key");
        std::vector<engine::Keyframe> frames;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string keyPath = Index(field, i);
            engine::Keyframe frame(Float(keys[i], keyPath, "time"), Float(keys[i], keyPath, "value"),
                                   Float(keys[i], keyPath, "inTangent"), Float(keys[i], keyPath, "outTangent"));
            // The negated > refuses equal times as well: with times 0, 0.5 and 0.5 the fault is
            // reported at [2].time. The first key has nothing before it to compare with.
            if (!frames.empty() && !(frame.time > frames.back().time))
                Fail(keyPath + ".time", "is out of order: key times must increase");
            frames.push_back(frame);
        }
        return engine::AnimationCurve(std::move(frames));
    }

    // Accepts a name or an integer. A fraction, a list or any other kind of value falls through to
    // the last Fail.
    engine::Ease Ease(const json& object, const std::string& path, const std::string& key) const
    {
        const json& value = Field(object, path, key);
        const std::string field = Join(path, key);
        if (value.is_string()) {
            const auto ease = engine::EaseFromName(value.get<std::string>());
            if (!ease)
                Fail(field, "names no easing: \"" + value.get<std::string>() + "\"");
            return *ease;
        }
        if (value.is_number_integer()) {
            // Compared in the signedness it is stored in, so that a huge unsigned number is not
            // first turned into a negative one. The cast to Ease below relies on this test, as the
            // cast itself would take numbers that stand for no easing.
            const bool known = value.is_number_unsigned()
                                   ? value.get<uint64_t>() < uint64_t(engine::kEaseCount)
                                   : value.get<int64_t>() >= 0 && value.get<int64_t>() < engine::kEaseCount;
            if (!known)
                Fail(field, "is out of range: no easing has number " + value.dump());
            return static_cast<engine::Ease>(value.get<int64_t>());
        }
        Fail(field, "must be an easing name or number");
    }

    // A field of the root has an empty path and gets no leading dot: "gravity", but
    // "dartConfiguration.defaultDart.id" further down.
    static std::string Join(const std::string& path, const std::string& key)
    {
        return path.empty() ? key : path + "." + key;
    }

    static std::string Index(const std::string& path, size_t index)
    {
        return path + "[" + std::to_string(index) + "]";
    }

private:
    std::string m_sourceName;
};

// A stream prints 0.001 and 100 in short form, where std::to_string would give 0.001000 and
// 100.000000 in the messages.
std::string Number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Range checks on a field already read. The limits are those a playable
// game needs: outside them a flight never lands, a cinematic never ends or
// the computer never finds a target.
struct RangeCheck {
    // Borrowed, so a check must not outlive the reader it was built on.
    const ConfigReader& reader;

    void Require(bool holds, const std::string& field, const std::string& rule) const
    {
        if (!holds)
            reader.Fail(field, "is out of range: " + rule);
    }

    // Both ends are allowed. A NaN fails both comparisons and is therefore refused too.
    void Within(float value, float low, float high, const std::string& field) const
    {
        Require(value >= low && value <= high, field, "must be from " + Number(low) + " to " + Number(high));
    }

    // The ends are checked before their order, so the complaint about order comes only for two
    // values that are each within the limits. Equal ends pass and give a range of one value.
    void OrderedRange(const glm::vec2& range, float low, float high, const std::string& field) const
    {
        Within(range.x, low, high, field + "[0]");
        Within(range.y, low, high, field + "[1]");
        Require(range.x <= range.y, field, "the first value must not exceed the second");
    }

    // One set of limits serves all keys of a curve. Values and tangents are limited evenly around
    // 0, so one number is enough for each.
    struct CurveLimits {
        float timeLow, timeHigh;
        float valueLimit;    // keys' values within +-valueLimit
        float tangentLimit;  // keys' tangents within +-tangentLimit
    };

    // Bounds the keys, not the curve between them: steep tangents can carry it past the values of
    // its keys, which is why the swipe curves go through SampledBetween as well.
    void Curve(const engine::AnimationCurve& curve, const CurveLimits& limits, const std::string& field) const
    {
        const auto& keys = curve.keys();
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string keyPath = ConfigReader::Index(field, i);
            Within(keys[i].time, limits.timeLow, limits.timeHigh, keyPath + ".time");
            Within(keys[i].value, -limits.valueLimit, limits.valueLimit, keyPath + ".value");
            Within(keys[i].inTangent, -limits.tangentLimit, limits.tangentLimit, keyPath + ".inTangent");
            Within(keys[i].outTangent, -limits.tangentLimit, limits.tangentLimit, keyPath + ".outTangent");
        }
    }

    // The swipe curves are read between times 0 and 1; what they give there
    // must stay a distance a dart can fly.
    void SampledBetween(const engine::AnimationCurve& curve, float low, float high, bool lowIncluded,
                        const std::string& field) const
    {
        // Takes 101 samples, at 0, 0.01 and so on. Dividing a whole step makes the last one
        // exactly 1, while adding 0.01 over and over would gather rounding errors.
        for (int step = 0; step <= 100; ++step) {
            const float value = curve.Evaluate(static_cast<float>(step) / 100.0f);
            // lowIncluded settles the case of a value equal to low: heightOffsetCurve fails when
            // it touches 0, while heightCurve may sit at -10. The negated test below also refuses
            // a NaN.
            const bool above = lowIncluded ? value >= low : value > low;
            if (!(above && value <= high))
                reader.Fail(field, "is out of range: must stay " + std::string(lowIncluded ? "from " : "above ") +
                                       Number(low) + (lowIncluded ? " to " : " and at most ") + Number(high) +
                                       " between times 0 and 1");
        }
    }
};

// Chances, accuracies and tier thresholds are percent; the curves add percent by round.
constexpr RangeCheck::CurveLimits kTuningCurveLimits{-1000.0f, 1000.0f, 100.0f, 1000.0f};
// The swipe curves map a ratio in [0, 1] to metres.
constexpr RangeCheck::CurveLimits kSwipeCurveLimits{-10.0f, 10.0f, 100.0f, 1000.0f};

// Compares with what ToString gives for each value, so the names in the text follow that function.
// The match is exact, and case counts.
ETimesZone ReadTimesZone(const ConfigReader& reader, const json& zone, const std::string& path)
{
    const std::string name = reader.String(zone, path, "timesZone");
    for (ETimesZone candidate : {ETimesZone::Single, ETimesZone::Double, ETimesZone::Tripple, ETimesZone::All}) {
        if (ToString(candidate) == name)
            return candidate;
    }
    reader.Fail(ConfigReader::Join(path, "timesZone"), "must be Single, Double, Tripple or All");
}

TargetZone ReadTargetZone(const ConfigReader& reader, const json& zone, const std::string& path)
{
    const int32_t number = reader.Int(zone, path, "scoreZone");
    // Has to come before the cast to EScoreZone, which would take any number. 25 is the bull; 0
    // and 21 to 24 are refused.
    if (!((number >= 1 && number <= 20) || number == 25))
        reader.Fail(ConfigReader::Join(path, "scoreZone"), "is out of range: must be 1 to 20 or 25");
    TargetZone target;
    target.scoreZone = static_cast<EScoreZone>(number);
    target.timesZone = ReadTimesZone(reader, zone, path);
    return target;
}

// Writes into tuning before it checks the ranges. A throw can leave it half filled, which does not
// matter because ReadConfiguration's local record is then thrown away.
void ReadTuning(const ConfigReader& reader, const json& object, const std::string& path, ArtificialIntelligence& tuning)
{
    tuning.SetDetectTargetChance(reader.Float(object, path, "detectTargetChance"));
    tuning.SetShootAccuracy(reader.Float(object, path, "shootAccuracy"));
    tuning.interlligenceCurve = reader.Curve(object, path, "interlligenceCurve");
    tuning.accuracyCurve = reader.Curve(object, path, "accuracyCurve");
    const RangeCheck check{reader};
    check.Within(tuning.DetectTargetChance(), 0.0f, 100.0f, ConfigReader::Join(path, "detectTargetChance"));
    check.Within(tuning.ShootAccuracy(), 0.0f, 100.0f, ConfigReader::Join(path, "shootAccuracy"));
    check.Curve(tuning.interlligenceCurve, kTuningCurveLimits, ConfigReader::Join(path, "interlligenceCurve"));
    check.Curve(tuning.accuracyCurve, kTuningCurveLimits, ConfigReader::Join(path, "accuracyCurve"));
}

void ReadTuningWithZones(const ConfigReader& reader, const json& root, const std::string& key, AIDetectTargetZone& tuning)
{
    // The object sits directly under the root, so its key is also the start of every path below
    // it.
    const json& object = reader.Field(root, "", key);
    ReadTuning(reader, object, key, tuning);
    const std::string tiersPath = key + ".availiableZoneList";
    const json& tiers = reader.Array(object, key, "availiableZoneList");
    // The computer needs a tier to pick from and a zone in every tier.
    if (tiers.empty())
        reader.Fail(tiersPath, "must hold at least one tier");
    // Only tiers from the text may remain in the list. Their order there is free, since
    // SelectDetectZoneTier sorts by threshold before it picks.
    tuning.availiableZoneList.clear();
    for (size_t i = 0; i < tiers.size(); ++i) {
        const std::string tierPath = ConfigReader::Index(tiersPath, i);
        AIAvailableDetectZone tier;
        tier.detectInterlligence = reader.Float(tiers[i], tierPath, "detectInterlligence");
        // Thresholds share the 0 to 100 scale of the clamped chance they are compared with; a tier
        // above 100 could not be reached.
        RangeCheck{reader}.Within(tier.detectInterlligence, 0.0f, 100.0f, tierPath + ".detectInterlligence");
        const json& zones = reader.Array(tiers[i], tierPath, "detectZoneList");
        if (zones.empty())
            reader.Fail(tierPath + ".detectZoneList", "must hold at least one zone");
        for (size_t z = 0; z < zones.size(); ++z)
            tier.detectZoneList.push_back(ReadTargetZone(reader, zones[z], ConfigReader::Index(tierPath + ".detectZoneList", z)));
        tuning.availiableZoneList.push_back(std::move(tier));
    }
    // A detection chance is never below 0, so a tier at 0 is always reachable;
    // without one a low chance finds no target at all.
    bool reachable = false;
    // Asks for exactly 0: tiers at 5 and 50 are refused, because SelectDetectZoneTier would return
    // null for a chance of 3.
    for (const AIAvailableDetectZone& tier : tuning.availiableZoneList)
        reachable = reachable || tier.detectInterlligence == 0.0f;
    if (!reachable)
        reader.Fail(tiersPath, "is out of range: needs a tier whose detectInterlligence is 0");
}

DartType ReadDartType(const ConfigReader& reader, const json& object, const std::string& path)
{
    DartType dart;
    dart.id = reader.Int(object, path, "id");
    dart.dartIcon = reader.String(object, path, "dartIcon");
    dart.dartTexture = reader.String(object, path, "dartTexture");
    return dart;
}

// An empty allDartList is accepted. defaultDart takes no part in the test for repeated ids, so the
// list may hold that skin as well.
void ReadDarts(const ConfigReader& reader, const json& root, DartConfiguration& darts)
{
    const json& object = reader.Field(root, "", "dartConfiguration");
    darts.defaultDart = ReadDartType(reader, reader.Field(object, "dartConfiguration", "defaultDart"),
                                     "dartConfiguration.defaultDart");
    const json& list = reader.Array(object, "dartConfiguration", "allDartList");
    std::set<int32_t> ids;
    darts.allDartList.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = ConfigReader::Index("dartConfiguration.allDartList", i);
        DartType dart = ReadDartType(reader, list[i], path);
        // The profile stores skins by id; two skins with one id could not be told apart.
        if (!ids.insert(dart.id).second)
            reader.Fail(path + ".id", "repeats the id " + std::to_string(dart.id));
        darts.allDartList.push_back(std::move(dart));
    }
}

// Expects a record that is read in full. The opponents' tunings and the camera easing are not
// visited, having been checked while they were read.
void ValidateRanges(const ConfigReader& reader, const GameConfiguration& config)
{
    const RangeCheck check{reader};
    check.Curve(config.heightCurve, kSwipeCurveLimits, "heightCurve");
    check.Curve(config.heightOffsetCurve, kSwipeCurveLimits, "heightOffsetCurve");
    check.Curve(config.horizonOffsetCurve, kSwipeCurveLimits, "horizonOffsetCurve");
    // Negative values are allowed here, as in the default curve, which starts at -0.5.
    check.SampledBetween(config.heightCurve, -10.0f, 10.0f, true, "heightCurve");
    // The flight divides by the arc height, so it must stay above 0 for every swipe.
    check.SampledBetween(config.heightOffsetCurve, 0.0f, 10.0f, false, "heightOffsetCurve");
    check.SampledBetween(config.horizonOffsetCurve, -10.0f, 10.0f, true, "horizonOffsetCurve");

    constexpr float kMaxSwipeSpeed = 100000.0f;  // px/s in the 1920-high reference space
    check.Within(config.swipeSpeedYMin, 0.0f, kMaxSwipeSpeed, "swipeSpeedYMin");
    check.Within(config.swipeSpeedYMax, 0.0f, kMaxSwipeSpeed, "swipeSpeedYMax");
    // A rule between two fields needs Require, as Within knows only fixed limits. Equal speeds
    // such as 200 and 200 fail, and the upper field is named.
    check.Require(config.swipeSpeedYMax > config.swipeSpeedYMin, "swipeSpeedYMax", "must exceed swipeSpeedYMin");
    check.Within(config.swipeSpeedXMin, 0.0f, kMaxSwipeSpeed, "swipeSpeedXMin");
    check.Within(config.swipeSpeedXMax, 0.0f, kMaxSwipeSpeed, "swipeSpeedXMax");
    // GetHorizonOffset divides by swipeSpeedXMax and hands both limits to std::clamp, which is
    // undefined when the lower exceeds the upper. Equal limits do no harm there and pass.
    check.Require(config.swipeSpeedXMax > 0.0f && config.swipeSpeedXMax >= config.swipeSpeedXMin, "swipeSpeedXMax",
                  "must be above 0 and not below swipeSpeedXMin");
    check.Within(config.horizonOffsetMax, 0.0f, 100.0f, "horizonOffsetMax");
    // Comes before the range so that a positive gravity gets the plainer message. Within then also
    // refuses a pull too close to 0, such as -0.05.
    check.Require(config.gravity < 0.0f, "gravity", "must be below 0 (it pulls down)");
    check.Within(config.gravity, -1000.0f, -0.1f, "gravity");
    check.Within(config.dartReadyScale, 0.01f, 100.0f, "dartReadyScale");
    // A glm vector is indexed in the order x, y, z, so the message names the axis:
    // dartReadyRotation[1] is y.
    for (int axis = 0; axis < 3; ++axis)
        check.Within(config.dartReadyRotation[axis], -360.0f, 360.0f, ConfigReader::Index("dartReadyRotation", axis));
    check.OrderedRange(config.horizonDistOffsetRange, -100.0f, 100.0f, "horizonDistOffsetRange");
    check.OrderedRange(config.verticalDistOffsetRange, -100.0f, 100.0f, "verticalDistOffsetRange");
    check.OrderedRange(config.camStartDistRange, 0.0f, 100.0f, "camStartDistRange");
    check.OrderedRange(config.camEndDistRange, 0.0f, 100.0f, "camEndDistRange");
    check.OrderedRange(config.missAngleRange, 0.0f, 180.0f, "missAngleRange");
    check.Within(config.camRotateDuration, 0.0f, 10.0f, "camRotateDuration");
    check.Within(config.dartMoveDestRotZ, -180.0f, 180.0f, "dartMoveDestRotZ");
    check.Within(config.dartStayDestRotZ, -180.0f, 180.0f, "dartStayDestRotZ");
    check.Within(config.dartStaySinAlpha, -100.0f, 100.0f, "dartStaySinAlpha");
    // The lower limit of 0.001 here and for heightOffsetBelowZero rules out 0 itself.
    check.Within(config.dartMoveRotDampTime, 0.001f, 10.0f, "dartMoveRotDampTime");
    check.Within(config.heightOffsetBelowZero, 0.001f, 10.0f, "heightOffsetBelowZero");
    check.Within(config.errorAdjustDist, 0.0f, 0.01f, "errorAdjustDist");

    // 0 means never: no interstitial in practice, no rating prompt.
    constexpr int32_t kMaxEvery = 100000;
    check.Require(config.practiceRoundScreen >= 0 && config.practiceRoundScreen <= kMaxEvery, "practiceRoundScreen",
                  "must be from 0 (never) to " + std::to_string(kMaxEvery));
    check.Require(config.showCommentPlayRound >= 0 && config.showCommentPlayRound <= kMaxEvery,
                  "showCommentPlayRound", "must be from 0 (never) to " + std::to_string(kMaxEvery));
    check.Require(config.fullScreenCountToVideo >= 0 && config.fullScreenCountToVideo <= 1000,
                  "fullScreenCountToVideo", "must be from 0 to 1000");

    // Far below what a balance can hold, so that no ordinary run of rewards overflows it.
    constexpr int32_t kMaxCoins = 1000000;
    // Pairs each amount with its field name so that one loop can check them all. A new coin field
    // needs an entry here besides its line in ReadConfiguration, or its range goes unchecked.
    const std::pair<const char*, int32_t> golds[] = {
        {"initOwnGold", config.initOwnGold},       {"normalPayGold", config.normalPayGold},
        {"hardPayGold", config.hardPayGold},       {"watchVideoGold", config.watchVideoGold},
        {"dartPayGold", config.dartPayGold},       {"easyLoseGold", config.easyLoseGold},
        {"easyWinGold", config.easyWinGold},       {"normalLoseGold", config.normalLoseGold},
        {"normalWinGold", config.normalWinGold},   {"hardLoseGold", config.hardLoseGold},
        {"hardWinGold", config.hardWinGold},
    };
    for (const auto& [field, coins] : golds)
        check.Require(coins >= 0 && coins <= kMaxCoins, field,
                      "coin amounts must be from 0 to " + std::to_string(kMaxCoins));
}

// Asks for each field by name, so a key it does not know is passed over in silence, while a known
// one left out is an error.
GameConfiguration ReadConfiguration(const ConfigReader& reader, const json& root)
{
    if (!root.is_object())
        reader.Fail("", "must be an object holding the configuration fields");
    // Begins with the defaults, but each member is overwritten below or the read throws. A member
    // added to the class without a line here would keep its default whatever the text says.
    GameConfiguration config;
    config.testAroundClock = reader.Bool(root, "", "testAroundClock");
    config.heightCurve = reader.Curve(root, "", "heightCurve");
    config.heightOffsetCurve = reader.Curve(root, "", "heightOffsetCurve");
    config.horizonOffsetCurve = reader.Curve(root, "", "horizonOffsetCurve");
    config.swipeSpeedYMin = reader.Float(root, "", "swipeSpeedYMin");
    config.swipeSpeedYMax = reader.Float(root, "", "swipeSpeedYMax");

    // The pointers lead into the local config, so reading through them fills the record itself. A
    // name paired with the wrong member would swap two tunings without any error.
    const std::pair<const char*, AIDetectTargetZone*> zoneTunings[] = {
        {"Battle301Easy", &config.Battle301Easy},         {"Battle301Normal", &config.Battle301Normal},
        {"Battle301Hard", &config.Battle301Hard},         {"Battle501Easy", &config.Battle501Easy},
        {"Battle501Normal", &config.Battle501Normal},     {"Battle501Hard", &config.Battle501Hard},
        {"BattleCountupEasy", &config.BattleCountupEasy}, {"BattleCountupNormal", &config.BattleCountupNormal},
        {"BattleCountupHard", &config.BattleCountupHard}, {"BattleCricketEasy", &config.BattleCricketEasy},
        {"BattleCricketNormal", &config.BattleCricketNormal}, {"BattleCricketHard", &config.BattleCricketHard},
    };
    for (const auto& [key, tuning] : zoneTunings)
        ReadTuningWithZones(reader, root, key, *tuning);
    // These tunings list no tiers, so ReadTuning alone is enough, and the loop looks up their
    // object itself.
    const std::pair<const char*, ArtificialIntelligence*> clockTunings[] = {
        {"BattleAroundClockEasy", &config.BattleAroundClockEasy},
        {"BattleAroundClockNormal", &config.BattleAroundClockNormal},
        {"BattleAroundClockHard", &config.BattleAroundClockHard},
    };
    for (const auto& [key, tuning] : clockTunings)
        ReadTuning(reader, reader.Field(root, "", key), key, *tuning);

    ReadDarts(reader, root, config.dartConfiguration);

    config.swipeSpeedXMin = reader.Float(root, "", "swipeSpeedXMin");
    config.swipeSpeedXMax = reader.Float(root, "", "swipeSpeedXMax");
    config.horizonOffsetMax = reader.Float(root, "", "horizonOffsetMax");
    config.gravity = reader.Float(root, "", "gravity");
    config.dartReadyScale = reader.Float(root, "", "dartReadyScale");
    config.dartReadyRotation = reader.Vec3(root, "", "dartReadyRotation");
    config.horizonDistOffsetRange = reader.Vec2(root, "", "horizonDistOffsetRange");
    config.verticalDistOffsetRange = reader.Vec2(root, "", "verticalDistOffsetRange");
    config.camStartDistRange = reader.Vec2(root, "", "camStartDistRange");
    config.camEndDistRange = reader.Vec2(root, "", "camEndDistRange");
    config.camRotateDuration = reader.Float(root, "", "camRotateDuration");
    config.camRotateEaseType = reader.Ease(root, "", "camRotateEaseType");
    config.dartMoveDestRotZ = reader.Float(root, "", "dartMoveDestRotZ");
    config.dartStayDestRotZ = reader.Float(root, "", "dartStayDestRotZ");
    config.dartStaySinAlpha = reader.Float(root, "", "dartStaySinAlpha");
    config.dartMoveRotDampTime = reader.Float(root, "", "dartMoveRotDampTime");
    config.heightOffsetBelowZero = reader.Float(root, "", "heightOffsetBelowZero");
    config.missAngleRange = reader.Vec2(root, "", "missAngleRange");
    config.practiceRoundScreen = reader.Int(root, "", "practiceRoundScreen");
    config.showCommentPlayRound = reader.Int(root, "", "showCommentPlayRound");
    config.errorAdjustDist = reader.Float(root, "", "errorAdjustDist");
    config.initOwnGold = reader.Int(root, "", "initOwnGold");
    config.normalPayGold = reader.Int(root, "", "normalPayGold");
    config.hardPayGold = reader.Int(root, "", "hardPayGold");
    config.watchVideoGold = reader.Int(root, "", "watchVideoGold");
    config.dartPayGold = reader.Int(root, "", "dartPayGold");
    config.fullScreenCountToVideo = reader.Int(root, "", "fullScreenCountToVideo");
    config.easyLoseGold = reader.Int(root, "", "easyLoseGold");
    config.easyWinGold = reader.Int(root, "", "easyWinGold");
    config.normalLoseGold = reader.Int(root, "", "normalLoseGold");
    config.normalWinGold = reader.Int(root, "", "normalWinGold");
    config.hardLoseGold = reader.Int(root, "", "hardLoseGold");
    config.hardWinGold = reader.Int(root, "", "hardWinGold");

    // Must stay after the last read, since a field read later would replace a checked value with
    // an unchecked one.
    ValidateRanges(reader, config);
    return config;
}

}  // namespace

std::string DefaultGameConfigurationPath()
{
    return std::string(DARTS_CONTENT_DIR) + "/config/game_configuration.json";
}

// sourceName is used only in messages, so the text need not come from a file.
GameConfiguration ParseGameConfiguration(std::string_view jsonText, const std::string& sourceName)
{
    const ConfigReader reader(sourceName);
    // Follows the parser through the text, so that a fault in the text (a
    // syntax error, a number no double holds) names the field it sits in.
    struct Position {
        bool inList;
        std::string key;
        // Counts the elements finished so far, which is also the index of the one being read.
        size_t index = 0;
        std::set<std::string> keys;  // of an object, so far
    };
    // Holds one entry for each object or list still open, the root first. When the parser throws,
    // the stack stays as it was at the fault, and fieldHere can still read the place from it.
    std::vector<Position> positions;
    // A finished element moves the list around it on by one. In an object the next key marks the
    // progress, so nothing is counted.
    const auto elementDone = [&positions] {
        if (!positions.empty() && positions.back().inList)
            ++positions.back().index;
    };
    // Builds the same form of path as the reader does. Inside a tier's zones the stack holds the
    // key Battle301Easy, the key availiableZoneList, index 2, the key detectZoneList and index 0,
    // which gives "Battle301Easy.availiableZoneList[2].detectZoneList[0]". An object whose first
    // key has not come yet adds nothing.
    const auto fieldHere = [&positions] {
        std::string field;
        for (const Position& position : positions) {
            if (position.inList)
                field = ConfigReader::Index(field, position.index);
            else if (!position.key.empty())
                field = ConfigReader::Join(field, position.key);
        }
        return field;
    };
    const json::parser_callback_t follow = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        // Each object starts with its own empty set of keys, so "time" may occur in every key of a
        // curve but only once in each.
        case json::parse_event_t::object_start: positions.push_back({false, {}}); break;
        case json::parse_event_t::array_start: positions.push_back({true, {}}); break;
        case json::parse_event_t::key:
            if (!positions.empty()) {
                // The key stays in place until the next one arrives, so a comma missing after a
                // value is reported at the field before the gap.
                positions.back().key = parsed.get<std::string>();
                // The parser keeps the last of two: the first would be ignored unseen.
                if (!positions.back().keys.insert(positions.back().key).second)
                    reader.Fail(fieldHere(), "is given twice");
            }
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            // The closed object or list has to leave the stack before elementDone runs, so that it
            // is counted in the list around it and not in itself.
            if (!positions.empty())
                positions.pop_back();
            elementDone();
            break;
        case json::parse_event_t::value: elementDone(); break;
        }
        // Keeps the value; false would make the parser leave it out of root.
        return true;
    };
    json root;
    try {
        root = json::parse(jsonText.begin(), jsonText.end(), follow);
    } catch (const json::exception& error) {
        // Every fault of the text, not only syntax: a number too large for a
        // double is reported as out of range.
        const std::string field = fieldHere();
        // No field is known when the text is empty, breaks before the first key, or goes on after
        // the root has closed.
        if (field.empty())
            throw GameConfigurationError("game configuration " + sourceName + ": not valid JSON: " + error.what());
        reader.Fail(field, std::string("cannot be read: ") + error.what());
    }
    return ReadConfiguration(reader, root);
}

GameConfiguration LoadGameConfiguration(const std::string& path)
{
    // An empty path asks for the default file, and the messages name whichever of the two was
    // used.
    const std::string source = path.empty() ? DefaultGameConfigurationPath() : path;
    std::ifstream file(source, std::ios::binary);
    if (!file)
        throw GameConfigurationError("game configuration " + source + ": cannot be read");
    // Read in pieces up to a limit: the path may name a pipe or a device
    // that never ends.
    std::string text;
    char buffer[64 * 1024];
    // A short last read puts the stream in a failed state but still delivers bytes, which gcount
    // reveals: 100 KiB arrive as 65536 and 36864 bytes, and the next read, with a count of 0, ends
    // the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        // Tested after each piece, so the text passes the limit by at most one buffer before the
        // load gives up.
        if (text.size() > kMaxGameConfigurationBytes)
            throw GameConfigurationError("game configuration " + source + ": is larger than " +
                                         std::to_string(kMaxGameConfigurationBytes / (1024 * 1024)) + " MiB");
    }
    // The loop stops alike at the end of the file and on a read error. bad() tells them apart;
    // without it a text cut short by an error would go on to the parser.
    if (file.bad())
        throw GameConfigurationError("game configuration " + source + ": cannot be read");
    return ParseGameConfiguration(text, source);
}

}  // namespace Ovrant::Darts::GameLogic::Core
