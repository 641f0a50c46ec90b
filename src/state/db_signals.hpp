#pragma once
// Signals of the save file's life: start-up results, memory mode, dumps and file swaps.

#include <string>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// Start-up (or a swap, or memory mode) finished: the save is attached and current.
struct DBInitialisationCompleteSignal : eng::Signal<DBInitialisationCompleteSignal> {};
/// The save was written by a newer game; the update-required popup answers it.
struct GotIncompatibleSaveSignal : eng::Signal<GotIncompatibleSaveSignal> {};

/// Why the save could not be used; the file is left as it was in every case.
enum class SaveProblem {
    Damaged,   // truncated or not a database
    Foreign,   // a database, but not a save of this game
    ReadOnly,  // the file or its folder cannot be written
    DiskFull,  // no room to write
    InUse,     // another copy of the game holds the data folder
    Failed     // any other error (the log says which)
};
/// The save could not be opened or upgraded: the player is told, and loading stops.
struct GotUnusableSaveSignal : eng::Signal<GotUnusableSaveSignal, SaveProblem, std::string> {};
/// The player chose the signed-in account's cloud save in place of the save that was refused.
struct TakeCloudSaveForRefusedSaveSignal : eng::Signal<TakeCloudSaveForRefusedSaveSignal> {};

struct PushInRAMDB2FileSignal : eng::Signal<PushInRAMDB2FileSignal> {};
struct DBDumpToFileCompleteSignal : eng::Signal<DBDumpToFileCompleteSignal> {};
struct SwitchStoringPlaceOfGSDBSignal : eng::Signal<SwitchStoringPlaceOfGSDBSignal> {};
/// A file in the data folder is to replace the save ("gsDB.mem" or a download "gsDB.<mark>").
struct ReplaceGSDBWithOtherFileSignal : eng::Signal<ReplaceGSDBWithOtherFileSignal, std::string> {};
/// An action's unit of work opened: what memory holds of the save may be kept to return to.
struct GSDBActionStartedSignal : eng::Signal<GSDBActionStartedSignal> {};
/// An action's unit of work was rolled back: what memory holds of the save must return to its start.
struct GSDBActionRolledBackSignal : eng::Signal<GSDBActionRolledBackSignal> {};
/// A durable write failed (disk full, read-only): the last action was rolled back.
struct GSDBWriteFailedSignal : eng::Signal<GSDBWriteFailedSignal, SaveProblem, std::string> {};

}  // namespace quorbel::qarn::signals
