/*
 * Provides makeStory and makeIntro as placeholders that report success without drawing.
 */
#include "Groups.h"
namespace art {
bool makeStory(const std::string&) { return true; }
bool makeIntro(const std::string&) { return true; }
}
