/*
 * Builds the caption from the chosen level; with no selection, level or text object, the caption
 * keeps what it had.
 */
#include "menus/LoadingCaption.h"

#include <string>

#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

void LoadingCaption::OnEnabled() {
  const LevelDataFile* level = selection ? selection->selectedLevel : nullptr;
  if (UiText* text = caption.get(); text && level)
    text->text = std::string(NameOf(level->environment)) + ", Level-" + std::to_string(level->levelNo);
}
