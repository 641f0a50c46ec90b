/*
 * Loads a folder of JSON record lists into a ConfigStore whose records point at one another. It
 * works in two passes: Loader::declare parses a file and creates its records by name, then
 * Loader::fill reads their members through a Reader, which turns names into pointers and rejects
 * members nobody asked for. All files must be declared before the first fill, or a reference could
 * miss its target. A missing file counts as an empty list, while bad content throws ConfigError
 * with the place of the error, and no store is returned. Boards are enabled last and disabled
 * again when the store is destroyed.
 */
#include "state/config/config_store.hpp"

#include <cctype>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quorbel::qarn::db {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

/// Reads the members of one record, remembering which it used, so that a misspelt or unknown
/// member is reported instead of silently ignored.
class Reader {
public:
    Reader(const ordered_json& obj, std::string where) : obj_(obj), where_(std::move(where)) {}

    // Builds the message from the record's place and the member. With where_ "cfg/chips.json:
    // 'wood_01'" and key "sellPrice", it starts "cfg/chips.json: 'wood_01'.sellPrice:". It never
    // returns, so callers can go on as if the check had passed.
    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw ConfigError(fmt::format("{}.{}: {}", where_, key, what));
    }

    // Marks the name as known even when the member is absent, which is what finish relies on. An
    // explicit null is treated like an absent member, so the caller's default stays. The returned
    // pointer leads into the parsed document and is not owned.
    const ordered_json* member(const char* key) {
        used_.insert(key);
        auto it = obj_.find(key);
        if (it == obj_.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // As in the other overloads, `out` is written only when the member is present, so the defaults
    // of the record types survive a sparse file.
    void get(const char* key, std::int32_t& out) {
        if (auto* v = member(key)) out = toInt(*v, key);
    }
    // Whole numbers are accepted here too, so 2 and 2.0 both work for a float member.
    void get(const char* key, float& out) {
        if (auto* v = member(key)) {
            if (!v->is_number()) fail(key, "expected a number");
            out = v->get<float>();
        }
    }
    // Strict on purpose of type: 0, 1 and "true" are rejected, since none of them is a JSON
    // boolean.
    void get(const char* key, bool& out) {
        if (auto* v = member(key)) {
            if (!v->is_boolean()) fail(key, "expected true or false");
            out = v->get<bool>();
        }
    }
    void get(const char* key, std::string& out) {
        if (auto* v = member(key)) {
            if (!v->is_string()) fail(key, "expected a text");
            out = v->get<std::string>();
        }
    }
    // Entries are appended in file order, duplicates included, to whatever `out` already holds. A
    // null inside the list is an error, unlike a null member.
    void get(const char* key, std::vector<std::string>& out) {
        if (auto* v = member(key)) {
            if (!v->is_array()) fail(key, "expected a list of texts");
            for (const auto& e : *v) {
                if (!e.is_string()) fail(key, "expected a list of texts");
                out.push_back(e.get<std::string>());
            }
        }
    }
    // Entries go through toInt, so one fraction or out-of-range number in the list fails the load.
    void get(const char* key, std::vector<std::int32_t>& out) {
        if (auto* v = member(key)) {
            if (!v->is_array()) fail(key, "expected a list of numbers");
            for (const auto& e : *v) out.push_back(toInt(e, key));
        }
    }
    /// A dictionary member, authored as an object {"key": value} or stored as the lists
    /// {"keyData": [...], "valueData": [...]}; `read` turns one value into V. The dictionary's
    /// load hook then builds it from the lists.
    template <class V, class ReadValue>
    void dictionary(const char* key, eng::SerializedDictionary<std::string, V>& out, ReadValue read) {
        const auto* d = member(key);
        if (!d) return;
        if (!d->is_object()) fail(key, "expected an object, or keyData and valueData lists");
        // The lists are refilled from nothing, because keys and values are paired by position and
        // leftovers would shift the pairs.
        out.keyData.clear();
        out.valueData.clear();
        const auto keys = d->find("keyData"), values = d->find("valueData");
        // Only an object with exactly these two members is taken as the stored form. {"keyData":
        // ["a"], "valueData": [1]} gives the single pair a and 1, while {"keyData": 1, "x": 2} has
        // no valueData and is read as two ordinary keys.
        if (d->size() == 2 && keys != d->end() && values != d->end()) {
            if (!keys->is_array() || !values->is_array()) fail(key, "keyData and valueData must be lists");
            for (const auto& k : *keys) {
                if (!k.is_string()) fail(key, "keyData must hold texts");
                out.keyData.push_back(k.get<std::string>());
            }
            // The value slot is created first and filled through the reference. That reference is
            // good only during the call, since the next emplace_back may move the elements.
            for (const auto& v : *values) read(v, out.valueData.emplace_back());
        } else {
            for (auto it = d->begin(); it != d->end(); ++it) {
                out.keyData.push_back(it.key());
                read(*it, out.valueData.emplace_back());
            }
        }
        // Must come after both lists are complete, because the lookup is built from them.
        out.afterLoad();
    }

    /// An object member kept as its JSON text, for the system that reads it.
    void getJsonText(const char* key, std::string& out) {
        // Nothing inside the member is checked here. Because it is a dump, a JSON text keeps its
        // quotes: "a" is stored as three characters.
        if (auto* v = member(key)) out = v->dump();
    }

    // T is the record type of the kind searched and U the type the field points to, so a const T*
    // must convert to const U*. The field does not own the record, and it keeps its old value when
    // the member is absent.
    template <class T, class U>
    void ref(const char* key, const U*& out, Kind<T>& kind, const char* file) {
        if (auto* v = member(key)) out = resolve(*v, key, kind, file);
    }
    // Keeps the order of the list and any repeated names. One unknown name fails the load, so
    // `out` never receives a null from here.
    template <class T, class U>
    void refs(const char* key, std::vector<const U*>& out, Kind<T>& kind, const char* file) {
        if (auto* v = member(key)) {
            if (!v->is_array()) fail(key, std::string("expected a list of names from ") + file);
            for (const auto& e : *v) out.push_back(resolve(e, key, kind, file));
        }
    }

    /// Objects inside a list, each read by `fn` with a reader of its own.
    template <class F>
    void each(const char* key, F fn) {
        // Entries get their own Reader so that errors carry an index, such as ".chips[0]" for the
        // first one. `fn` has to ask for all members it allows, because finish runs right after it
        // and rejects the rest.
        if (auto* v = member(key)) {
            if (!v->is_array()) fail(key, "expected a list of objects");
            int i = 0;
            for (const auto& e : *v) {
                if (!e.is_object()) fail(key, "expected a list of objects");
                Reader inner(e, fmt::format("{}.{}[{}]", where_, key, i++));
                fn(inner);
                inner.finish();
            }
        }
    }

    // Call this after the last read: a member not yet asked for would be reported as unknown.
    void finish() const {
        for (auto it = obj_.begin(); it != obj_.end(); ++it)
            if (!used_.count(it.key())) fail(it.key(), "unknown member");
    }

    const ordered_json& object() const { return obj_; }

private:
    // Reads into 64 bits first so that the range can be tested before narrowing. 3000000000 fits
    // there, exceeds 2147483647 and is rejected instead of wrapping. A number written as 3.0 is a
    // float in JSON terms and is rejected as well.
    std::int32_t toInt(const ordered_json& v, const char* key) const {
        if (!v.is_number_integer()) fail(key, "expected a whole number");
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            fail(key, "number out of range");
        return static_cast<std::int32_t>(n);
    }
    // Finds a record by its name among those already declared. It may not have been filled yet, so
    // callers should keep the pointer and not rely on the target's members during loading.
    template <class T>
    const T* resolve(const ordered_json& v, const char* key, Kind<T>& kind, const char* file) const {
        if (!v.is_string()) fail(key, std::string("expected a name from ") + file);
        const auto* found = kind.find(v.get<std::string>());
        if (!found) fail(key, fmt::format("no record named '{}' in {}", v.get<std::string>(), file));
        return found;
    }

    // Only a reference, so the JSON object must outlive the reader. Loader::files provides that
    // for the records being filled.
    const ordered_json& obj_;
    std::string where_;
    // Names that were asked for, whether or not the record has them; finish compares the record's
    // members against this set.
    std::set<std::string> used_;
};

// Working state of one load. It keeps the parsed documents between the two passes and is dropped
// when load returns, so records must not keep pointers into the JSON.
struct Loader {
    fs::path folder;
    ConfigStore& s;
    // Documents under the name they were asked for. A further read can move the elements, so a
    // reference returned by read must not be used after the next call to it.
    std::vector<std::pair<std::string, ordered_json>> files;
    // The path each file was really looked up at, kept for error messages.
    std::map<std::string, fs::path> paths;

    /// The file of the folder whose name equals `file` without regard to case, or `alias`.
    fs::path locate(const std::string& file, const std::string& alias) const {
        auto lower = [](std::string t) {
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, which a plain char can hold for non-ASCII names.
            for (auto& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return t;
        };
        // With the error code passed in, a folder that can't be opened yields no entries instead
        // of an exception.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const auto name = lower(entry.path().filename().string());
            if (name == lower(file) || (!alias.empty() && name == lower(alias))) return entry.path();
        }
        // Nothing matched, so the plain path is returned; read then sees that it does not exist
        // and treats the file as empty.
        return folder / file;
    }

    const ordered_json& read(const std::string& file, const std::string& alias = "") {
        // The empty list is stored before anything can go wrong with the lookup, so a missing file
        // still has an entry and fill simply finds no records in it.
        files.emplace_back(file, ordered_json::array());
        auto& doc = files.back().second;
        const auto path = locate(file, alias);
        paths[file] = path;
        if (!fs::exists(path)) return doc;
        std::ifstream in(path);
        try {
            doc = ordered_json::parse(in);
        } catch (const std::exception& e) {
            throw ConfigError(fmt::format("{}: not valid JSON: {}", path.string(), e.what()));
        }
        // An empty list is valid, but a single record at the top level, without the brackets, is
        // not.
        if (!doc.is_array()) throw ConfigError(fmt::format("{}: expected a list of records", path.string()));
        return doc;
    }

    // Uses the path that was found, so a message shows the real spelling or the alias. A file not
    // read yet falls back to the folder and the name asked for.
    std::string where(const std::string& file, const std::string& name) const {
        auto it = paths.find(file);
        return fmt::format("{}: '{}'", (it == paths.end() ? folder / file : it->second).string(), name);
    }

    /// Creates every record of a file by name (so that any record may refer to any other).
    template <class T, class Make>
    void declare(const std::string& file, Kind<T>& kind, Make make, const std::string& alias = "") {
        // `make` sees the raw JSON object, which lets it pick a class for the record. The other
        // members are left for fill, since the records they name may not exist yet.
        const auto& doc = read(file, alias);
        int i = 0;
        for (const auto& obj : doc) {
            // Until the name is known to be usable, a record can be identified only by its
            // position, as in "chips.json[0]" for the first one.
            const std::string at = fmt::format("{}[{}]", paths[file].string(), i++);
            if (!obj.is_object()) throw ConfigError(at + ": expected an object");
            auto it = obj.find("name");
            if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
                throw ConfigError(at + ".name: expected a non-empty text");
            auto rec = make(obj);
            rec->name = it->get<std::string>();
            // A name must be unique within its kind, as references are looked up by it. Records
            // are added in file order, and fill depends on that order.
            if (!kind.add(std::move(rec)))
                throw ConfigError(fmt::format("{}.name: duplicate name '{}'", at, it->get<std::string>()));
        }
    }
    template <class T>
    void declare(const std::string& file, Kind<T>& kind, const std::string& alias = "") {
        // For kinds with one concrete type, where the JSON has no say in what is created.
        declare(file, kind, [](const ordered_json&) { return std::make_unique<T>(); }, alias);
    }

    /// Fills every record of a file, in file order.
    template <class T, class Fill>
    void fill(const std::string& file, Kind<T>& kind, Fill fn) {
        // Finds the document stored by declare. The file must have been declared under exactly
        // this name, because the loop below dereferences the result without a test.
        const ordered_json* doc = nullptr;
        for (const auto& [f, d] : files)
            if (f == file) doc = &d;
        std::size_t i = 0;
        for (const auto& obj : *doc) {
            // Pairs the JSON object and the record by position. This holds because declare added
            // one record per object, and records written in place are added only during the fill
            // pass, behind those of the file.
            T& rec = *kind.all()[i++];
            Reader r(obj, where(file, rec.name));
            // Already read by declare; asking for it again only marks it as known, so that finish
            // does not reject it.
            r.member("name");
            fn(r, rec);
            r.finish();
        }
    }
};

/// A list whose entries are names of records of `kind`, or records written in place (kept in
/// `kind` under "<owner>.<key>[i]").
template <class T, class Fill>
void namedOrInline(Reader& r, const char* key, const std::string& owner, Kind<T>& kind, std::vector<const T*>& out,
                   const char* file, Fill fill) {
    // An absent or null list leaves `out` unchanged.
    const auto* list = r.member(key);
    if (!list) return;
    if (!list->is_array()) r.fail(key, std::string("expected a list of names from ") + file + " or of objects");
    int i = 0;
    for (const auto& e : *list) {
        if (e.is_string()) {
            const auto* found = kind.find(e.get<std::string>());
            if (!found) r.fail(key, fmt::format("no record named '{}' in {}", e.get<std::string>(), file));
            out.push_back(found);
        } else if (e.is_object()) {
            auto rec = std::make_unique<T>();
            // Example: for the owner "wood" and the key "totems", an object in second place is
            // named "wood.totems[1]". The same text is the place given in errors about that entry.
            rec->name = fmt::format("{}.{}[{}]", owner, key, i);
            Reader inner(e, rec->name);
            // Records written in place are in no file of their own, so the fill pass won't reach
            // them and they must be read and checked for unknown members here.
            fill(inner, *rec);
            inner.finish();
            // The pointer is taken before the move, which leaves `rec` empty. Moving the
            // unique_ptr does not move the record, so the address stays good as long as `kind`
            // holds it.
            out.push_back(rec.get());
            kind.add(std::move(rec));
        } else {
            r.fail(key, std::string("expected a list of names from ") + file + " or of objects");
        }
        // Counts names as well as objects, so the index in a generated name is the entry's place
        // in the list.
        ++i;
    }
}

}  // namespace

