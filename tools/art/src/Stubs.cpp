#include "Groups.h"
namespace art {
bool makeShop(const std::string&) { return true; }
bool makeStory(const std::string&) { return true; }
bool makeIntro(const std::string&) { return true; }
}
