// Which identifier each ad format requests: ad-unit keys, their tables, and the configuration
// asset that holds one table per format. The asset lives in assets/ads.json (see AdsManager).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// An identity key that names one banner or one interstitial. Units are assets, named in the
// configuration and in scene files; none (nullptr) selects a format's default identifier.
class AdUnit {
public:
    static AdUnit* Named(const std::string& name);  // made on first use, kept for the run
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

struct UnitIdConfig {
    AdUnit* unit = nullptr;
    std::string id;
};

// A dictionary from units to identifiers, stored as a list of pairs. `dict` is the working form,
// `units` the stored one; the two asset hooks carry one into the other.
class UnitDictionary {
public:
    using Pair = std::pair<AdUnit* const, std::string>;

    std::map<AdUnit*, std::string> dict;
    std::vector<UnitIdConfig> units;
    std::string testUnitId;
    std::string defaultUnitId;

    // In test mode the test identifier; otherwise the default for none, else the table's value.
    std::string GetId(AdUnit* unit, bool testMode) const;

    // The identifier stored for `unit`, or the default when there is none.
    std::string operator[](AdUnit* unit) const;
    void Set(AdUnit* unit, std::string id) { dict[unit] = std::move(id); }
    size_t Count() const { return dict.size(); }
    bool IsReadOnly() const { return false; }
    std::vector<AdUnit*> Keys() const;
    std::vector<std::string> Values() const;
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    void Add(AdUnit* unit, std::string id) { dict.emplace(unit, std::move(id)); }
    void Clear() { dict.clear(); }
    bool Contains(const Pair& pair) const;
    bool ContainsKey(AdUnit* unit) const { return dict.count(unit) > 0; }
    void CopyTo(std::vector<std::pair<AdUnit*, std::string>>& array, size_t index) const;
    auto begin() const { return dict.begin(); }
    auto end() const { return dict.end(); }
    bool Remove(const Pair& pair);
    bool Remove(AdUnit* unit) { return dict.erase(unit) > 0; }
    bool TryGetValue(AdUnit* unit, std::string& id) const;

    // After the asset is loaded: every listed pair with a unit goes into `dict`, a later pair for
    // the same unit overwriting an earlier one; `dict` is not cleared first.
    void OnAfterDeserialize();
    // Before the asset is saved: each key's identifier goes into its first pair, or a new pair at
    // the end; pairs whose unit has left `dict` stay.
    void OnBeforeSerialize();
};

class AdsConfig {
public:
    std::string appId;  // read by the network's own set-up, not by game code
    UnitDictionary banner, interstitial, rewarded, native;

    // When the asset is loaded or enabled: the network's published test identifiers.
    void OnEnable();

    // The stored form: {"appId", "banner": {"defaultUnitId", "units": [{"unit", "id"}]}, ...}.
    // False with `error` set when the text does not hold that shape.
    bool Read(const nlohmann::json& stored, std::string& error);
    nlohmann::ordered_json Write();
};

}  // namespace game