// The body runs before the members are destroyed, so the records a board points to still exist
// while it is disabled. It also runs when load throws halfway, so disable has to cope with a board
// that was never enabled.
ConfigStore::~ConfigStore() {
    for (const auto& f : fields.all()) f->disable();
}

// The store is owned by a unique_ptr from the start, so an exception from either pass destroys
// what was built so far.
std::unique_ptr<ConfigStore> ConfigStore::load(const fs::path& folder) {
    auto store = std::make_unique<ConfigStore>();
    ConfigStore& s = *store;
    Loader L{folder, s, {}, {}};

    // First pass. These calls may stand in any order, since no references are followed yet, but
    // all of them must come before the first fill.
    L.declare("chips.json", s.chips);
    L.declare("resources.json", s.resources);
    L.declare("cycles.json", s.cycles);
    L.declare("generators.json", s.generators);
    L.declare("bubbleMerges.json", s.bubbleMerges);
    L.declare("totems.json", s.totems);
    L.declare("hierarchies.json", s.hierarchies);
    L.declare("locks.json", s.locks);
    L.declare("extraMerges.json", s.extraMerges);
    L.declare("fieldLayers.json", s.fieldLayers);
    L.declare("fieldContents.json", s.fieldContents);
    // The alias is wrapped in std::string deliberately: a bare literal would match the `make`
    // parameter of the other overload better and be taken for the function that creates records.
    L.declare("field.json", s.fields, std::string("fields.json"));
    L.declare("startConfig.json", s.startConfigs);
    L.declare("tasks.json", s.tasks);
    L.declare("chapters.json", s.chapters);
    L.declare("expLevels.json", s.expLevels);
    L.declare("ordersAvailable.json", s.ordersAvailable);
    L.declare("orderCharacters.json", s.orderCharacters);
    L.declare("timeOrderCycles.json", s.timeOrderCycles);
    L.declare("rateUs.json", s.rateUs);
    L.declare("shopBlocks.json", s.shopBlocks);
    L.declare("shopOffers.json", s.shopOffers);
    L.declare("specialOffers.json", s.specialOffers);
    L.declare("specialOfferCycles.json", s.specialOfferCycles);
    L.declare("storehouseCellOffers.json", s.storehouseCellOffers);
    L.declare("piggyBanks.json", s.piggyBanks);
    L.declare("abTests.json", s.abTests);
    L.declare("shops.json", s.shops);
    L.declare("specialEvents.json", s.specialEvents);
    L.declare("seCycles.json", s.seCycles);
    L.declare("buildings.json", s.buildings, [&](const ordered_json& obj) -> std::unique_ptr<BaseBuilding> {
        // The class has to be settled in this pass, because other records will point to the object
        // and it can't be exchanged later. A record without the member becomes a RegularBuilding;
        // an unknown class stops the load. The `cls` field is set together with the type so that
        // the two agree.
        const std::string cls = obj.value("class", std::string("RegularBuilding"));
        std::unique_ptr<BaseBuilding> b;
        if (cls == "RegularBuilding")
            b = std::make_unique<RegularBuilding>(), b->cls = BaseBuilding::Class::RegularBuilding;
        else if (cls == "EnergyBuilding")
            b = std::make_unique<EnergyBuilding>(), b->cls = BaseBuilding::Class::EnergyBuilding;
        else if (cls == "StorehouseBuilding")
            b = std::make_unique<StorehouseBuilding>(), b->cls = BaseBuilding::Class::StorehouseBuilding;
        else if (cls == "IdolBuilding")
            b = std::make_unique<IdolBuilding>(), b->cls = BaseBuilding::Class::IdolBuilding;
        else if (cls == "MiniGameBuilding")
            b = std::make_unique<MiniGameBuilding>(), b->cls = BaseBuilding::Class::MiniGameBuilding;
        else
            throw ConfigError(fmt::format("{}: '{}'.class: unknown building class '{}'",
                                          (folder / "buildings.json").string(), obj.value("name", ""), cls));
        return b;
    });
    L.declare("hierarchyBuildings.json", s.hierarchyBuildings);
    L.declare("idolsConfigs.json", s.idolsConfigs);
    L.declare("matchCardLevels.json", s.matchCardLevels);
    L.declare("matchCardsConfigs.json", s.matchCardsConfigs);

    // Second pass. References can now name any declared record, even one further down the same
    // file, as nextLevelChip may do.
    L.fill("chips.json", s.chips, [&](Reader& r, Chip& c) {
        r.get("sellPrice", c.sellPrice);
        r.get("unlockPrice", c.unlockPrice);
        r.ref("nextLevelChip", c.nextLevelChip, s.chips, "chips.json");
        r.get("isBubbleable", c.isBubbleable);
        r.get("unlockBubblePrice", c.unlockBubblePrice);
        r.get("isTotemable", c.isTotemable);
        r.get("isMirrorable", c.isMirrorable);
        r.get("SE_Text_ID", c.SE_Text_ID);
        r.get("adsAbleForBubble", c.adsAbleForBubble);
        r.get("extraMergeable", c.extraMergeable);
        r.get("chipFollower", c.chipFollower);
        r.get("chipFollowerTimer", c.chipFollowerTimer);
        r.get("isInventoriable", c.isInventoriable);
        // Looks for the first underscore and demands that exactly two digits follow it to the end.
        // "wood_07" passes: the underscore is at 4 and the size is 7. "wood_7" is too short,
        // "dark_wood_07" has its first underscore too early, and "_07" has no hierarchy part.
        const auto us = c.name.find('_');
        const bool twoDigits = us != std::string::npos && c.name.size() == us + 3 &&
                               std::isdigit(static_cast<unsigned char>(c.name[us + 1])) &&
                               std::isdigit(static_cast<unsigned char>(c.name[us + 2]));
        if (us == 0 || !twoDigits)
            r.fail("name", "a chip is named <hierarchy>_<NN> with one '_' and a two-digit level");
        // Comes after the check on the name, so the derivation only sees names of that shape.
        c.deriveFromName();
    });
    L.fill("resources.json", s.resources, [&](Reader& r, Resource& x) {
        r.get("valueEnergy", x.valueEnergy);
        r.get("valueCoins", x.valueCoins);
        r.get("valueGems", x.valueGems);
        r.get("valueExpSE", x.valueExpSE);
        x.deriveFromName();
    });
    L.fill("cycles.json", s.cycles, [&](Reader& r, propSO::Cycle& x) {
        r.get("cycleID", x.cycleID);  // a run-time value; whatever is authored is replaced at first use
        r.refs("chips", x.chips, s.chips, "chips.json");
        // Catches a missing or null list as well as an empty one, since both leave the vector
        // empty.
        if (x.chips.empty()) r.fail("chips", "a cycle needs at least one chip");
    });
    L.fill("generators.json", s.generators, [&](Reader& r, propSO::Generator& g) {
        r.get("useEnergy", g.useEnergy);
        r.get("generatorEffect", g.generatorEffect);
        r.get("lifetime", g.lifetime);
        r.get("autoCreationChip", g.autoCreationChip);
        r.get("autoInit", g.autoInit);
        r.get("initialRebootTime", g.initialRebootTime);
        r.get("_skipRebootForCrystals", g._skipRebootForCrystals);
        r.get("minCapacity", g.minCapacity);
        r.get("maxCapacity", g.maxCapacity);
        r.get("capacityIncreaseStepTime", g.capacityIncreaseStepTime);
        r.get("capacityIncreaseStepAmount", g.capacityIncreaseStepAmount);
        r.get("rebootTime", g.rebootTime);
        r.ref("chipFollower", g.chipFollower, s.chips, "chips.json");
        r.ref("cycle", g.cycle, s.cycles, "cycles.json");
        r.get("reusable", g.reusable);
        r.get("adsChipsReward", g.adsChipsReward);
        r.get("capacityScale", g.capacityScale);
        r.get("capacityTaskTrigger", g.capacityTaskTrigger);
        r.get("adsBoost", g.adsBoost);
        // ref leaves the pointer null when the member is absent, so required references need a
        // check of their own after reading. An unknown name has already failed by then.
        if (!g.cycle) r.fail("cycle", "a generator needs a cycle");
    });
    L.fill("hierarchies.json", s.hierarchies, [&](Reader& r, Hierarchy& h) {
        r.refs("chips", h.chips, s.chips, "chips.json");
        r.refs("generators", h.generators, s.generators, "generators.json");
        r.refs("resources", h.resources, s.resources, "resources.json");
        // Entries may be names from bubbleMerges.json or objects written here. The objects are
        // added to the shared kind, so they are owned by the store like the records of the file.
        namedOrInline(r, "bubbleMerges", h.name, s.bubbleMerges, h.bubbleMerges, "bubbleMerges.json",
                      [](Reader& e, BubbleMerge& b) { e.get("mergeCount", b.mergeCount); });
        namedOrInline(r, "totems", h.name, s.totems, h.totems, "totems.json",
                      [](Reader& e, Totem& t) { e.get("totemLifeTime", t.totemLifeTime); });
    });
    // Walks the objects of the file only. Records the hierarchies wrote in place sit behind them
    // in the same kind, are already filled and are not touched.
    L.fill("bubbleMerges.json", s.bubbleMerges, [](Reader& r, BubbleMerge& b) { r.get("mergeCount", b.mergeCount); });
    L.fill("totems.json", s.totems, [](Reader& r, Totem& t) { r.get("totemLifeTime", t.totemLifeTime); });
    L.fill("locks.json", s.locks, [&](Reader& r, Lock& l) {
        r.ref("nextLevelLock", l.nextLevelLock, s.locks, "locks.json");
        r.get("hidesChip", l.hidesChip);
        r.get("isBubble", l.isBubble);
        r.get("isFallenStar", l.isFallenStar);
    });
    L.fill("extraMerges.json", s.extraMerges, [&](Reader& r, ExtraMergeConfig& x) {
        // The dictionary reader doesn't check values itself, so this function must. Its error
        // names the dictionary, not the key inside it.
        r.dictionary("extraMergeDictionary", x.extraMergeDictionary, [&](const ordered_json& v, std::string& out) {
            if (!v.is_string()) r.fail("extraMergeDictionary", "expected texts");
            out = v.get<std::string>();
        });
    });
    // Layers have nothing but a name. The empty function still matters, because finish then
    // rejects any other member.
    L.fill("fieldLayers.json", s.fieldLayers, [](Reader&, propSO::FieldLayer&) {});
    L.fill("fieldContents.json", s.fieldContents, [&](Reader& r, FieldContent& f) {
        // Adds one entry per listed object and reads `cols` straight into it; chips and locks are
        // independent lists.
        r.each("chips", [&](Reader& e) { e.get("cols", f.chips.emplace_back().cols); });
        r.each("locks", [&](Reader& e) { e.get("cols", f.locks.emplace_back().cols); });
    });
    L.fill("field.json", s.fields, [&](Reader& r, Field& f) {
        r.ref("initialFieldContent", f.initialFieldContent, s.fieldContents, "fieldContents.json");
        r.get("rows", f.rows);
        r.get("cols", f.cols);
        r.ref("chipsLayer", f.chipsLayer, s.fieldLayers, "fieldLayers.json");
        r.ref("locksLayer", f.locksLayer, s.fieldLayers, "fieldLayers.json");
        // Checks both sizes, though the message is filed under "rows" in either case.
        if (f.rows < 1 || f.cols < 1) r.fail("rows", "a board has at least one row and one column");
        // Comparing pointers is enough, because a name leads to one record: two members naming the
        // same layer give the same address.
        if (!f.chipsLayer || !f.locksLayer || f.chipsLayer == f.locksLayer)
            r.fail("locksLayer", "a board needs two distinct layers");
    });
    // The tasks member is read as plain data with no lookup in tasks.json, so a wrong name there
    // is not caught at this point.
    L.fill("startConfig.json", s.startConfigs, [&](Reader& r, StartConfig& c) {
        r.get("userStartEnergy", c.userStartEnergy);
        r.get("userStartCoins", c.userStartCoins);
        r.get("userStartGems", c.userStartGems);
        r.get("tasks", c.tasks);
        r.get("firstTaskAutoComplete", c.firstTaskAutoComplete);
    });
    L.fill("tasks.json", s.tasks, [&](Reader& r, propSO::Task& t) {
        r.get("requiredLevelXP", t.requiredLevelXP);
        r.get("cutsceneTextID", t.cutsceneTextID);
        r.get("upgradeBuildingTextID", t.upgradeBuildingTextID);
        r.get("ordersToOpen", t.ordersToOpen);
        r.get("requiredChips", t.requiredChips);
        // Tasks refer to tasks of the same file, in either direction; whether the chain loops is
        // not examined here.
        r.refs("requiredCompletedTasks", t.requiredCompletedTasks, s.tasks, "tasks.json");
        r.each("collectTargets", [&](Reader& e) {
            std::string chip, amount, forced;
            std::int32_t probability = 0;
            const Chip* ref = nullptr;
            // Resolved only to prove that the chip exists. The target is built from texts, so the
            // name is taken back out of the record, and stays empty if the member is absent.
            e.ref("chipTextID", ref, s.chips, "chips.json");
            if (ref) chip = ref->name;
            // Both 5 and "5" are accepted and arrive as the text "5"; a fraction such as 2.5 is
            // refused unless it is written as a text.
            if (auto* a = e.member("amount")) {
                if (a->is_number_integer())
                    amount = std::to_string(a->get<std::int64_t>());
                else if (a->is_string())
                    amount = a->get<std::string>();
                else
                    e.fail("amount", "expected a whole number or its text");
            }
            e.get("forcedBubbleChipTextId", forced);
            e.get("forcedBubbleProbability", probability);
            // Called last because it needs all four values together; members left out are passed
            // as empty texts or zero.
            t.validateAndAddCollectTarget(chip, amount, forced, probability);
        });
        r.get("reward1", t.reward1);
        r.get("reward2", t.reward2);
        if (auto* rr = r.member("rewardResource")) {
            // A nested object needs its own Reader and its own finish below, since the outer one
            // only knows that "rewardResource" was used.
            Reader e(*rr, fmt::format("{}.rewardResource", L.where("tasks.json", t.name)));
            std::string kind;
            e.get("resource", kind);
            // The comparison is case-sensitive, so "coins" fails. A missing or empty resource
            // means OTHER.
            if (kind == "COINS")
                t.rewardResource.resource = Resource::ResourceType::COINS;
            else if (kind == "GEMS")
                t.rewardResource.resource = Resource::ResourceType::GEMS;
            else if (kind == "ENERGY")
                t.rewardResource.resource = Resource::ResourceType::ENERGY;
            else if (kind.empty() || kind == "OTHER")
                t.rewardResource.resource = Resource::ResourceType::OTHER;
            else
                e.fail("resource", "expected COINS, GEMS, ENERGY or OTHER");
            e.get("amount", t.rewardResource.amount);
            e.finish();
        }
        r.get("capacityEnergyAddition", t.capacityEnergyAddition);
        r.get("iconTextID", t.iconTextID);
        r.get("onMapTemplate", t.onMapTemplate);
        if (auto* v = r.member("iconOffset")) {
            // The size is checked before the elements are indexed. Exactly three numbers are
            // required, so [1, 2] fails rather than leaving z at its default.
            if (!v->is_array() || v->size() != 3) r.fail("iconOffset", "expected [x, y, z]");
            for (int i = 0; i < 3; ++i) {
                if (!(*v)[i].is_number()) r.fail("iconOffset", "expected [x, y, z]");
                t.iconOffset[i] = (*v)[i].get<float>();
            }
        }
        r.get("characterIconTextID", t.characterIconTextID);
        r.get("orderCharactersTextID", t.orderCharactersTextID);
        r.get("adsDoubleEnable", t.adsDoubleEnable);
        r.get("forcedBubbleChip_01", t.forcedBubbleChip_01);
        r.get("forcedBubbleChip_02", t.forcedBubbleChip_02);
        r.get("dialogStartTextID", t.dialogStartTextID);
        r.get("dialogEndTextID", t.dialogEndTextID);
        r.each("MapElements", [&](Reader& e) {
            std::string data, anim;
            e.get("data", data);
            e.get("AnimationTextId", anim);
            // The constructor takes these two texts, so they are read into locals first. The
            // remaining members are read directly into the finished element and keep its defaults
            // when absent.
            TaskMapElement m(data, anim);
            e.get("Sound", m.Sound);
            e.get("playBuildingEffect", m.playBuildingEffect);
            e.get("NeedWaitEndAnimation", m.NeedWaitEndAnimation);
            t.MapElements.push_back(std::move(m));
        });
        r.get("TextHintMessageType", t.TextHintMessageType);
        r.get("TaskTextHintSoundType", t.TaskTextHintSoundType);
        r.get("bubbleLogicTextID", t.bubbleLogicTextID);
        r.get("relatedElement", t.relatedElement);
        r.get("ZoomOutAfterComplete", t.ZoomOutAfterComplete);
        r.get("delayBeforeZoomOut", t.delayBeforeZoomOut);
        r.get("rewardCoins", t.rewardCoins);
        r.get("costCoins", t.costCoins);
        r.get("rewardArtifacts", t.rewardArtifacts);
        r.get("duration", t.duration);
        r.get("mergeCount", t.mergeCount);
        r.get("_isTimeOrder", t._isTimeOrder);
        t.deriveFromName();
    });
    L.fill("chapters.json", s.chapters, [&](Reader& r, propSO::Chapter& c) {
        r.refs("TasksTextID", c.TasksTextID, s.tasks, "tasks.json");
        r.get("RewardsTextID", c.RewardsTextID);
        r.get("EnergyReward", c.EnergyReward);
        // Kept as JSON text, so errors inside the camera settings do not show up during this load.
        r.getJsonText("MapCameraConfig", c.MapCameraConfig);
        r.get("_chapterNumber", c._chapterNumber);
    });
    L.fill("expLevels.json", s.expLevels, [&](Reader& r, ExpLevel& x) {
        r.get("exp", x.exp);
        r.get("rewards", x.rewards);
        // The level comes from the record's name and has no member of its own: a "level" in the
        // file would be rejected as unknown. If the name yields no number, the default stays.
        if (auto n = trailingNumber(x.name)) x.level = *n;
    });
    L.fill("ordersAvailable.json", s.ordersAvailable, [&](Reader& r, OrdersAvailableConfig& x) {
        // Entries keep their file order; no sorting by ordersComplete takes place here.
        r.each("ordersAvailableList", [&](Reader& e) {
            auto& o = x.ordersAvailableList.emplace_back();
            e.get("ordersComplete", o.ordersComplete);
            e.get("ordersAvailable", o.ordersAvailable);
        });
    });
    L.fill("orderCharacters.json", s.orderCharacters,
           [&](Reader& r, OrderCharacter& x) { r.get("Characters", x.Characters); });
    L.fill("timeOrderCycles.json", s.timeOrderCycles, [&](Reader& r, TimeOrderCyclesConfig& x) {
        r.each("timeOrderCyclesList", [&](Reader& e) {
            auto& c = x.timeOrderCyclesList.emplace_back();
            // Orders are records of tasks.json, so the ordinary tasks and the time orders share
            // one set of names.
            e.refs("ordersInCycle", c.ordersInCycle, s.tasks, "tasks.json");
            e.ref("requiredChapter", c.requiredChapter, s.chapters, "chapters.json");
        });
        r.ref("firstTimeOrder", x.firstTimeOrder, s.tasks, "tasks.json");
    });
    L.fill("rateUs.json", s.rateUs, [&](Reader& r, RateUsConfig& x) {
        r.refs("tasksToShowRateUs", x.tasksToShowRateUs, s.tasks, "tasks.json");
    });
    // Filled before the shop offers, which register themselves with these blocks further down.
    L.fill("shopBlocks.json", s.shopBlocks, [&](Reader& r, propSO::ShopBlock& b) {
        r.get("rebootInSeconds", b.rebootInSeconds);
        r.get("skipRebootPriceInGems", b.skipRebootPriceInGems);
        r.get("canBeVisible", b.canBeVisible);
        r.get("maxCapacity", b.maxCapacity);
        r.get("cooldownInSeconds", b.cooldownInSeconds);
        r.get("itemsCount", b.itemsCount);
        r.get("reminder", b.reminder);
        r.get("refreshForAdsAmount", b.refreshForAdsAmount);
        b.deriveFromName();
    });
    L.fill("shopOffers.json", s.shopOffers, [&](Reader& r, propSO::ShopOffer& o) {
        r.get("chipTextID", o.chipTextID);
        r.get("chipAmount", o.chipAmount);
        r.get("costMoney", o.costMoney);
        r.get("costGems", o.costGems);
        r.get("costGemsOnSale", o.costGemsOnSale);
        r.ref("shopBlock", o.shopBlock, s.shopBlocks, "shopBlocks.json");
        r.get("amountInBlock", o.amountInBlock);
        r.ref("visibleSinceCompletionTask", o.visibleSinceCompletionTask, s.tasks, "tasks.json");
        r.get("isoCurrencyCode", o.isoCurrencyCode);
        r.get("AdsAble", o.AdsAble);
        r.get("amountAvailableForAds", o.amountAvailableForAds);
        r.get("locStorePriceString", o.locStorePriceString);
        // Gives the block a pointer back to the offer, after the offer's own members have been
        // read. Blocks thus receive their offers in the order of shopOffers.json, and an offer
        // without a block is registered with none.
        if (o.shopBlock) o.shopBlock->addOfferCfg(&o);
    });
    L.fill("specialOffers.json", s.specialOffers, [&](Reader& r, SpecialOffer& o) {
        // The three chips are stored as texts and not looked up in chips.json here, unlike the
        // references made with ref.
        r.get("chip_01_textId", o.chip_01_textId);
        r.get("amount_01", o.amount_01);
        r.get("chip_02_textId", o.chip_02_textId);
        r.get("amount_02", o.amount_02);
        r.get("chip_03_textId", o.chip_03_textId);
        r.get("amount_03", o.amount_03);
        r.get("enabled", o.enabled);
        r.get("discountAmount", o.discountAmount);
        r.get("duration", o.duration);
        r.get("cooldown", o.cooldown);
    });
    L.fill("specialOfferCycles.json", s.specialOfferCycles, [&](Reader& r, SpecialOfferCycle& c) {
        // The order of the list is kept as authored.
        r.refs("_specialOffers", c._specialOffers, s.specialOffers, "specialOffers.json");
    });
    L.fill("storehouseCellOffers.json", s.storehouseCellOffers, [&](Reader& r, StorehouseCellOffer& o) {
        r.get("cellNumber", o.cellNumber);
        r.get("costGems", o.costGems);
        r.get("saleCostGems", o.saleCostGems);
        r.ref("visibleSinceTask", o.visibleSinceTask, s.tasks, "tasks.json");
    });
    L.fill("piggyBanks.json", s.piggyBanks, [&](Reader& r, PiggyBank& p) {
        r.get("minNeededGems", p.minNeededGems);
        r.get("maxCapacityGems", p.maxCapacityGems);
        r.get("timerToShow", p.timerToShow);
        r.get("tips", p.tips);
    });
    L.fill("abTests.json", s.abTests, [&](Reader& r, ABTestsConfig& a) {
        r.dictionary("abTestsDictionary", a.abTestsDictionary,
                     [&](const ordered_json& v, ABTestsConfig::SerializedABTests& t) {
                         // The type is tested before a Reader is built on the value, because
                         // Reader expects an object.
                         if (!v.is_object()) r.fail("abTestsDictionary", "expected objects");
                         Reader e(v, fmt::format("{}.abTestsDictionary", L.where("abTests.json", a.name)));
                         e.get("textIdList", t.textIdList);
                         // Without this call a misspelt member inside a test would pass unnoticed,
                         // as the outer finish looks only at the top level of the record.
                         e.finish();
                     });
    });
    // A shop mostly gathers records owned by other kinds. One offer may appear in several of these
    // members, and then they share the same object.
    L.fill("shops.json", s.shops, [&](Reader& r, Shop& x) {
        r.refs("shopOffers", x.shopOffers, s.shopOffers, "shopOffers.json");
        r.refs("specialOffers", x.specialOffers, s.specialOffers, "specialOffers.json");
        r.refs("shopBlocks", x.shopBlocks, s.shopBlocks, "shopBlocks.json");
        r.get("energyOfferSalesValues", x.energyOfferSalesValues);
        r.get("maxFreeEnergyPurchaseAmount", x.maxFreeEnergyPurchaseAmount);
        // Single references like this one stay at their default when left out; nothing here makes
        // them required.
        r.ref("energyAdsShopOffer", x.energyAdsShopOffer, s.shopOffers, "shopOffers.json");
        r.refs("dailyDealsAdsShopOffers", x.dailyDealsAdsShopOffers, s.shopOffers, "shopOffers.json");
        r.ref("starterPackOffersCycle", x.starterPackOffersCycle, s.specialOfferCycles, "specialOfferCycles.json");
        r.ref("regularSpecialOffersCycle", x.regularSpecialOffersCycle, s.specialOfferCycles,
              "specialOfferCycles.json");
        r.ref("payingSpecialOffersCycle", x.payingSpecialOffersCycle, s.specialOfferCycles, "specialOfferCycles.json");
        r.ref("lastStarterPackConf", x.lastStarterPackConf, s.specialOffers, "specialOffers.json");
        r.get("prePayingSpecialOfferCooldown", x.prePayingSpecialOfferCooldown);
        r.ref("piggyBank", x.piggyBank, s.piggyBanks, "piggyBanks.json");
        r.get("nonpayingOfferEnabled", x.nonpayingOfferEnabled);
        r.ref("nonpayingOfferConf", x.nonpayingOfferConf, s.shopOffers, "shopOffers.json");
        r.ref("offerNonpaying", x.offerNonpaying, s.specialOffers, "specialOffers.json");
        r.get("nonpayingOfferGemsAmountCount", x.nonpayingOfferGemsAmountCount);
        r.get("nonpayingOfferSeconds", x.nonpayingOfferSeconds);
        r.get("nonpayingOfferCooldownSeconds", x.nonpayingOfferCooldownSeconds);
        r.get("specialOfferCooldownSeconds", x.specialOfferCooldownSeconds);
        r.get("specialOfferReminderSeconds", x.specialOfferReminderSeconds);
        r.get("shopClosedTriggerSeconds", x.shopClosedTriggerSeconds);
    });
    L.fill("specialEvents.json", s.specialEvents, [&](Reader& r, propSO::SpecialEvent& e) {
        r.get("mergeCount", e.mergeCount);
        r.get("chipLevel", e.chipLevel);
        r.get("cooldown", e.cooldown);
        r.get("duration", e.duration);
        // Values may be of any JSON type and are kept as text: 5 becomes "5", and a text keeps its
        // quotation marks, unlike the values of extraMergeDictionary.
        r.dictionary("eventDictionary", e.eventDictionary,
                     [](const ordered_json& v, std::string& out) { out = v.dump(); });
    });
    L.fill("seCycles.json", s.seCycles, [&](Reader& r, SECycle& c) {
        r.refs("seCycleList", c.seCycleList, s.specialEvents, "specialEvents.json");
        r.ref("requiredTaskTextId", c.requiredTaskTextId, s.tasks, "tasks.json");
    });
    L.fill("buildings.json", s.buildings, [&](Reader& r, BaseBuilding& b) {
        // Used up by the first pass when it chose the type; it is asked for here only so that
        // finish accepts it.
        r.member("class");
        r.get("textID", b.textID);
        r.ref("cycle", b.cycle, s.cycles, "cycles.json");
        r.get("completed", b.completed);
        // The members allowed depend on the type created in the first pass. A RegularBuilding
        // takes none of the branches, so "rebootSeconds" on one is reported as unknown. A new
        // building class needs a branch here as well as in the declaration.
        if (auto* e = dynamic_cast<EnergyBuilding*>(&b)) {
            r.get("rebootSeconds", e->rebootSeconds);
            r.get("collectEnergyAmount", e->collectEnergyAmount);
        } else if (auto* st = dynamic_cast<StorehouseBuilding*>(&b)) {
            r.get("storehouseCapacity", st->storehouseCapacity);
        } else if (auto* i = dynamic_cast<IdolBuilding*>(&b)) {
            r.get("artifactPriceCount", i->artifactPriceCount);
            r.get("rewardChipTextID", i->rewardChipTextID);
            r.ref("activationTask", i->activationTask, s.tasks, "tasks.json");
            r.get("required_tasks", i->required_tasks);
        } else if (auto* m = dynamic_cast<MiniGameBuilding*>(&b)) {
            r.get("rebootSeconds", m->rebootSeconds);
            r.get("skipRebootForCrystals", m->skipRebootForCrystals);
            r.get("mg_text_id", m->mg_text_id);
            r.get("mg1_config_id", m->mg1_config_id);
        }
    });
    L.fill("hierarchyBuildings.json", s.hierarchyBuildings, [&](Reader& r, HierarchyBuildings& h) {
        r.refs("buildings", h.buildings, s.buildings, "buildings.json");
        r.refs("generators", h.generators, s.generators, "generators.json");
        r.refs("resources", h.resources, s.resources, "resources.json");
    });
    L.fill("idolsConfigs.json", s.idolsConfigs, [&](Reader& r, IdolsConfig& c) {
        // The kind holds base pointers, so the names are resolved into a temporary list first and
        // narrowed afterwards.
        std::vector<const BaseBuilding*> idols;
        r.refs("idolsList", idols, s.buildings, "buildings.json");
        for (const auto* b : idols) {
            // The name may belong to a building of another class; the cast then gives null and the
            // load fails instead of storing it.
            const auto* idol = dynamic_cast<const IdolBuilding*>(b);
            if (!idol) r.fail("idolsList", fmt::format("'{}' is not an IdolBuilding", b->name));
            c.idolsList.push_back(idol);
        }
    });
    L.fill("matchCardLevels.json", s.matchCardLevels, [&](Reader& r, MatchCardLevelConfig& m) {
        r.get("textID", m.textID);
        r.get("pairSlotsAmount", m.pairSlotsAmount);
        r.get("majorCount", m.majorCount);
        // Major and minor chips are separate lists of references to chips.json; the counts beside
        // them are not compared with the list sizes here.
        r.refs("majorChipList", m.majorChipList, s.chips, "chips.json");
        r.refs("minorChipList", m.minorChipList, s.chips, "chips.json");
        r.get("attemptsCount", m.attemptsCount);
        r.get("maxAttemptsCount", m.maxAttemptsCount);
        r.get("pricesList", m.pricesList);
    });
    L.fill("matchCardsConfigs.json", s.matchCardsConfigs, [&](Reader& r, MatchCardsConfig& m) {
        // The levels keep the order in which the configuration lists them.
        r.refs("matchCardLevels", m.matchCardLevels, s.matchCardLevels, "matchCardLevels.json");
    });

    // Only now are all records filled and linked, so a board can use its layers and content. A
    // load that fails earlier enables no board.
    for (const auto& f : s.fields.all()) f->enable();
    return store;
}

// Returns the first board in file order. A missing or empty file passes load without complaint, so
// the error appears here, at the first use. The reference is valid only while the store lives.
Field& ConfigStore::field() {
    if (fields.empty()) throw ConfigError("field.json: no board is configured");
    return *fields.all().front();
}

// The first record counts and later ones are ignored by this method. As with the board, an absent
// configuration is reported on use and not during loading.
const StartConfig& ConfigStore::startConfig() const {
    if (startConfigs.empty()) throw ConfigError("startConfig.json: no start configuration");
    return *startConfigs.all().front();
}

}  // namespace quorbel::qarn::db
