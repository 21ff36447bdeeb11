#include "Groups.h"
namespace art {
bool makeBoards(const std::string&) { return true; }
bool makePause(const std::string&) { return true; }
bool makeTutorial(const std::string&) { return true; }
bool makeShop(const std::string&) { return true; }
bool makeStory(const std::string&) { return true; }
bool makeIntro(const std::string&) { return true; }
}
