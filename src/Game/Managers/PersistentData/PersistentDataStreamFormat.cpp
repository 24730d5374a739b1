/*
 * Describes how each class of the save record looks in the stream. A layout joins the class name
 * and library with a list of fields, and each field holds its stored name, its stream type, a put
 * function for the Builder and a get function for the Parser, so writing and reading share one
 * description. Layouts are built on first use and then kept; building one also builds those of the
 * records it contains. Field names and class names are part of the file format, so a change to one
 * changes what is written and what is recognised in existing files.
 */
#include "Game/Managers/PersistentData/PersistentDataStreamFormat.h"

#include <map>
#include <type_traits>

namespace Game::Managers {

using Engine::NrbfMemberType;
using Engine::NrbfPrimitiveType;
using Engine::NrbfValue;
using Format = PersistentDataStreamFormat;
using Builder = PersistentDataStreamFormat::Builder;
using Parser = PersistentDataStreamFormat::Parser;
using PD = PersistentData;
namespace Collectibles = Features::Collectibles;

namespace {

// Full assembly names become part of generic type names such as the list and dictionary ones
// below, so each character counts.
constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Big integers live in an assembly of their own, so their class must name this library, while the
// core collection classes here leave the library empty.
constexpr std::string_view kNumerics =
    "System.Numerics, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string GameLibrary() {
    return std::string(PersistentDataSerializer::GameLibraryName);
}

// Qualifies a core type for use as a generic type argument, which has to carry its assembly with
// it.
std::string SystemArgument(std::string_view type) {
    return std::string(type) + ", " + std::string(kMscorlib);
}

// Kept in one function because the pair class and the pair array member of the dictionary must use
// the same name.
std::string KeyValuePairName() {
    return "System.Collections.Generic.KeyValuePair`2[[" + SystemArgument("System.String") + "],[" +
           SystemArgument("System.DateTime") + "]]";
}

// Gives the hidden field name the C# compiler makes for an automatic property: audioOn becomes
// <audioOn>k__BackingField.
std::string BackingField(const std::string& property) {
    return "<" + property + ">k__BackingField";
}

// Picks the stream type from the exact C++ type of the member, so changing a member from int32_t
// to int64_t also changes the type written to the file. Enumerations, records and lists do not
// come through here; their helpers set the type themselves.
template <typename M>
NrbfMemberType TypeOf() {
    if constexpr (std::is_same_v<M, int32_t>) return NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    if constexpr (std::is_same_v<M, int64_t>) return NrbfMemberType::Primitive(NrbfPrimitiveType::Int64);
    if constexpr (std::is_same_v<M, float>) return NrbfMemberType::Primitive(NrbfPrimitiveType::Single);
    if constexpr (std::is_same_v<M, bool>) return NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean);
    if constexpr (std::is_same_v<M, Engine::DateTime>)
        return NrbfMemberType::Primitive(NrbfPrimitiveType::DateTime);
    if constexpr (std::is_same_v<M, PD::Text>) return NrbfMemberType::String();
    if constexpr (std::is_same_v<M, Engine::BigInteger>) {
        return NrbfMemberType::Class(std::string(Format::BigIntegerName), std::string(kNumerics));
    }
}

// A primitive, text, date or big member.
template <typename T, typename M>
Format::Field<T> Value(std::string name, M T::*member) {
    Format::Field<T> field;
    field.name = std::move(name);
    field.type = TypeOf<M>();
    // The function captures a pointer to member, not a record, so one layout serves all records of
    // the class. The member's type selects the matching Put overload, and Get likewise below.
    field.put = [member](Builder& b, const T& r) { return b.Put(r.*member); };
    field.get = [member](Parser& p, const NrbfValue& v, T& r) { return p.Get(v, r.*member); };
    return field;
}

// The same, for a member that belongs to a property (stored under its hidden field's name).
template <typename T, typename M>
Format::Field<T> Property(const std::string& name, M T::*member) {
    Format::Field<T> field = Value(BackingField(name), member);
    // The plain property name stays available as a second name beside the hidden one that is
    // written.
    field.alternateName = name;
    return field;
}

