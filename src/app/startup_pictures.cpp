/*
 * Builds the list of system-package picture entries in one fixed order: the text box's pictures,
 * the systex textures, the history, question and story-menu pictures, each title menu item, then
 * the title's back picture and main picture.
 */
#include "app/startup_pictures.h"

#include "app/system_resources.h"
#include "scene/text_window/text_box.h"
#include "screens/history/history_layout.h"
#include "screens/question/question_box.h"
#include "screens/story/story_menu_pictures.h"
#include "screens/title/title_menu_pictures.h"
#include "screens/title/title_screen.h"

namespace advrun {

std::vector<std::string> StartupPictureEntries() {
  std::vector<std::string> entries;
  for (const char* file : CTEXTBOX::kPictureFiles) entries.push_back(CTEXTBOX::PictureEntry(file));
  // Numbers start at 1 to match SystexEntry, so with kLoadedSystexCount at 3 this adds systex1,
  // systex2 and systex3.
  for (int number = 1; number <= SystemResources::kLoadedSystexCount; ++number) {
    entries.push_back(SystemResources::SystexEntry(number));
  }
  entries.emplace_back(history_layout::kPictureName);
  entries.emplace_back(QuestionBox::kPictureName);
  entries.emplace_back(story_menu::kPictureName);
  for (int item = 0; item < TitleMenuPictures::kItems; ++item) {
    entries.push_back(TitleMenuPictures::EntryName(item));
  }
  entries.emplace_back(TitleScreen::kBackPicture);
  entries.emplace_back(TitleScreen::kPicture);
  return entries;
}

}  // namespace advrun
