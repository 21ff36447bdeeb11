#pragma once

#include <string>

namespace platform {

// None shows a plain box where the backend can leave the icon out.
enum class MessageBoxIcon { None, Error };

// Shows a blocking message box with an OK button and the caption "Error". Works before any
// window exists. When no box can be shown the text goes to stderr instead.
void messageBox(const std::string& text, MessageBoxIcon icon);

} // namespace platform