// For a record held directly inside another. Its class name comes from its own layout, so the two
// cannot drift apart, and both directions hand the member on to Record.
template <typename T, typename R>
Format::Field<T> Nested(std::string name, R T::*member) {
    Format::Field<T> field;
    field.name = std::move(name);
    field.type = NrbfMemberType::Class(Format::Spec<R>().info.name, GameLibrary());
    field.put = [member](Builder& b, const T& r) { return b.Record(r.*member); };
    field.get = [member](Parser& p, const NrbfValue& v, T& r) { return p.Record(v, r.*member); };
    return field;
}

template <typename T, typename C>
Format::Field<T> RecordList(std::string name, C T::*member) {
    Format::Field<T> field;
    field.name = std::move(name);
    // The element class is taken from the container's value type, which therefore needs a layout
    // of its own. The list is a system class even though its elements belong to the game library.
    field.type =
        NrbfMemberType::SystemClass(Format::ListTypeName(Format::Spec<typename C::value_type>().info.name));
    field.put = [member](Builder& b, const T& r) { return b.List(r.*member); };
    field.get = [member](Parser& p, const NrbfValue& v, T& r) { return p.List(v, r.*member); };
    return field;
}

template <typename T, typename E>
Format::Field<T> EnumValue(std::string name, E T::*member, const Engine::NrbfClassInfo& enumClass) {
    Format::Field<T> field;
    field.name = std::move(name);
    field.type = NrbfMemberType::Class(enumClass.name, GameLibrary());
    // The class description is captured by reference and must outlive the layout. The descriptions
    // passed in this file are function-local statics, which do; a temporary would leave the
    // reference dangling.
    field.put = [member, &enumClass](Builder& b, const T& r) {
        return b.Enum(static_cast<int32_t>(r.*member), enumClass);
    };
    field.get = [member, &enumClass](Parser& p, const NrbfValue& v, T& r) {
        int32_t raw = 0;
        // Reads into a plain integer first, so a value that is refused leaves the member as it
        // was.
        if (!p.Enum(v, enumClass, raw)) return false;
        r.*member = static_cast<E>(raw);
        return true;
    };
    return field;
}

template <typename T>
Format::ClassSpec<T> MakeSpec(std::string name, std::vector<Format::Field<T>> fields) {
    Format::ClassSpec<T> layout;
    // Has to come before the name is moved into the class description, or the prefix would be
    // built from a moved-from string.
    layout.listPrefix = Format::ListTypePrefix(name);
    layout.info.name = std::move(name);
    layout.info.libraryName = GameLibrary();
    // Names and types are filled in step with the fields, so index i means the same member in all
    // three. The order given by the caller thus becomes the member order of the class description.
    for (const Format::Field<T>& field : fields) {
        layout.info.memberNames.push_back(field.name);
        layout.info.memberTypes.push_back(field.type);
    }
    layout.fields = std::move(fields);
    return layout;
}

