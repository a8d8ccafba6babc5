/*
 * Holds a save record's type and payload functions and supplies the defaults for record classes:
 * Restore and Capture ignore the mini-game and return false, so a class overriding neither moves
 * no state.
 */
#include "hom/minigame/hom_minigame_save.h"

#include <utility>

namespace hom {

AbstractMinigameSave::AbstractMinigameSave(std::string recordType, MinigameSaveReader payloadReader,
                                           MinigameSaveWriter payloadWriter)
    : type(std::move(recordType)), reader(payloadReader), writer(payloadWriter) {}

AbstractMinigameSave::~AbstractMinigameSave() = default;

bool AbstractMinigameSave::Restore(HOMMinigameBase* /*minigame*/) { return false; }

bool AbstractMinigameSave::Capture(HOMMinigameBase* /*minigame*/) { return false; }

}  // namespace hom
