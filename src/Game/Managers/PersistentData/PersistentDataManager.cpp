// Start-up, migration and saving of the save-game manager.

#include "Game/Managers/PersistentData/PersistentDataManager.h"

#include <filesystem>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"

namespace Game::Managers {

namespace {

std::string ApplicationDataFolder() {
    const std::string& folder = Engine::Application::persistentDataPath();
    if (!folder.empty()) return folder;
    Engine::Debug::LogWarning("PersistentData: no persistent data folder set; using the working folder");
    return ".";
}

}  // namespace

PersistentDataManager::PersistentDataManager(IPersistentDataServices& services, std::string dataFolder)
    : _services(services), _dataFolder(std::move(dataFolder)), _file(_dataFolder + "/" + FileName) {}

PersistentDataManager::PersistentDataManager(IPersistentDataServices& services)
    : PersistentDataManager(services, ApplicationDataFolder()) {}

void PersistentDataManager::Initialize() {
    try {
        std::error_code ignored;
        std::filesystem::create_directories(_dataFolder, ignored);
        Load();
        _data.FixNullReferences();
        FitLevelLists();
        ConvertSpecialCurrency();
        UpdateSkinsDataListSize();
        _data.consecutiveHighscores = 0;
        Save();
        TryMigrateTotalAttemptCount();
    } catch (...) {
        // Whatever failed, the file on disk may hold progress this run never saw: it stays as it
        // is, and the run plays on a record that is never written.
        _saveState = SaveState::Refused;
        Engine::Debug::LogError("PersistentData: start-up failed; " + _file.path() +
                                " is left as it is and this run's progress is not saved");
        Engine::Debug::LogException(std::current_exception());
        try {
            FitLevelLists();
        } catch (...) {
        }
    }
}

void PersistentDataManager::FitLevelLists() {
    // Per-level lists grow to the level lists; records beyond them stay (and are saved).
    int regular = _services.GetLevelCount(PersistentDataLevelList::Default);
    while (static_cast<int>(_data.levelDatasList.size()) < regular) _data.levelDatasList.emplace_back();
    int vip = _services.GetLevelCount(PersistentDataLevelList::VIP);
    while (static_cast<int>(_data.levelVIPDatasList.size()) < vip) _data.levelVIPDatasList.emplace_back();
}

void PersistentDataManager::Load() {
    // Until the file is known to be read (or known to be absent), nothing may be written over it.
    _saveState = SaveState::NotLoaded;
    std::string error;
    PersistentDataFile::ReadStatus status = _file.Read(_buffer, &error);
    if (status == PersistentDataFile::ReadStatus::Missing) {
        _saveState = SaveState::Allowed;
        SetupDefaultPersistentDataValues();
        return;
    }
    if (status == PersistentDataFile::ReadStatus::Failed) {
        // Not a damaged file but one that could not be read this time (permissions, too many
        // open files, an I/O error, not a regular file): it stays in place, untouched.
        _saveState = SaveState::Refused;
        Engine::Debug::LogError("PersistentData: cannot read " + _file.path() + " (" + error +
                                "); the file is left as it is; playing on a new record that is not saved");
        _data = PersistentData();
        SetupDefaultPersistentDataValues();
        return;
    }
    PersistentDataReadResult read = PersistentDataSerializer::Deserialize(_buffer);
    for (const std::string& warning : read.warnings) Engine::Debug::LogWarning("PersistentData: " + warning);
    if (read.data) {
        _data = std::move(*read.data);
        _saveState = SaveState::Allowed;
        if (read.repaired) KeepRepairedFile();
        return;
    }
    // A damaged file is kept for inspection and never overwritten; the player starts from a new
    // record.
    std::string asideError;
    std::string aside = _file.MoveAside(&asideError);
    _saveState = aside.empty() ? SaveState::Refused : SaveState::Allowed;
    Engine::Debug::LogError("PersistentData: cannot load " + _file.path() + " (" + read.error + "); " +
                            (!aside.empty() ? "the file is kept as " + aside
                                            : "the file could not be moved aside (" + asideError +
                                                  ") and is not written over this run") +
                            "; starting from a new save");
    _data = PersistentData();
    SetupDefaultPersistentDataValues();
}

void PersistentDataManager::KeepRepairedFile() {
    // The next save rewrites the file without what was skipped: the original goes aside first.
    std::string error;
    std::string aside = _file.CopyAside(&error);
    if (!aside.empty()) {
        Engine::Debug::LogWarning("PersistentData: " + _file.path() +
                                  " loaded with repairs; the original is kept as " + aside);
        return;
    }
    _saveState = SaveState::Refused;
    Engine::Debug::LogError("PersistentData: " + _file.path() +
                            " loaded with repairs, but no copy could be kept (" + error +
                            "); this run's progress is not saved");
}

bool PersistentDataManager::Save() {
    if (_saveBatchDepth > 0) {
        _saveBatchPending = true;
        return true;
    }
    if (_saveState != SaveState::Allowed) {
        if (!_refusalLogged) {
            _refusalLogged = true;
            Engine::Debug::LogError("PersistentData: not saving " + _file.path() +
                                    ": the save was not loaded, so writing would lose it");
        }
        return false;
    }
    std::string error;
    if (!PersistentDataSerializer::Serialize(_data, _buffer, &error) || !_file.Write(_buffer, &error)) {
        Engine::Debug::LogError("PersistentData: cannot save " + _file.path() + ": " + error);
        return false;
    }
    return true;
}

bool PersistentDataManager::EndSaveBatch() {
    if (_saveBatchDepth <= 0) return true;
    if (--_saveBatchDepth > 0 || !_saveBatchPending) return true;
    _saveBatchPending = false;
    return Save();
}

bool PersistentDataManager::SaveIfAllowed() {
    return _suppressSave ? false : Save();
}

void PersistentDataManager::SetupDefaultPersistentDataValues() {
    SetAudioOn(true);
    // The starting gems only when gems are in use: with gems off a new player has none.
    PersistentDataABValues ab = _services.GetABValues();
    _data.gemAmount =
        ab.gemConfig && ab.gemConfig->useGems ? BigInteger(ab.gemConfig->gemsAmount) : BigInteger();
    if (_data.gemAmount < 0) {
        // A remote record must not start a player in debt.
        Engine::Debug::LogWarning("PersistentData: GemConfig.gemsAmount " + _data.gemAmount.ToString() +
                                  " is below 0; a new player starts with 0 gems");
        _data.gemAmount = 0;
    }
    Save();
}

void PersistentDataManager::UpdateEventLevelDatasListSize() {
    int count = _services.GetLevelCount(PersistentDataLevelList::Event);
    while (static_cast<int>(_data.levelEventDatasList.size()) < count)
        _data.levelEventDatasList.emplace_back();
}

void PersistentDataManager::TryMigrateTotalAttemptCount() {
    if (_data.TotalFlightAttemptCount <= 0) _data.TotalFlightAttemptCount = _data.attemptcountLevel;
}

void PersistentDataManager::ConvertSpecialCurrency() {
    // With gems on, skipits turn into gems. With gems off (or no gem record) the gems stay as they
    // are: they were earned or bought and reappear when gems come back.
    PersistentDataABValues ab = _services.GetABValues();
    if (ab.gemConfig && ab.gemConfig->useGems) {
        _data.gemAmount += _data.skipitsAmount;
        _data.skipitsAmount = 0;
    }
}

void PersistentDataManager::UpdateSkinsDataListSize() {
    int levels = _services.GetLevelCount(PersistentDataLevelList::Default);
    for (int i = 0; i < levels; ++i) {
        std::optional<PersistentDataSkinSet> set = _services.GetLevelSkinSet(i);
        if (!set) continue;
        PersistentData::SkinsData* saved = FindSkins(set->id);
        if (saved == nullptr) {
            std::vector<std::pair<std::string, bool>> skins;
            for (const PersistentDataSkin& skin : set->skins) skins.emplace_back(skin.id, skin.forceUnlocked);
            _data.skinsDataList.emplace_back(set->id, skins);
            continue;
        }
        for (const PersistentDataSkin& skin : set->skins) {
            bool known = false;
            for (const PersistentData::SkinData& entry : saved->skins) known = known || entry.id == skin.id;
            if (!known) saved->skins.emplace_back(skin.id, skin.forceUnlocked);
        }
        if ((!saved->SelectedSkin || saved->SelectedSkin->empty()) && !set->skins.empty()) {
            saved->SelectedSkin = set->skins.front().id;
        }
    }
}

PersistentData::SkinsData* PersistentDataManager::FindSkins(std::string_view skinsId) {
    for (PersistentData::SkinsData& skins : _data.skinsDataList) {
        if (skins.id && *skins.id == skinsId) return &skins;
    }
    return nullptr;
}

}  // namespace Game::Managers