// The three members a platform list serialises. Only the item array's type differs between lists,
// so the caller supplies it; Builder::ListObject gives its values in this order.
Engine::NrbfClassInfo ListClass(std::string name, NrbfMemberType items) {
    return {std::move(name),
            "",
            {"_items", "_size", "_version"},
            {std::move(items), NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
             NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
}

// An enumeration is stored as an object with a single integer member, which the platform names
// value__.
Engine::NrbfClassInfo EnumClass(std::string name) {
    return {
        std::move(name), GameLibrary(), {"value__"}, {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
}

}  // namespace

std::string Format::ListTypeName(const std::string& elementClass) {
    return "System.Collections.Generic.List`1[[" + elementClass + ", " + GameLibrary() + "]]";
}

// Stops right after the comma, so it fits whatever library text follows the class name. The comma
// also keeps a class from matching a longer name that starts the same way.
std::string Format::ListTypePrefix(const std::string& elementClass) {
    return "System.Collections.Generic.List`1[[" + elementClass + ",";
}

const Engine::NrbfClassInfo& Format::RecordListClass(const std::string& elementClass) {
    // One description per element class, made on first use; the map never drops entries, so the
    // references handed out stay valid.
    static std::map<std::string, Engine::NrbfClassInfo> classes;
    auto found = classes.find(elementClass);
    if (found == classes.end()) {
        // The description is made only when the class is missing. Its item member is typed as an
        // array of the element class, hence the brackets after the name, and belongs to the game
        // library like the elements.
        found =
            classes
                .emplace(elementClass, ListClass(ListTypeName(elementClass),
                                                 NrbfMemberType::Class(elementClass + "[]", GameLibrary())))
                .first;
    }
    return found->second;
}

// Separate from RecordListClass because integers are a core type: the type argument names the core
// library, and the items are a primitive array instead of an array of class objects.
const Engine::NrbfClassInfo& Format::IntListClass() {
    static const Engine::NrbfClassInfo info =
        ListClass("System.Collections.Generic.List`1[[" + SystemArgument("System.Int32") + "]]",
                  NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32));
    return info;
}

// The sign member comes first and the array of 32-bit words second, the order in which
// Builder::Put supplies them.
const Engine::NrbfClassInfo& Format::BigIntegerClass() {
    static const Engine::NrbfClassInfo info{std::string(BigIntegerName),
                                            std::string(kNumerics),
                                            {"_sign", "_bits"},
                                            {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                                             NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::UInt32)}};
    return info;
}

// The plus signs mark nesting in platform type names: CoinType is inside EventData, which is
// inside PersistentData.
const Engine::NrbfClassInfo& Format::CoinTypeClass() {
    static const Engine::NrbfClassInfo info = EnumClass("Game.Managers.PersistentData+EventData+CoinType");
    return info;
}

const Engine::NrbfClassInfo& Format::GroupIdClass() {
    static const Engine::NrbfClassInfo info =
        EnumClass("Game.Features.Collectibles.CollectibleItemGroupIdEnum");
    return info;
}

// The dictionary names the object that compares its keys. This one has no members, so it is
// written with an empty value list and only its type matters.
const Engine::NrbfClassInfo& Format::ComparerClass() {
    static const Engine::NrbfClassInfo info{
        "System.Collections.Generic.GenericEqualityComparer`1[[" + SystemArgument("System.String") + "]]",
        "",
        {},
        {}};
    return info;
}

// Key first, then the start time, matching the pair that Builder::Dictionary passes for each timer
// entry.
const Engine::NrbfClassInfo& Format::KeyValuePairClass() {
    static const Engine::NrbfClassInfo info{
        KeyValuePairName(),
        "",
        {"key", "value"},
        {NrbfMemberType::String(), NrbfMemberType::Primitive(NrbfPrimitiveType::DateTime)}};
    return info;
}

// Gives one of two shapes under the same class name: an empty dictionary has three members, and
// one with entries has KeyValuePairs as a fourth. The caller must supply as many values as the
// chosen shape has members.
const Engine::NrbfClassInfo& Format::DictionaryClass(bool withPairs) {
    auto make = [](bool pairs) {
        Engine::NrbfClassInfo info{"System.Collections.Generic.Dictionary`2[[" +
                                       SystemArgument("System.String") + "],[" +
                                       SystemArgument("System.DateTime") + "]]",
                                   "",
                                   {"Version", "Comparer", "HashSize"},
                                   {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                                    NrbfMemberType::SystemClass(ComparerClass().name),
                                    NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
        if (pairs) {
            info.memberNames.push_back("KeyValuePairs");
            info.memberTypes.push_back(NrbfMemberType::SystemClass(KeyValuePairName() + "[]"));
        }
        return info;
    };
    // Both shapes are made once and kept, so the references returned stay valid for the whole run.
    static const Engine::NrbfClassInfo with = make(true);
    static const Engine::NrbfClassInfo without = make(false);
    return withPairs ? with : without;
}

template <>
const Format::ClassSpec<Collectibles::CollectiblesGroupData>&
Format::Spec<Collectibles::CollectiblesGroupData>() {
    using G = Collectibles::CollectiblesGroupData;
    // The id list is described by hand because RecordList would look for a layout of its element
    // type, and integers have none.
    static const ClassSpec<G> layout = [] {
        Field<G> ids;
        ids.name = "CollectedItemIds";
        ids.type = NrbfMemberType::SystemClass(IntListClass().name);
        ids.put = [](Builder& b, const G& r) { return b.IntList(r.CollectedItemIds); };
        ids.get = [](Parser& p, const NrbfValue& v, G& r) { return p.IntList(v, r.CollectedItemIds); };
        return MakeSpec<G>("Game.Features.Collectibles.CollectiblesGroupData",
                           {EnumValue("Id", &G::Id, GroupIdClass()), std::move(ids)});
    }();
    return layout;
}

template <>
const Format::ClassSpec<Collectibles::CollectiblesLevelData>&
Format::Spec<Collectibles::CollectiblesLevelData>() {
    using L = Collectibles::CollectiblesLevelData;
    // Asking for this layout builds the one for the groups first. That works because no record
    // contains itself; a cycle would enter a static that is still being initialised.
    static const ClassSpec<L> layout =
        MakeSpec<L>("Game.Features.Collectibles.CollectiblesLevelData", {RecordList("Groups", &L::Groups)});
    return layout;
}

template <>
const Format::ClassSpec<PD::LevelData>& Format::Spec<PD::LevelData>() {
    using L = PD::LevelData;
    // Collectibles is a record of its own within each level, so it uses Nested, while the rest are
    // single values. A new member needs a line here, or it is neither written nor read.
    static const ClassSpec<L> layout = MakeSpec<L>(
        "Game.Managers.PersistentData+LevelData",
        {Value("currentBestDistance", &L::currentBestDistance), Value("currentProgress", &L::currentProgress),
         Value("lastFlightDistancePercentage", &L::lastFlightDistancePercentage),
         Value("slingshotLevel", &L::slingshotLevel), Value("engineLevel", &L::engineLevel),
         Value("rocketLevel", &L::rocketLevel), Value("goldenWingsLevel", &L::goldenWingsLevel),
         Value("rocketUpgradePrice", &L::rocketUpgradePrice), Value("incomeLevel", &L::incomeLevel),
         Value("attemptCount", &L::attemptCount), Nested("Collectibles", &L::Collectibles)});
    return layout;
}

template <>
const Format::ClassSpec<PD::TimerPersistentData>& Format::Spec<PD::TimerPersistentData>() {
    using T = PD::TimerPersistentData;
    // Mixes both kinds of names: id and the start time are stored under their own names, but the
    // finished flag under its hidden property field. Swapping Value and Property would change the
    // name in the file.
    static const ClassSpec<T> layout =
        MakeSpec<T>("Game.Managers.PersistentData+TimerPersistentData",
                    {Value("id", &T::id), Value("startedTimerDateTime", &T::startedTimerDateTime),
                     Property("triggeredFinishedTimerAction", &T::triggeredFinishedTimerAction)});
    return layout;
}

template <>
const Format::ClassSpec<PD::VIPDataPersistence>& Format::Spec<PD::VIPDataPersistence>() {
    using V = PD::VIPDataPersistence;
    static const ClassSpec<V> layout = MakeSpec<V>("Game.Managers.PersistentData+VIPDataPersistence",
                                                 {Value("lastRewardClaimedDate", &V::lastRewardClaimedDate)});
    return layout;
}

template <>
const Format::ClassSpec<PD::RaceDataPersistence>& Format::Spec<PD::RaceDataPersistence>() {
    using R = PD::RaceDataPersistence;
    // The opponents' values are separate numbered members instead of a list, so each one has its
    // own name in the file.
    static const ClassSpec<R> layout = MakeSpec<R>(
        "Game.Managers.PersistentData+RaceDataPersistence",
        {Value("myMeters", &R::myMeters), Value("opponent1Meters", &R::opponent1Meters),
         Value("opponent2Meters", &R::opponent2Meters), Value("opponent1Name", &R::opponent1Name),
         Value("opponent2Name", &R::opponent2Name), Value("opponent1Country", &R::opponent1Country),
         Value("opponent2Country", &R::opponent2Country), Value("endTimeBinary", &R::endTimeBinary),
         Value("hasStartedRace", &R::hasStartedRace), Value("hasFinishedRace", &R::hasFinishedRace),
         Value("currentRaceIndex", &R::currentRaceIndex), Value("indexRaceFinished", &R::indexRaceFinished),
         Value("lastRaceCompletedTime", &R::lastRaceCompletedTime)});
    return layout;
}

template <>
const Format::ClassSpec<PD::TutorialData>& Format::Spec<PD::TutorialData>() {
    using T = PD::TutorialData;
    static const ClassSpec<T> layout = MakeSpec<T>(
        "Game.Managers.PersistentData+TutorialData",
        {Value("dragTutoPassed", &T::dragTutoPassed), Value("upgradePhase1Passed", &T::upgradePhase1Passed),
         Value("upgradePhase2Passed", &T::upgradePhase2Passed),
         Value("joystickTutoPassed", &T::joystickTutoPassed),
         Value("joystickUsedCount", &T::joystickUsedCount)});
    return layout;
}

template <>
const Format::ClassSpec<PD::SkinData>& Format::Spec<PD::SkinData>() {
    using S = PD::SkinData;
    static const ClassSpec<S> layout = MakeSpec<S>("Game.Managers.PersistentData+SkinData",
                                                 {Value("id", &S::id), Value("Unlocked", &S::Unlocked)});
    return layout;
}

template <>
const Format::ClassSpec<PD::SkinsData>& Format::Spec<PD::SkinsData>() {
    using S = PD::SkinsData;
    // A set has its own id and selection plus a list of skins, each written with the SkinData
    // layout above. The manager's skin lookups match on these two ids.
    static const ClassSpec<S> layout = MakeSpec<S>(
        "Game.Managers.PersistentData+SkinsData",
        {Value("id", &S::id), Value("SelectedSkin", &S::SelectedSkin), RecordList("skins", &S::skins)});
    return layout;
}

template <>
const Format::ClassSpec<PD::EventData>& Format::Spec<PD::EventData>() {
    using E = PD::EventData;
    static const ClassSpec<E> layout = [] {
        Field<E> collected;
        collected.name = "collectablesCollected";
        // Described by hand like the id list of a collectibles group, but as a bare integer array,
        // not a list object. The two forms differ in the file, so IntArray and IntList cannot be
        // exchanged.
        collected.type = NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32);
        collected.put = [](Builder& b, const E& r) { return b.IntArray(r.collectablesCollected); };
        collected.get = [](Parser& p, const NrbfValue& v, E& r) {
            return p.IntArray(v, r.collectablesCollected);
        };
        return MakeSpec<E>(
            "Game.Managers.PersistentData+EventData",
            {std::move(collected), Value("eventCoinsAmount", &E::eventCoinsAmount),
             Value("eventKey", &E::eventKey), EnumValue("coinMode", &E::coinMode, CoinTypeClass()),
             Value("firstTimeEnter", &E::firstTimeEnter), Value("completed", &E::completed)});
    }();
    return layout;
}

template <>
const Format::ClassSpec<PD>& Format::Spec<PD>() {
    // The root of the save: the serializer starts here, and the other record layouts are reached
    // from it. The lines below set the order of members in the stream, and the choice between
    // Value and Property sets each stored name.
    static const ClassSpec<PD> layout = [] {
        Field<PD> timers;
        timers.name = "timerKeyDict";
        // The name is the same with and without pairs, so this type also fits an empty dictionary,
        // for which the Builder uses the shorter shape.
        timers.type = NrbfMemberType::SystemClass(DictionaryClass(true).name);
        // Timer entries need the Dictionary functions because they are kept as an ordered series
        // of pairs in memory but stored as a platform dictionary.
        timers.put = [](Builder& b, const PD& r) { return b.Dictionary(r.timerKeyDict); };
        timers.get = [](Parser& p, const NrbfValue& v, PD& r) { return p.Dictionary(v, r.timerKeyDict); };
        return MakeSpec<PD>(
            "Game.Managers.PersistentData",
            {Value("globalEventCoinsAmount", &PD::globalEventCoinsAmount),
             Value("coinsAmount", &PD::coinsAmount),
             RecordList("timerPersistentDatasList", &PD::timerPersistentDatasList),
             Value("currentLevelIndex", &PD::currentLevelIndex),
             Value("currentLevelCounter", &PD::currentLevelCounter),
             Value("incomeLevel", &PD::incomeLevel),
             Value("slingshotLevel", &PD::slingshotLevel),
             Value("engineLevel", &PD::engineLevel),
             Value("rocketLevel", &PD::rocketLevel),
             Value("attemptcountLevel", &PD::attemptcountLevel),
             Value("consecutiveHighscores", &PD::consecutiveHighscores),
             Property("playerSkillIndex", &PD::playerSkillIndex),
             Value("secondsSpentUsingJoystick", &PD::secondsSpentUsingJoystick),
             Value("shownJoystickHandGestureCounter", &PD::shownJoystickHandGestureCounter),
             Value("hasOpenedGameWithPlaneTicketsABOn", &PD::hasOpenedGameWithPlaneTicketsABOn),
             Value("notificationPermissionAsked", &PD::notificationPermissionAsked),
             Value("lastSetLanguage", &PD::lastSetLanguage),
             RecordList("levelDatasList", &PD::levelDatasList),
             RecordList("levelVIPDatasList", &PD::levelVIPDatasList),
             RecordList("levelEventDatasList", &PD::levelEventDatasList),
             RecordList("skinsDataList", &PD::skinsDataList),
             std::move(timers),
             Value("isNotificationsPermissionAsked", &PD::isNotificationsPermissionAsked),
             Value("isNotificationsPermissionGranted", &PD::isNotificationsPermissionGranted),
             Property("skipitsAmount", &PD::skipitsAmount),
             Property("gemAmount", &PD::gemAmount),
             Property("planeTicketsAmount", &PD::planeTicketsAmount),
             Property("audioOn", &PD::audioOn),
             Property("rvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount",
                      &PD::rvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount),
             Property("flightsAmountSinceUsedGetAllButton", &PD::flightsAmountSinceUsedGetAllButton),
             Property("hasPermanentDoubleCoins", &PD::hasPermanentDoubleCoins),
             Nested("raceData", &PD::raceData),
             Nested("vipData", &PD::vipData),
             Nested("tutorialData", &PD::tutorialData),
             Nested("eventData", &PD::eventData),
             Property("isGoogleChromePromotionClaimed", &PD::isGoogleChromePromotionClaimed),
             Property("inviteFriendsCounter", &PD::inviteFriendsCounter),
             Property("inviteFriendsLastTime", &PD::inviteFriendsLastTime),
             Property("RVsPiggyBankCounter", &PD::RVsPiggyBankCounter),
             Property("RvPiggyBankLastTime", &PD::RvPiggyBankLastTime),
             Property("piggyBankAmount", &PD::piggyBankAmount),
             Property("piggyBankPanelForcedState", &PD::piggyBankPanelForcedState),
             Property("piggyBankPanelForcedStateChangedAtUtc", &PD::piggyBankPanelForcedStateChangedAtUtc),
             Property("incomeOfferStartDate", &PD::incomeOfferStartDate),
             Property("RVsShopDailyCounter", &PD::RVsShopDailyCounter),
             Property("RVAlreadyScrolled", &PD::RVAlreadyScrolled),
             Property("RvShopDailyLastTime", &PD::RvShopDailyLastTime),
             Property("RVShopOpenedAlready", &PD::RVShopOpenedAlready),
             Value("attemptcountLevelSinceBestDistance", &PD::attemptcountLevelSinceBestDistance),
             Value("attemptsToBestDistance", &PD::attemptsToBestDistance),
             Value("dynamicDifficultyLevel", &PD::dynamicDifficultyLevel),
             Value("IsFirstAttemptCompleted", &PD::IsFirstAttemptCompleted),
             Value("TotalFlightAttemptCount", &PD::TotalFlightAttemptCount),
             Property("dynamicDifficultyLastUpdateAttemptcountLevel",
                      &PD::dynamicDifficultyLastUpdateAttemptcountLevel),
             Property("fillTicketsSpeed", &PD::fillTicketsSpeed),
             Property("ticketsCapacityFactor", &PD::ticketsCapacityFactor),
             Value("isSurveyAnswered", &PD::isSurveyAnswered),
             Value("flightsCompletedSinceSurveyShown", &PD::flightsCompletedSinceSurveyShown),
             Value("timesSurveyShown", &PD::timesSurveyShown)});
    }();
    return layout;
}

}  // namespace Game::Managers
