/*
 * Keeps the ad unit ids of four ad formats, reads them from JSON and writes them back. Each table
 * holds its entries twice: units is the list as stored, dict the map that lookups use. Read fills
 * units and then copies them into dict through OnAfterDeserialize; Write first merges dict back
 * through OnBeforeSerialize. Units are looked up by pointer, which works because AdUnit::Named
 * returns the same object for the same name.
 */
#include "game/services/ads_config.h"

#include <algorithm>

#include "platform/ads.h"

namespace game {

// The static map owns the units until the program ends, so callers hold plain pointers and must
// not delete them.
AdUnit* AdUnit::Named(const std::string& name) {
    static std::map<std::string, std::unique_ptr<AdUnit>> units;
    auto& slot = units[name];
    if (!slot) {
        slot = std::make_unique<AdUnit>();
        slot->name_ = name;
    }
    return slot.get();
}

// ---- UnitDictionary ----

std::string UnitDictionary::GetId(AdUnit* unit, bool testMode) const {
    // Test mode comes first: neither the unit nor the table is looked at.
    if (testMode) return testUnitId;
    if (!unit) return defaultUnitId;
    return (*this)[unit];
}

// Unlike the operator of std::map this never inserts; an unknown unit gets the default id.
std::string UnitDictionary::operator[](AdUnit* unit) const {
    auto it = dict.find(unit);
    return it == dict.end() ? defaultUnitId : it->second;
}

std::vector<AdUnit*> UnitDictionary::Keys() const {
    std::vector<AdUnit*> out;
    for (auto& [unit, id] : dict) out.push_back(unit);
    return out;
}

std::vector<std::string> UnitDictionary::Values() const {
    std::vector<std::string> out;
    for (auto& [unit, id] : dict) out.push_back(id);
    return out;
}

bool UnitDictionary::Contains(const Pair& pair) const {
    auto it = dict.find(pair.first);
    return it != dict.end() && it->second == pair.second;
}

void UnitDictionary::CopyTo(std::vector<std::pair<AdUnit*, std::string>>& array,
                            size_t index) const {
    // Grows the array when needed and never shrinks it: three entries copied at index 1 into an
    // array of 2 make it 4 long and leave slot 0 alone.
    if (array.size() < index + dict.size()) array.resize(index + dict.size());
    for (auto& entry : dict) array[index++] = entry;
}

// The id must match too; the right unit with another id removes nothing.
bool UnitDictionary::Remove(const Pair& pair) {
    if (!Contains(pair)) return false;
    dict.erase(pair.first);
    return true;
}

// Has no fallback to the default id: on a miss it returns false and leaves id as it was.
bool UnitDictionary::TryGetValue(AdUnit* unit, std::string& id) const {
    auto it = dict.find(unit);
    if (it == dict.end()) return false;
    id = it->second;
    return true;
}

// Entries without a unit stay in the list only. When a unit is listed twice, the later id wins.
void UnitDictionary::OnAfterDeserialize() {
    for (const UnitIdConfig& c : units)
        if (c.unit) dict[c.unit] = c.id;
}

void UnitDictionary::OnBeforeSerialize() {
    for (auto& [unit, id] : dict) {
        // Updates an entry in place so the list keeps its order; units known only to dict go at
        // the end.
        auto it = std::find_if(units.begin(), units.end(),
                               [unit = unit](const UnitIdConfig& c) { return c.unit == unit; });
        if (it != units.end())
            it->id = id;
        else
            units.push_back({unit, id});
    }
}

// ---- AdsConfig ----

void AdsConfig::OnEnable() {
    banner.testUnitId = platform::kTestBannerId;
    interstitial.testUnitId = platform::kTestInterstitialId;
    rewarded.testUnitId = platform::kTestRewardedId;
    native.testUnitId = platform::kTestNativeId;
}

namespace {

bool ReadTable(const nlohmann::json& stored, const char* name, UnitDictionary& table,
               std::string& error) {
    if (!stored.contains(name)) return true;  // a format with no table requests nothing
    const nlohmann::json& t = stored[name];
    // Returns false so that a check can set the message and leave in one statement; the text reads
    // like "banner: not an object".
    auto fail = [&](const std::string& what) {
        error = std::string(name) + ": " + what;
        return false;
    };
    if (!t.is_object()) return fail("not an object");
    if (t.contains("defaultUnitId")) {
        if (!t["defaultUnitId"].is_string()) return fail("defaultUnitId is not a string");
        table.defaultUnitId = t["defaultUnitId"].get<std::string>();
    }
    if (!t.contains("units")) return true;
    if (!t["units"].is_array()) return fail("units is not a list");
    for (const auto& u : t["units"]) {
        if (!u.is_object() || !u.contains("id") || !u["id"].is_string())
            return fail("each unit needs an \"id\" string");
        UnitIdConfig c;
        c.id = u["id"].get<std::string>();
        // A missing or null unit is accepted: the entry is kept without one, and WriteTable writes
        // it back as null.
        if (u.contains("unit") && !u["unit"].is_null()) {
            if (!u["unit"].is_string() || u["unit"].get<std::string>().empty())
                return fail("a unit is named by a non-empty string");
            c.unit = AdUnit::Named(u["unit"].get<std::string>());
        }
        table.units.push_back(std::move(c));
    }
    return true;
}

nlohmann::ordered_json WriteTable(UnitDictionary& table) {
    table.OnBeforeSerialize();
    nlohmann::ordered_json t;
    t["defaultUnitId"] = table.defaultUnitId;
    t["units"] = nlohmann::ordered_json::array();
    // Both branches must be JSON values for the conditional to have one type; the
    // default-constructed one is null.
    for (const UnitIdConfig& c : table.units)
        t["units"].push_back(
            {{"unit", c.unit ? nlohmann::ordered_json(c.unit->Name()) : nlohmann::ordered_json()},
             {"id", c.id}});
    return t;
}

}  // namespace

// Values are stored as they are read, so a false return can leave appId and earlier tables already
// changed.
bool AdsConfig::Read(const nlohmann::json& stored, std::string& error) {
    if (!stored.is_object()) {
        error = "the configuration is not an object";
        return false;
    }
    if (stored.contains("appId")) {
        if (!stored["appId"].is_string()) {
            error = "appId is not a string";
            return false;
        }
        appId = stored["appId"].get<std::string>();
    }
    if (!ReadTable(stored, "banner", banner, error) ||
        !ReadTable(stored, "interstitial", interstitial, error) ||
        !ReadTable(stored, "rewarded", rewarded, error) ||
        !ReadTable(stored, "native", native, error))
        return false;
    // Runs only after all four tables have parsed, so a failed read adds nothing to the lookup
    // maps.
    for (UnitDictionary* t : {&banner, &interstitial, &rewarded, &native}) t->OnAfterDeserialize();
    // ReadTable does not set the test ids, so they are filled in here, also for formats without a
    // table.
    OnEnable();
    return true;
}

nlohmann::ordered_json AdsConfig::Write() {
    nlohmann::ordered_json out;
    out["appId"] = appId;
    out["banner"] = WriteTable(banner);
    out["interstitial"] = WriteTable(interstitial);
    out["rewarded"] = WriteTable(rewarded);
    out["native"] = WriteTable(native);
    return out;
}

}  // namespace game
