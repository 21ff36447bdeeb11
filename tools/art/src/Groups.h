#pragma once

#include <string>

// Each group draws a set of pictures and writes the scripts that point into them.
namespace art {

bool makeProducts(const std::string& runDir);
bool makeFonts(const std::string& runDir);
bool makeInterface(const std::string& runDir);
bool makeMenu(const std::string& runDir);
bool makeBoards(const std::string& runDir);
bool makePause(const std::string& runDir);
bool makeTutorial(const std::string& runDir);
bool makeShop(const std::string& runDir);
// The folder of the machines' pictures drawn from their models ("<pen> <machine>.png"), read by
// the shop group.
void setMachinePictureFolder(const std::string& folder);
bool makeStory(const std::string& runDir);
bool makeIntro(const std::string& runDir);

} // namespace art
