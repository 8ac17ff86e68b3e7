#pragma once
// The pictures of system.pkd that the resource initialisation and the title's first frame load,
// in the order they load them: decoded ahead while the window is made.
#include <string>
#include <vector>

namespace advrun {

std::vector<std::string> StartupPictureEntries();

}  // namespace advrun
