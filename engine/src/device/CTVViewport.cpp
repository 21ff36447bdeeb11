#include "engine/CTVViewport.h"

void CTVViewport::SetAutoResize(bool) {}
void CTVViewport::SetBackgroundColor(TV_COLOR) {}
